// table view
