// Flashcards: dealing, turning, stepping with wrap-around, directions and the five sets.
'use strict';
const { describe, it, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { launch, open } = require('./support');

const pos = (k, n) => `Card ${k} of ${n} — click the card to flip`;
// the same with typed answers on, which asks for the answer
const typedPos = (k, n) => `Card ${k} of ${n} — type your answer, or click the card to flip`;
const SETS = [['core', 56], ['poly', 80], ['tm', 33], ['cx', 27], ['all', 171]];

const card = page => page.evaluate(() => {
  const fc = document.getElementById('fc');
  return { html: fc.innerHTML, back: fc.classList.contains('back'), pos: document.getElementById('fcPos').textContent };
});

// Walks the whole deck with Next, turning every card, and returns front and back of each card.
const walk = page => page.evaluate(() => {
  const fc = document.getElementById('fc'), next = document.getElementById('fcNext');
  const n = +document.getElementById('fcPos').textContent.match(/of (\d+)/)[1], seen = [];
  for (let k = 0; k < n; k++) {
    const front = fc.innerHTML, frontBack = fc.classList.contains('back');
    fc.click();
    seen.push({ front, frontBack, back: fc.innerHTML, backBack: fc.classList.contains('back') });
    next.click();
  }
  return { seen, again: fc.innerHTML, pos: document.getElementById('fcPos').textContent };
});

// Expected sides of each record, written independently of the page's notation code.
const sides = page => page.evaluate(() => IO._t.IONS.map(i => {
  const f = IO._t.fHTML(i.f), m = Math.abs(i.q);
  const ion = `<span class="ion">${i.k === 'cx' ? `[${f}]` : f}<sup>${m > 1 ? m : ''}${i.q > 0 ? '+' : '−'}</sup></span>`;
  return {
    big: `<div class="big">${ion}</div>`,
    name: `<div class="fcname">${i.n}</div>`,
    old: i.old ? `<div class="muted">${i.old}</div>` : '',
    sets: ['all', i.core && 'core', i.k],
  };
}));

describe('flashcards', () => {
  let browser, S;
  before(async () => { browser = await launch(); });
  after(() => browser.close());

  const cardPage = async () => {
    const o = await open(browser, { hash: '#cards' });
    S = S || await sides(o.page);
    return o;
  };
  const recordOf = html => S.findIndex(s => s.big === html || s.name === html);

  it('is dealt at load: a must-know formula, front up, card 1 of 56', async () => {
    const { context, page, problems } = await open(browser);
    S = await sides(page);
    const c = await card(page);
    assert.equal(c.pos, pos(1, 56));
    assert.equal(c.back, false);
    const r = S.findIndex(s => s.big === c.html);
    assert.ok(S[r].sets.includes('core'), c.html);
    assert.deepEqual(problems, []);
    await context.close();
  });

  it('turns over on click and back again; back shows the name and old names', async () => {
    const { context, page, problems } = await cardPage();
    await page.selectOption('#fcSet', 'tm'); // most variable-charge metals have old names
    for (let k = 0; k < 5; k++) {
      const front = await card(page), r = recordOf(front.html);
      assert.ok(r >= 0 && !front.back);
      await page.click('#fc');
      const back = await card(page);
      assert.equal(back.html, S[r].name + S[r].old);
      assert.equal(back.back, true);
      assert.equal(back.pos, front.pos);
      await page.click('#fc');
      assert.deepEqual(await card(page), front);
      await page.click('#fc');
      await page.click('#fcNext'); // stepping from the back shows the next front
      const next = await card(page);
      assert.equal(next.back, false);
      assert.equal(next.pos, pos(k + 2, 33));
      assert.ok(S[recordOf(next.html)].big === next.html);
    }
    assert.deepEqual(problems, []);
    await context.close();
  });

  it('wraps around at both ends', async () => {
    const { context, page, problems } = await cardPage();
    const first = await card(page);
    await page.click('#fc');
    await page.click('#fcPrev');
    const last = await card(page);
    assert.equal(last.pos, pos(56, 56));
    assert.equal(last.back, false);
    assert.notEqual(last.html, first.html);
    await page.click('#fcNext');
    assert.deepEqual(await card(page), first);
    await page.click('#fcNext');
    await page.click('#fcPrev');
    await page.click('#fcPrev');
    assert.deepEqual(await card(page), last);
    assert.deepEqual(problems, []);
    await context.close();
  });

  it('keeps card and position when the direction changes and shows the new front', async () => {
    const { context, page, problems } = await cardPage();
    await page.click('#fcNext');
    await page.click('#fcNext');
    const front = await card(page), r = recordOf(front.html);
    await page.click('#fc');
    await page.selectOption('#fcDir', 'n2f');
    assert.deepEqual(await card(page), { html: S[r].name, back: false, pos: pos(3, 56) });
    await page.click('#fc');
    assert.deepEqual(await card(page), { html: S[r].big, back: true, pos: pos(3, 56) }); // no old names here
    await page.selectOption('#fcDir', 'f2n');
    assert.deepEqual(await card(page), front);
    assert.deepEqual(problems, []);
    await context.close();
  });

  for (const [set, n] of SETS) {
    for (const dir of ['f2n', 'n2f']) {
      it(`deals the ${set} set (${n} cards, ${dir}) and a full walk shows each record once`, async () => {
        const { context, page, problems } = await cardPage();
        await page.selectOption('#fcDir', dir);
        if (set !== 'core') await page.selectOption('#fcSet', set);
        else await page.click('#fcShuffle');
        assert.equal((await card(page)).pos, pos(1, n));
        const { seen, again, pos: p } = await walk(page);
        const ids = seen.map(c => recordOf(c.front));
        assert.deepEqual([...ids].sort((a, b) => a - b),
          S.map((s, k) => k).filter(k => S[k].sets.includes(set)));
        seen.forEach((c, k) => {
          const s = S[ids[k]];
          assert.equal(c.front, dir === 'f2n' ? s.big : s.name);
          assert.equal(c.back, dir === 'f2n' ? s.name + s.old : s.big);
          assert.deepEqual([c.frontBack, c.backBack], [false, true]);
        });
        assert.equal(again, seen[0].front);
        assert.equal(p, pos(1, n));
        assert.deepEqual(problems, []);
        await context.close();
      });
    }
  }

  it('deals anew on Shuffle and on a change of set', async () => {
    const { context, page, problems } = await cardPage();
    const order = async () => (await walk(page)).seen.map(c => c.front).join('|');
    const before = await order();
    await page.click('#fcNext');
    await page.click('#fc');
    await page.click('#fcShuffle');
    const c = await card(page);
    assert.deepEqual([c.pos, c.back], [pos(1, 56), false]);
    const shuffled = await order();
    assert.notEqual(shuffled, before); // two equal orders of 56 cards are practically impossible
    await page.click('#fcNext');
    await page.selectOption('#fcSet', 'cx');
    await page.selectOption('#fcSet', 'core');
    assert.equal((await card(page)).pos, pos(1, 56));
    assert.notEqual(await order(), shuffled);
    assert.deepEqual(problems, []);
    await context.close();
  });

  it('carries the shown record\'s id on the card in every mode', async () => {
    const { context, page, problems } = await cardPage();
    const idMatches = () => page.evaluate(() => {
      const fc = document.getElementById('fc'), i = IO._t.IONS[+fc.dataset.id];
      return fc.innerHTML.includes(`<div class="fcname">${i.n}</div>`) || fc.innerHTML.includes(IO._t.fHTML(i.f));
    });
    const steps = [() => {}, p => p.click('#fc'), p => p.click('#fcNext'), p => p.selectOption('#fcDir', 'n2f'),
      p => p.click('#fcPrev'), p => p.check('#fcType'), p => p.press('#fcAns', 'Enter'), p => p.press('#fcAns', 'Enter'),
      p => p.click('#fcLearn'), p => p.press('#fcAns', 'Enter'), p => p.click('#fc'), p => p.press('#fcAns', 'Enter')];
    for (const [k, act] of steps.entries()) {
      await act(page);
      assert.ok(await idMatches(), `step ${k}`);
    }
    assert.deepEqual(problems, []);
    await context.close();
  });

  it('goes on with Enter outside a round; unticking Type answers leaves a round for an ordinary deck', async () => {
    const { context, page, problems } = await cardPage();
    await page.check('#fcType');
    await page.fill('#fcAns', 'anything');
    await page.press('#fcAns', 'Enter');
    assert.deepEqual([(await card(page)).back, (await card(page)).pos], [true, typedPos(1, 56)]);
    await page.press('#fcAns', 'Enter');
    assert.deepEqual([(await card(page)).back, (await card(page)).pos, await page.inputValue('#fcAns')], [false, typedPos(2, 56), '']);
    await page.click('#fcPrev');
    assert.equal((await card(page)).pos, typedPos(1, 56));
    await page.click('#fcLearn');
    assert.equal((await card(page)).pos, 'Card 1 of this round — type your answer; turning the card counts as a miss');
    assert.equal(await page.$eval('#fcPrev', b => b.disabled), true);
    await page.uncheck('#fcType');
    const after = await page.evaluate(() => [document.getElementById('fcProgress').textContent,
      document.getElementById('fcAnsRow').hidden, document.getElementById('fcPrev').disabled]);
    assert.deepEqual([(await card(page)).pos, ...after], [pos(1, 56), '', true, false]);
    assert.deepEqual(problems, []);
    await context.close();
  });
});
