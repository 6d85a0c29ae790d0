// Formula builder: the two lists, the default pair, the step texts and every pair of the lists.
'use strict';
const { describe, it, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { launch, open } = require('./support');

const NOTES = {
  parentheses: 'A polyatomic ion that appears more than once goes in parentheses.',
  metal: 'The metal can have more than one charge, so the name shows it with a Roman numeral.',
  peroxide: 'Peroxide O₂²⁻ is one unit, so its subscript is never reduced (Na₂O₂, not NaO).',
};

const DEFAULT_OUT = '<div class="cfg">Fe<sub>2</sub>(SO<sub>4</sub>)<sub>3</sub></div>'
  + '<p><b>Name:</b> iron(III) sulfate</p><ol class="steps">'
  + '<li>Charges: <span class="ion">Fe<sup>3+</sup></span> (+3) and '
  + '<span class="ion">SO<sub>4</sub><sup>2−</sup></span> (-2).</li>'
  + '<li>Criss-cross the charge numbers: 2 cations and 3 anions.</li>'
  + '<li>Check: total positive 2 × 3 = 6; total negative 3 × -2 = -6 → sum 0 ✓.</li>'
  + `<li>${NOTES.parentheses}</li><li>${NOTES.metal}</li></ol>`;

// cation name, anion name, formula with plain digits, step 2 after its fixed opening, notes shown
const PAIRS = [
  ['sodium ion', 'chloride ion', 'NaCl', '1 cation and 1 anion.', []],
  ['calcium ion', 'sulfate ion', 'CaSO4', '2 cations and 2 anions, then divide by 2 → 1 : 1.', []],
  ['tin(IV) ion', 'oxide ion', 'SnO2', '2 cations and 4 anions, then divide by 2 → 1 : 2.', ['metal']],
  ['mercury(I) ion', 'chloride ion', 'Hg2Cl2', '1 Hg₂²⁺ unit and 2 anions.', ['metal']],
  ['mercury(I) ion', 'sulfate ion', 'Hg2SO4', '2 Hg₂²⁺ units and 2 anions, then divide by 2 → 1 : 1.', ['metal']],
  ['mercury(I) ion', 'phosphate ion', '(Hg2)3(PO4)2', '3 Hg₂²⁺ units and 2 anions.', ['parentheses', 'metal']],
  ['sodium ion', 'peroxide ion', 'Na2O2', '2 cations and 1 anion.', ['peroxide']],
  ['calcium ion', 'peroxide ion', 'CaO2', '2 cations and 2 anions, then divide by 2 → 1 : 1.', ['peroxide']],
  ['aluminum ion', 'peroxide ion', 'Al2(O2)3', '2 cations and 3 anions.', ['peroxide']],
  ['calcium ion', 'superoxide ion', 'Ca(O2)2', '1 cation and 2 anions.', []],
  ['ammonium ion', 'sulfate ion', '(NH4)2SO4', '2 cations and 1 anion.', []],
  ['tetraamminecopper(II) ion', 'chloride ion', '[Cu(NH3)4]Cl2', '1 cation and 2 anions.', []],
  ['aluminum ion', 'nitride ion', 'AlN', '3 cations and 3 anions, then divide by 3 → 1 : 1.', []],
  ['tin(IV) ion', 'carbide ion', 'SnC', '4 cations and 4 anions, then divide by 4 → 1 : 1.', ['metal']],
  ['sodium ion', 'hexacyanidoferrate(II) ion', 'Na4[Fe(CN)6]', '4 cations and 1 anion.', []],
];

const read = page => page.$eval('#bOut', o => ({
  html: o.innerHTML,
  cfg: o.querySelector('.cfg').innerHTML,
  name: o.querySelector('p').textContent,
  steps: [...o.querySelectorAll('ol.steps > li')].map(li => li.textContent),
}));

// Picks both ions by name the way a learner does, so each list's change listener runs.
async function choose(page, cation, anion) {
  for (const [sel, name] of [['#bC', cation], ['#bA', anion]]) {
    const value = await page.$eval(sel, (s, n) => [...s.options].find(o => o.text.endsWith(' — ' + n)).value, name);
    await page.selectOption(sel, value);
  }
  return read(page);
}

const noteKeys = steps => steps.slice(3).map(t => Object.keys(NOTES).find(k => NOTES[k] === t) || t);

describe('formula builder', () => {
  let browser;
  before(async () => { browser = await launch(); });
  after(() => browser.close());

  it('fills both lists with every cation and anion except H⁺, H₃O⁺ and hydride, in catalogue order', async () => {
    const { page, problems, context } = await open(browser, { hash: '#builder' });
    const lists = await page.evaluate(() => {
      const opts = id => [...document.querySelectorAll(`#${id} option`)].map(o => [+o.value, o.text]);
      const all = IO._t.IONS.map(i => [i.id, `${IO._t.ionTxt(i)} — ${i.n}`, i.t, i.f]);
      return { bC: opts('bC'), bA: opts('bA'), all };
    });
    assert.equal(lists.bC.length, 65);
    assert.equal(lists.bA.length, 103);
    const left = lists.all.filter(([id]) => !lists.bC.some(o => o[0] === id) && !lists.bA.some(o => o[0] === id));
    assert.deepEqual(left.map(r => r.slice(1)), [
      ['H⁺ — hydrogen ion', 'cation', 'H'], ['H₃O⁺ — hydronium ion', 'cation', 'H3O'], ['H⁻ — hydride ion', 'anion', 'H']]);
    for (const [list, type] of [[lists.bC, 'cation'], [lists.bA, 'anion']]) {
      assert.deepEqual(list, lists.all.filter(r => r[2] === type && !left.includes(r)).map(r => [r[0], r[1]]));
    }
    assert.deepEqual([lists.bC[0][1], lists.bC.at(-1)[1], lists.bA[0][1], lists.bA.at(-1)[1]], [
      'Li⁺ — lithium ion', '[Fe(SCN)]²⁺ — thiocyanato-κN-iron(III) ion',
      'F⁻ — fluoride ion', '[Ag(S₂O₃)₂]³⁻ — bis(thiosulfato-κS)argentate(I) ion']);
    assert.deepEqual(problems, []);
    await context.close();
  });

  it('shows iron(III) sulfate at load, rendered while its pane is still hidden', async () => {
    const { page, problems, context } = await open(browser);
    const state = await page.evaluate(() => ({
      hidden: document.querySelector('#pane-builder').hidden,
      picked: ['#bC', '#bA'].map(s => document.querySelector(s).selectedOptions[0].text),
      out: document.querySelector('#bOut').innerHTML,
    }));
    assert.deepEqual(state, { hidden: true, picked: ['Fe³⁺ — iron(III) ion', 'SO₄²⁻ — sulfate ion'], out: DEFAULT_OUT });
    assert.deepEqual(problems, []);
    await context.close();
  });

  it('writes the formula, criss-cross step and notes of each pair', async () => {
    const { page, problems, context } = await open(browser, { hash: '#builder' });
    for (const [cation, anion, formula, step2, notes] of PAIRS) {
      const out = await choose(page, cation, anion);
      const label = `${cation} + ${anion}`;
      assert.equal(out.cfg, formula.replace(/\d+/g, '<sub>$&</sub>'), label);
      assert.equal(out.name, `Name: ${cation.replace(/ ion$/, '')} ${anion.replace(/ ion$/, '')}`, label);
      assert.equal(out.steps[1], 'Criss-cross the charge numbers: ' + step2, label);
      assert.deepEqual(noteKeys(out.steps), notes, label);
    }
    assert.deepEqual(problems, []);
    await context.close();
  });

  it('writes charges as plain numbers in the steps and U+2212 only inside ion markup', async () => {
    const { page, problems, context } = await open(browser, { hash: '#builder' });
    const cases = [
      ['aluminum ion', 'nitride ion', 'Charges: Al3+ (+3) and N3− (-3).',
        'Check: total positive 1 × 3 = 3; total negative 1 × -3 = -3 → sum 0 ✓.'],
      ['sodium ion', 'peroxide ion', 'Charges: Na+ (+1) and O22− (-2).',
        'Check: total positive 2 × 1 = 2; total negative 1 × -2 = -2 → sum 0 ✓.'],
      ['mercury(I) ion', 'phosphate ion', 'Charges: Hg22+ (+2) and PO43− (-3).',
        'Check: total positive 3 × 2 = 6; total negative 2 × -3 = -6 → sum 0 ✓.'],
    ];
    for (const [cation, anion, step1, step3] of cases) {
      const out = await choose(page, cation, anion);
      assert.deepEqual([out.steps[0], out.steps[2]], [step1, step3]);
      assert.ok(!out.html.replace(/<span class="ion">.*?<\/span>/g, '').includes('−'), `${cation} + ${anion}`);
    }
    assert.deepEqual(problems, []);
    await context.close();
  });

  it('keeps the chosen pair and its output across tab switches', async () => {
    const { page, problems, context } = await open(browser, { hash: '#builder' });
    const before = await choose(page, 'ammonium ion', 'sulfate ion');
    assert.equal(before.steps.length, 3);
    await page.click('.tab[data-tab=families]');
    await page.click('.tab[data-tab=builder]');
    assert.deepEqual(await read(page), before);
    assert.deepEqual(await page.$$eval('#bC, #bA', s => s.map(x => x.selectedOptions[0].text)),
      ['NH₄⁺ — ammonium ion', 'SO₄²⁻ — sulfate ion']);
    assert.deepEqual(problems, []);
    await context.close();
  });

  it('says why a pair makes no compound on a line after the result, hidden and empty otherwise', async () => {
    const { page, problems, context } = await open(browser, { hash: '#builder' });
    const line = () => page.evaluate(() => {
      const box = document.querySelector('#bWhy'), p = box && box.querySelector('p');
      return box && { after: box.previousElementSibling.id, role: box.getAttribute('role'), hidden: p.hidden,
        text: p.textContent, shown: p.querySelector('[aria-hidden=true]') && p.querySelector('[aria-hidden=true]')
          .textContent, said: p.querySelector('[data-say]') && p.querySelector('[data-say]').dataset.say };
    });
    // nothing is added at load; the live region waits, empty, from the moment a list takes the focus
    assert.equal(await line(), null);
    await page.focus('#bC');
    assert.deepEqual(await line(), { after: 'bOut', role: 'status', hidden: true, text: '', shown: null, said: null });
    const why = 'Not a compound: copper(II) oxidizes iodide: copper(I) iodide, CuI, and iodine form instead.';
    const out = await choose(page, 'copper(II) ion', 'iodide ion');
    // the fixed result stays as it is: formula, name and steps
    assert.equal(out.cfg, 'CuI<sub>2</sub>');
    assert.equal(out.name, 'Name: copper(II) iodide');
    assert.deepEqual(await line(), { after: 'bOut', role: 'status', hidden: false, text: why, shown: why,
      said: 'Not a compound: copper(II) oxidizes iodide: copper(I) iodide, Cu I, and iodine form instead.' });
    await choose(page, 'iron(III) ion', 'sulfate ion');
    assert.equal(await page.$eval('#bOut', o => o.innerHTML), DEFAULT_OUT);
    assert.deepEqual(await line(), { after: 'bOut', role: 'status', hidden: true, text: '', shown: null, said: null });
    assert.deepEqual(problems, []);
    await context.close();
  });

  it('renders every cation with every anion into three to five consistent steps', async () => {
    const { page, problems, context } = await open(browser, { hash: '#builder' });
    const run = await page.evaluate(() => {
      const [bC, bA, out] = ['#bC', '#bA', '#bOut'].map(s => document.querySelector(s));
      const { IONS, combine } = IO._t;
      const faults = [], counts = {};
      let pairs = 0, struck = 0;
      const fault = (why, c, a) => faults.push(`${c.n} + ${a.n}: ${why}`);
      for (const co of bC.options) {
        bC.value = co.value;
        bC.dispatchEvent(new Event('change'));
        for (const ao of bA.options) {
          bA.value = ao.value;
          bA.dispatchEvent(new Event('change'));
          pairs++;
          const c = IONS[co.value], a = IONS[ao.value], r = combine(c, a);
          const steps = [...out.querySelectorAll('ol.steps > li')].map(li => li.textContent);
          counts[steps.length] = (counts[steps.length] || 0) + 1;
          if (steps.length < 3 || steps.length > 5) fault(`${steps.length} steps`, c, a);
          if (out.querySelector('.cfg').innerHTML !== r.html) fault('formula', c, a);
          if (out.querySelector('p').textContent !== 'Name: ' + r.name) fault('name', c, a);
          if (!steps[0].startsWith('Charges: ') || !steps[0].includes(` (+${c.q}) and `) || !steps[0].endsWith(` (${a.q}).`)) {
            fault('step 1', c, a);
          }
          const m = /^Check: total positive (\d+) × (\d+) = (\d+); total negative (\d+) × (-\d+) = (-\d+) → sum 0 ✓\.$/.exec(steps[2]);
          if (!m || +m[1] * +m[2] !== +m[3] || +m[4] * +m[5] !== +m[6] || +m[3] + +m[6] !== 0) fault('check', c, a);
          if (out.innerHTML.replace(/<span class="ion">.*?<\/span>/g, '').includes('−')) fault('U+2212 outside ions', c, a);
          // the line is set up with the first pair that makes no compound
          const why = document.querySelector('#bWhy p') || { hidden: true, textContent: '' };
          const said = why.textContent;
          if (why.hidden ? said !== '' : !said.startsWith('Not a compound: ')) fault('line', c, a);
          if (!why.hidden) struck++;
        }
      }
      return { pairs, faults, counts, struck };
    });
    assert.equal(run.pairs, 65 * 103);
    // the line after the result speaks for the pairs that make no compound, a sixth of them or so
    assert.ok(run.struck > 500 && run.struck < run.pairs / 4, `${run.struck} pairs struck`);
    assert.deepEqual(run.faults, []);
    assert.deepEqual(Object.keys(run.counts).sort(), ['3', '4', '5']);
    assert.deepEqual(problems, []);
    await context.close();
  });
});
