// builder view
