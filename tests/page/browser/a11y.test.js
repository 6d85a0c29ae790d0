// Accessibility audit: axe-core (WCAG 2.0 and 2.1, levels A and AA, and best practice) in every pane and
// state at the desktop, phone and smallest widths, in the light and the dark colour scheme; nothing cut
// off at 320 px; the accessibility attributes that the audit cannot judge (states, names, descriptions,
// where focus goes).
'use strict';
const { describe, it, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { launch, scenario, focused: focus, finishRound } = require('./support');

const AXE = require.resolve('axe-core/axe.min.js');
const TAGS = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'best-practice'];
const WIDTHS = [[1280, 900], [390, 800], [320, 700]];

// Violations that only a change to a fixed text, markup or colour could remove: rule, the elements it
// may name, and why it stays.
const KNOWN = [
  ['color-contrast', 'footer .brand, footer .mark',
    'the footer brand is fixed as muted text at 75 % opacity, which gives 3.2:1 (#848b99 on #f7f8fb) at 11–12 px'],
  ['empty-table-header', '#ionTbl th:nth-child(6)',
    'the ion table\'s column header rows end in a header cell that is fixed as empty markup (the must-know column); '
    + 'a name or hidden text would change that fixed row'],
];

let browser;
before(async () => { browser = await launch(); });
after(() => browser.close());

// Runs axe on the page as it stands; returns "rule: selector" for every violation not known above.
async function audit(page) {
  if (!await page.evaluate(() => typeof axe === 'object')) await page.addScriptTag({ path: AXE });
  return page.evaluate(async ([tags, known]) => {
    const r = await axe.run(document, { runOnly: { type: 'tag', values: tags }, resultTypes: ['violations'] });
    return r.violations.flatMap(v => v.nodes.filter(n => {
      const el = document.querySelector(n.target.join(' '));
      return !known.some(([rule, sel]) => rule === v.id && el && el.matches(sel));
    }).map(n => `${v.id}: ${n.target.join(' ')}`));
  }, [TAGS, KNOWN]);
}

// Every element of the page that reaches past the viewport's sides without a sideways-scrolling box
// around it, which would let the learner reach it.
const clipped = page => page.evaluate(() => [...document.querySelectorAll('body *')].filter(el => {
  const r = el.getBoundingClientRect();
  if (!r.width || el.closest('[hidden]')) return false;
  for (let a = el.parentElement; a; a = a.parentElement)
    if (/auto|scroll/.test(getComputedStyle(a).overflowX)) return false;
  return r.left < -0.5 || r.right > innerWidth + 0.5;
}).map(el => `${el.tagName.toLowerCase()}${el.id ? '#' + el.id : ''}.${el.className}: ${el.textContent.slice(0, 40)}`));

const tab = (page, key) => page.click(`.tab[data-tab="${key}"]`);

// The states to audit, each reached from the one before it.
const STATES = [
  ['table pane', () => {}],
  ['dialog open', async page => { await page.click('#ionTbl tr[data-id="68"]'); }],
  ['dialog closed, menu open', async page => { await page.keyboard.press('Escape'); await page.click('#dlBtn'); }],
  ['families pane', async page => { await page.click('h1'); await tab(page, 'families'); }],
  ...['charges', 'aids', 'builder'].map(k => [`${k} pane`, page => tab(page, k)]),
  ['practice: a close answer', async page => {
    const f = await page.$eval('#prQ', q => IO._t.combine(IO._t.IONS[q.dataset.c], IO._t.IONS[q.dataset.a]).f);
    await page.fill('#prAns', f.toLowerCase());
    await page.press('#prAns', 'Enter');
    assert.equal(await page.$eval('#prVerdict', v => v.dataset.verdict), 'close');
  }],
  ['practice: name mode, a wrong answer', async page => {
    await page.selectOption('#prMode', 'n');
    await page.fill('#prAns', 'table salt');
    await page.click('#prCheck');
    assert.equal(await page.$eval('#prVerdict', v => v.dataset.verdict), 'wrong');
  }],
  ['practice: steps shown', page => page.click('#prShow')],
  ['practice: the mistake profile listed', async page => {
    // Next compound until one takes an ion in brackets, then written without them
    await page.selectOption('#prMode', 'f');
    let f;
    while (!/[)\]]\d/.test(f = await page.$eval('#prQ', q => IO._t.combine(IO._t.IONS[q.dataset.c], IO._t.IONS[q.dataset.a]).f))) {
      await page.click('#prNext');
    }
    await page.fill('#prAns', f.replace(/[()[\]]/g, ''));
    await page.click('#prCheck');
    assert.ok(await page.$('#pr .pf li button[data-skill]'));
  }],
  ['cards pane', page => tab(page, 'cards')],
  ['card flipped', page => page.click('#fc')],
  ['typed answers, a verdict shown', async page => {
    await page.check('#fcType');
    await page.fill('#fcAns', 'sulphate');
    await page.press('#fcAns', 'Enter');
    assert.ok(await page.$('#fcVerdict[data-why]'));
  }],
  ['learn round started', async page => {
    await page.selectOption('#fcSet', 'cx');
    await page.click('#fcLearn');
  }],
  ['learn round summary', async page => {
    await finishRound(page);
    assert.ok(await page.$('#fcAgain'));
  }],
  ['quiz pane', async page => {
    // A constant random source deals the questions in generator order with the answer first.
    await page.evaluate(() => { window.realRandom = Math.random; Math.random = () => 0.5; });
    await tab(page, 'quiz');
    await page.evaluate(() => { Math.random = window.realRandom; });
  }],
  ['answered right', page => page.locator('#quizBody .qo').first().click()],
  ['answered wrong', async page => {
    await page.click('#quizBody .qfb button');
    await page.locator('#quizBody .qo').last().click();
    assert.ok(await page.$('#quizBody .qo.bad'));
  }],
  ['score screen', async page => {
    for (let k = 3; k <= 10; k++) {
      await page.click('#quizBody .qfb button');
      await page.locator('#quizBody .qo').first().click();
    }
    await page.click('#quizBody .qfb button');
    assert.ok(await page.$('#qAgain'));
  }],
];

