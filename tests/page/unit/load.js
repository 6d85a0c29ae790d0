// Loads page sources into a fresh node:vm context and hands back the named top-level bindings.
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const vm = require('node:vm');

const PAGE_SRC = process.env.QUARNEL_PAGE_SRC || path.join(__dirname, '..', '..', '..', 'page');

function loadPage(files, names) {
  const code = files.map(f => fs.readFileSync(path.join(PAGE_SRC, f), 'utf8')).join('\n');
  return vm.runInNewContext(`'use strict';\n${code}\n;({${names.join(',')}})`, {}, { filename: 'page' });
}

// The data script, the notation and the chemistry rules, as the page runs them before any view.
const core = () => loadPage(['data.js', 'notation.js', 'rules.js'], [
  'IONS', 'AIDS', 'PERIODIC_CHARGES', 'SUB', 'SUP', 'KIND', 'sub', 'chgTxt', 'chgHTML', 'fHTML',
  'ionHTML', 'ionTxt', 'fSay', 'ionSay', 'say', 'gcd', 'unit', 'cationName', 'anionName', 'combine', 'centralOx']);

module.exports = { loadPage, core };
