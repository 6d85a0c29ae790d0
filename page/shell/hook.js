// Inspection hook for the developer console
/* global IONS -- data.js */
/* global fHTML, ionTxt -- notation.js */
/* global combine, centralOx -- rules.js */
/* global QG -- views/quiz.js */
/* global openTab -- shell/tabs.js */
window.IO = { _t: { IONS, combine, centralOx, QG, ionTxt, fHTML }, open: openTab };
