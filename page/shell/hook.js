// Inspection hook for the developer console
import { fHTML, ionTxt } from '../notation.js';
import { combine, centralOx } from '../rules.js';
import { QG } from '../views/quiz.js';
import { openTab } from './tabs.js';

export function publishHook() {
  window.IO = { _t: { IONS, combine, centralOx, QG, ionTxt, fHTML }, open: openTab };
}
