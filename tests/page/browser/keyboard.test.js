// Keyboard only: the six study tasks from a fresh load, with page.keyboard and no mouse, checking where
// the focus is after every step. Each task reports the number of key presses it took.
'use strict';
const { describe, it, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { launch, scenario, focused: focus } = require('./support');

let browser;
before(async () => { browser = await launch(); });
after(() => browser.close());

// Presses keys (a key, or [key, times]) and counts them; typing counts one press per character.
function keys(page) {
  const k = {
    count: 0,
    async press(...list) {
      for (const item of list) {
        const [key, times] = Array.isArray(item) ? item : [item, 1];
        for (let n = 0; n < times; n++) await page.keyboard.press(key);
        k.count += times;
      }
    },
    // Presses the keys, then expects the focus on want.
    async to(want, ...list) {
      await k.press(...list);
      assert.equal(await focus(page), want, `after ${list.join(' ')}`);
    },
    async type(text) {
      await page.keyboard.type(text);
      k.count += [...text].length;
    },
  };
  return k;
}

const shown = page => page.evaluate(() => [...document.querySelectorAll('.pane')].filter(p => !p.hidden).map(p => p.id));
const value = (page, sel) => page.$eval(sel, el => (el.type === 'checkbox' ? el.checked : el.value));
const text = (page, sel) => page.$eval(sel, el => el.textContent);
const TABS = ['table', 'families', 'charges', 'aids', 'builder', 'cards', 'quiz'];

describe('keyboard only, from a fresh load', () => {
  it('1. switches to every tab', t => scenario(browser, async page => {
    const k = keys(page);
    for (const key of TABS) {
      await k.to('tab:' + key, 'Tab');
      await k.to('tab:' + key, 'Enter');
      assert.deepEqual(await shown(page), ['pane-' + key]);
      assert.equal(await page.$eval('.tab[aria-current="page"]', b => b.dataset.tab), key);
    }
    await k.to('tab:table', ['Shift+Tab', 6], 'Enter');
    assert.deepEqual(await shown(page), ['pane-table']);
    t.diagnostic(`key presses: ${k.count}`);
  }));

  it('2. searches and changes every filter', t => scenario(browser, async page => {
    const k = keys(page);
    await k.to('#f_q', ['Tab', 9]);
    await k.type('sulfate');
    assert.equal(await text(page, '#ionCount'), '4 of 171 ions');
    await k.press('Control+a', 'Backspace');
    assert.equal(await text(page, '#ionCount'), '171 of 171 ions');
    for (const [sel, want, count] of [['#f_type', 'cation', 67], ['#f_kind', 'mono', 18], ['#f_charge', '4', 0], ['#f_sort', 'type', 0]]) {
      await k.to(sel, 'Tab');
      await k.press('ArrowDown');
      assert.equal(await value(page, sel), want, sel);
      assert.equal(await text(page, '#ionCount'), `${count} of 171 ions`, sel);
    }
    await k.to('#f_charge', ['Shift+Tab', 1]);
    await k.press(['ArrowDown', 2]); // +2
    assert.equal(await text(page, '#ionCount'), '7 of 171 ions');
    await k.to('#f_core', ['Tab', 2], 'Space');
    assert.equal(await value(page, '#f_core'), true);
    const core = await page.evaluate(() => IO._t.IONS.filter(i => i.core && i.k === 'mono' && i.q === 2).length);
    assert.equal(await text(page, '#ionCount'), `${core} of 171 ions`);
    assert.equal(await page.$$eval('#ionTbl tr[data-id]', rs => rs.length), core);
    t.diagnostic(`key presses: ${k.count}`);
  }));

  it('3. opens the dialog of an ion row, reads it, closes it and lands on that row', t => scenario(browser, async page => {
    const k = keys(page);
    const rows = await page.$$eval('#ionTbl tr[data-id]', rs => rs.map(r => 'row:' + r.dataset.id));
    await k.to(rows[0], ['Tab', 15]);
    await k.to(rows[2], ['ArrowDown', 2]);
    await k.to(rows[1], 'ArrowUp');
    await k.to(rows.at(-1), 'End');
    await k.to(rows[0], 'Home');
    await k.to(rows[0], 'ArrowUp');
    await k.to(rows[1], 'ArrowDown');
    // Stepping up from the end never leaves the focused row under the sticky header
    await k.press('End');
    for (let n = 0; n < 40; n++) {
      await k.press('ArrowUp');
      assert.ok(await page.evaluate(() => document.activeElement.getBoundingClientRect().top
        >= document.querySelector('header').getBoundingClientRect().bottom - 1), `row ${n + 2} from the end`);
    }
    await k.to(rows[1], 'Home', 'ArrowDown');
    // one Tab stop: the focused row holds it, and Tab leaves the table
    assert.deepEqual(await page.$$eval('#ionTbl [tabindex="0"]', rs => rs.map(r => 'row:' + r.dataset.id)), [rows[1]]);
    await k.to('div.dlgc', 'Enter');
    const name = await page.evaluate(() => IO._t.IONS[+document.querySelector('#ionTbl tr[tabindex="0"]').dataset.id].n);
    assert.equal(await page.$eval('.dlgc', d => document.getElementById(d.getAttribute('aria-labelledby')).textContent), name);
    assert.equal(await page.$eval('main', m => m.inert), true);
    await k.to('#dlgClose', 'Tab');
    await k.to('div.dlgc', 'Tab');
    await k.to('#dlgClose', 'Shift+Tab');
    await k.to(rows[1], 'Enter');
    assert.equal(await page.$eval('#dlg', d => d.hidden), true);
    assert.equal(await page.$eval('main', m => m.inert), false);
    await k.to('div.dlgc', 'Space');
    await k.to(rows[1], 'Escape');
    await k.to('body', 'Tab'); // past the table: nothing more to reach on the page
    t.diagnostic(`key presses: ${k.count}`);
  }));

  it('4. flips a flashcard and steps through the deck', t => scenario(browser, async page => {
    const k = keys(page);
    await k.to('tab:cards', ['Tab', 6], 'Enter');
    await k.to('#fc', ['Tab', 8]);
    const front = await page.$eval('#fc', f => f.innerHTML);
    for (const [key, back] of [['Enter', true], ['Space', false], ['Space', true]]) {
      await k.to('#fc', key);
      assert.equal(await page.$eval('#fc', f => f.classList.contains('back')), back, key);
    }
    assert.notEqual(await page.$eval('#fc', f => f.innerHTML), front);
    await k.to('#fcNext', ['Tab', 2]);
    for (let n = 2; n <= 4; n++) {
      await k.to('#fcNext', 'Enter');
      assert.equal(await text(page, '#fcPos'), `Card ${n} of 56 — click the card to flip`);
    }
    await k.to('#fcPrev', 'Shift+Tab', 'Space');
    assert.equal(await text(page, '#fcPos'), 'Card 3 of 56 — click the card to flip');
    await k.to('#fc', 'Shift+Tab', 'Enter');
    assert.equal(await page.$eval('#fc', f => f.classList.contains('back')), true);
    t.diagnostic(`key presses: ${k.count}`);
  }));

  it('5. answers a whole quiz to the score screen, right and wrong', t => scenario(browser, async page => {
    const k = keys(page);
    await k.to('tab:quiz', ['Tab', 7], 'Enter');
    await k.to('#quizNew', ['Tab', 2]);
    let right = 0;
    for (let q = 0; q < 10; q++) {
      const n = await page.$$eval('#quizBody .qo', os => os.length), pick = Math.min(q % 2, n - 1);
      await k.to(`button.qo`, ['Tab', pick + 1]);
      assert.equal(await page.evaluate(() => [...document.querySelectorAll('.qo')].indexOf(document.activeElement)), pick);
      await k.to('button.btn.pri', 'Enter');
      const fb = await page.$eval('#quizBody .qfb', f => [f.querySelector('p').className,
        document.getElementById(f.querySelector('button').getAttribute('aria-describedby')) === f.querySelector('p')]);
      assert.equal(fb[1], true);
      if (fb[0] === 'okt') right++;
      await k.to(q < 9 ? 'h3.qq' : 'h3', 'Enter');
      if (q < 9) assert.equal(await text(page, '#quizBody p.muted'), `Question ${q + 2} of 10 · Score ${right}`);
    }
    assert.equal(await text(page, '#quizBody h3'), `Score: ${right} / 10`);
    await k.to('#qAgain', 'Tab');
    await k.to('h3.qq', 'Enter');
    assert.equal(await text(page, '#quizBody p.muted'), 'Question 1 of 10 · Score 0');
    t.diagnostic(`key presses: ${k.count}`);
  }));

  it('7. practises compound formulas and names under the builder', t => scenario(browser, async page => {
    const k = keys(page);
    const asked = () => page.$eval('#prQ', q => {
      const r = IO._t.combine(IO._t.IONS[q.dataset.c], IO._t.IONS[q.dataset.a]);
      return { pair: [+q.dataset.c, +q.dataset.a], f: r.f, name: r.name };
    });
    const verdict = () => page.$eval('#prVerdict', v => [v.dataset.verdict ?? null, v.dataset.why ?? null]);
    await k.to('tab:builder', ['Tab', 5], 'Enter');
    await k.to('#bC', ['Tab', 4]);
    await k.to('#prMode', ['Tab', 2], 'ArrowDown');
    assert.equal(await value(page, '#prMode'), 'n');
    await k.to('#prCore', 'Tab', 'Space');
    assert.equal(await value(page, '#prCore'), false);
    let q = await asked();
    await k.to('#prAns', 'Tab');
    await k.type(q.name.toUpperCase());
    await k.to('#prAns', 'Enter');
    assert.deepEqual(await verdict(), ['right', 'exact']);
    await k.to('#prMode', ['Shift+Tab', 2], 'ArrowUp');
    assert.equal(await value(page, '#prMode'), 'f');
    q = await asked();
    await k.to('#prAns', ['Tab', 2]);
    await k.type(q.f + '2');
    await k.to('#prCheck', 'Tab');
    await k.to('#prAns', 'Enter');
    assert.equal((await verdict())[0], 'wrong');
    await k.to('#prNext', ['Tab', 2]);
    await k.to('#prAns', 'Enter');
    assert.notDeepEqual((await asked()).pair, q.pair);
    assert.deepEqual([await verdict(), await value(page, '#prAns')], [[null, null], '']);
    q = await asked();
    await k.to('#prShow', ['Tab', 3], 'Enter');
    assert.deepEqual([+await value(page, '#bC'), +await value(page, '#bA')], q.pair);
    assert.equal(await text(page, '#bOut .cfg'), q.f);
    t.diagnostic(`key presses: ${k.count}`);
  }));

  it('8. learns the complex ions by typed formulas, a whole round and the missed cards again', t => scenario(browser, async page => {
    const k = keys(page);
    const shownIon = () => page.evaluate(() => IO._t.IONS[+document.querySelector('#fc').dataset.id]);
    await k.to('tab:cards', ['Tab', 6], 'Enter');
    await k.to('#fcSet', ['Tab', 3]);
    await k.press(['ArrowDown', 3]); // complex ions
    await k.to('#fcDir', 'Tab');
    await k.press('ArrowDown'); // name → formula
    await k.to('#fcLearn', ['Tab', 3]);
    await k.to('#fcAns', 'Enter');
    assert.equal(await text(page, '#fcAnsL'), 'Formula with charge (e.g. SO4 2-)');
    // Every third new card is missed first, by Enter on an empty box; the rest are typed right.
    const seen = new Set(), missed = new Set();
    let cards = 0;
    while (await text(page, '#fcProgress') !== '27 of 27 learned') {
      const i = await shownIon(), miss = !seen.has(i.id) && seen.size % 3 === 0;
      seen.add(i.id);
      if (miss) missed.add(i.id);
      else await k.type(`[${i.f}]${Math.abs(i.q)}${i.q > 0 ? '+' : '-'}`);
      await k.to('#fcAns', 'Enter');
      assert.equal(await page.$eval('#fcVerdict', v => v.dataset.verdict), miss ? 'wrong' : 'right');
      if (await text(page, '#fcProgress') !== '27 of 27 learned') await k.to('#fcAns', 'Enter');
      assert.ok(++cards < 60);
    }
    assert.equal(missed.size, 9);
    assert.equal(await page.$$eval('#fcSum li', l => l.length), 9);
    await k.to('#fcAns', 'Enter'); // the end of the round stays
    await k.to('#fcAgain', ['Tab', 2]); // past Previous, which a round disables, and Next
    await k.to('#fcAns', 'Enter');
    assert.equal(await text(page, '#fcProgress'), '0 of 9 learned');
    assert.ok(missed.has((await shownIon()).id));
    t.diagnostic(`key presses: ${k.count}`);
  }));

  it('9. reviews three new cards, reaches Open progress and saves the progress', t => scenario(browser, async page => {
    // Playwright has the browser report file choosers from when a first listener is added, without waiting for
    // the browser to agree: a chooser opened just after waitForEvent may go unreported. Listening from the start
    // makes sure that the one Enter opens below is reported.
    page.on('filechooser', () => {});
    const k = keys(page);
    await k.to('tab:cards', ['Tab', 6], 'Enter');
    await k.to('#fcNewDay', ['Tab', 12]); // past the controls, the card, Previous, Next and Review
    await k.press('Control+a');
    await k.type('3');
    await k.to('#fcReview', 'Shift+Tab');
    assert.equal(await text(page, '#fcDue'), 'Due today: 0 · New today: 3');
    await k.to('#fcAns', 'Enter');
    while (await page.$eval('#fcSum', s => s.hidden)) {
      await k.type(await page.evaluate(() => IO._t.IONS[+document.querySelector('#fc').dataset.id].n));
      await k.to('#fcAns', 'Enter');
      if (await page.$eval('#fcSum', s => s.hidden)) await k.to('#fcAns', 'Enter');
    }
    assert.equal(await text(page, '#fcProgress'), '3 of 3 learned');
    assert.match(await text(page, '#fcDue'), /· Not saved yet$/);
    await k.to('#fcReview', ['Tab', 2]); // past Previous, which a round disables, and Next
    await k.to('#progOpenBtn', ['Tab', 3]); // past "New cards a day" and "Save progress"
    await Promise.all([page.waitForEvent('filechooser'), k.press('Enter')]);
    await k.to('#progSave', 'Shift+Tab');
    const [dl] = await Promise.all([page.waitForEvent('download'), k.to('#progSave', 'Enter')]);
    assert.match(dl.suggestedFilename(), /^quarnel-progress-\d{4}-\d\d-\d\d\.json$/);
    assert.doesNotMatch(await text(page, '#fcDue'), /Not saved yet/);
    t.diagnostic(`key presses: ${k.count}`);
  }, { acceptDownloads: true }));

  it('6. opens the Download menu, saves the copy and is back on the button', t => scenario(browser, async page => {
    const k = keys(page);
    await k.to('#dlBtn', ['Tab', 8], 'Enter');
    assert.equal(await page.$eval('#dlBtn', b => b.getAttribute('aria-expanded')), 'true');
    await k.to('#dlOffline', 'Tab');
    const [dl] = await Promise.all([page.waitForEvent('download'), k.to('#dlBtn', 'Enter')]);
    assert.equal(dl.suggestedFilename(), 'VLQ_Quarnel_Offline.html');
    assert.deepEqual(await page.$eval('#dlBtn', b => [b.getAttribute('aria-expanded'), document.querySelector('#dlMenu').hidden]),
      ['false', true]);
    t.diagnostic(`key presses: ${k.count}`);
  }, { acceptDownloads: true }));
});
