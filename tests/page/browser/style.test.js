// Visual style: tokens, header and stacking, the hidden dialog, the narrow-screen header,
// and the look of the classes the views emit, checked through computed styles and element boxes.
'use strict';
const { describe, it, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { launch, open } = require('./support');

const INK = 'rgb(29, 35, 48)';
let browser;
before(async () => { browser = await launch(); });
after(() => browser?.close());

const css = (page, sel, props) => page.$eval(sel, (el, props) => {
  const cs = getComputedStyle(el);
  return Object.fromEntries(props.map(p => [p, cs.getPropertyValue(p).trim()]));
}, props);
const box = (page, sel) => page.$eval(sel, el => el.getBoundingClientRect().toJSON());
// Whether the element on top at a point lies inside sel.
const onTop = (page, x, y, sel) => page.evaluate(([x, y, sel]) => !!document.elementFromPoint(x, y)?.closest(sel), [x, y, sel]);

// Header facts at one width: title row, subtitle and tab line.
const header = page => page.evaluate(() => {
  const r = s => document.querySelector(s).getBoundingClientRect();
  const nav = document.querySelector('nav.tabs');
  return {
    h1: r('h1'), nav: r('nav.tabs'), wrap: r('.hwrap'), sub: r('h1 span'),
    tabTops: new Set([...document.querySelectorAll('.tab')].map(t => t.getBoundingClientRect().top)).size,
    scrolls: nav.scrollWidth > nav.clientWidth, overflow: getComputedStyle(nav).overflowX,
    pad: getComputedStyle(document.querySelector('.hwrap')).padding,
  };
});

describe('wide screen (1280 px)', () => {
  let context, page, problems;
  before(async () => ({ context, page, problems } = await open(browser)));
  after(() => context.close());

  it('declares the design tokens and the system font stack on the root', async () => {
    const want = { '--ink': '#1d2330', '--mut': '#5d6778', '--line': '#e3e7ee', '--bg': '#f7f8fb',
      '--card': '#fff', '--pri': '#1f4fd1', '--pri2': '#e8eefc' };
    assert.deepEqual(await css(page, ':root', Object.keys(want)), want);
    const body = await css(page, 'body', ['font-family', 'background-color', 'color', 'font-size', 'margin', 'overflow-x']);
    assert.deepEqual(body, { 'font-family': 'Inter, "Segoe UI", system-ui, -apple-system, Roboto, Arial, sans-serif',
      'background-color': 'rgb(247, 248, 251)', color: INK, 'font-size': '15px', margin: '0px', 'overflow-x': 'hidden' });
    assert.equal((await css(page, '#fc', ['box-sizing']))['box-sizing'], 'border-box');
  });

  it('loads nothing from outside: no url(), imports or font files', async () => {
    const text = await page.evaluate(() => [...document.styleSheets].flatMap(s => [...s.cssRules]).map(r => r.cssText).join('\n'));
    assert.doesNotMatch(text, /url\(|@import|@font-face/);
  });

  it('puts title, tabs and Download on one row with the subtitle shown', async () => {
    const hd = await header(page);
    assert.ok(hd.sub.width > 0);
    assert.ok(hd.nav.left > hd.h1.right && hd.nav.top < hd.h1.bottom && hd.nav.bottom > hd.h1.top);
    assert.equal(hd.tabTops, 1);
    assert.equal(hd.scrolls, false);
    const dl = await box(page, '#dlBtn');
    assert.ok(dl.left >= hd.nav.right && Math.abs(dl.right - (hd.wrap.right - 18)) < 1, 'Download at the right end');
  });

  it('keeps the header at the top while the page scrolls', async () => {
    assert.deepEqual(await css(page, 'header.top', ['position', 'top', 'z-index']), { position: 'sticky', top: '0px', 'z-index': '20' });
    await page.evaluate(() => scrollTo(0, 1500));
    assert.equal((await box(page, 'header.top')).top, 0);
    assert.ok(await onTop(page, 640, 20, 'header.top'), 'on top of the content');
    await page.evaluate(() => scrollTo(0, 0));
  });

  it('shows the open menu above the content', async () => {
    await page.click('#dlBtn');
    assert.equal((await css(page, '#dlMenu', ['z-index']))['z-index'], '30');
    const m = await box(page, '#dlMenu');
    assert.ok(m.width >= 270 && m.right <= 1280);
    assert.ok(await onTop(page, m.left + m.width / 2, m.bottom - 8, '#dlOffline'));
    await page.click('h1');
  });

  it('hidden dialog takes no space and catches no clicks; shown, it covers header and menu', async () => {
    assert.equal((await css(page, '#dlg', ['display'])).display, 'none');
    const r = await box(page, '#dlg');
    assert.equal(r.width + r.height, 0);
    assert.ok(!await onTop(page, 640, 450, '#dlg') && await onTop(page, 640, 450, '#pane-table'));

    await page.click('#ionTbl tr[data-id]');
    assert.deepEqual(await css(page, '#dlg', ['display', 'position', 'z-index']), { display: 'flex', position: 'fixed', 'z-index': '60' });
    assert.deepEqual(await box(page, '#dlg'), { x: 0, y: 0, left: 0, top: 0, width: 1280, height: 900, right: 1280, bottom: 900 });
    await page.$eval('#dlMenu', m => { m.hidden = false; });
    const m = await box(page, '#dlMenu');
    assert.ok(await onTop(page, 5, 20, '#dlg'), 'above the sticky header');
    assert.ok(await onTop(page, m.left + 5, m.top + 5, '#dlg'), 'above the open menu');
    await page.$eval('#dlMenu', m => { m.hidden = true; });
    await page.keyboard.press('Escape');
  });

  it('scrolls a long dialog body inside its panel, not the page', async () => {
    await page.click('#ionTbl tr[data-id]');
    await page.$eval('#dlgBody', b => { b.innerHTML += '<p>filler</p>'.repeat(80); });
    const p = await page.$eval('.dlgc', el => ({ h: el.getBoundingClientRect().height, sh: el.scrollHeight, ch: el.clientHeight,
      ov: getComputedStyle(el).overflowY }));
    assert.ok(p.h <= 900 * 0.9 + 0.5 && p.sh > p.ch && p.ov === 'auto');
    await page.mouse.move(640, 450);
    await page.mouse.wheel(0, 400);
    await page.waitForFunction(() => document.querySelector('.dlgc').scrollTop > 0);
    assert.equal(await page.evaluate(() => scrollY), 0);
    await page.keyboard.press('Escape');
  });

  // Classes emitted by the views, checked where the views put them.
  const looks = [
    ['table', 'tr.tgrp > *', { 'background-color': 'rgb(31, 79, 209)', color: 'rgb(255, 255, 255)', 'font-size': '17px', 'font-weight': '700' }],
    ['table', 'tr.vgrp > *', { 'background-color': 'rgb(238, 243, 255)', color: 'rgb(31, 58, 138)', 'border-top': '2px solid rgb(201, 214, 245)' }],
    ['table', '#ionTbl th', { 'background-color': 'rgb(247, 248, 251)', 'font-weight': '600', 'text-align': 'left' }],
    ['table', '#ionTbl tr[data-id]', { cursor: 'pointer' }],
    ['table', '#ionTbl .ion', { 'font-size': '17px', 'font-weight': '600', 'white-space': 'nowrap' }],
    ['table', '.pill2.okb', { display: 'inline-block', 'background-color': 'rgb(227, 246, 232)', color: 'rgb(30, 122, 67)' }],
    ['table', '.tab.on', { 'background-color': 'rgb(232, 238, 252)', color: 'rgb(31, 79, 209)', 'font-weight': '600' }],
    ['table', '.tab:not(.on)', { color: 'rgb(93, 103, 120)', 'white-space': 'nowrap' }],
    ['table', '.sec', { 'background-color': 'rgb(255, 255, 255)', 'border-radius': '12px', padding: '16px 20px' }],
    ['families', '#famBox', { display: 'grid' }],
    ['families', '.fam h3', { color: 'rgb(31, 79, 209)', 'font-size': '16px' }],
    ['aids', '.rule h3', { color: INK, 'font-size': '16px', margin: '0px 0px 6px' }],
    ['builder', '.cfg', { 'font-size': '30px', 'font-weight': '700' }],
    ['builder', '.steps li', { margin: '4px 0px' }],
    ['cards', '#fc', { display: 'flex', height: '220px', width: '460px', 'user-select': 'none' }],
    ['quiz', '#quizNew', { 'border-radius': '8px', 'font-size': '13.5px', cursor: 'pointer' }],
    ['quiz', 'footer', { 'font-size': '12px', color: 'rgb(93, 103, 120)', display: 'flex' }],
  ];
  for (const [tab, sel, want] of looks) {
    it(`styles ${sel} (${tab})`, async () => {
      await page.evaluate(t => IO.open(t), tab);
      assert.deepEqual(await css(page, sel, Object.keys(want)), want);
    });
  }

  it('lays the families out in columns of at least 300 px', async () => {
    await page.evaluate(() => IO.open('families'));
    const w = await page.$$eval('#famBox > .fam', els => els.map(e => e.getBoundingClientRect().width));
    assert.ok(w.length > 1 && w.every(x => x >= 300));
    assert.ok(await page.$$eval('#famBox > .fam', els => els[0].getBoundingClientRect().top === els[1].getBoundingClientRect().top));
  });

  it('caused no errors or outside requests', () => assert.deepEqual(problems, []));
});

describe('quiz options', () => {
  it('keep the ink colour and lose the pointer once answered', async () => {
    const { context, page, problems } = await open(browser, { hash: '#quiz' });
    if (!await page.$('.qo')) {
      await page.$eval('#quizBody', b => { b.innerHTML = '<div class="qopts"><button class="qo">A</button><button class="qo">B</button></div>'; });
      await page.$$eval('.qo', bs => bs.forEach(b => { b.addEventListener('click', () => bs.forEach(x => { x.disabled = true; })); }));
    }
    assert.deepEqual(await css(page, '.qo', ['color', 'cursor', 'text-align']), { color: INK, cursor: 'pointer', 'text-align': 'left' });
    await page.click('.qo');
    const after = await page.$$eval('.qo', bs => bs.map(b => [b.disabled, getComputedStyle(b).color, getComputedStyle(b).cursor]));
    assert.ok(after.length > 0);
    for (const a of after) assert.deepEqual(a, [true, 'rgb(29, 35, 48)', 'default']);
    const ok = await page.$('.qo.ok');
    if (ok) assert.equal((await css(page, '.qo.ok', ['border-top-color']))['border-top-color'], 'rgb(46, 157, 87)');
    assert.deepEqual(problems, []);
    await context.close();
  });
});

describe('narrow screen (390 px)', () => {
  let context, page, problems;
  before(async () => ({ context, page, problems } = await open(browser, { viewport: { width: 390, height: 800 } })));
  after(() => context.close());

  it('hides the subtitle and puts the tabs on one scrolling line under the title', async () => {
    const hd = await header(page);
    assert.equal(hd.sub.width + hd.sub.height, 0);
    assert.equal((await css(page, 'h1', ['font-size']))['font-size'], '16px');
    assert.equal(hd.pad, '8px 10px');
    assert.ok(hd.nav.top >= hd.h1.bottom, 'below the title');
    assert.ok(Math.abs(hd.nav.left - (hd.wrap.left + 10)) < 1 && Math.abs(hd.nav.right - (hd.wrap.right - 10)) < 1, 'full width');
    assert.equal(hd.tabTops, 1);
    assert.equal(hd.overflow, 'auto');
    assert.ok(hd.scrolls);
    assert.equal((await css(page, '.tab', ['padding']))['padding'], '6px 10px');
    assert.equal((await css(page, 'main', ['padding']))['padding'], '10px');
  });

  it('opens the Download menu inside the screen', async () => {
    await page.click('#dlBtn');
    const m = await box(page, '#dlMenu');
    assert.ok(m.left >= 0 && m.right <= 390);
    await page.click('h1');
  });

  it('keeps cards, and the control rows inside them, within the screen', async () => {
    for (const t of ['table', 'families', 'aids', 'builder', 'cards']) {
      await page.evaluate(t => IO.open(t), t);
      const r = await box(page, `#pane-${t} .sec`);
      assert.ok(r.left >= 0 && r.right <= 390, t);
      const right = await page.$$eval(`#pane-${t} .ctl *`, els => Math.max(0, ...els.map(e => e.getBoundingClientRect().right)));
      assert.ok(right <= r.right - 20, `${t} controls end at ${right}`);
    }
    const fc = await box(page, '#fc');
    assert.ok(fc.width < 460 && fc.right <= 390);
  });

  it('caused no errors or outside requests', () => assert.deepEqual(problems, []));
});

describe('between the two (800 px)', () => {
  // Title, seven tabs and Download need more than 800 px: the tabs take a line of their own under the
  // title, where every label is in view (wrapping if it must) instead of scrolling out of sight.
  it('puts the tabs on their own line under the title with every label in view', async () => {
    const { context, page, problems } = await open(browser, { viewport: { width: 800, height: 700 } });
    const hd = await header(page);
    assert.ok(hd.sub.width > 0);
    assert.ok(hd.nav.top >= hd.h1.bottom, 'below the title');
    assert.equal(hd.scrolls, false);
    const tabs = await page.$$eval('.tab', bs => bs.map(b => b.getBoundingClientRect().toJSON()));
    for (const t of tabs) assert.ok(t.left >= hd.nav.left - 0.5 && t.right <= hd.nav.right + 0.5 && t.right <= 800);
    const dl = await box(page, '#dlBtn');
    assert.ok(dl.top < hd.h1.bottom && Math.abs(dl.right - (hd.wrap.right - 18)) < 1, 'Download at the right of the title row');
    assert.deepEqual(problems, []);
    await context.close();
  });
});
