// dialog view
