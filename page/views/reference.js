// reference view
