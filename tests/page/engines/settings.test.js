// A learner's device and settings, in Chromium and Firefox ESR: every control a finger or a mouse can hit is
// big enough (at least 44 × 44 px under a coarse pointer, 24 × 24 px everywhere), the page's text follows the
// browser's default font size, and the states of typed answers pass the axe audit in the light and the dark
// scheme (headless Firefox takes the dark scheme from its content-override preference).
'use strict';
const fs = require('node:fs');
const { describe, it, after } = require('node:test');
const assert = require('node:assert/strict');
const { ENGINES } = require('./engines');

const AXE = fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');
const TAGS = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'best-practice'];
// The violations the page's fixed texts and markup keep (the same two as in the Chromium audit, a11y.test.js)
const KNOWN = [['color-contrast', 'footer .brand, footer .mark'], ['empty-table-header', '#ionTbl th:nth-child(6)']];
const DARK_FIREFOX = { 'layout.css.prefers-color-scheme.content-override': 0 };
// The size each engine draws a checkbox at the default font size of 16 px
const CHECKBOX_PX = { Chromium: 13, Firefox: 14 };
// Headless Firefox has no pointer of its own: a mouse's, fine and hovering
const FINE_FIREFOX = { 'ui.primaryPointerCapabilities': 6, 'ui.allPointerCapabilities': 6 };

// The states to measure and audit, each reached from the one before, inside the page: every pane, the open
// menu and dialog, and the typed answers' new states (Check, a miss with "I was right", the learner's word,
// a peek in a round, Undo of a round left, a round's summary with a card counted right, the practice's Next).
const STATES = [
  ['table', () => {}],
  ['menu open', () => document.querySelector('#dlBtn').click()],
  ['dialog open', () => { document.querySelector('#dlBtn').click(); document.querySelector('#ionTbl tr[data-id]').click(); }],
  ['families', () => { document.querySelector('#dlgClose').click(); IO.open('families'); }],
  ['charges', () => IO.open('charges')],
  ['aids', () => IO.open('aids')],
  ['builder, practice judged', () => {
    IO.open('builder');
    document.querySelector('#prAns').value = 'Xx';
    document.querySelector('#prCheck').click();
  }],
  ['cards, typed answers, a miss', () => {
    IO.open('cards');
    document.querySelector('#fcType').click();
    document.querySelector('#fcAns').value = 'zzz';
    document.querySelector('#fcCheck').click();
  }],
  ['cards, counted right by the learner', () => document.querySelector('#fcOverride').click()],
  ['cards, a peek in a round', () => {
    const set = document.querySelector('#fcSet');
    set.value = 'cx';
    set.dispatchEvent(new Event('change'));
    document.querySelector('#fcLearn').click();
    document.querySelector('#fc').click();
  }],
  ['cards, a round left, Undo offered', () => document.querySelector('#fcShuffle').click()],
  ['cards, the summary with a card counted right', () => {
    document.querySelector('#fcUndo').click();
    const box = document.querySelector('#fcAns'), check = document.querySelector('#fcCheck');
    let counted = false;
    for (let n = 0; n < 200 && document.querySelector('#fcSum').hidden; n++) {
      if (document.querySelector('#fcVerdict').dataset.verdict) check.click();
      const i = IO._t.IONS[+document.querySelector('#fc').dataset.id];
      box.value = counted ? i.n : 'zzz';
      check.click();
      if (!counted) { document.querySelector('#fcOverride').click(); counted = true; }
    }
  }],
  ['quiz', () => IO.open('quiz')],
  ['quiz answered', () => document.querySelector('#quizBody .qo').click()],
];

// Every control on screen smaller than the least size: buttons, tabs, selects, text boxes, labels of check
// boxes (a check box counts by its label, which ticks it), the card and the ion rows.
const small = least => [...document.querySelectorAll('button, select, input:not([type=checkbox]), label:has(>input[type=checkbox]), '
  + '[role=button], #ionTbl tr[data-id]')].flatMap(el => {
  const r = el.getBoundingClientRect();
  if (!r.width || !el.checkVisibility()) return [];
  return r.width + 0.01 < least || r.height + 0.01 < least
    ? [`${el.id ? '#' + el.id : el.tagName.toLowerCase() + '.' + el.className}: ${r.width.toFixed(1)} × ${r.height.toFixed(1)}`] : [];
});

