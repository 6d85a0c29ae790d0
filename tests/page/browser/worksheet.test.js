// Worksheets in Chromium: the section under the builder's practice, its preview, and the sheet and answer key
// printed alone by the browser's print (within their page budgets on A4 and US Letter), labelled and axe clean.
'use strict';
const { describe, it, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { launch, scenario: openScenario, focused } = require('./support');

const AXE = require.resolve('axe-core/axe.min.js');
const VERSION = fs.readFileSync(path.join(__dirname, '..', '..', '..', 'CMakeLists.txt'), 'utf8')
  .match(/project\(Quarnel VERSION (\S+)/)[1];

let browser;
before(async () => { browser = await launch(); });
after(() => browser?.close());
const scenario = (fn, options) => openScenario(browser, fn, options);

// The builder pane with the worksheet section opened; the browser's print counts its calls instead of
// opening a dialog (Chromium's PDF printing below fires beforeprint and afterprint as a print does).
async function openSection(page) {
  await page.click('.tab[data-tab=builder]');
  await page.click('#ws > summary');
  await page.waitForSelector('#wsKind');
  await page.evaluate(() => { window.printCalls = 0; window.print = () => { window.printCalls++; }; });
}

async function choose(page, { no, kind = 'cf', set = 'core', count = 20 }) {
  await page.selectOption('#wsKind', kind);
  await page.selectOption('#wsSet', set);
  await page.selectOption('#wsCount', String(count));
  await page.fill('#wsNo', String(no));
}

const printState = page => page.evaluate(() => ({ calls: window.printCalls,
  printing: document.documentElement.classList.contains('wsPrinting') }));

const MARGIN = { top: '10mm', right: '10mm', bottom: '10mm', left: '10mm' };
async function printedPages(page, format) {
  const pdf = await page.pdf({ format, margin: MARGIN });
  return pdf.toString('latin1').match(/\/Type\s*\/Page\b/g).length;
}

// The printed container's questions: each list item's text, the answer in bold, the ions after "from"
const printedItems = page => page.$$eval('#wsOut li', lis => lis.map(li => ({
  text: li.textContent, answer: li.querySelector('b')?.textContent ?? null })));

// The preview's first two questions: text, and what a screen reader hears
const firstTwo = page => page.$$eval('#wsPreview li', l => l.slice(0, 2)
  .map(e => [e.textContent, e.getAttribute('aria-label')]));

describe('the worksheet section', () => {
  it('waits until the builder is shown, and its controls until it is first opened', () => scenario(async page => {
    const state = () => page.evaluate(() => ({ section: !!document.querySelector('#ws'),
      open: !!document.querySelector('#ws')?.open, controls: document.querySelectorAll('[id^=ws]').length }));
    assert.deepEqual(await state(), { section: false, open: false, controls: 0 });
    await page.click('.tab[data-tab=builder]');
    assert.deepEqual(await state(), { section: true, open: false, controls: 1 });
    const order = await page.$$eval('#pane-builder > .sec > *', es => es.map(e => e.id || e.tagName.toLowerCase()));
    assert.deepEqual(order.slice(-3), ['bOut', 'pr', 'ws'], 'after the practice, at the end of the pane');
    await page.click('#ws > summary');
    await page.waitForSelector('#wsPreview li');
    const first = await page.$eval('#wsNo', n => n.value);
    assert.match(first, /^[1-9]\d{0,3}$/);
    const values = await page.evaluate(() => ['wsKind', 'wsSet', 'wsCount'].map(id => document.getElementById(id)
      .value));
    assert.deepEqual(values, ['cf', 'core', '20']);
    // closed, the pane elsewhere and opened again: the same controls and number
    await page.click('#ws > summary');
    await page.click('.tab[data-tab=cards]');
    await page.click('.tab[data-tab=builder]');
    await page.click('#ws > summary');
    assert.equal(await page.$eval('#wsNo', n => n.value), first);
    assert.equal(await page.locator('#wsKind').count(), 1);
    assert.equal(await page.locator('#wsOut').count(), 1);
  }));

  it('is there, closed, on a deep link to the builder', () => scenario(async page => {
    assert.deepEqual(await page.$eval('#ws', d => [d.open, d.textContent]), [false, 'Worksheet']);
  }, { hash: '#builder' }));

  it('labels its controls and offers the kinds, sets and sizes of a sheet', () => scenario(async page => {
    await openSection(page);
    const got = await page.evaluate(() => Object.fromEntries(['wsKind', 'wsSet', 'wsCount', 'wsNo'].map(id => {
      const e = document.getElementById(id);
      const offers = e.options ? [...e.options].map(o => o.textContent) : [e.min, e.max];
      return [id, [e.labels[0].firstChild.textContent, offers]];
    })));
    assert.deepEqual(got, {
      wsKind: ['Questions ', ['Write the formula of the compound', 'Write the name of the compound',
        'Write the formula of the ion', 'Write the name of the ion', 'Mixed']],
      wsSet: ['Ions ', ['Must-know ions', 'All ions', 'Polyatomic ions', 'Variable-charge metals', 'Complex ions']],
      wsCount: ['How many ', ['10', '20', '30', '40']],
      wsNo: ['Sheet number ', ['1', '9999']],
    });
    // the names a screen reader hears
    for (const [role, name, id] of [['combobox', 'Questions', 'wsKind'], ['combobox', 'Ions', 'wsSet'],
      ['combobox', 'How many', 'wsCount'], ['spinbutton', 'Sheet number', 'wsNo'],
      ['button', 'Print worksheet', 'wsPrint'], ['button', 'Print answer key', 'wsKey']]) {
      assert.equal(await page.getByRole(role, { name, exact: true }).getAttribute('id'), id, name);
    }
  }));

  it('previews the first questions of the chosen sheet, in their spoken form too', () => scenario(async page => {
    await openSection(page);
    await choose(page, { no: 1234, kind: 'cf', set: 'core', count: 10 });
    assert.equal(await page.textContent('#wsPreview p'), 'Preview: the first 6 of 10 questions on sheet 1234');
    // the sheets of version 1.1.0, seeded by kind and number and without pairs that make no compound
    assert.deepEqual(await page.$$eval('#wsPreview li', l => l.map(e => e.textContent)), ['cobalt(II) permanganate',
      'tin(II) dihydrogen phosphate', 'magnesium nitride', 'ammonium dihydrogen phosphate', 'mercury(II) nitrite',
      'lead(II) hydrogen carbonate']);
    assert.equal(await page.textContent('#wsNote'), '');
    await choose(page, { no: 1234, kind: 'cn', set: 'core', count: 10 });
    assert.deepEqual(await firstTwo(page), [['Co3N2', 'Co 3 N 2'], ['CrPO4', 'Cr P O 4']]);
    await choose(page, { no: 1234, kind: 'mix', set: 'core', count: 10 });
    assert.deepEqual(await firstTwo(page), [['Formula: lead(II) phosphate', 'Formula: lead(II) phosphate'],
      ['Name: Mn2+', 'Name: Mn, charge 2 plus']]);
  }));

  it('says when the set is short of the questions asked, or the number no sheet number', () => scenario(async page => {
    await openSection(page);
    await choose(page, { no: 1234, kind: 'if', set: 'cx', count: 30 });
    assert.equal(await page.textContent('#wsNote'), '27 questions: the set has 27 ions.');
    assert.equal(await page.textContent('#wsPreview p'), 'Preview: the first 6 of 27 questions on sheet 1234');
    await page.selectOption('#wsCount', '20');
    assert.equal(await page.textContent('#wsNote'), '');
    for (const no of ['0', '10000', '', '12.5', '-3', '007']) {
      await page.fill('#wsNo', no);
      assert.equal(await page.textContent('#wsNote'), 'The sheet number is a whole number from 1 to 9999.', no);
      assert.equal(await page.locator('#wsPreview li').count(), 0, no);
      await page.click('#wsPrint');
      assert.deepEqual(await printState(page), { calls: 0, printing: false }, no);
      assert.equal(await focused(page), '#wsNo');
    }
    await page.fill('#wsNo', '9999');
    assert.equal(await page.textContent('#wsNote'), '');
  }));

  it('is reached, opened and printed from the keyboard', () => scenario(async page => {
    await page.click('.tab[data-tab=builder]');
    await page.evaluate(() => { window.printCalls = 0; window.print = () => { window.printCalls++; }; });
    await page.focus('#prShow');
    await page.keyboard.press('Tab');
    assert.equal(await focused(page), 'summary');
    await page.keyboard.press('Enter');
    await page.waitForSelector('#wsKind');
    const stops = [];
    for (let k = 0; k < 6; k++) {
      await page.keyboard.press('Tab');
      stops.push(await focused(page));
    }
    assert.deepEqual(stops, ['#wsKind', '#wsSet', '#wsCount', '#wsNo', '#wsPrint', '#wsKey']);
    await page.keyboard.press('Enter');
    assert.deepEqual(await printState(page), { calls: 1, printing: true });
    assert.match(await page.textContent('#wsOut h2'), /^Answer key · worksheet \d+$/);
  }));
});

describe('printing a sheet or its key', () => {
  // what, button, choices, paper, pages (at most for a key); the numbers give the tallest sheets and keys of
  // their choices among the first 150 (long complex-ion names that take two lines)
  const BUDGETS = [
    ['20 compounds to write, all ions', '#wsPrint', { no: 21, kind: 'cf', set: 'all', count: 20 }, 'A4', 1],
    ['20 compounds to write, all ions', '#wsPrint', { no: 10, kind: 'cf', set: 'all', count: 20 }, 'Letter', 1],
    ['20 mixed, complex ions', '#wsPrint', { no: 48, kind: 'mix', set: 'cx', count: 20 }, 'A4', 1],
    ['20 mixed, complex ions', '#wsPrint', { no: 50, kind: 'mix', set: 'cx', count: 20 }, 'Letter', 1],
    ['40 compounds to write, complex ions', '#wsPrint', { no: 136, kind: 'cf', set: 'cx', count: 40 }, 'A4', 2],
    ['40 compounds to write, complex ions', '#wsPrint', { no: 136, kind: 'cf', set: 'cx', count: 40 }, 'Letter', 2],
    ['40 mixed, complex ions', '#wsPrint', { no: 135, kind: 'mix', set: 'cx', count: 40 }, 'A4', 2],
    ['40 mixed, complex ions', '#wsPrint', { no: 21, kind: 'mix', set: 'cx', count: 40 }, 'Letter', 2],
    ['40 names of ions to write, all ions', '#wsPrint', { no: 1, kind: 'in', set: 'all', count: 40 }, 'Letter', 2],
    ['the key of 40 compounds, complex ions', '#wsKey', { no: 33, kind: 'cn', set: 'cx', count: 40 }, 'A4', 2],
    ['the key of 40 compounds, complex ions', '#wsKey', { no: 33, kind: 'cn', set: 'cx', count: 40 }, 'Letter', 2],
    ['the key of 40 mixed, complex ions', '#wsKey', { no: 131, kind: 'mix', set: 'cx', count: 40 }, 'Letter', 2],
  ];
  for (const [what, button, choice, format, pages] of BUDGETS) {
    const key = button === '#wsKey';
    const most = `${key ? 'at most ' : ''}${pages} page${pages > 1 ? 's' : ''}`;
    it(`${what}: ${most} on ${format}`, () => scenario(async page => {
      await openSection(page);
      await choose(page, choice);
      await page.click(button);
      assert.deepEqual(await printState(page), { calls: 1, printing: true });
      const n = await printedPages(page, format);
      assert.ok(key ? n >= 1 && n <= pages : n === pages, `${n} pages`);
      assert.deepEqual(await printState(page), { calls: 1, printing: false }, 'afterprint gives the page back');
    }));
  }

  it('puts nothing else of the page on paper, and leaves the page\'s own print', () => scenario(async page => {
    await openSection(page);
    await choose(page, { no: 1234, kind: 'cf', set: 'core', count: 10 });
    // elements with a box in print media, outside the given container
    const others = keep => page.evaluate(k => [...document.body.querySelectorAll('*')]
      .filter(e => !e.closest(k) && e.checkVisibility()).map(e => e.id || e.tagName.toLowerCase()), keep);
    await page.emulateMedia({ media: 'print' });
    assert.equal(await page.isVisible('#pane-builder h2'), true, 'the builder prints as before');
    assert.deepEqual(await page.evaluate(() => ['#ws', '#wsOut'].map(s => document.querySelector(s).checkVisibility())),
      [false, false], 'without the worksheet section or a sheet');
    for (const button of ['#wsPrint', '#wsKey']) {
      await page.emulateMedia({ media: 'screen' });
      await page.click(button);
      await page.emulateMedia({ media: 'print' });
      assert.deepEqual(await others('#wsOut'), [], button);
      assert.equal(await page.isVisible('#wsOut li'), true, button);
      await page.evaluate(() => dispatchEvent(new Event('afterprint')));
      assert.equal(await page.isVisible('#wsOut'), false, button);
      assert.equal(await page.isVisible('#pane-builder h2'), true, button);
    }
    await page.emulateMedia({ media: 'screen' });
    assert.equal(await page.isVisible('#wsOut'), false, 'the container never shows on screen');
    assert.equal(await page.isVisible('#wsPreview li'), true);
  }));

  it('prints number, choices and version on sheet and key, the key\'s answers in the sheet\'s order',
    () => scenario(async page => {
      await openSection(page);
      const printed = async button => {
        await page.click(button);
        const got = await page.evaluate(() => ({ title: document.querySelector('#wsOut h2').textContent,
          lines: [...document.querySelectorAll('#wsOut p')].map(p => p.textContent) }));
        await page.evaluate(() => dispatchEvent(new Event('afterprint')));
        return { ...got, items: await printedItems(page) };
      };
      // What the key must say after each question, as text: the answer, and for a compound the ions it is
      // made of; by what the question gives, for each thing a question asks
      const KEY = await page.evaluate(() => {
        const { IONS, combine } = IO._t;
        const ionText = i => (i.k === 'cx' ? `[${i.f}]` : i.f) + (Math.abs(i.q) === 1 ? '' : Math.abs(i.q))
          + (i.q > 0 ? '+' : '−');
        const cats = IONS.filter(i => i.t === 'cation' && i.f !== 'H' && i.f !== 'H3O');
        const ans = IONS.filter(i => i.t === 'anion' && i.f !== 'H');
        const compounds = cats.flatMap(c => ans.map(a => [combine(c, a), `(from ${ionText(c)} and ${ionText(a)})`]));
        const ionNames = Object.fromEntries(IONS.map(i => [ionText(i), [i.n]]));
        return {
          Formula: Object.fromEntries(compounds.map(([r, from]) => [r.name, [r.f, from]])),
          Name: { ...Object.fromEntries(compounds.map(([r, from]) => [r.f, [r.name, from]])), ...ionNames },
          'Formula with charge': Object.fromEntries(IONS.map(i => [i.n, [ionText(i)]])),
        };
      });
      const ASKS = { cf: 'Formula', cn: 'Name', if: 'Formula with charge', in: 'Name' };
      const SHORT = '27 questions: the set has 27 ions.';
      const CHOICES = [
        [{ no: 1234, kind: 'cf', set: 'core', count: 10 },
          'Write the formula of the compound · Must-know ions · 10 questions'],
        [{ no: 31, kind: 'cn', set: 'cx', count: 40 },
          'Write the name of the compound · Complex ions · 40 questions'],
        [{ no: 9999, kind: 'if', set: 'cx', count: 30 },
          'Write the formula of the ion · Complex ions · 30 questions'],
        [{ no: 1, kind: 'mix', set: 'all', count: 40 }, 'Mixed · All ions · 40 questions'],
      ];
      for (const [choice, about] of CHOICES) {
        await choose(page, choice);
        const sheet = await printed('#wsPrint'), key = await printed('#wsKey');
        const line = `Sheet ${choice.no} · ${about} · Quarnel ${VERSION}`;
        assert.deepEqual([sheet.title, key.title], [`Worksheet ${choice.no}`, `Answer key · worksheet ${choice.no}`]);
        assert.deepEqual([sheet.lines[0], key.lines[0]], [line, line]);
        assert.ok(sheet.lines.includes('NameDate'), 'lines for name and date');
        assert.equal(sheet.items.length, choice.kind === 'if' ? 27 : choice.count);
        assert.equal(key.items.length, sheet.items.length);
        assert.equal(sheet.lines.includes(SHORT) && key.lines.includes(SHORT), choice.kind === 'if');
        sheet.items.forEach((q, k) => {
          const [asked, after] = key.items[k].text.split(' → ');
          assert.equal(asked, q.text, `question ${k + 1} in the same place`);
          assert.equal(q.answer, null, 'no answer on the sheet');
          const [how, given] = choice.kind === 'mix' ? asked.split(': ') : [ASKS[choice.kind], asked];
          const want = KEY[how][given];
          assert.ok(want, `${asked}: nothing of the catalogue`);
          assert.equal(key.items[k].answer, want[0], asked);
          assert.equal(after, want.join(' '), asked);
        });
      }
    }));
});

describe('the worksheet section to assistive technology', () => {
  const VIEWS = [['light, wide', {}], ['dark, 320 px', { colorScheme: 'dark', viewport: { width: 320, height: 700 } }],
    ['light, 390 px', { viewport: { width: 390, height: 800 } }]];
  for (const [what, options] of VIEWS) {
    it(`passes axe and stays inside the screen (${what})`, () => scenario(async page => {
      await openSection(page);
      await choose(page, { no: 42, kind: 'mix', set: 'cx', count: 40 });
      await page.addScriptTag({ path: AXE });
      const violations = await page.evaluate(async () => {
        const values = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'best-practice'];
        const r = await axe.run('#ws', { runOnly: { type: 'tag', values }, resultTypes: ['violations'] });
        return r.violations.flatMap(v => v.nodes.map(n => `${v.id}: ${n.target.join(' ')}`));
      });
      assert.deepEqual(violations, []);
      const outside = await page.$$eval('#ws *', es => es.filter(e => {
        const r = e.getBoundingClientRect();
        return r.width && (r.left < -0.5 || r.right > innerWidth + 0.5);
      }).map(e => e.id || e.tagName));
      assert.deepEqual(outside, []);
    }, options));
  }
});
