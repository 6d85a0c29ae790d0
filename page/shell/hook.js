// Inspection hook for the developer console
window.IO = { _t: { IONS, combine, centralOx, QG, ionTxt, fHTML }, open: openTab };