// The checkboxes' sizes; each answer box asking for a name: its width, its row's, and for the practice's box
// whether a long name typed in it is all in sight. Runs in the page.
function measureBoxes() {
  IO.open('builder'); // the practice is made when the builder pane is first shown
  const LONG = 'manganese(II) dihydrogen phosphate', mode = document.querySelector('#prMode');
  IO.open('cards');
  document.querySelector('#fcType').click();
  mode.value = 'n';
  mode.dispatchEvent(new Event('change'));
  const out = { checkbox: [['table', '#f_core'], ['cards', '#fcType'], ['builder', '#prCore']].flatMap(([pane, s]) => {
    IO.open(pane);
    const r = document.querySelector(s).getBoundingClientRect();
    return [r.width, r.height];
  }) };
  for (const id of ['prAns', 'fcAns']) {
    IO.open(id === 'prAns' ? 'builder' : 'cards');
    const box = document.getElementById(id), row = box.parentElement, cs = getComputedStyle(row);
    box.value = LONG;
    out[id] = { width: box.getBoundingClientRect().width, row: row.clientWidth - parseFloat(cs.paddingLeft) - parseFloat(cs.paddingRight),
      name: box.scrollWidth <= box.clientWidth };
    box.value = '';
  }
  return out;
}

async function walk(t, each) {
  const out = [];
  for (const [state, reach] of STATES) {
    await t.evaluate(reach);
    out.push(...(await each(state)).map(v => `${state}: ${v}`));
  }
  return out;
}

