// The page's lint fails on each kind of fault planted in a copy of the page's sources, naming the file, the name
// and what to do; and --write-headers gives back every source's header lines from its code alone.
'use strict';
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

try {
  require.resolve('eslint');
} catch {
  console.log('ESLint is missing: run npm ci --no-audit --no-fund');
  process.exit(process.env.CI === 'true' ? 1 : 77);
}
const test = require('node:test');
const assert = require('node:assert');

const ROOT = path.resolve(__dirname, '../../..');
const { run } = require('./corridors.js');

// A copy of what the lint reads: the page's sources and the README, removed when the run ends.
const copies = [];
process.on('exit', () => copies.forEach(dir => fs.rmSync(dir, { recursive: true, force: true })));
function copy() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'quarnel-lint-'));
  copies.push(dir);
  fs.cpSync(path.join(ROOT, 'page'), path.join(dir, 'page'), { recursive: true });
  fs.copyFileSync(path.join(ROOT, 'README.md'), path.join(dir, 'README.md'));
  return dir;
}
// The lint's exit status and what it printed
async function lint(dir, ...args) {
  const lines = [];
  const status = await run(['--root', dir, ...args], line => lines.push(line));
  return { status, stdout: lines.join('\n') };
}
const edit = (dir, file, change) => {
  const p = path.join(dir, 'page', file);
  fs.writeFileSync(p, change(fs.existsSync(p) ? fs.readFileSync(p, 'utf8') : ''));
};
// A header line planted right under the opening comment line, code at the end, one text replaced
const header = line => text => text.replace('\n', `\n${line}\n`);
const append = code => text => text + code + '\n';
const swap = (from, to) => text => text.replace(from, to);

// Each fault: what it is, the files changed and how, and the message the lint must print
const FAULTS = [
  ['a name used but not declared', [['views/quiz.js', append('window.lintProbe = lintProbeMissing;')]],
    /views\/quiz\.js\n.*'lintProbeMissing' is not defined\s+no-undef/],
  ['a declared name left unused', [['shell/hook.js', header('/* global shuf -- views/cards.js */')]],
    /page\/shell\/hook\.js:2: takes shuf but does not use it; remove shuf from the line/],
  ['a name taken that no source offers', [
    ['views/quiz.js', header('/* global lintProbeMissing -- views/cards.js */')],
    ['views/quiz.js', append('window.lintProbe = lintProbeMissing;')]],
  /views\/quiz\.js:2: takes lintProbeMissing from views\/cards\.js, but no page source defines lintProbeMissing/],
  ['a name defined in two sources', [['shell/hook.js', append('const PILL = "";\nwindow.lintProbe = PILL;')]],
    /page\/shell\/hook\.js:\d+: PILL is defined at the top level here and in page\/views\/table\.js:\d+; .*rename/],
  ['a name taken from the wrong source', [
    ['views/tablekeys.js', header('/* global ionTxt -- reader.js */')],
    ['views/tablekeys.js', append('window.lintProbe = ionTxt;')]],
  /takes ionTxt from reader\.js, but ionTxt is defined in page\/notation\.js:\d+; move it to .* -- notation\.js \*\//],
  ['another source\'s name used without its header line', [
    ['shell/hook.js', swap('/* global openTab -- shell/tabs.js */\n', '')]],
  /page\/shell\/hook\.js:\d+: uses openTab, which page\/shell\/tabs\.js:\d+ defines, without declaring it/],
  ['a later source\'s const used at start-up', [
    ['views/tablekeys.js', header('/* global cats -- views/builder.js */')],
    ['views/tablekeys.js', append('window.lintProbe = cats;')]],
  /uses cats at start-up \(outside every function\), but cats is a const of views\/builder\.js, which runs later/],
  ['an offer nobody takes', [['shell/tabs.js', swap('/* exported openTab */', '/* exported openTab, fromHash */')]],
    /page\/shell\/tabs\.js:\d+: offers fromHash, but no source takes it/],
  ['a name taken but not offered', [['shell/tabs.js', swap('/* exported openTab */\n', '')]],
    /page\/shell\/tabs\.js:\d+: openTab is taken by shell\/hook\.js but not offered; add openTab to the header line/],
  ['a header comment on two lines, which the build would keep', [
    ['shell/hook.js', swap('/* global openTab -- shell/tabs.js */', '/* global openTab\n   -- shell/tabs.js */')]],
  /page\/shell\/hook\.js:\d+: the \/\* global \*\/ comment spans lines/],
  ['a source left out of the build', [['views/probe.js', () => '// Probe\n']],
    /page\/views\/probe\.js: not listed in page\/CMakeLists\.txt/],
  ['an unused helper', [['shell/hook.js', append('function lintProbe() {}')]],
    /'lintProbe' is defined but never used\s+no-unused-vars/],
  ['a README map out of date', [['../README.md', swap('| DOM helpers |', '| DOM |')]],
    /README\.md: the map .* differs .*node tests\/page\/lint\/corridors\.js --write-map/],
];

test('the lint passes on the page as it is', async () => {
  const dir = copy();
  const r = await lint(dir);
  assert.equal(r.status, 0, r.stdout);
});

test('the lint fails on each planted fault and says where and what to do', async t => {
  for (const [name, changes, message] of FAULTS) {
    await t.test(name, async () => {
      const dir = copy();
      for (const [file, change] of changes) edit(dir, file, change);
      const r = await lint(dir);
      assert.equal(r.status, 1, r.stdout);
      assert.match(r.stdout, message);
    });
  }
});

test('--write-headers and --write-map mend out-of-date header lines and the map from the code alone', async () => {
  const dir = copy();
  const sources = [];
  for (const file of fs.readdirSync(path.join(dir, 'page'), { recursive: true })) {
    if (!file.endsWith('.js')) continue;
    const text = fs.readFileSync(path.join(dir, 'page', file), 'utf8');
    sources.push([file, text]);
    // Every source's header lines out of date: the first one wrong, the others gone
    let first = true;
    edit(dir, file, t => t.replace(/^\/\* (global|exported) .*\*\/\n/gm,
      () => (first ? ((first = false), '/* global lintProbeMissing -- data.js */\n') : '')));
  }
  edit(dir, '../README.md', t => t.replace(/(<!-- page-map: .*-->\n)[^]*(<!-- page-map end -->)/, '$1$2'));
  assert.equal((await lint(dir)).status, 1);
  assert.equal((await lint(dir, '--write-headers')).status, 0);
  assert.equal((await lint(dir, '--write-map')).status, 0);
  for (const [file, text] of sources) assert.equal(fs.readFileSync(path.join(dir, 'page', file), 'utf8'), text, file);
  const readme = folder => fs.readFileSync(path.join(folder, 'README.md'), 'utf8');
  assert.equal(readme(dir), readme(ROOT));
  const r = await lint(dir);
  assert.equal(r.status, 0, r.stdout);
});
