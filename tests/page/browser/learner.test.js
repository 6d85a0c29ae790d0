// What a learner meets in the flashcards' and the profile's additions, in Chromium: the hint under the card
// that says what a round does (and "tap" under a finger), the profile's status line after "I was right" and
// after a further miss, a round's summary on a phone (its button above a list of each missed card once, under
// its skill, in the page's own flow), "Practise this" from the builder saying where it leads and what the
// round holds, and Undo next to Shuffle announcing the round's return.
'use strict';
const { describe, it, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { launch, scenario } = require('./support');

let browser;
before(async () => { browser = await launch(); });
after(() => browser?.close());

const text = (page, sel) => page.evaluate(s => document.querySelector(s)?.textContent ?? null, sel);
const shownIon = page => page.evaluate(() => IO._t.IONS[+document.querySelector('#fc').dataset.id]);
// The profile's copy in a pane: its lines and its status line
const profile = (page, pane) => page.evaluate(p => {
  const r = document.querySelector(`#pane-${p} .pf`);
  return r && { hidden: r.hidden, lines: [...r.querySelectorAll('li')].map(l => l.textContent),
    status: r.querySelector('[role=status]').textContent };
}, pane);

describe('the hint under the card', () => {
  // Under a finger or a mouse: the line with typed answers off, on, and in a learn round
  const HINTS = [
    [false, 'Card 1 of 56 — click the card to flip', 'Card 1 of 56 — type your answer, or click the card to flip'],
    [true, 'Card 1 of 56 — click the card to flip', 'Card 1 of 56 — type your answer, or tap the card to flip'],
  ];
  for (const [touch, off, on] of HINTS) {
    it(`says what the card does ${touch ? 'under a finger' : 'with a mouse'}: flip, type, or a miss in a round`, () =>
      scenario(browser, async page => {
        assert.equal(await text(page, '#fcPos'), off);
        await page.click('#fcType');
        assert.equal(await text(page, '#fcPos'), on);
        await page.click('#fcLearn');
        assert.equal(await text(page, '#fcPos'), 'Card 1 of this round — type your answer; turning the card counts as a miss');
        await page.click('#fcType');
        assert.equal(await text(page, '#fcPos'), off, 'typed answers off: the fixed text again');
      }, { hash: '#cards', touch }));
  }
});

describe('the mistake profile', () => {
  it('"I was right" takes a recorded miss back and says so; a further miss of a listed skill leaves no stale news', () =>
    scenario(browser, async page => {
      await page.selectOption('#fcDir', 'n2f');
      await page.check('#fcType');
      // A case error on the card shown: the formula in small letters
      const lower = async () => {
        const i = await shownIon(page);
        return `${i.f.toLowerCase()} ${Math.abs(i.q) > 1 ? Math.abs(i.q) : ''}${i.q > 0 ? '+' : '-'}`;
      };
      // a card whose formula has a capital after its first letter (Na+ read as na+ is still the same ion)
      for (let n = 0; !/[A-Z].*[A-Z]|[A-Z][a-z]?\d/.test((await shownIon(page)).f); n++) {
        assert.ok(n < 56);
        await page.click('#fcNext');
      }
      await page.fill('#fcAns', await lower());
      await page.press('#fcAns', 'Enter');
      assert.equal(await page.$eval('#fcVerdict', v => v.dataset.why), 'case');
      assert.equal((await profile(page, 'cards')).status, 'Added to your mistakes: Capitals, spelling and notation.');
      await page.click('#fcOverride');
      assert.deepEqual(await profile(page, 'cards'),
        { hidden: false, lines: [], status: 'Taken back: Capitals, spelling and notation.' });
      // Two misses of the skill: the second says nothing new, and the line counts both
      for (let k = 0; k < 2; k++) {
        await page.press('#fcAns', 'Enter');
        for (let n = 0; !/[A-Z].*[A-Z]|[A-Z][a-z]?\d/.test((await shownIon(page)).f); n++) {
          assert.ok(n < 56);
          await page.click('#fcNext');
        }
        await page.fill('#fcAns', await lower());
        await page.press('#fcAns', 'Enter');
      }
      const twice = await profile(page, 'cards');
      assert.equal(twice.status, '');
      assert.match(twice.lines[0],
        /^Capitals, spelling and notation — missed twice\. Last time you wrote .+; the answer is .+\.\s*Practise this$/);
    }, { hash: '#cards' }));

  it('"Practise this" on an ion skill in the builder says that it leads to the flashcards and labels the round', () =>
    scenario(browser, async page => {
      await page.selectOption('#prMode', 'n');
      // A compound of a variable-charge metal named without its Roman numeral
      for (let n = 0; !(await page.evaluate(() => IO._t.IONS[document.querySelector('#prQ').dataset.c].k === 'tm')); n++) {
        assert.ok(n < 100);
        await page.click('#prNext');
      }
      const name = await page.evaluate(() => {
        const q = document.querySelector('#prQ');
        return IO._t.combine(IO._t.IONS[q.dataset.c], IO._t.IONS[q.dataset.a]).name.replace(/\([IVX]+\)/, '');
      });
      await page.fill('#prAns', name);
      await page.press('#prAns', 'Enter');
      assert.equal(await page.$eval('#prVerdict', v => v.dataset.why), 'numeral-missing');
      const options = () => page.$$eval('#fcSet option', l => l.map(o => [o.value, o.textContent]));
      const before = await options();
      await page.click('#pane-builder .pf [data-skill=numeral]');
      const learned = await text(page, '#fcProgress'), n = +learned.match(/^0 of (\d+) learned$/)[1];
      assert.equal(await page.$eval('#pane-cards', p => p.hidden), false);
      assert.equal((await profile(page, 'cards')).status, `Flashcards: a round of the ${n} ions behind Roman numerals.`);
      assert.equal(await text(page, '#fcRoundOf'), `This round: the ${n} ions behind Roman numerals.`);
      assert.deepEqual([await page.inputValue('#fcSet'), await options()], ['core', before], 'the set list as it was');
      // Leaving the round takes its label away; a round of the chosen set has none
      await page.click('#fcShuffle');
      assert.equal(await page.$eval('#fcRoundOf', p => p.checkVisibility()), false);
      await page.click('#fcLearn');
      assert.equal(await page.$eval('#fcRoundOf', p => p.checkVisibility()), false);
    }, { hash: '#builder' }));
});

describe('a learn round', () => {
  it('offers Undo as the next Tab stop after Shuffle and announces the round brought back', () =>
    scenario(browser, async page => {
      await page.selectOption('#fcSet', 'cx');
      await page.click('#fcLearn');
      await page.fill('#fcAns', 'zzz');
      await page.press('#fcAns', 'Enter');
      const held = await text(page, '#fcProgress');
      await page.focus('#fcShuffle');
      await page.keyboard.press('Enter');
      assert.equal(await text(page, '#fcProgress'), '');
      await page.keyboard.press('Tab');
      assert.equal(await page.evaluate(() => document.activeElement.id), 'fcUndo');
      assert.equal(await page.$eval('#fcUndo', b => b.closest('[role=status]').textContent),
        'Round left at 0 of 27 learned. Undo');
      await page.keyboard.press('Enter');
      const after = await page.evaluate(() => [document.activeElement.id, document.querySelector('#fcUndo')]);
      assert.deepEqual(after, ['fcAns', null]);
      assert.equal(await text(page, '#fcLeftAt'), 'Round brought back.');
      assert.equal(await page.$eval('#fcLeftAt', s => s.getAttribute('role')), 'status');
      assert.equal(await text(page, '#fcProgress'), held);
      // The next answer ends the news
      await page.press('#fcAns', 'Enter');
      await page.fill('#fcAns', 'zzz');
      await page.press('#fcAns', 'Enter');
      assert.equal(await text(page, '#fcLeftAt'), '');
    }, { hash: '#cards' }));

  // A round of the variable-charge metals by name: the first 12 cards named without their Roman numeral, the
  // first of them, when it comes back, as the sodium ion (a second skill, which ion is which, for the same
  // card), every other right
  const ROUND_OF_MISSES = () => {
    const box = document.querySelector('#fcAns'), sum = document.querySelector('#fcSum');
    const enter = () => box.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', bubbles: true }));
    const IONS = IO._t.IONS, misses = new Map();
    for (let n = 0; sum.hidden && n < 400; n++) {
      if (document.querySelector('#fcVerdict').dataset.verdict) enter();
      const i = IONS[+document.querySelector('#fc').dataset.id], k = misses.get(i) || 0;
      if (!k && misses.size < 12) box.value = i.n.replace(/\([IVX]+\)/, '');
      else if (k === 1 && [...misses.keys()][0] === i) box.value = 'sodium ion';
      else box.value = i.n;
      if (box.value !== i.n) misses.set(i, k + 1);
      enter();
    }
    return [...misses.keys()].map(i => i.n);
  };

  it('ends on a phone with its button above a list of each missed card once, under its skill, in the page\'s flow', () =>
    scenario(browser, async page => {
      await page.selectOption('#fcSet', 'tm');
      await page.click('#fcLearn');
      const missed = await page.evaluate(ROUND_OF_MISSES);
      assert.equal(missed.length, 12);
      const sum = await page.evaluate(() => {
        const s = document.querySelector('#fcSum'), first = s.firstElementChild, button = document.querySelector('#fcAgain');
        const vv = visualViewport, head = document.querySelector('header.top');
        const top = Math.max(vv.offsetTop, getComputedStyle(head).position === 'sticky' ? head.getBoundingClientRect().bottom : 0);
        return {
          first: first.textContent, button: button.textContent,
          before: !!(button.compareDocumentPosition(s.querySelector('ul')) & Node.DOCUMENT_POSITION_FOLLOWING),
          together: first.getBoundingClientRect().top >= top - 0.5
            && button.getBoundingClientRect().bottom <= vv.offsetTop + vv.height + 0.5,
          cards: [...s.querySelectorAll('li')].map(l => l.textContent.replace(/^.*? (?=[a-z])/, '')),
          groups: [...s.querySelectorAll('.pfBy')].map(p => [p.textContent, p.nextElementSibling.children.length]),
          scrolls: [s, ...s.querySelectorAll('*')].filter(e => e.scrollHeight > e.clientHeight + 1
            && /auto|scroll/.test(getComputedStyle(e).overflowY)).map(e => e.tagName),
        };
      });
      assert.deepEqual([sum.first, sum.button, sum.before, sum.together], ['Round done. Missed at least once (12):',
        'Learn the 12 missed', true, true]);
      assert.deepEqual([...sum.cards].sort(), [...missed].sort(), 'each missed card once');
      assert.deepEqual(sum.groups, [['Roman numerals (12):', 12]], 'the card also mixed up stays under its first skill');
      assert.deepEqual((await profile(page, 'cards')).lines.map(l => l.split(' — ')[0]),
        ['Roman numerals', 'Which ion is which']);
      assert.deepEqual(sum.scrolls, [], 'no box that scrolls inside itself');
      // The round of the missed cards says what it holds
      await page.click('#fcAgain');
      assert.equal(await text(page, '#fcRoundOf'), 'This round: the 12 cards you missed.');
    }, { hash: '#cards', touch: true, viewport: { width: 390, height: 500 } }));
});
