// Typed answers as a study tool: the Check button that turns into Next, a card turned before an answer
// counting as a miss, Undo of a round left by a control, "I was right" in a round, the practice's Check that
// turns into Next, the header that gives its room back while typing, and disabled buttons that look it.
'use strict';
const { describe, it, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { launch, scenario } = require('./support');

let browser;
before(async () => { browser = await launch(); });
after(() => browser?.close());

// What the flashcard pane shows a learner of typed answers, all in one record, so that states compare whole.
const seen = page => page.evaluate(() => {
  const q = s => document.querySelector(s), v = q('#fcVerdict');
  return {
    id: q('#fc').dataset.id, face: q('#fc').innerHTML, back: q('#fc').classList.contains('back'), pos: q('#fcPos').textContent,
    verdict: v.textContent, data: { ...v.dataset }, typed: q('#fcAns').value, label: q('#fcAnsL').textContent,
    progress: q('#fcProgress').textContent, undo: !!q('#fcUndo'), check: q('#fcCheck')?.textContent ?? null,
    override: q('#fcOverride') ? !q('#fcOverride').hidden : null, prev: q('#fcPrev').disabled,
    set: q('#fcSet').value, dir: q('#fcDir').value, typing: q('#fcType').checked, sum: !q('#fcSum').hidden,
    focus: document.activeElement.id,
  };
});

// The shown card's answer typed in its direction (names asked: its name; formulas asked: formula and charge)
const rightAnswer = page => page.evaluate(() => {
  const i = IO._t.IONS[+document.querySelector('#fc').dataset.id];
  return document.querySelector('#fcDir').value === 'f2n' ? i.n
    : `${i.k === 'cx' ? `[${i.f}]` : i.f}${Math.abs(i.q) > 1 ? Math.abs(i.q) : ''}${i.q > 0 ? '+' : '-'}`;
});

async function answer(page, text) {
  await page.fill('#fcAns', text);
  await page.press('#fcAns', 'Enter');
}
const goOn = page => page.press('#fcAns', 'Enter');

// Answers every card left right, in the page's own order, and returns the ids met until the round's end.
async function finishRight(page) {
  const ids = [];
  for (let n = 0; !(await seen(page)).sum; n++) {
    assert.ok(n < 200, 'the round ends');
    ids.push((await seen(page)).id);
    await answer(page, await rightAnswer(page));
    if (!(await seen(page)).sum) await goOn(page);
  }
  return ids;
}

// A fixed random source in the page, so that two rounds started alike deal and send back alike.
const seed = page => page.evaluate(() => {
  let s = 7;
  Math.random = () => (s = (s * 16807) % 2147483647) / 2147483647;
});

describe('flashcards with typed answers', () => {
  it('adds Check on first use; Check answers, then reads Next and goes on, the focus back in the box', () =>
    scenario(browser, async page => {
      assert.equal(await page.$('#fcCheck'), null, 'nothing built at load');
      await page.check('#fcType');
      let s = await seen(page);
      assert.deepEqual([s.check, s.override, s.verdict], ['Check', false, '']);
      await page.fill('#fcAns', 'zzz');
      await page.click('#fcCheck');
      s = await seen(page);
      assert.deepEqual([s.check, s.data.verdict, s.back, s.focus, s.override], ['Next', 'wrong', true, 'fcAns', true]);
      await page.click('#fcCheck');
      s = await seen(page);
      assert.deepEqual([s.check, s.verdict, s.back, s.focus, s.pos, s.typed, s.override],
        ['Check', '', false, 'fcAns', 'Card 2 of 56 — type your answer, or click the card to flip', '', false]);
      // A right answer offers no "I was right"; Enter does what the button does
      await answer(page, await rightAnswer(page));
      s = await seen(page);
      assert.deepEqual([s.check, s.data.verdict, s.override], ['Next', 'right', false]);
      await goOn(page);
      assert.equal((await seen(page)).pos, 'Card 3 of 56 — type your answer, or click the card to flip');
    }, { hash: '#cards' }));

  it('counts a card turned before an answer in a round as a miss that comes back', () => scenario(browser, async page => {
    await page.selectOption('#fcSet', 'cx');
    await page.click('#fcLearn');
    const first = (await seen(page)).id;
    await page.click('#fc');
    let s = await seen(page);
    assert.deepEqual([s.data.verdict, s.data.why, s.back, s.progress, s.override, s.check, s.focus],
      ['wrong', 'shown', true, '0 of 27 learned', false, 'Next', 'fcAns']);
    assert.match(s.verdict, /^Wrong\. The card was turned before an answer\. .+ is the .+\.$/);
    const name = await page.evaluate(id => IO._t.IONS[id].n, +first);
    assert.ok(s.verdict.endsWith(`is the ${name}.`), s.verdict);
    // Turning it again only turns it; the answer typed now does not count
    await page.click('#fc');
    assert.equal((await seen(page)).back, false);
    await goOn(page);
    const ids = await finishRight(page);
    assert.ok(ids.includes(first), 'the shown card comes back');
    assert.equal(ids.length, 27);
    assert.deepEqual(await page.$$eval('#fcSum li', l => l.length), 1);
  }, { hash: '#cards' }));

  it('"I was right" counts a judged miss as learned in a round, marks the verdict and lists the card apart', () =>
    scenario(browser, async page => {
      await page.selectOption('#fcSet', 'cx');
      await page.click('#fcLearn');
      const first = (await seen(page)).id;
      await answer(page, 'zzz');
      let s = await seen(page);
      assert.deepEqual([s.data.verdict, s.override, s.progress], ['wrong', true, '0 of 27 learned']);
      const said = s.verdict;
      await page.click('#fcOverride');
      s = await seen(page);
      assert.deepEqual([s.data.verdict, s.data.why, s.data.override, s.verdict, s.override, s.progress, s.focus],
        ['wrong', 'unknown', 'right', `${said} You counted it right.`, false, '1 of 27 learned', 'fcAns']);
      await goOn(page);
      const ids = await finishRight(page);
      assert.equal(ids.includes(first), false, 'not sent back');
      assert.equal(ids.length, 26);
      const sum = await page.$$eval('#fcSum p', ps => ps.map(p => p.textContent));
      assert.deepEqual(sum, ['Round done. No card missed.', 'Counted right by you (1):']);
      assert.match(await page.$eval('#fcSum li', l => l.textContent), new RegExp(await page.evaluate(id => IO._t.IONS[id].n
        .replace(/[()]/g, '\\$&'), +first) + '$'));
      assert.equal(await page.$eval('#fcCheck', b => b.disabled), true, 'nothing to check at the end');
    }, { hash: '#cards' }));

  // Each control that ends a round with an answer in it; the round's direction is name → formula here.
  const LEAVES = [
    ['Shuffle', page => page.click('#fcShuffle')],
    ['a change of set', page => page.selectOption('#fcSet', 'poly')],
    ['a change of direction', page => page.selectOption('#fcDir', 'f2n')],
    ['unticking Type answers', page => page.uncheck('#fcType')],
    ['Learn this set', page => page.click('#fcLearn')],
  ];

  it('brings a round left by any control back card for card with Undo, until a card is answered', () =>
    scenario(browser, async page => {
      await page.selectOption('#fcSet', 'cx');
      await page.selectOption('#fcDir', 'n2f');
      // The round's course when nothing leaves it: three cards, the second missed, then every card right
      await seed(page);
      await page.click('#fcLearn');
      const course = async () => {
        await answer(page, await rightAnswer(page));
        await goOn(page);
        await answer(page, 'Xq 5+');
        await goOn(page);
        await answer(page, 'Xq 5+');
      };
      await course();
      const held = await seen(page);
      await goOn(page);
      const alone = await finishRight(page);

      await seed(page);
      await page.click('#fcLearn');
      await course();
      for (const [how, leave] of LEAVES) {
        await leave(page);
        const left = await seen(page);
        assert.equal(left.undo, true, how);
        assert.equal(await page.$eval('#fcLeftAt', s => s.textContent), 'Round left at 1 of 27 learned. Undo', how);
        assert.equal(left.prev, how === 'Learn this set', how);
        await page.click('#fcUndo');
        assert.deepEqual(await seen(page), held, how);
      }
      await goOn(page);
      assert.deepEqual(await finishRight(page), alone);

      // Answering a card ends the offer; a round with no answer leaves none
      await page.click('#fcAgain');
      await answer(page, 'Xq 5+');
      await page.click('#fcShuffle');
      await answer(page, 'zzz');
      assert.equal((await seen(page)).undo, false);
      await page.click('#fcLearn');
      await page.click('#fcShuffle');
      assert.deepEqual([(await seen(page)).undo, (await seen(page)).progress], [false, '']);
    }, { hash: '#cards' }));
});

describe('compound practice', () => {
  it('Check reads Next after a verdict; Enter or Next then goes on; a changed answer is checked anew', () =>
    scenario(browser, async page => {
      const state = () => page.evaluate(() => ({
        q: document.querySelector('#prQ').outerHTML, check: document.querySelector('#prCheck').textContent,
        verdict: document.querySelector('#prVerdict').dataset.verdict ?? null, focus: document.activeElement.id,
        above: document.querySelector('#prVerdict').compareDocumentPosition(document.querySelector('#prAns'))
          === Node.DOCUMENT_POSITION_FOLLOWING,
      }));
      let s = await state();
      assert.deepEqual([s.check, s.verdict, s.above], ['Check', null, true]);
      await page.fill('#prAns', 'Xx');
      await page.press('#prAns', 'Enter');
      const judged = await state();
      assert.deepEqual([judged.check, judged.verdict, judged.focus], ['Next', 'wrong', 'prAns']);
      await page.press('#prAns', 'Enter');
      s = await state();
      assert.notEqual(s.q, judged.q);
      assert.deepEqual([s.check, s.verdict, s.focus, await page.inputValue('#prAns')], ['Check', null, 'prAns', '']);
      await page.fill('#prAns', 'Xx');
      await page.click('#prCheck');
      await page.fill('#prAns', 'Yy');
      assert.equal((await state()).check, 'Check');
      await page.click('#prCheck');
      assert.deepEqual([(await state()).q, (await state()).check], [s.q, 'Next']);
      await page.click('#prCheck');
      assert.notEqual((await state()).q, s.q);
      // Nothing typed: asked for an answer, no verdict, still Check
      await page.click('#prCheck');
      assert.deepEqual([(await state()).check, (await state()).verdict], ['Check', null]);
    }, { hash: '#builder' }));
});

describe('room and looks', () => {
  const position = page => page.$eval('header.top', h => getComputedStyle(h).position);

  it('keeps the header sticky, but not while an answer box has the focus on a touch screen', () => scenario(browser, async page => {
    assert.equal(await position(page), 'sticky');
    await page.check('#fcType');
    await page.focus('#fcAns');
    assert.equal(await position(page), 'static');
    await page.focus('#fcSet');
    assert.equal(await position(page), 'sticky');
    await page.evaluate(() => IO.open('builder'));
    await page.focus('#prAns');
    assert.equal(await position(page), 'static');
  }, { hash: '#cards', touch: true }));

  it('keeps the header sticky with a mouse, whose clicks on a tab must not move it', () => scenario(browser, async page => {
    await page.check('#fcType');
    await page.focus('#fcAns');
    assert.equal(await position(page), 'sticky');
  }, { hash: '#cards' }));

  for (const [height, want] of [[577, 'sticky'], [575, 'static']]) {
    it(`makes the header ${want} on a screen ${height} px tall (36em = 576 px)`, () => scenario(browser, async page => {
      assert.equal(await position(page), want);
    }, { viewport: { width: 1280, height } }));
  }

  // A disabled button against an enabled one beside it: text colour, background, edge style, pointer
  const look = page => page.evaluate(() => ['#fcPrev', '#fcNext', '#fcShuffle'].map(s => {
    const cs = getComputedStyle(document.querySelector(s));
    return [cs.color, cs.backgroundColor, cs.borderTopStyle, cs.cursor];
  }));
  for (const [scheme, forced] of [['light', false], ['dark', false], ['light', true]]) {
    it(`shows a disabled button as disabled in the ${scheme} scheme${forced ? ' under forced colours' : ''}`, () =>
      scenario(browser, async page => {
        if (forced) await page.emulateMedia({ forcedColors: 'active' });
        await page.click('#fcLearn');
        const [prev, next, shuffle] = await look(page);
        assert.equal(await page.$eval('#fcPrev', b => b.disabled), true);
        assert.notEqual(prev[0], shuffle[0], 'text colour');
        assert.notEqual(prev[2], shuffle[2], 'edge');
        assert.equal(prev[3], 'default');
        assert.notDeepEqual(prev, next);
      }, { hash: '#cards', colorScheme: scheme }));
  }
});
