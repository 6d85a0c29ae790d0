// Ion table: arrangement by valency, search, filters, display modes and row clicks.
'use strict';
const { describe, it, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { launch, scenario: openScenario } = require('./support');

let browser;
before(async () => { browser = await launch(); });
after(() => browser.close());

const scenario = fn => openScenario(browser, fn);

// Sets controls the way a learner does: typing fires input, selects fire input, the box fires change.
async function set(page, f) {
  if ('q' in f) await page.fill('#f_q', f.q);
  for (const k of ['type', 'kind', 'charge', 'sort']) if (k in f) await page.selectOption('#f_' + k, f[k]);
  if ('core' in f) await page.setChecked('#f_core', f.core);
}

// The table as rows: class, record id (ion rows only), ion text, name, and whether it is a header row.
const read = page => page.evaluate(() => ({
  count: document.querySelector('#ionCount').textContent,
  rows: [...document.querySelectorAll('#ionTbl tr')].map(r => {
    const id = r.dataset.id === undefined ? null : +r.dataset.id;
    const i = id === null ? null : IO._t.IONS[id];
    return {
      cls: r.className, id, th: !!r.querySelector('th'), text: r.textContent,
      ion: i && IO._t.ionTxt(i), name: i && i.n, k: i && i.k, q: i && i.q,
    };
  }),
}));

// Splits a valency arrangement into its groups: heading text and ion rows.
function groups(rows) {
  const out = [];
  for (const r of rows) {
    if (r.cls === 'vgrp') out.push({ head: r.text, ions: [] });
    else if (r.id !== null) out.at(-1).ions.push(r);
  }
  return out;
}

const ids = rows => rows.filter(r => r.id !== null).map(r => r.id);
const names = rows => rows.filter(r => r.id !== null).map(r => r.name).sort();
const HEADER = 'IonName (other names)ChargeTypeKind';
const KORD = { mono: 0, tm: 1, poly: 2, cx: 3 };

describe('unfiltered valency arrangement', () => {
  it('shows eight groups in 189 rows with headings, counts and kind order', () => scenario(async page => {
    const { count, rows } = await read(page);
    assert.equal(count, '171 of 171 ions');
    assert.equal(rows.length, 189);
    assert.deepEqual(rows.filter(r => r.cls === 'tgrp').map(r => r.text),
      ['Positive radicals (cations)', 'Negative radicals (anions)']);
    assert.equal(rows[0].cls, 'tgrp');
    const expected = [
      // heading, rows, monatomic, variable-charge metal, polyatomic, complex
      ['Monovalent positive radicals · charge +1', 16, 7, 3, 5, 1],
      ['Bivalent (divalent) positive radicals · charge +2', 27, 7, 13, 2, 5],
      ['Trivalent positive radicals · charge +3', 17, 4, 10, 0, 3],
      ['Tetravalent positive radicals · charge +4', 7, 0, 7, 0, 0],
      ['Monovalent negative radicals · charge −1', 51, 5, 0, 42, 4],
      ['Bivalent (divalent) negative radicals · charge −2', 37, 4, 0, 24, 9],
      ['Trivalent negative radicals · charge −3', 12, 3, 0, 5, 4],
      ['Tetravalent negative radicals · charge −4', 4, 1, 0, 2, 1],
    ];
    const got = groups(rows);
    assert.deepEqual(got.map(g => [g.head, g.ions.length, ...['mono', 'tm', 'poly', 'cx']
      .map(k => g.ions.filter(i => i.k === k).length)]),
    expected.map(([h, n, ...k]) => [`${h} (${n})`, n, ...k]));
    for (const g of got) {
      // kind order first, catalogue order inside a kind
      for (let j = 1; j < g.ions.length; j++) {
        const a = g.ions[j - 1], b = g.ions[j];
        assert.ok(KORD[a.k] < KORD[b.k] || (a.k === b.k && a.id < b.id), `${g.head}: ${a.ion} before ${b.ion}`);
      }
    }
    // every valency heading row is followed by one column header row
    rows.forEach((r, k) => { if (r.cls === 'vgrp') assert.equal(rows[k + 1].text, HEADER); });
    assert.equal(rows.filter(r => r.th).length, 8);
    assert.deepEqual(got[2].ions.map(r => r.ion), ['Al³⁺', 'Ga³⁺', 'Sc³⁺', 'In³⁺', 'Fe³⁺', 'Co³⁺', 'Mn³⁺', 'Cr³⁺',
      'Au³⁺', 'Bi³⁺', 'V³⁺', 'Ti³⁺', 'Sb³⁺', 'Ce³⁺', '[Co(NH₃)₆]³⁺', '[Cr(H₂O)₆]³⁺', '[Fe(H₂O)₆]³⁺']);
  }));

  it('writes heading rows, group counts and ion rows as markup', () => scenario(async page => {
    const html = await page.evaluate(() => {
      const t = document.querySelector('#ionTbl');
      const row = id => t.querySelector(`tr[data-id="${id}"]`).innerHTML;
      return {
        tgrp: t.querySelector('tr.tgrp').innerHTML,
        vgrp: t.querySelector('tr.vgrp').innerHTML,
        head: t.querySelector('tr:has(th)').innerHTML,
        hydrogen: row(0), rubidium: row(4), ferricyanide: row(100),
      };
    });
    assert.equal(html.tgrp, '<td colspan="6">Positive radicals (cations)</td>');
    assert.equal(html.vgrp, '<td colspan="6">Monovalent positive radicals · charge +1 <span class="muted small">(16)</span></td>');
    assert.equal(html.head, '<th>Ion</th><th>Name (other names)</th><th>Charge</th><th>Type</th><th>Kind</th><th></th>');
    assert.equal(html.hydrogen, '<td><span class="ion">H<sup>+</sup></span></td><td><b>hydrogen ion</b>'
      + '<div class="muted small">proton</div></td><td>+1</td><td>Cation</td><td>Monatomic</td>'
      + '<td><span class="pill2 okb">Must know</span></td>');
    assert.equal(html.rubidium, '<td><span class="ion">Rb<sup>+</sup></span></td><td><b>rubidium ion</b></td>'
      + '<td>+1</td><td>Cation</td><td>Monatomic</td><td></td>');
    assert.equal(html.ferricyanide, '<td><span class="ion">[Fe(CN)<sub>6</sub>]<sup>3−</sup></span></td>'
      + '<td><b>hexacyanidoferrate(III) ion</b><div class="muted small">ferricyanide</div></td>'
      + '<td>−3</td><td>Anion</td><td>Complex ion</td><td></td>');
  }));

  it('fills the charge filter from the catalogue, highest first', () => scenario(async page => {
    const opts = await page.$$eval('#f_charge option', os => os.map(o => [o.value, o.textContent]));
    assert.deepEqual(opts, [['all', 'Any charge'], ['4', '+4'], ['3', '+3'], ['2', '+2'], ['1', '+1'],
      ['-1', '−1'], ['-2', '−2'], ['-3', '−3'], ['-4', '−4']]);
  }));
});

describe('search', () => {
  const cases = [
    // query, names shown
    ['sulfate', ['hydrogen sulfate ion', 'peroxodisulfate ion', 'sulfate ion', 'thiosulfate ion']],
    ['NO3', ['nitrate ion', 'nitrosyl ion']],
    ['ferric', ['hexacyanidoferrate(III) ion', 'iron(III) ion']],
    ['fe3+', ['iron(III) ion']],
    ['SO₄²⁻', ['sulfate ion']],
    ['NO3-', ['nitrate ion']],
    ['SO42-', ['sulfate ion']],
    ['Cl-', ['chloride ion']],
    ['methanetetraide', ['carbide ion']],
    ['  Ferric  ', ['hexacyanidoferrate(III) ion', 'iron(III) ion']],
    ['fe2+', ['iron(II) ion']],
    ['Fe²⁺', ['iron(II) ion']],
    ['+', []],
    ['NH4+', ['ammonium ion']],
    ['HCO3-', ['hydrogen carbonate ion']],
    ['SO4 2-', ['sulfate ion']],
    ['so4^2-', ['sulfate ion']],
    ['N3-', ['azide ion', 'nitride ion']],
    ['O2-', ['oxide ion', 'superoxide ion']],
    ['Hg₂²⁺', ['mercury(I) ion']],
    ['peroxide(1−)', ['hydroperoxide ion']],
    ['thiocyanato-', ['thiocyanato-κN-iron(III) ion']],
    ['ion-', []],
    ['−', ['hydroperoxide ion']],
    ['-', ['bis(thiosulfato-κS)argentate(I) ion', 'hexanitrito-κN-cobaltate(III) ion', 'thiocyanato-κN-iron(III) ion']],
  ];
  it('matches names, old names, bare formulas, ion texts and formulas', () => scenario(async page => {
    for (const [q, shown] of cases) {
      await set(page, { q });
      const { count, rows } = await read(page);
      assert.deepEqual(names(rows), shown, q);
      assert.equal(count, `${shown.length} of 171 ions`, q);
    }
  }));

  it('finds every catalogue ion typed as formula and charge in every form', () => scenario(async page => {
    const misses = await page.evaluate(() => {
      const box = document.querySelector('#f_q'), out = [], { IONS, ionTxt } = IO._t;
      const shown = () => [...document.querySelectorAll('#ionTbl tr[data-id]')].map(r => +r.dataset.id);
      for (const i of IONS) {
        const m = Math.abs(i.q), d = m === 1 ? '' : m, s = i.q > 0 ? '+' : '-';
        for (const q of [`${i.f}^${d}${s}`, `${i.f} ${d}${s}`, `${i.f}${s}${m}`, `${i.f}(${d}${s})`, ionTxt(i), `${i.f}${d}${s}`]) {
          box.value = q;
          box.dispatchEvent(new Event('input'));
          const ids = shown(), has = t => (t || '').toLowerCase().includes(q.toLowerCase());
          // the ion itself, records whose names hold the query, and the other ion of an ambiguous pair (N3-, O2-)
          const rest = ids.filter(k => k !== i.id && !has(IONS[k].n) && !has(IONS[k].old));
          if (!ids.includes(i.id) || rest.length > 1 || (rest.length && !['N3-', 'O2-'].includes(q))) out.push(`${q}: ${ids}`);
        }
      }
      return out;
    });
    assert.deepEqual(misses, []);
  }));

  it('treats white space as an empty query and the word ion as matching everything', () => scenario(async page => {
    for (const q of ['   ', '\t', 'i', 'o', 'n', 'ion', 'ION']) {
      await set(page, { q });
      const { count, rows } = await read(page);
      assert.equal(count, '171 of 171 ions', JSON.stringify(q));
      assert.equal(rows.length, 189);
    }
  }));

  it('compares odd queries without throwing or inserting them into the page', () => scenario(async page => {
    const cases = [
      // query, rows shown
      ['<img src=x onerror="window.hit=1">', 0],
      ['<b>sulfate</b>', 0],
      ['&amp;', 0],
      ['"\'`${x}', 0],
      ['.*', 0],
      ['(', null],
      [')|[', 0],
      ['[', 27], // the ion text of every complex ion starts with a bracket
      ['\\', 0],
      ['$^?+{2}', 0],
      ['⁵⁶', 0],
      ['₄', null],
      ['😀', 0],
      ['x'.repeat(20000), 0],
      ['sulfate'.repeat(3000), 0],
    ];
    for (const [q, n] of cases) {
      await set(page, { q });
      const { count } = await read(page);
      assert.match(count, /^\d+ of 171 ions$/, q.slice(0, 40));
      if (n !== null) assert.equal(count, `${n} of 171 ions`, q.slice(0, 40));
      const injected = await page.evaluate(() => !!document.querySelector('img, #ionTbl b b') || 'hit' in window);
      assert.equal(injected, false, q.slice(0, 40));
    }
  }));
});

describe('filters', () => {
  it('must-know only keeps seven groups', () => scenario(async page => {
    await set(page, { core: true });
    const { count, rows } = await read(page);
    assert.equal(count, '56 of 171 ions');
    assert.deepEqual(groups(rows).map(g => g.ions.length), [8, 13, 3, 1, 18, 11, 2]);
    await set(page, { core: false });
    assert.equal((await read(page)).count, '171 of 171 ions');
  }));

  const cases = [
    // filters, first row text, count, group sizes
    [{ type: 'anion' }, 'Negative radicals (anions)', 104, [51, 37, 12, 4]],
    [{ type: 'cation' }, 'Positive radicals (cations)', 67, [16, 27, 17, 7]],
    [{ kind: 'cx' }, 'Positive radicals (cations)', 27, [1, 5, 3, 4, 9, 4, 1]],
    [{ charge: '-4' }, 'Negative radicals (anions)', 4, [4]],
  ];
  it('type, kind and charge narrow the groups', () => scenario(async page => {
    for (const [f, first, n, sizes] of cases) {
      const msg = JSON.stringify(f);
      await set(page, { type: 'all', kind: 'all', charge: 'all', ...f });
      const { count, rows } = await read(page);
      assert.equal(rows[0].text, first, msg);
      assert.equal(count, `${n} of 171 ions`, msg);
      assert.deepEqual(groups(rows).map(g => g.ions.length), sizes, msg);
      if (f.kind) assert.ok(rows.every(r => r.id === null || r.k === f.kind), msg);
    }
  }));

  it('charge −4 lists its four ions in kind order', () => scenario(async page => {
    await set(page, { charge: '-4' });
    const { rows } = await read(page);
    assert.deepEqual(rows.filter(r => r.id !== null).map(r => r.ion), ['C⁴⁻', 'SiO₄⁴⁻', 'P₂O₇⁴⁻', '[Fe(CN)₆]⁴⁻']);
    assert.equal(rows[1].text, 'Tetravalent negative radicals · charge −4 (4)');
  }));

  it('an impossible combination shows the empty result in the valency arrangement only', () => scenario(async page => {
    await set(page, { type: 'cation', charge: '-1' });
    for (const sort of ['valency', 'type', 'name', 'charge', 'valency']) {
      await set(page, { sort });
      const { count, rows } = await read(page);
      assert.equal(count, '0 of 171 ions');
      assert.deepEqual(rows.map(r => r.text), [sort === 'valency' ? 'No ions match.' : HEADER], sort);
    }
    await set(page, { sort: 'valency' });
    const cell = await page.$eval('#ionTbl td', td => [td.className, td.hasAttribute('colspan')]);
    assert.deepEqual(cell, ['muted', false]);
  }));
});

describe('display modes', () => {
  it('type mode keeps catalogue order under one column header row', () => scenario(async page => {
    await set(page, { sort: 'type' });
    const { count, rows } = await read(page);
    assert.equal(count, '171 of 171 ions');
    assert.equal(rows[0].text, HEADER);
    assert.deepEqual(ids(rows), [...Array(171).keys()]);
  }));

  it('name mode sorts by name', () => scenario(async page => {
    await set(page, { sort: 'name' });
    const { rows } = await read(page);
    const n = rows.filter(r => r.id !== null).map(r => r.name);
    assert.equal(rows[0].text, HEADER);
    assert.equal(n.length, 171);
    assert.deepEqual(n.slice(0, 5), ['acetate ion', 'aluminum ion', 'amide ion', 'ammonium ion', 'antimony(III) ion']);
    assert.deepEqual(n.slice(-3), ['vanadyl ion', 'zinc ion', 'zirconium(IV) ion']);
  }));

  it('charge mode runs from +4 to −4, equal charges in catalogue order', () => scenario(async page => {
    await set(page, { sort: 'charge' });
    const { rows } = await read(page);
    const ions = rows.filter(r => r.id !== null);
    assert.equal(rows[0].text, HEADER);
    assert.equal(ions.length, 171);
    assert.deepEqual([ions[0].q, ions.at(-1).q], [4, -4]);
    ions.slice(1).forEach((r, j) => assert.ok(ions[j].q > r.q || (ions[j].q === r.q && ions[j].id < r.id)));
    assert.deepEqual(ions.filter(r => r.q === 3).map(r => r.ion),
      ['Al³⁺', 'Ga³⁺', 'Sc³⁺', 'Fe³⁺', 'Co³⁺', 'Mn³⁺', 'Cr³⁺', 'Au³⁺', 'Bi³⁺', 'In³⁺', 'V³⁺', 'Ti³⁺', 'Sb³⁺', 'Ce³⁺',
        '[Co(NH₃)₆]³⁺', '[Cr(H₂O)₆]³⁺', '[Fe(H₂O)₆]³⁺']);
  }));

  it('changing the mode keeps the filters and changing a filter keeps the mode', () => scenario(async page => {
    await set(page, { type: 'cation', kind: 'tm', q: 'ium' });
    const base = (await read(page)).rows;
    const want = ids(base).sort((a, b) => a - b);
    assert.ok(want.length > 1);
    for (const sort of ['type', 'name', 'charge', 'valency']) {
      await set(page, { sort });
      const { count, rows } = await read(page);
      assert.deepEqual(ids(rows).sort((a, b) => a - b), want, sort);
      assert.equal(count, `${want.length} of 171 ions`);
    }
    await set(page, { sort: 'name' });
    await set(page, { q: '', core: true });
    const { rows } = await read(page);
    assert.equal(rows[0].text, HEADER);
    assert.equal(rows.filter(r => r.cls === 'vgrp').length, 0);
    const n = rows.filter(r => r.id !== null).map(r => r.name);
    assert.deepEqual(n, [...n].sort((a, b) => a.localeCompare(b)));
    // a mode last shown under the old filters shows the new filters' rows
    await set(page, { sort: 'valency' });
    const core = await page.evaluate(() => IO._t.IONS.filter(i => i.core && i.k === 'tm' && i.t === 'cation')
      .map(i => i.id));
    const again = await read(page);
    assert.deepEqual(ids(again.rows).sort((a, b) => a - b), core);
    assert.equal(again.count, `${core.length} of 171 ions`);
  }));
});

describe('row clicks', () => {
  it('an ion row opens its own record in every mode; heading rows open nothing', () => scenario(async page => {
    const shown = () => page.evaluate(() => !document.querySelector('#dlg').hidden
      && document.querySelector('#dlgBody h2').textContent);
    for (const sort of ['valency', 'type', 'name', 'charge']) {
      await set(page, { sort });
      for (const id of [0, 68, 116, 170]) {
        await page.click(`#ionTbl tr[data-id="${id}"]`);
        assert.equal(await shown(), await page.evaluate(k => IO._t.IONS[k].n, id), `${sort} ${id}`);
        await page.keyboard.press('Escape');
      }
    }
    await set(page, { sort: 'valency' });
    for (const sel of ['tr.tgrp', 'tr.vgrp', 'tr:has(th)']) {
      await page.click(`#ionTbl ${sel}`);
      assert.equal(await shown(), false, sel);
    }
  }));
});