describe('axe audit', () => {
  for (const colorScheme of ['light', 'dark']) for (const [width, height] of WIDTHS) {
    it(`finds no violation in any pane or state at ${width} px in the ${colorScheme} scheme, apart from the known exceptions`, () =>
      scenario(browser, async page => {
        const found = [], cut = [];
        for (const [state, reach] of STATES) {
          await reach(page);
          found.push(...(await audit(page)).map(v => `${state}: ${v}`));
          cut.push(...(await clipped(page)).map(v => `${state}: ${v}`));
        }
        assert.deepEqual(found, []);
        assert.deepEqual(cut, []);
      }, { viewport: { width, height }, colorScheme }));
  }
});

// Reads what assistive technology is told about the page's controls and live regions.
const aria = page => page.evaluate(() => {
  const a = (sel, name) => document.querySelector(sel)?.getAttribute(name) ?? null;
  return {
    names: ['#f_q', '#f_type', '#f_kind', '#f_charge', '#f_sort', '#fcSet', '#fcDir'].map(s => a(s, 'aria-label')),
    status: ['#ionCount', '#fcPos'].map(s => a(s, 'role')),
    card: [a('#fc', 'role'), a('#fc', 'tabindex'), a('#fc', 'aria-live')],
    current: [...document.querySelectorAll('.tab')].filter(b => b.getAttribute('aria-current') === 'page').map(b => b.dataset.tab),
    menu: [a('#dlBtn', 'aria-expanded'), a('#dlBtn', 'aria-controls')],
    dialog: [a('.dlgc', 'role'), a('.dlgc', 'aria-modal'), document.getElementById(a('.dlgc', 'aria-labelledby'))?.textContent ?? null],
    inert: ['header', 'main', 'footer'].filter(s => document.querySelector(s).inert),
    stops: [...document.querySelectorAll('#ionTbl [tabindex="0"]')].map(r => r.dataset.id),
  };
});

