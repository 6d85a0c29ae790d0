// The page frame: fixed markup and texts, tabs, deep links and the element builder.
'use strict';
const { describe, it, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { launch, open } = require('./support');

const TABS = [
  ['table', 'Ion table', 'Common ions and radicals'],
  ['families', 'Oxyanion families', 'Oxyanion families'],
  ['charges', 'Charges by group', 'Predicting ion charges from the periodic table'],
  ['aids', 'Memory aids', 'Memory aids and naming patterns'],
  ['builder', 'Formula builder', 'Formula builder'],
  ['cards', 'Flashcards', 'Flashcards'],
  ['quiz', 'Quiz', 'Self-check quiz'],
];

const shown = page => page.evaluate(() => ({
  panes: [...document.querySelectorAll('.pane')].filter(p => !p.hidden).map(p => p.id),
  tabs: [...document.querySelectorAll('.tab.on')].map(b => b.dataset.tab),
}));

describe('page frame', () => {
  let browser;
  before(async () => { browser = await launch(); });
  after(() => browser.close());

  it('has the head, header, panes, dialog shell and footer with their exact texts', async () => {
    const { page, problems, context } = await open(browser);
    const frame = await page.evaluate(() => ({
      lang: document.documentElement.lang,
      title: document.title,
      charset: document.characterSet,
      viewport: document.querySelector('meta[name=viewport]').content,
      description: document.querySelector('meta[name=description]').content,
      h1: document.querySelector('h1').textContent,
      subtitle: document.querySelector('h1 span').textContent,
      nav: document.querySelector('nav.tabs').getAttribute('aria-label'),
      tabs: [...document.querySelectorAll('nav.tabs > button.tab')].map(b => [b.dataset.tab, b.textContent]),
      panes: [...document.querySelectorAll('main > section.pane')].map(p => [p.id, p.hidden, p.querySelector('.sec h2').textContent]),
      dl: [document.querySelector('.dl #dlBtn.btn.pri').textContent, document.querySelector('#dlMenu.dlmenu').hidden,
        document.querySelector('#dlMenu > button#dlOffline').textContent],
      dialog: [document.querySelector('#dlg').hidden, document.querySelector('#dlg > .dlgc > #dlgClose').getAttribute('aria-label'),
        document.querySelector('#dlgClose').textContent, document.querySelector('#dlgClose + #dlgBody').innerHTML],
      footer: [...document.querySelectorAll('footer > span')].map(s => s.textContent),
      mark: document.querySelector('footer .brand > .mark').textContent,
      forms: document.querySelectorAll('form, [selected], [checked], input[value], button[type]').length,
      scripts: document.querySelectorAll('body > script').length,
    }));
    assert.deepEqual(frame, {
      lang: 'en',
      title: 'Orvantis · Quarnel | Velquistrane Education',
      charset: 'UTF-8',
      viewport: 'width=device-width, initial-scale=1',
      description: 'Interactive table of common ions and radicals: cations, anions and polyatomic ions with charges, names, old names, oxyanion families, memory aids, formula builder, flashcards and quiz.',
      h1: 'Orvantis · Quarnel',
      subtitle: '· Quarnel',
      nav: 'Sections',
      tabs: TABS.map(([key, label]) => [key, label]),
      panes: TABS.map(([key, , heading]) => [`pane-${key}`, key !== 'table', heading]),
      dl: ['Download ▾', true, 'Offline version (opens in any browser, no internet)'],
      dialog: [true, 'Close', '×', ''],
      footer: ['Names follow current IUPAC/ACS recommendations; older names are shown for reference.', 'VLQ Velquistrane Education'],
      mark: 'VLQ',
      forms: 0,
      scripts: 2,
    });
    assert.deepEqual(problems, []);
    await context.close();
  });

  it('gives every control its options and its load value', async () => {
    const { page, context } = await open(browser);
    const controls = await page.evaluate(() => {
      const opts = id => [...document.getElementById(id).options].map(o => [o.value, o.textContent]);
      return {
        placeholder: document.querySelector('.ctl > input[type=search]#f_q').placeholder,
        query: document.querySelector('#f_q').value,
        type: opts('f_type'), kind: opts('f_kind'), sort: opts('f_sort'), set: opts('fcSet'), dir: opts('fcDir'),
        values: ['f_type', 'f_kind', 'f_sort', 'fcSet', 'fcDir'].map(id => document.getElementById(id).value),
        core: [document.querySelector('label > input[type=checkbox]#f_core').checked, document.querySelector('#f_core').parentElement.textContent],
        buttons: ['fcShuffle', 'fcPrev', 'fcNext', 'quizNew'].map(id => [document.getElementById(id).className, document.getElementById(id).textContent]),
        builder: [...document.querySelectorAll('#pane-builder > .sec > .ctl > label')].map(l => l.firstChild.textContent),
      };
    });
    assert.deepEqual(controls, {
      placeholder: 'Search name or formula, e.g. sulfate, NO3, ferric',
      query: '',
      type: [['all', 'Cations and anions'], ['cation', 'Cations (+)'], ['anion', 'Anions (−)']],
      kind: [['all', 'All kinds'], ['mono', 'Monatomic'], ['tm', 'Variable-charge metals'], ['poly', 'Polyatomic'], ['cx', 'Complex ions']],
      sort: [['valency', 'Arrange: by valency'], ['type', 'Sort: by type'], ['name', 'Sort: A–Z'], ['charge', 'Sort: by charge']],
      set: [['core', 'Must-know ions'], ['poly', 'Polyatomic ions'], ['tm', 'Variable-charge metals'], ['cx', 'Complex ions'], ['all', 'All ions']],
      dir: [['f2n', 'Formula → name'], ['n2f', 'Name → formula']],
      values: ['all', 'all', 'valency', 'core', 'f2n'],
      core: [false, ' Must-know only'],
      buttons: [['btn', 'Shuffle'], ['btn', '← Previous'], ['btn pri', 'Next →'], ['btn', 'New quiz']],
      builder: ['Cation ', 'Anion '],
    });
    await context.close();
  });

  const deepLinks = [
    ['', 'table'],
    ['#builder', 'builder'],
    ['#%62uilder', 'builder'],
    ['#families', 'families'],
    ['#Quiz', 'table'],
    ['#nothing', 'table'],
    ['#', 'table'],
    ['# builder', 'table'],
    ['#%E0%A4%A', 'table'],
  ];
  for (const [hash, pane] of deepLinks) {
    it(`opened with "${hash}" shows the ${pane} pane without scrolling or rewriting the address`, async () => {
      const { page, problems, context } = await open(browser, { hash });
      assert.deepEqual(await shown(page), { panes: [`pane-${pane}`], tabs: [pane] });
      assert.equal(await page.evaluate(() => scrollY), 0);
      assert.equal(await page.evaluate(() => location.hash), hash === '#' ? '' : hash.replace(' ', '%20'));
      assert.equal(await page.evaluate(() => typeof IO.open), 'function', 'start-up finished');
      assert.deepEqual(problems, []);
      await context.close();
    });
  }

  it('switches panes by tab click without a history entry, and scrolls to the top', async () => {
    const { page, problems, context } = await open(browser, { viewport: { width: 1280, height: 400 } });
    const entries = await page.evaluate(() => history.length);
    for (const [key] of [...TABS.slice(1), TABS[0], TABS[0]]) {
      await page.evaluate(() => scrollTo(0, 300));
      await page.click(`.tab[data-tab=${key}]`);
      assert.deepEqual(await shown(page), { panes: [`pane-${key}`], tabs: [key] });
      assert.equal(await page.evaluate(() => location.hash), `#${key}`);
      assert.equal(await page.evaluate(() => scrollY), 0);
    }
    assert.equal(await page.evaluate(() => history.length), entries);
    assert.deepEqual(problems, []);
    await context.close();
  });

  it('follows hash changes to tab keys and ignores other fragments', async () => {
    const { page, problems, context } = await open(browser);
    for (const [hash, pane] of [['#aids', 'aids'], ['#nothing', 'aids'], ['#cards', 'cards'], ['#', 'cards'], ['#charges', 'charges']]) {
      await page.evaluate(h => new Promise(done => {
        addEventListener('hashchange', () => done(), { once: true });
        location.hash = h;
      }), hash);
      assert.deepEqual(await shown(page), { panes: [`pane-${pane}`], tabs: [pane] }, hash);
    }
    await page.goBack();
    await page.waitForFunction(() => location.hash === '');
    assert.deepEqual(await shown(page), { panes: ['pane-charges'], tabs: ['charges'] }, 'no fragment leaves the pane');
    await page.goBack();
    await page.waitForFunction(() => location.hash === '#cards');
    assert.deepEqual(await shown(page), { panes: ['pane-cards'], tabs: ['cards'] }, 'back to a tab key opens it');
    assert.deepEqual(problems, []);
    await context.close();
  });

  it('opening an unknown key through the hook hides every pane and marks no tab', async () => {
    const { page, context } = await open(browser);
    await page.evaluate(() => IO.open('nope'));
    assert.deepEqual(await shown(page), { panes: [], tabs: [] });
    await page.evaluate(() => IO.open('cards'));
    assert.deepEqual(await shown(page), { panes: ['pane-cards'], tabs: ['cards'] });
    assert.equal(await page.evaluate(() => location.hash), '');
    await context.close();
  });

  it('builds elements with h', async () => {
    const { page, context } = await open(browser);
    const dom = fs.readFileSync(path.join(__dirname, '..', '..', '..', 'page', 'shell', 'dom.js'), 'utf8');
    const built = await page.evaluate(async src => {
      // the module as it stands in the sources, imported (a file page may not import a file, but a blob)
      const { h } = await import(URL.createObjectURL(new Blob([src], { type: 'text/javascript' })));
      const link = h('a', { href: 'blob:x', download: 'VLQ_Quarnel_Offline.html' });
      const span = h('span', { title: null }, 'a', [1, null, false], 0);
      let clicks = 0;
      const button = h('button', { class: 'btn pri', html: '<b>x</b>', onclick: () => clicks++, 'data-on': true });
      button.click();
      const nested = h('p', {}, [['x'], true], undefined, '');
      return {
        link: [link.isConnected, link.getAttributeNames(), link.getAttribute('href'), link.getAttribute('download')],
        span: [span.hasAttribute('title'), span.textContent, span.childNodes.length],
        button: [button.className, button.innerHTML, clicks, button.getAttribute('data-on')],
        nested: [nested.childNodes.length, nested.textContent],
      };
    }, dom);
    assert.deepEqual(built, {
      link: [false, ['href', 'download'], 'blob:x', 'VLQ_Quarnel_Offline.html'],
      span: [false, 'a10', 3],
      button: ['btn pri', '<b>x</b>', 1, 'true'],
      nested: [3, 'xtrue'],
    });
    await context.close();
  });
});
