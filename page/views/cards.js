// cards view
