// Every screen and every setting, in both engines: from 320 to 1440 px, at the default font size and with
// the browser's default font size set to 32 px, no text of a flashcard face, a detail dialog, the ion
// table, the families or any other pane lies outside its box or the screen, and the × never covers the
// dialog's formula; the tab strip shows every label from 601 px up, and at 600 px and below fades at a
// side that holds more tabs and keeps the current tab in view. In forced colours the quiz's marks, the
// current tab, the turned card and the focus stay told apart; the dark scheme changes the colours on
// screen only.
'use strict';
const { describe, it, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { ENGINES } = require('./engines');
const { fitWalk } = require('./fit');

const WIDTHS = [320, 360, 390, 414, 768, 1024, 1440];
const HEIGHT = 720;
const NARROW = 600;
// The settings a learner may have: the default font size, and a default font size of 32 px.
const SIZES = [{ name: 'default font size' }, { name: 'default font size 32 px', fontSize: 32 }];
// Firefox in forced colours: its "always use my colours" setting, as Windows' high contrast sets it.
const FORCED_FIREFOX = { prefs: { 'browser.display.document_color_use': 2 } };

// The tab strip as it stands: its box, each tab's box, the current tab's key and whether the strip scrolls.
const strip = t => t.evaluate(() => {
  const nav = document.querySelector('nav.tabs'), box = e => e.getBoundingClientRect().toJSON();
  return { nav: box(nav), tabs: [...nav.children].map(b => ({ key: b.dataset.tab, ...box(b) })), width: innerWidth,
    current: document.querySelector('.tab.on')?.dataset.tab, scrolls: nav.scrollWidth > nav.clientWidth + 1,
    focus: document.activeElement?.dataset?.tab };
});
const inside = (r, box) => r.left >= box.left - 0.5 && r.right <= box.right + 0.5;
// A tab is in view inside its strip: whole, or, when wider than the strip (large text), from its start.
const shown = (r, nav) => inside(r, nav) || r.width > nav.width && Math.abs(r.left - nav.left) <= 1;

// The mean brightness (0 to 255) of a few pixels of the screen, from the engine's own screenshot.
const brightness = async (t, clip) => {
  const png = await t.shot(clip);
  return t.evaluate(async png => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + png;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width;
    c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const d = g.getImageData(0, 0, c.width, c.height).data;
    let sum = 0;
    for (let k = 0; k < d.length; k += 4) sum += (d[k] + d[k + 1] + d[k + 2]) / 3;
    return sum / (d.length / 4);
  }, png);
};

// The two ends of the strip, each a few pixels wide, taken along the top of the strip above the labels.
async function ends(t) {
  const { nav } = await strip(t);
  const at = x => brightness(t, { x, y: Math.round(nav.top) + 2, width: 3, height: 2 });
  return { left: await at(Math.round(nav.left)), right: await at(Math.round(nav.right) - 3) };
}

for (const engine of ENGINES) {
  for (const size of SIZES) {
    describe(`${engine.name}, ${size.name}`, () => {
      let browser;
      before(async () => { browser = await engine.launch({ fontSize: size.fontSize }); });
      after(() => browser?.close());

      for (const width of WIDTHS) {
        it(`at ${width} px keeps every card face, dialog, table row, family and pane inside its box and the screen`, async () => {
          const t = await browser.open({ viewport: { width, height: HEIGHT } });
          try {
            const r = await t.evaluate(fitWalk);
            assert.equal(r.dialogs, 171);
            assert.equal(r.faces, 4 * 171);
            assert.deepEqual(r.found, []);
            assert.deepEqual(t.problems, []);
            // The tab strip at load: all seven labels in view from 601 px up (at the default size, which
            // the breakpoints are measured in); below, a strip that scrolls and fades where tabs wait.
            const s = await strip(t);
            if (!size.fontSize && width > NARROW) {
              assert.equal(s.scrolls, false);
              for (const b of s.tabs) assert.ok(inside(b, s.nav) && inside(b, { left: 0, right: width }), b.key);
            }
            if (width <= NARROW) {
              assert.ok(s.scrolls);
              const start = await ends(t);
              assert.ok(start.right < start.left - 20, `fade at the right only: ${JSON.stringify(start)}`);
              await t.evaluate(() => { const n = document.querySelector('nav.tabs'); n.scrollLeft = n.scrollWidth; });
              const end = await ends(t);
              assert.ok(end.left < end.right - 20, `fade at the left only: ${JSON.stringify(end)}`);
            }
          } finally {
            await t.close();
          }
        });
      }

      it('at 320 px shows the current tab inside the strip after a deep link and after each Tab key press', async () => {
        const t = await browser.open({ viewport: { width: 320, height: HEIGHT }, hash: '#quiz' });
        try {
          let s = await strip(t);
          assert.equal(s.current, 'quiz');
          assert.ok(shown(s.tabs.find(b => b.key === 'quiz'), s.nav), 'quiz tab in view after the deep link');
          await t.evaluate(() => { document.querySelector('nav.tabs').scrollLeft = 0; document.activeElement.blur(); });
          // Firefox makes the scrolling strip a Tab stop of its own, so the count of presses varies.
          const met = [];
          for (let k = 0; k < 10 && s.focus !== 'quiz'; k++) {
            await t.press('Tab');
            s = await strip(t);
            if (!s.focus) continue;
            met.push(s.focus);
            assert.ok(shown(s.tabs.find(b => b.key === s.focus), s.nav), `focused tab ${s.focus} in view`);
          }
          assert.deepEqual(met, ['table', 'families', 'charges', 'aids', 'builder', 'cards', 'quiz']);
          // A click on another tab scrolls it into view too.
          await t.evaluate(() => document.querySelector('.tab[data-tab="table"]').click());
          s = await strip(t);
          assert.ok(shown(s.tabs.find(b => b.key === 'table'), s.nav));
          assert.deepEqual(t.problems, []);
        } finally {
          await t.close();
        }
      });
    });
  }
}

