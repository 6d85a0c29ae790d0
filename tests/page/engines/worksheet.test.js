// Worksheets in Chromium and Firefox ESR: the same sheet number and choices give the same preview, sheet and
// answer key, word for word, in both engines.
'use strict';
const { describe, it, before, after } = require('node:test');
const assert = require('node:assert/strict');

// number, kind, set, how many
const SHEETS = [
  [1234, 'cf', 'core', 10],
  [1, 'mix', 'all', 40],
  [9999, 'if', 'cx', 30],
  [42, 'cn', 'tm', 20],
  [777, 'in', 'poly', 40],
];

// Chooses a sheet as a teacher does and reads the preview, then the printed sheet and key (the browser's
// print counts its calls instead of opening a dialog).
async function readSheet(t, [no, kind, set, count]) {
  await t.select('#wsKind', kind);
  await t.select('#wsSet', set);
  await t.select('#wsCount', String(count));
  await t.type('#wsNo', String(no));
  const text = sel => t.evaluate(s => document.querySelector(s).textContent, sel);
  const read = { preview: await text('#wsPreview') };
  for (const [what, button] of [['sheet', '#wsPrint'], ['key', '#wsKey']]) {
    await t.click(button);
    read[what] = await text('#wsOut');
    await t.evaluate(() => dispatchEvent(new Event('afterprint')));
  }
  return read;
}

// Opens the worksheet section on the builder pane, checks the number it starts with, reads every sheet of SHEETS
// and checks a few of their lines; returns what was read.
async function makeSheets(t) {
  await t.click('.tab[data-tab=builder]');
  await t.click('#ws > summary');
  await t.waitFor(() => document.querySelector('#wsNo'));
  assert.match(await t.evaluate(() => document.querySelector('#wsNo').value), /^[1-9]\d{0,3}$/);
  await t.evaluate(() => { window.printCalls = 0; window.print = () => { window.printCalls++; }; });
  const sheets = [];
  for (const sheet of SHEETS) sheets.push(await readSheet(t, sheet));
  assert.equal(await t.evaluate(() => window.printCalls), 2 * SHEETS.length);
  assert.match(sheets[0].sheet,
    /^Worksheet 1234Sheet 1234 · Write the formula of the compound · Must-know ions · 10 questions/);
  assert.match(sheets[0].sheet,
    /Write the formula of each compound\.cobalt\(II\) permanganatetin\(II\) dihydrogen phosphate/);
  assert.match(sheets[2].key, /27 questions: the set has 27 ions\./);
  return sheets;
}

// Other suites make the sheets in other engines (webkit.test.js); run by itself, this file makes them here.
module.exports = { makeSheets };
if (require.main !== module) return;

const { ENGINES } = require('./engines');
const results = new Map();

for (const engine of ENGINES) {
  describe(engine.name, () => {
    let browser, t;
    before(async () => {
      browser = await engine.launch();
      t = await browser.open();
    });
    after(async () => {
      await t?.close();
      await browser?.close();
    });

    it('makes every chosen sheet and its key from the sheet number', async () => {
      const sheets = await makeSheets(t);
      assert.deepEqual(t.problems, []);
      results.set(engine.name, sheets);
    });
  });
}

describe('the engines agree', () => {
  const [first, ...others] = ENGINES;
  for (const other of others) {
    it(`${other.name} makes the sheets and keys that ${first.name} makes`, () => {
      assert.ok(results.has(first.name) && results.has(other.name), 'both engines made the sheets');
      assert.deepEqual(results.get(other.name), results.get(first.name));
    });
  }
});
