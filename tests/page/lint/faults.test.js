// The page's lint and its bundler fail on each kind of fault planted in a copy of the page's sources, naming the
// file, the name and the rule; the unchanged copy passes.
'use strict';
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { spawnSync } = require('node:child_process');

try {
  require.resolve('eslint');
} catch {
  console.log('ESLint is missing: run npm ci --no-audit --no-fund --ignore-scripts');
  process.exit(process.env.CI === 'true' ? 1 : 77);
}
const test = require('node:test');
const assert = require('node:assert/strict');
const { lintPage } = require('./lint.js');

const ROOT = path.resolve(__dirname, '../../..');

// A copy of the page's sources, removed when the run ends, beside a link to the project's packages (the library
// the page bundles is imported from there)
const copies = [];
process.on('exit', () => copies.forEach(dir => fs.rmSync(dir, { recursive: true, force: true })));
function copy() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'quarnel-lint-'));
  copies.push(dir);
  fs.cpSync(path.join(ROOT, 'page'), path.join(dir, 'page'), { recursive: true });
  fs.symlinkSync(path.join(ROOT, 'node_modules'), path.join(dir, 'node_modules'));
  return dir;
}
const edit = (dir, file, change) => {
  const p = path.join(dir, 'page', file);
  fs.writeFileSync(p, change(fs.readFileSync(p, 'utf8')));
};
// A line put after the opening comment (among the imports), code put at the end
const imports = line => text => text.replace(/\n(?!\/\/)/, `\n${line}\n`);
const append = code => text => `${text}${code}\n`;

// Each fault: what it is, the changes to the copy, and what the lint must say
const FAULTS = [
  ['an unused import', [['views/quiz.js', imports("import { ionTxt } from '../notation.js';")]],
    /views\/quiz\.js[^]*'ionTxt' is defined but never used\s+no-unused-vars/],
  ['a name used but not declared', [['views/quiz.js', append('export const lintProbe = () => lintProbeMissing;')]],
    /views\/quiz\.js[^]*'lintProbeMissing' is not defined\s+no-undef/],
  ['an import of a name the module does not export', [
    ['views/table.js', imports("import { lintProbeMissing } from '../notation.js';")],
    ['views/table.js', append('export const lintProbe = () => lintProbeMissing;')]],
  /views\/table\.js[^]*lintProbeMissing not found in '\.\.\/notation\.js'\s+import\/named/],
  ['an import cycle', [
    ['views/dialog.js', imports("import { initTable } from './table.js';")],
    ['views/dialog.js', append('export const lintProbe = () => initTable;')]],
  /views\/dialog\.js[^]*Dependency cycle detected\s+import\/no-cycle/],
];

test('the sources as they are pass', async () => {
  assert.equal(await lintPage(copy()), '');
});

for (const [what, changes, says] of FAULTS) {
  test(`fails on ${what}`, async () => {
    const dir = copy();
    for (const [file, change] of changes) edit(dir, file, change);
    assert.match(await lintPage(dir), says);
  });
}

// The build itself stops on an import that resolves to nothing, before any page is made
test('the bundler fails on an import of a missing module or name', () => {
  const esbuild = path.join(ROOT, 'node_modules', 'esbuild', 'bin', 'esbuild');
  for (const [line, says] of [["import { ionTxt } from '../lintProbe.js';", /Could not resolve "\.\.\/lintProbe\.js"/],
    ["import { lintProbeMissing } from '../notation.js';", /No matching export in "[^"]*notation\.js"/]]) {
    const dir = copy();
    edit(dir, 'views/quiz.js', imports(line));
    const run = spawnSync(process.execPath, [esbuild, path.join(dir, 'page', 'main.js'), '--bundle', '--format=esm',
      '--log-level=error', '--outfile=' + path.join(dir, 'app.js')], { encoding: 'utf8' });
    assert.notEqual(run.status, 0);
    assert.match(run.stderr, says);
  }
});