for (const engine of ENGINES) {
  describe(`${engine.name}: targets`, () => {
    for (const [pointer, least, touch] of [['coarse', 44, true], ['fine', 24, false]]) {
      for (const width of [390, 1280]) {
        it(`under a ${pointer} pointer at ${width} px, every control is at least ${least} × ${least} px`, async () => {
          const browser = await engine.launch(touch ? { touch } : engine.name === 'Firefox' ? { prefs: FINE_FIREFOX } : {});
          try {
            const t = await browser.open({ viewport: { width, height: 800 } });
            assert.equal(await t.evaluate(p => matchMedia(`(pointer: ${p})`).matches, pointer), true, 'the pointer');
            assert.deepEqual(await walk(t, () => t.evaluate(small, least)), []);
            assert.deepEqual(t.problems, []);
          } finally {
            await browser.close();
          }
        });
      }
    }
  });

  describe(`${engine.name}: text size`, () => {
    const sizes = {};
    const browsers = [];
    after(async () => { for (const b of browsers) await b.close(); });
    for (const fontSize of [undefined, 32]) {
      it(`measures the root and the body text at the default font size ${fontSize || 16} px`, async () => {
        const browser = await engine.launch({ fontSize });
        browsers.push(browser);
        const t = await browser.open({ viewport: { width: 1280, height: 800 } });
        sizes[fontSize || 16] = await t.evaluate(() => ['html', 'body', '#ionTbl .ion', '.tab']
          .map(s => parseFloat(getComputedStyle(document.querySelector(s)).fontSize)));
        await t.close();
      });
    }
    it('grows the text with the default font size: at 32 px every measured text is at least 1.9 × as large', () => {
      assert.equal(sizes[16][0], 16, 'the browser\'s default size is the root\'s');
      sizes[32].forEach((px, k) => assert.ok(px >= 1.9 * sizes[16][k], `${px} px against ${sizes[16][k]} px (${k})`));
    });

    // The answer boxes and the checkboxes at each default font size, at 1280 and at 390 px
    const boxes = {};
    for (const fontSize of [16, 32]) {
      it(`measures the answer boxes and the checkboxes at the default font size ${fontSize} px`, async () => {
        const browser = await engine.launch({ fontSize: fontSize === 16 ? undefined : fontSize });
        browsers.push(browser);
        for (const width of [1280, 390]) {
          const t = await browser.open({ viewport: { width, height: 800 } });
          boxes[`${fontSize} px at ${width}`] = await t.evaluate(measureBoxes);
          assert.deepEqual(t.problems, []);
          await t.close();
        }
      });
    }
    it('grows the answer boxes and the checkboxes with the text, a box for a name a whole row on a phone', () => {
      const [small, large] = [boxes['16 px at 1280'], boxes['32 px at 1280']];
      const phone = boxes['32 px at 390'];
      const native = CHECKBOX_PX[engine.name];
      assert.deepEqual(small.checkbox, small.checkbox.map(() => native), 'the checkboxes keep their size at 16 px');
      large.checkbox.forEach(px => assert.ok(px >= 1.9 * native, `a checkbox ${px} px at 32 px`));
      for (const box of ['prAns', 'fcAns']) {
        assert.ok(large[box].width >= small[box].width, `${box} never narrower: ${JSON.stringify(boxes)}`);
        assert.ok(phone[box].width >= phone[box].row - 1, `${box} takes the row on a phone: ${JSON.stringify(phone[box])}`);
      }
      for (const b of [small, large]) assert.ok(b.prAns.name, `a long name in sight: ${JSON.stringify(b.prAns)}`);
    });
  });

  describe(`${engine.name}: clear of the sticky header`, () => {
    let browser;
    after(() => browser?.close());
    for (const [width, height] of [[1280, 620], [390, 700]]) {
      it(`at ${width} × ${height} px, Shift+Tab from a round's summary brings the card in below the header`, async () => {
        browser = browser || await engine.launch();
        const t = await browser.open({ hash: '#cards', viewport: { width, height } });
        try {
          await t.select('#fcSet', 'tm');
          await t.click('#fcLearn');
          await t.evaluate(() => {
            const box = document.querySelector('#fcAns'), sum = document.querySelector('#fcSum');
            const enter = () => box.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', bubbles: true }));
            for (let n = 0; sum.hidden && n < 400; n++) {
              if (document.querySelector('#fcVerdict').dataset.verdict) enter();
              box.value = n < 12 ? 'zzz' : IO._t.IONS[+document.querySelector('#fc').dataset.id].n;
              enter();
            }
            document.querySelector('#fcAgain').focus();
            scrollBy(0, sum.getBoundingClientRect().top - 100);
          });
          for (let n = 0; await t.evaluate(() => document.activeElement.id) !== 'fc'; n++) {
            assert.ok(n < 10, 'Shift+Tab reaches the card');
            await t.press('Shift+Tab');
          }
          const [card, head] = await t.evaluate(() => [document.querySelector('#fc').getBoundingClientRect().top,
            document.querySelector('header.top').getBoundingClientRect().bottom]);
          assert.ok(card >= head - 0.5, `the card's top at ${card}, the header's bottom at ${head}`);
          assert.deepEqual(t.problems, []);
        } finally {
          await t.close();
        }
      });
    }
  });

  for (const scheme of engine.name === 'Firefox' ? ['dark'] : ['light', 'dark']) {
    it(`${engine.name}: the axe audit finds nothing in the typed answers' states in the ${scheme} scheme at 390 px`, async () => {
      const browser = await engine.launch(engine.name === 'Firefox' ? { prefs: DARK_FIREFOX } : {});
      try {
        const t = await browser.open({ viewport: { width: 390, height: 800 }, colorScheme: scheme });
        assert.equal(await t.evaluate(() => matchMedia('(prefers-color-scheme: dark)').matches), scheme === 'dark');
        await t.evaluate(src => { (0, eval)(src); }, AXE);
        const found = await walk(t, () => t.evaluate(async ([tags, known]) => {
          const r = await axe.run(document, { runOnly: { type: 'tag', values: tags }, resultTypes: ['violations'] });
          return r.violations.flatMap(v => v.nodes.filter(n => {
            const el = document.querySelector(n.target.join(' '));
            return !known.some(([rule, sel]) => rule === v.id && el && el.matches(sel));
          }).map(n => `${v.id}: ${n.target.join(' ')}`));
        }, [TAGS, KNOWN]));
        assert.deepEqual(found, []);
        assert.deepEqual(t.problems, []);
      } finally {
        await browser.close();
      }
    });
  }
}