describe('states told to assistive technology', () => {
  it('names the controls, marks the live regions and follows tab, menu and dialog', () => scenario(browser, async page => {
    const load = await aria(page);
    assert.deepEqual(load, {
      names: ['Search ions', 'Type', 'Kind', 'Charge', 'Order', 'Card set', 'Direction'],
      status: ['status', 'status'],
      card: ['button', '0', 'polite'],
      current: ['table'],
      menu: ['false', 'dlMenu'],
      dialog: ['dialog', 'true', null],
      inert: [],
      stops: [await page.$eval('#ionTbl tr[data-id]', r => r.dataset.id)],
    });
    await page.click('#dlBtn');
    assert.deepEqual((await aria(page)).menu, ['true', 'dlMenu']);
    await page.click('h1');
    assert.deepEqual((await aria(page)).menu, ['false', 'dlMenu']);
    await page.click('#ionTbl tr[data-id="68"]');
    let now = await aria(page);
    assert.deepEqual([now.dialog, now.inert, now.stops], [['dialog', 'true', 'sulfate ion'], ['header', 'main', 'footer'], ['68']]);
    await page.click('#dlgClose');
    assert.deepEqual((await aria(page)).inert, []);
    await tab(page, 'builder');
    assert.deepEqual((await aria(page)).current, ['builder']);
    await page.evaluate(() => IO.open('nothing'));
    assert.deepEqual((await aria(page)).current, []);
    // A filter change renders anew: the first ion row is the table's Tab stop again.
    await page.evaluate(() => IO.open('table'));
    await page.fill('#f_q', 'nitr');
    now = await aria(page);
    assert.deepEqual(now.stops, [await page.$eval('#ionTbl tr[data-id]', r => r.dataset.id)]);
  }));

  it('labels the answer box, announces verdict and progress, and keeps the focus in the box', () => scenario(browser, async page => {
    await tab(page, 'cards');
    await page.check('#fcType');
    const told = () => page.evaluate(() => {
      const box = document.querySelector('#fcAns');
      return [box.labels[0].textContent, box.labels[0].hidden, ...['#fcVerdict', '#fcProgress'].map(s => document.querySelector(s).getAttribute('role')),
        document.activeElement.id];
    });
    await page.click('#fcLearn');
    assert.deepEqual(await told(), ['Name', false, 'status', 'status', 'fcAns']);
    await page.keyboard.press('Enter');
    assert.deepEqual([...await told(), await page.$eval('#fcVerdict', v => v.textContent)].slice(2),
      ['status', 'status', 'fcAns', await page.evaluate(() => {
        const i = IO._t.IONS[+document.querySelector('#fc').dataset.id];
        return `Wrong. ${IO._t.ionTxt(i)} is the ${i.n}.`;
      })]);
    await page.selectOption('#fcDir', 'n2f');
    assert.equal((await told())[0], 'Formula with charge (e.g. SO4 2-)');
  }));

  it('tells right and wrong answers apart without colour, outside the options\' content', () => scenario(browser, async page => {
    await page.evaluate(() => { window.realRandom = Math.random; Math.random = () => 0.5; IO.open('quiz'); Math.random = window.realRandom; });
    const marks = () => page.$$eval('#quizBody .qo', bs => bs.map(b => [b.className,
      document.getElementById(b.getAttribute('aria-describedby'))?.textContent ?? null]));
    const before = await page.$$eval('#quizBody .qo', bs => bs.map(b => b.innerHTML));
    await page.locator('#quizBody .qo').last().click(); // the answer is the first option here
    const got = await marks();
    assert.deepEqual(got[0], ['qo ok', 'right answer']);
    assert.deepEqual(got.at(-1), ['qo bad', 'your answer, wrong']);
    assert.ok(got.slice(1, -1).every(([c, d]) => c === 'qo' && d === null));
    assert.deepEqual(await page.$$eval('#quizBody .qo', bs => bs.map(b => b.innerHTML)), before);
    const fb = await page.$eval('#quizBody .qfb button', b => [b.textContent,
      document.getElementById(b.getAttribute('aria-describedby')).textContent, document.activeElement === b]);
    assert.equal(fb[0], 'Next question →');
    assert.match(fb[1], /^Not quite\. /);
    assert.equal(fb[2], true);
  }));
});

describe('compound practice told to assistive technology', () => {
  it('labels the answer box, describes it by the question and announces the verdict', () => scenario(browser, async page => {
    await tab(page, 'builder');
    const told = () => page.evaluate(() => {
      const box = document.querySelector('#prAns'), v = document.querySelector('#prVerdict');
      return {
        label: box.labels[0].textContent, visible: box.labels[0].getBoundingClientRect().width > 0,
        described: document.getElementById(box.getAttribute('aria-describedby')).textContent.startsWith('Write the formula of '),
        mode: document.querySelector('#prMode').getAttribute('aria-label'),
        core: document.querySelector('#prCore').parentElement.textContent,
        status: v.getAttribute('role'), said: v.textContent, focus: document.activeElement.id,
      };
    });
    assert.deepEqual(await told(), { label: 'Your answer', visible: true, described: true, mode: 'Practice mode',
      core: ' Must-know ions only', status: 'status', said: '', focus: '' });
    await page.focus('#prAns');
    await page.keyboard.type('Xx');
    await page.keyboard.press('Enter');
    const after = await told();
    assert.match(after.said, /^Wrong\. /);
    assert.equal(after.focus, 'prAns');
    // Check with nothing typed asks for an answer and judges nothing
    await page.fill('#prAns', '');
    await page.click('#prCheck');
    assert.deepEqual([(await told()).said, await page.$eval('#prVerdict', v => v.dataset.verdict ?? null)],
      ['Type your answer first.', null]);
  }));
});

describe('dialog focus', () => {
  const CLOSES = [
    ['the × button', page => page.click('#dlgClose')],
    ['the backdrop', page => page.mouse.click(8, 8)],
    ['Escape', page => page.keyboard.press('Escape')],
    ['the hidden attribute set directly', page => page.evaluate(() => { document.getElementById('dlg').hidden = true; })],
  ];
  it('moves into the panel on a click, stays there on Tab and returns to the clicked row on every close', () =>
    scenario(browser, async page => {
      for (const [how, close] of CLOSES) {
        await page.click('#ionTbl tr[data-id="80"]');
        assert.equal(await focus(page), 'div.dlgc', how);
        for (const want of ['#dlgClose', 'div.dlgc', '#dlgClose']) {
          await page.keyboard.press('Tab');
          assert.equal(await focus(page), want, how);
        }
        await page.keyboard.press('Shift+Tab');
        assert.equal(await focus(page), 'div.dlgc', how);
        await close(page);
        assert.equal(await focus(page), 'row:80', how);
        assert.deepEqual((await aria(page)).inert, [], how);
      }
      // Escape with the dialog closed leaves the focus where it is
      await page.focus('#f_kind');
      await page.keyboard.press('Escape');
      assert.equal(await focus(page), '#f_kind');
    }));
});
