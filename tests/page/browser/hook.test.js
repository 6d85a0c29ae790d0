// The inspection hook IO: the page's own catalogue and functions, and the only names put on window.
'use strict';
const { describe, it, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { pathToFileURL } = require('node:url');
const { launch, open } = require('./support');

// Global names of a blank document opened the same way (a file address has a secure context).
async function blankKeys(browser) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'quarnel-blank-'));
  const file = path.join(dir, 'blank.html');
  fs.writeFileSync(file, '<!doctype html><title>blank</title>');
  const context = await browser.newContext();
  try {
    const page = await context.newPage();
    await page.goto(pathToFileURL(file).href);
    return new Set(await page.evaluate(() => Object.keys(window)));
  } finally {
    await context.close();
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

describe('inspection hook', () => {
  let browser;
  before(async () => { browser = await launch(); });
  after(() => browser.close());

  it('publishes the page catalogue and computations under IO._t', async () => {
    const { page, problems, context } = await open(browser);
    const got = await page.evaluate(() => {
      const t = IO._t;
      const fe = t.combine(t.IONS[20], t.IONS[68]);
      const quiz = document.getElementById('quizBody').innerHTML;
      const q = t.QG.map(g => g());
      return {
        io: Object.keys(IO),
        keys: Object.keys(t),
        fns: ['combine', 'centralOx', 'ionTxt', 'fHTML'].map(k => typeof t[k]).concat(typeof IO.open),
        live: t.IONS === IONS,
        length: t.IONS.length,
        ids: t.IONS.every((i, k) => i.id === k),
        combine: [fe.f, fe.name, fe.html, fe.nc, fe.na, fe.g],
        centralOx: [t.centralOx(t.IONS[68]), t.centralOx(t.IONS[57])],
        ionTxt: [t.ionTxt(t.IONS[33]), t.ionTxt(t.IONS[99])],
        fHTML: t.fHTML('K4[Fe(CN)6]'),
        questions: q.map(r => [Object.keys(r).join(), r.o.includes(r.a)]),
        quizUntouched: document.getElementById('quizBody').innerHTML === quiz,
      };
    });
    assert.deepEqual(got, {
      io: ['_t', 'open'],
      keys: ['IONS', 'combine', 'centralOx', 'QG', 'ionTxt', 'fHTML'],
      fns: ['function', 'function', 'function', 'function', 'function'],
      live: true,
      length: 171,
      ids: true,
      combine: ['Fe2(SO4)3', 'iron(III) sulfate', 'Fe<sub>2</sub>(SO<sub>4</sub>)<sub>3</sub>', 2, 3, 1],
      centralOx: [{ el: 'S', ox: 6, n: 1 }, null],
      ionTxt: ['Hg₂²⁺', '[Fe(CN)₆]⁴⁻'],
      fHTML: 'K<sub>4</sub>[Fe(CN)<sub>6</sub>]',
      questions: Array(6).fill(['q,o,a,why', true]),
      quizUntouched: true,
    });
    assert.deepEqual(problems, []);
    await context.close();
  });

  it('shares the catalogue records with the page: a change through the hook reaches the page', async () => {
    const { page, problems, context } = await open(browser);
    const got = await page.evaluate(() => {
      IO._t.IONS[20].n = 'trial(III) ion';
      return [IONS[20].n, IO._t.combine(IONS[20], IONS[68]).name];
    });
    assert.deepEqual(got, ['trial(III) ion', 'trial(III) sulfate']);
    assert.deepEqual(problems, []);
    await context.close();
  });

  it('opens a pane without touching the address', async () => {
    const { page, problems, context } = await open(browser, { hash: '#table' });
    const got = await page.evaluate(() => {
      IO.open('cards');
      return {
        hash: location.hash,
        shown: [...document.querySelectorAll('.pane')].filter(p => !p.hidden).map(p => p.id),
        tab: [...document.querySelectorAll('.tab.on')].map(b => b.dataset.tab),
      };
    });
    assert.deepEqual(got, { hash: '#table', shown: ['pane-cards'], tab: ['cards'] });
    assert.deepEqual(problems, []);
    await context.close();
  });

  it('adds only __SRC__ and IO to the global object; the data constants stay off it', async () => {
    const base = await blankKeys(browser);
    const { page, problems, context } = await open(browser);
    const got = await page.evaluate(() => ({
      keys: Object.keys(window),
      props: ['IONS', 'AIDS', 'PERIODIC_CHARGES'].map(k => k in window),
      consts: [typeof IONS, typeof AIDS, typeof PERIODIC_CHARGES],
    }));
    assert.deepEqual(got.keys.filter(k => !base.has(k)).sort(), ['IO', '__SRC__']);
    assert.deepEqual(got.props, [false, false, false]);
    assert.deepEqual(got.consts, ['object', 'object', 'object']);
    assert.deepEqual(problems, []);
    await context.close();
  });
});
