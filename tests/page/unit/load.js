// Loads page modules for a unit test as the page runs them: the data script's constants on the global object
// (where the page's modules read them by name), the ions numbered as at start-up, then the named modules.
import fs from 'node:fs';
import path from 'node:path';
import vm from 'node:vm';
import { fileURLToPath, pathToFileURL } from 'node:url';

export const PAGE_SRC = process.env.QUARNEL_PAGE_SRC
  || path.join(path.dirname(fileURLToPath(import.meta.url)), '..', '..', '..', 'page');

const dataScript = fs.readFileSync(path.join(PAGE_SRC, 'data.js'), 'utf8');
const DATA = vm.runInThisContext(`(function () {\n${dataScript}\nreturn { IONS, AIDS, PERIODIC_CHARGES };\n})()`,
  { filename: 'data.js' });
Object.assign(globalThis, DATA);
const { numberIons } = await import(pathToFileURL(path.join(PAGE_SRC, 'rules.js')));
numberIons();

// The exports of the given modules (paths under page/), merged, with the data constants
export async function loadModules(...files) {
  const all = await Promise.all(files.map(f => import(pathToFileURL(path.join(PAGE_SRC, f)))));
  return Object.assign({ ...DATA }, ...all);
}
