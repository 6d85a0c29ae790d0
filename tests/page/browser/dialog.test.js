// Ion detail dialog: content for each ion, example compounds, and the ways to close it.
'use strict';
const { describe, it, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { launch, scenario: openScenario } = require('./support');

let browser;
before(async () => { browser = await launch(); });
after(() => browser.close());

const scenario = fn => openScenario(browser, fn);

const hidden = page => page.$eval('#dlg', d => d.hidden);

// Clicks the table row of record id and reads the dialog body part by part.
async function openRow(page, id) {
  await page.click(`#ionTbl tr[data-id="${id}"]`);
  assert.equal(await hidden(page), false);
  return page.$eval('#dlgBody', b => {
    const kids = [...b.children];
    const h3 = b.querySelector('h3');
    return {
      order: kids.map(e => e.tagName.toLowerCase() + (e.className ? '.' + e.className : '')),
      big: b.querySelector('.big').innerHTML,
      h2: b.querySelector('h2').textContent,
      also: b.querySelector(':scope > p.muted')?.textContent ?? null,
      rows: [...b.querySelectorAll('table.kvt tr')].map(r => [...r.children].map((c, k) =>
        (k ? c.innerHTML : c.tagName.toLowerCase() + ':' + c.textContent))),
      note: b.querySelector('.note2')?.textContent ?? null,
      fam: h3 && [h3.textContent, h3.nextElementSibling.innerHTML],
    };
  });
}

const ion = (f, c) => `<span class="ion">${f}<sup>${c}</sup></span>`;
const OXN = ' <span class="muted small">(O = −2, H = +1)</span>';
const MUST = '<span class="pill2 okb">Must know</span>';
const SO4 = ion('SO<sub>4</sub>', '2−');

describe('dialog content', () => {
  it('shows the worked examples cell by cell', () => scenario(async page => {
    const notes = await page.evaluate(() => [IO._t.IONS[72].note, IO._t.IONS[33].note]);
    const cases = [
      [68, {
        order: ['div.big', 'h2', 'p.muted', 'table.kvt', 'h3', 'p'],
        big: SO4, h2: 'sulfate ion', also: 'Also called: sulphate (UK)',
        rows: [['th:Formula', SO4], ['th:Charge', '−2'], ['th:Type', 'Anion (negative ion) · Polyatomic'],
          ['th:Oxidation number of S', '+6' + OXN],
          ['th:Example compound', 'Na<sub>2</sub>SO<sub>4</sub> — sodium sulfate'], ['th:Priority', MUST]],
        note: null,
        fam: ['Same family', [SO4 + ' sulfate ion', ion('HSO<sub>4</sub>', '−') + ' hydrogen sulfate ion',
          ion('SO<sub>3</sub>', '2−') + ' sulfite ion', ion('HSO<sub>3</sub>', '−') + ' hydrogen sulfite ion'].join(' · ')],
      }],
      [72, {
        order: ['div.big', 'h2', 'table.kvt', 'p.note2'],
        big: ion('S<sub>2</sub>O<sub>3</sub>', '2−'), h2: 'thiosulfate ion', also: null,
        rows: [['th:Formula', ion('S<sub>2</sub>O<sub>3</sub>', '2−')], ['th:Charge', '−2'],
          ['th:Type', 'Anion (negative ion) · Polyatomic'], ['th:Oxidation number of S', '+2 (average)' + OXN],
          ['th:Example compound', 'Na<sub>2</sub>S<sub>2</sub>O<sub>3</sub> — sodium thiosulfate'], ['th:Priority', MUST]],
        note: notes[0], fam: null,
      }],
      [33, {
        order: ['div.big', 'h2', 'p.muted', 'table.kvt', 'p.note2'],
        big: ion('Hg<sub>2</sub>', '2+'), h2: 'mercury(I) ion', also: 'Also called: mercurous ion',
        rows: [['th:Formula', ion('Hg<sub>2</sub>', '2+')], ['th:Charge', '+2'],
          ['th:Type', 'Cation (positive ion) · Variable-charge metal'],
          ['th:Example compound', 'Hg<sub>2</sub>Cl<sub>2</sub> — mercury(I) chloride'], ['th:Priority', MUST]],
        note: notes[1], fam: null,
      }],
    ];
    for (const [id, want] of cases) {
      assert.deepEqual(await openRow(page, id), want, want.h2);
      await page.keyboard.press('Escape');
    }
  }));

  it('handles the edge cases of examples, oxidation rows, families and optional parts', () => scenario(async page => {
    const row = (d, h) => d.rows.find(r => r[0] === 'th:' + h)?.[1];
    const cases = [
      [0, d => assert.equal(row(d, 'Example compound'), 'HCl — hydrogen chloride')],
      [39, d => assert.equal(row(d, 'Example compound'), 'H<sub>3</sub>OCl — hydronium chloride')],
      [40, d => assert.equal(row(d, 'Example compound'), 'NaH — sodium hydride')],
      [2, d => assert.equal(row(d, 'Example compound'), 'NaCl — sodium chloride')],
      [42, d => assert.equal(row(d, 'Example compound'), 'NaCl — sodium chloride')],
      [99, d => {
        assert.equal(row(d, 'Example compound'), 'Na<sub>4</sub>[Fe(CN)<sub>6</sub>] — sodium hexacyanidoferrate(II)');
        assert.equal(row(d, 'Type'), 'Anion (negative ion) · Complex ion');
        assert.equal(d.big, ion('[Fe(CN)<sub>6</sub>]', '4−'));
        assert.ok(!d.rows.some(r => r[0].startsWith('th:Oxidation')));
      }],
      [116, d => {
        assert.equal(row(d, 'Oxidation number of N'), '+5' + OXN);
        assert.equal(row(d, 'Type'), 'Cation (positive ion) · Polyatomic');
        assert.equal(row(d, 'Example compound'), 'NO<sub>2</sub>Cl — nitryl chloride');
      }],
      [80, d => assert.deepEqual(d.fam, ['Same family', [
        ion('ClO<sub>4</sub>', '−') + ' perchlorate ion', ion('ClO<sub>3</sub>', '−') + ' chlorate ion',
        ion('ClO<sub>2</sub>', '−') + ' chlorite ion', ion('ClO', '−') + ' hypochlorite ion'].join(' · ')])],
      [4, d => {
        assert.deepEqual(d.order, ['div.big', 'h2', 'table.kvt']);
        assert.deepEqual(d.rows.map(r => r[0]), ['th:Formula', 'th:Charge', 'th:Type', 'th:Example compound']);
        assert.equal(row(d, 'Example compound'), 'RbCl — rubidium chloride');
      }],
      [141, d => assert.equal(row(d, 'Example compound'), 'Na<sub>2</sub>C<sub>2</sub> — sodium dicarbide (acetylide)')],
      [92, d => assert.equal(row(d, 'Oxidation number of Cr'), '+6 (average)' + OXN)],
    ];
    for (const [id, check] of cases) {
      const d = await openRow(page, id);
      assert.equal(d.h2, await page.evaluate(k => IO._t.IONS[k].n, id));
      check(d);
      await page.keyboard.press('Escape');
    }
  }));

  it('writes a value that is not whole with two decimals, from the live catalogue', () => scenario(async page => {
    // tetrathionate, S4O6 with charge −2, averages +2.5 on sulfur once its exclusion is lifted
    await page.evaluate(() => { IO._t.IONS[146].noox = false; });
    const d = await openRow(page, 146);
    assert.deepEqual(d.rows[3], ['th:Oxidation number of S', '+2.50 (average)' + OXN]);
  }));

  it('opening another ion replaces the content and leaves address and tab alone', () => scenario(async page => {
    await openRow(page, 68);
    await page.evaluate(() => { document.querySelector('#dlg').hidden = true; });
    const d = await openRow(page, 4);
    assert.equal(d.h2, 'rubidium ion');
    assert.equal(d.fam, null);
    assert.deepEqual(await page.evaluate(() => [location.hash, document.querySelector('.tab.on').dataset.tab]), ['', 'table']);
  }));

  it('every ion row opens a dialog with an example compound', () => scenario(async page => {
    // clicks every row in turn inside the page, then Escape; listener errors reach `problems`
    const bad = await page.evaluate(() => IO._t.IONS.flatMap(i => {
      const dlg = document.querySelector('#dlg');
      document.querySelector(`#ionTbl tr[data-id="${i.id}"]`).click();
      const b = document.querySelector('#dlgBody');
      const ok = !dlg.hidden && b.querySelector('h2').textContent === i.n
        && [...b.querySelectorAll('th')].some(th => th.textContent === 'Example compound');
      document.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape', bubbles: true }));
      return ok && dlg.hidden ? [] : [i.n];
    }));
    assert.deepEqual(bad, []);
  }));
});

describe('closing', () => {
  const cases = [
    // action, closes
    ['the × button', page => page.click('#dlgClose'), true],
    ['a click on the backdrop', page => page.mouse.click(8, 8), true],
    ['Escape with the focus in the search box', async page => {
      await page.evaluate(() => document.querySelector('#f_q').focus());
      await page.keyboard.press('Escape');
    }, true],
    ['Escape sent to the document', page => page.keyboard.press('Escape'), true],
    ['a click on the heading', page => page.click('#dlgBody h2'), false],
    ['a click on the big ion', page => page.click('#dlgBody .big .ion'), false],
    ['a click on a table cell', page => page.click('#dlgBody .kvt td'), false],
    ['a click on the panel padding', page => page.click('.dlgc', { position: { x: 5, y: 5 } }), false],
    ['another key', page => page.keyboard.press('Enter'), false],
  ];
  it('closes by ×, backdrop and Escape only', () => scenario(async page => {
    for (const [what, act, closes] of cases) {
      await page.click('#ionTbl tr[data-id="68"]');
      await act(page);
      assert.equal(await hidden(page), closes, what);
      if (!closes) await page.keyboard.press('Escape');
    }
  }));

  it('Escape while closed changes nothing and is not cancelled', () => scenario(async page => {
    await page.keyboard.press('Escape');
    assert.equal(await hidden(page), true);
    assert.equal(await page.$eval('#dlgBody', b => b.innerHTML), '');
    await page.click('#ionTbl tr[data-id="68"]');
    const prevented = await page.evaluate(() => {
      const e = new KeyboardEvent('keydown', { key: 'Escape', bubbles: true, cancelable: true });
      document.body.dispatchEvent(e);
      return e.defaultPrevented;
    });
    assert.equal(prevented, false);
    assert.equal(await hidden(page), true);
    // the body keeps its content until the next opening
    assert.equal(await page.$eval('#dlgBody h2', h => h.textContent), 'sulfate ion');
  }));
});