// What forced colours must leave: marks on the answered options, the current tab, the turned card, focus.
const forcedLook = t => t.evaluate(() => {
  const cs = (el, pseudo) => getComputedStyle(el, pseudo);
  Math.random = () => 0.5; // the answer comes first, so the last option is a wrong one
  IO.open('quiz');
  const opts = [...document.querySelectorAll('#quizBody .qo')];
  opts.at(-1).click();
  const marks = opts.map(o => [o.className, cs(o, '::after').content]);
  const tabs = [...document.querySelectorAll('.tab')].map(b => [b.classList.contains('on'), cs(b).textDecorationLine]);
  IO.open('cards');
  const fc = document.getElementById('fc'), front = cs(fc).borderTopStyle;
  fc.click();
  const back = cs(fc).borderTopStyle;
  return { forced: matchMedia('(forced-colors: active)').matches, marks, tabs, card: [front, back] };
});

// Sets the marks found apart: the right option carries ✓, the wrong one ✗, the others none.
function assertMarks(marks) {
  assert.match(marks[0][0], /\bok\b/);
  assert.match(marks[0][1], /✓/);
  assert.match(marks.at(-1)[0], /\bbad\b/);
  assert.match(marks.at(-1)[1], /✗/);
  for (const [, c] of marks.slice(1, -1)) assert.ok(c === 'none' || c === 'normal', c);
}

describe('forced colours', () => {
  for (const engine of ENGINES) {
    it(`${engine.name}: marks the quiz options, the current tab and the turned card, and shows the focus`, async () => {
      const browser = await engine.launch(engine.name === 'Firefox' ? FORCED_FIREFOX : {});
      try {
        const t = await browser.open({ viewport: { width: 390, height: HEIGHT } });
        if (t.raw.emulateMedia) await t.raw.emulateMedia({ forcedColors: 'active' });
        const look = await forcedLook(t);
        assert.equal(look.forced, true);
        assertMarks(look.marks);
        for (const [on, line] of look.tabs) assert.equal(line.includes('underline'), on);
        assert.notEqual(look.card[0], look.card[1]);
        assert.equal(look.card[1], 'double');
        // The keyboard's focus keeps an outline.
        await t.evaluate(() => document.activeElement.blur());
        await t.press('Tab');
        const outline = await t.evaluate(() => [document.activeElement.className, getComputedStyle(document.activeElement).outlineStyle]);
        assert.notEqual(outline[1], 'none', outline[0]);
        assert.deepEqual(t.problems, []);
        await t.close();
      } finally {
        await browser.close();
      }
    });
  }

  it('Chromium: the marks show in normal colours too, and the options\' content stays as dealt', async () => {
    const browser = await ENGINES[0].launch();
    try {
      const t = await browser.open();
      const html = await t.evaluate(() => { Math.random = () => 0.5; IO.open('quiz'); return [...document.querySelectorAll('.qo')].map(o => o.innerHTML); });
      const look = await forcedLook(t);
      assert.equal(look.forced, false);
      assertMarks(look.marks);
      assert.deepEqual(await t.evaluate(() => [...document.querySelectorAll('.qo')].map(o => o.innerHTML)), html);
      // Outside forced colours the current tab keeps its written look (no underline) and the card its border.
      for (const [, line] of look.tabs) assert.equal(line, 'none');
      assert.deepEqual(look.card, ['solid', 'solid']);
      await t.close();
    } finally {
      await browser.close();
    }
  });
});

describe('dark colour scheme (Chromium)', () => {
  const colours = t => t.evaluate(() => {
    const cs = s => getComputedStyle(document.querySelector(s));
    return { body: [cs('body').backgroundColor, cs('body').color], card: cs('.sec').backgroundColor,
      scheme: getComputedStyle(document.documentElement).colorScheme };
  });
  it('darkens the screen under prefers-color-scheme: dark, stays light in print and in the light scheme', async () => {
    const browser = await ENGINES[0].launch();
    try {
      const t = await browser.open();
      const light = await colours(t);
      assert.deepEqual(light.body, ['rgb(247, 248, 251)', 'rgb(29, 35, 48)']);
      await t.raw.emulateMedia({ colorScheme: 'dark' });
      const dark = await colours(t);
      assert.deepEqual(dark.body, ['rgb(18, 22, 31)', 'rgb(228, 232, 240)']);
      assert.equal(dark.scheme, 'dark');
      await t.raw.emulateMedia({ colorScheme: 'dark', media: 'print' });
      const print = await colours(t);
      assert.deepEqual([print.body, print.card], [['rgb(255, 255, 255)', 'rgb(29, 35, 48)'], 'rgb(255, 255, 255)']);
      await t.close();
    } finally {
      await browser.close();
    }
  });
});
