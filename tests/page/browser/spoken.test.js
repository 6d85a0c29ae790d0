// Formulas as assistive technology receives them: Chromium's own accessibility tree (over the DevTools
// protocol) gives every formula the page shows a name in the spoken form, "S O 4, charge 2 minus".
'use strict';
const { describe, it, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { launch, scenario } = require('./support');

// The catalogue and the spoken forms, imported from the page's own modules
let P, browser;
const byName = n => P.IONS.find(i => i.n === n);

before(async () => {
  P = await (await import('../unit/load.js')).loadModules('notation.js');
  browser = await launch();
});
after(() => browser.close());

// Role, name and description that Chromium gives each element matching the selector, in document order.
async function ax(page, selector) {
  const cdp = await page.context().newCDPSession(page);
  const { result } = await cdp.send('Runtime.evaluate', { expression: `[...document.querySelectorAll(${JSON.stringify(selector)})]` });
  const { result: props } = await cdp.send('Runtime.getProperties', { objectId: result.objectId, ownProperties: true });
  const out = [];
  for (const p of props.filter(x => /^\d+$/.test(x.name)).sort((a, b) => a.name - b.name)) {
    const { nodes } = await cdp.send('Accessibility.getPartialAXTree', { objectId: p.value.objectId, fetchRelatives: false });
    const n = nodes.find(x => !x.ignored) || nodes[0];
    out.push({ role: n.role?.value, name: n.name?.value ?? '', description: n.description?.value ?? '' });
  }
  await cdp.detach();
  return out;
}

describe('spoken formulas in the accessibility tree', () => {
  it('names every ion row by its spoken ion, name, other names, type and kind', () => scenario(browser, async page => {
    const ids = await page.$$eval('#ionTbl tr[data-id]', rs => rs.map(r => +r.dataset.id));
    const rows = await ax(page, '#ionTbl tr[data-id]');
    assert.equal(rows.length, 171);
    rows.forEach((r, k) => {
      const i = P.IONS[ids[k]];
      assert.equal(r.role, 'row');
      assert.equal(r.name, `${P.ionSay(i)}, ${i.n}${i.old ? ', also called ' + i.old : ''}, ${i.t}, `
        + `${P.KIND[i.k]}${i.core ? ', must know' : ''}`);
    });
    assert.equal((await ax(page, '#ionTbl'))[0].role, 'grid');
  }));

  it('speaks the dialog\'s big formula, its Formula and Example compound values', () => scenario(browser, async page => {
    for (const [name, example] of [['sulfate ion', 'Na 2 S O 4 — sodium sulfate'],
      ['hexacyanidoferrate(III) ion', 'Na 3 [Fe (C N) 6] — sodium hexacyanidoferrate(III)'],
      ['mercury(I) ion', 'Hg 2 Cl 2 — mercury(I) chloride']]) {
      const i = byName(name);
      await page.click(`#ionTbl tr[data-id="${i.id}"]`);
      assert.deepEqual(await ax(page, '#dlgBody .big'), [{ role: 'image', name: P.ionSay(i), description: '' }]);
      const cells = await ax(page, '#dlgBody .kvt td');
      assert.equal(cells[0].name, P.ionSay(i));
      assert.equal(cells.find(c => c.name.includes(' — ')).name, example);
      await page.keyboard.press('Escape');
    }
  }));

  it('speaks the builder\'s result', () => scenario(browser, async page => {
    await page.evaluate(() => IO.open('builder'));
    assert.deepEqual(await ax(page, '#bOut'), [{ role: 'group', name: 'Fe 2 (S O 4) 3, iron(III) sulfate', description: '' }]);
    const value = await page.$eval('#bA', s => [...s.options].find(o => o.text.endsWith(' — nitrate ion')).value);
    await page.selectOption('#bA', value);
    assert.equal((await ax(page, '#bOut'))[0].name, 'Fe (N O 3) 3, iron(III) nitrate');
  }));

  it('speaks the families\' ions and the charges\' examples', () => scenario(browser, async page => {
    await page.evaluate(() => IO.open('families'));
    const fam = (await ax(page, '#famBox tr td:first-child')).map(c => c.name);
    const names = await page.$$eval('#famBox tr td:nth-child(2)', cs => cs.map(c => c.textContent));
    assert.equal(fam.length, 25);
    assert.deepEqual(fam, names.map(n => P.ionSay(byName(n))));
    await page.evaluate(() => IO.open('charges'));
    const ex = (await ax(page, '#chgBox tr td:nth-child(3)')).map(c => c.name);
    assert.deepEqual(ex.slice(0, 3), ['Li, charge 1 plus Na, charge 1 plus K, charge 1 plus',
      'Mg, charge 2 plus Ca, charge 2 plus Ba, charge 2 plus',
      'Fe, charge 2 plus/Fe, charge 3 plus, Cu, charge 1 plus/Cu, charge 2 plus; Zn, charge 2 plus, Ag, charge 1 plus fixed']);
    assert.equal(ex.at(-1), 'noble gases do not form ions');
  }));

  it('describes the flashcard\'s formula face by its spoken form', () => scenario(browser, async page => {
    const card = async () => [(await ax(page, '#fc'))[0].description,
      await page.$eval('#fc', fc => fc.querySelector('.fcname')?.textContent ?? null)];
    await page.evaluate(() => IO.open('cards'));
    const html = await page.$eval('#fc', fc => fc.innerHTML);
    const i = P.IONS.find(j => `<div class="big">${P.ionHTML(j)}</div>` === html);
    assert.deepEqual(await card(), [P.ionSay(i), null]);
    await page.click('#fc');
    assert.deepEqual(await card(), ['', i.n]);
    await page.selectOption('#fcDir', 'n2f');
    assert.deepEqual(await card(), ['', i.n]);
    await page.click('#fc');
    assert.deepEqual(await card(), [P.ionSay(i), null]);
  }));

  it('speaks the quiz question, every option and the verdict with the right answer', () => scenario(browser, async page => {
    // A constant random source deals the questions in generator order with the answer first.
    await page.evaluate(() => { const r = Math.random; Math.random = () => 0.5; IO.open('quiz'); Math.random = r; });
    for (let k = 0; k < 10; k++) {
      const x = await page.evaluate(() => [...document.querySelectorAll('#quizBody .qo')].map(b => b.innerHTML));
      const [q] = await ax(page, '#quizBody h3.qq');
      const qText = await page.$eval('#quizBody h3.qq', h => h.innerHTML);
      assert.equal(q.name, P.say(qText));
      // Each option keeps its shown text as its name (label in name) and is described by its spoken form.
      const opts = await ax(page, '#quizBody .qo');
      assert.deepEqual(opts.map(o => o.description || o.name), x.map(P.say));
      for (const o of opts) assert.doesNotMatch(o.description || o.name, /[₀-₉⁰¹²³⁴-⁹⁺⁻]|\d[+−]/);
      await page.locator('#quizBody .qo').last().click();
      const right = await page.$eval('#quizBody .qo.ok', b => b.innerHTML);
      const [next] = await ax(page, '#quizBody .qfb button');
      assert.match(next.description, /^(Correct\.|Not quite\.) Right answer: /);
      assert.ok(next.description.startsWith(`${x.length === 1 ? 'Correct.' : 'Not quite.'} Right answer: ${P.say(right)}. `),
        next.description);
      await page.click('#quizBody .qfb button');
    }
  }));

  it('describes the current tab as the current page, and only that tab', () => scenario(browser, async page => {
    const current = async () => (await ax(page, '.tab')).map(t => t.description);
    assert.deepEqual(await current(), ['current page', '', '', '', '', '', '']);
    await page.click('.tab[data-tab="quiz"]');
    assert.deepEqual(await current(), ['', '', '', '', '', '', 'current page']);
    await page.evaluate(() => IO.open('nothing'));
    assert.deepEqual(await current(), ['', '', '', '', '', '', '']);
  }));
});
