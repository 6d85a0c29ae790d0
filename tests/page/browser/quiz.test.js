// Quiz: the six question generators, dealing, playing a quiz through, and the first opening.
'use strict';
const { describe, it, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { launch, open } = require('./support');

const DRAWS = 1500;
const NAMES = ['formula', 'name', 'charge', 'compound', 'old', 'family'];
const kindOf = q => [
  [/^What is the formula of the .+ ion\?$/, 'formula'], [/^Name this ion: /, 'name'],
  [/^What is the charge of the /, 'charge'], [/^What is the formula of /, 'compound'],
  [/^The old name "/, 'old'], [/^The \w+ ion is .+\. What is the \w+ ion\?$/, 'family'],
].find(([re]) => re.test(q))[1];
const distinct = l => new Set(l).size === l.length;

// Ion markup of every record, written independently of the page's notation code.
const catalogue = page => page.evaluate(() => IO._t.IONS.map(i => {
  const f = IO._t.fHTML(i.f), m = Math.abs(i.q);
  return { ...i, ion: `<span class="ion">${i.k === 'cx' ? `[${f}]` : f}<sup>${m > 1 ? m : ''}${i.q > 0 ? '+' : '−'}</sup></span>` };
}));

// Replaces the page's random source: queued numbers first, then the given fallback.
const stubRandom = (page, fixed) => page.evaluate(f => {
  window.realRandom = window.realRandom || Math.random;
  window.queue = [];
  Math.random = () => (window.queue.length ? window.queue.shift() : f == null ? window.realRandom() : f);
}, fixed);

const view = page => page.evaluate(() => {
  const b = document.getElementById('quizBody'), fb = b.querySelector('.qfb');
  return {
    progress: b.querySelector('p.muted')?.textContent,
    q: b.querySelector('h3.qq')?.textContent,
    opts: [...b.querySelectorAll('.qopts > button.qo')].map(o => ({ html: o.innerHTML, cls: o.className, off: o.disabled })),
    fb: fb && { cls: fb.querySelector('p')?.className, bold: fb.querySelector('p > b')?.textContent,
      text: fb.querySelector('p')?.textContent, next: fb.querySelector('button.btn.pri')?.textContent },
    score: b.querySelector('h3:not(.qq)')?.textContent,
    again: b.querySelector('#qAgain')?.outerHTML,
  };
});

// Plays one quiz to its score screen; pick(k, n) chooses the option index of question k.
async function play(page, pick) {
  let score = 0;
  const kinds = [], right = [], sizes = [];
  for (let k = 0; k < 10; k++) {
    const v = await view(page);
    const progress = `Question ${k + 1} of 10 · Score ${score}`;
    assert.equal(v.progress, progress);
    assert.ok(v.opts.every(o => o.cls === 'qo' && !o.off));
    assert.deepEqual(v.fb.text, undefined);
    kinds.push(kindOf(v.q));
    sizes.push(v.opts.length);
    const x = pick(k, v.opts.length);
    await page.locator('#quizBody .qo').nth(x).click();
    const w = await view(page);
    const ok = w.opts[x].cls.split(' ').includes('ok');
    right.push(ok);
    if (ok) score++;
    assert.equal(w.progress, progress, 'the progress line keeps the score from before the answer');
    assert.ok(w.opts.every(o => o.off));
    assert.equal(w.opts.filter(o => /\bok\b/.test(o.cls)).length, 1);
    w.opts.forEach((o, j) => assert.equal(/\bbad\b/.test(o.cls), j === x && !ok));
    assert.equal(w.fb.cls, ok ? 'okt' : 'badt');
    assert.equal(w.fb.bold, ok ? 'Correct.' : 'Not quite.');
    assert.equal(w.fb.next, k < 9 ? 'Next question →' : 'See score');
    // Further clicks, even synthetic ones, change nothing
    for (let j = 0; j < w.opts.length; j++) await page.locator('#quizBody .qo').nth(j).dispatchEvent('click');
    assert.deepEqual(await view(page), w);
    await page.click('#quizBody .qfb button');
  }
  const end = await view(page);
  assert.equal(end.score, `Score: ${score} / 10`);
  assert.equal(end.again, '<button class="btn pri" id="qAgain">New quiz</button>');
  return { kinds, right, sizes, score };
}

describe('quiz', () => {
  let browser, I;
  before(async () => { browser = await launch(); });
  after(() => browser.close());

  it('generators keep their contracts over many draws, without touching the quiz', async () => {
    const { context, page, problems } = await open(browser);
    I = await catalogue(page);
    const Q = await page.evaluate(n => IO._t.QG.map(g => Array.from({ length: n }, () => g())), DRAWS);
    assert.equal(Q.length, 6);
    assert.equal(await page.$eval('#quizBody', b => b.innerHTML), '');
    const byName = n => I.find(i => i.n === n), byIon = h => I.find(i => i.ion === h);
    for (const l of Q) {
      for (const x of l) {
        assert.deepEqual(Object.keys(x), ['q', 'o', 'a', 'why']);
        assert.ok(x.o.includes(x.a) && distinct(x.o) && x.o.length >= 1 && x.o.length <= 4, JSON.stringify(x));
      }
    }
    const [formula, name, charge, , old, family] = Q;
    for (const x of formula) {
      const i = byName(x.q.match(/^What is the formula of the (.+)\?$/)[1]);
      assert.ok(i.core);
      assert.equal(x.a, i.ion);
      assert.equal(x.why, `${i.n} = ${i.ion}.${i.note ? ' ' + i.note : ''}`);
      assert.equal(x.o.length, 4);
      assert.ok(x.o.map(byIon).every(j => j.t === i.t && j.k !== 'cx'));
    }
    for (const x of name) {
      const i = byIon(x.q.replace('Name this ion: ', ''));
      assert.ok(i.core);
      assert.equal(x.a, i.n);
      assert.equal(x.why, `${i.ion} is the ${i.n}${i.old ? ' (' + i.old + ')' : ''}.`);
      assert.equal(x.o.length, 4);
      assert.ok(x.o.map(byName).every(j => j.t === i.t && j.k !== 'cx'));
    }
    for (const x of charge) {
      const i = byIon(x.why.slice(0, -1));
      assert.ok(i.core && i.k === 'poly');
      assert.equal(x.q, `What is the charge of the ${i.n}?`); // every such name ends in " ion"
      assert.equal(x.a, (i.q > 0 ? '+' : '−') + Math.abs(i.q));
      assert.deepEqual([...x.o].sort(), ['+1', '−1', '−2', '−3']);
    }
    for (const x of old) {
      const i = byIon(x.a);
      assert.ok(i.k === 'tm' && i.old);
      assert.equal(x.q, `The old name "${i.old}" refers to which ion?`);
      assert.equal(x.why, `${i.old} = ${i.n} = ${i.ion} (-ous = lower charge, -ic = higher).`);
      assert.equal(x.o.length, 4);
      assert.ok(x.o.map(byIon).every(j => j.k === 'tm'));
    }
    const pairs = new Set();
    for (const x of family) {
      const [, a, b] = x.why.match(/^(\w+) has one oxygen fewer than (\w+); the charge is the same\.$/);
      const X = byName(b + ' ion'), Y = byName(a + ' ion'), extra = lowerCharge(X);
      pairs.add(`${b} ${a}`);
      assert.equal(x.q, `The ${b} ion is ${X.ion}. What is the ${a} ion?`);
      assert.equal(x.a, Y.ion);
      if (b === 'nitrate') assert.deepEqual([...x.o].sort(), [Y.ion, X.ion, 'NO<sub>3</sub><sup>2−</sup>'].sort());
      else {
        assert.equal(x.o.length, 4);
        assert.ok(x.o.every(o => o === extra || byIon(o).fam === X.fam));
      }
    }
    assert.deepEqual([...pairs].sort(), ['bromate bromite', 'chlorate chlorite', 'chlorite hypochlorite',
      'iodate iodite', 'nitrate nitrite', 'perchlorate chlorate', 'sulfate sulfite']);
    // Every option reads back from a button exactly as it was written
    const texts = [...new Set(Q.flat().flatMap(x => x.o))];
    const changed = await page.evaluate(l => l.filter(t => {
      const b = document.createElement('button');
      b.innerHTML = t;
      return b.innerHTML !== t;
    }), texts);
    assert.deepEqual(changed, []);
    assert.deepEqual(problems, []);
    await context.close();
  });

  it('compound question: every must-know pair gives 1, 3 or 4 options by the charges', async () => {
    const { context, page, problems } = await open(browser);
    await stubRandom(page, null);
    // The first two random draws choose the cation and the anion.
    const all = await page.evaluate(() => {
      const core = IO._t.IONS.filter(i => i.core && !['H', 'H3O'].includes(i.f));
      const cs = core.filter(i => i.t === 'cation'), as = core.filter(i => i.t === 'anion');
      const out = [];
      cs.forEach((c, ci) => as.forEach((a, ai) => {
        window.queue = [(ci + 0.5) / cs.length, (ai + 0.5) / as.length];
        out.push({ c: c.id, a: a.id, r: IO._t.combine(c, a), x: IO._t.QG[3]() });
      }));
      return out;
    });
    I = I || await catalogue(page);
    assert.equal(all.length, 23 * 31);
    const tally = { 1: 0, 3: 0, 4: 0 };
    for (const { c, a, r, x } of all) {
      const m = Math.abs(I[c].q), n = Math.abs(I[a].q);
      assert.equal(x.q, `What is the formula of ${r.name}?`);
      assert.equal(x.a, r.html);
      assert.equal(x.why, `${I[c].ion} + ${I[a].ion}: ${r.nc} : ${r.na} makes the charges cancel → ${r.html}.`);
      assert.equal(x.o.length, m === 1 && n === 1 ? 1 : m === 1 || n === 1 ? 3 : 4, x.q);
      tally[x.o.length]++;
    }
    assert.deepEqual(tally, { 1: 108, 3: 384, 4: 221 });
    // The wrong formulas themselves, over repeated draws of one pair
    const CASES = [
      ['ammonium', 'nitrate', ['NH4NO3']],
      ['lithium', 'fluoride', ['LiF']],
      ['mercury(I)', 'chloride', ['Hg2Cl2', 'Hg2Cl', '(Hg2)2Cl']],
      ['ammonium', 'sulfate', ['(NH4)2SO4', 'NH4SO4', 'NH4(SO4)2']],
      ['magnesium', 'oxide', ['MgO', 'Mg2O', 'MgO2', 'Mg2O2']],
      ['iron(III)', 'sulfate', ['Fe2(SO4)3', 'FeSO4', 'Fe2SO4', 'Fe(SO4)3', 'Fe3(SO4)2']],
    ];
    for (const [cn, an, fs] of CASES) {
      const seen = await page.evaluate(([cn, an]) => {
        const core = IO._t.IONS.filter(i => i.core && !['H', 'H3O'].includes(i.f));
        const cs = core.filter(i => i.t === 'cation'), as = core.filter(i => i.t === 'anion');
        const ci = cs.findIndex(i => i.n === cn + ' ion'), ai = as.findIndex(i => i.n === an + ' ion');
        return Array.from({ length: 200 }, () => {
          window.queue = [(ci + 0.5) / cs.length, (ai + 0.5) / as.length];
          return IO._t.QG[3]();
        });
      }, [cn, an]);
      const want = await page.evaluate(l => l.map(IO._t.fHTML), fs);
      assert.ok(seen.every(x => x.a === want[0] && x.o.length === Math.min(4, want.length)), cn + ' ' + an);
      assert.deepEqual([...new Set(seen.flatMap(x => x.o))].sort(), [...want].sort(), cn + ' ' + an);
    }
    assert.deepEqual(problems, []);
    await context.close();
  });

  it('plays a whole quiz: right and wrong answers, marking, feedback and score', async () => {
    const { context, page, problems } = await open(browser, { hash: '#quiz' });
    // With a constant random source nothing is reordered: questions come in generator order
    // and every answer is the first option.
    await stubRandom(page, 0.5);
    await page.click('#quizNew');
    await page.locator('#quizBody .qo').first().click();
    assert.match((await view(page)).fb.text, /^Correct\. /);
    await page.click('#quizNew'); // mid-quiz, after a right answer
    const fresh = await view(page);
    assert.equal(fresh.progress, 'Question 1 of 10 · Score 0');
    assert.equal(fresh.fb.text, undefined);
    await page.evaluate(() => { Math.random = window.realRandom; });
    // Even questions take the first option (right), odd ones the last (wrong unless it is the only one)
    const { kinds, right, sizes, score } = await play(page, (k, n) => (k % 2 ? n - 1 : 0));
    assert.deepEqual(kinds, [...NAMES, ...NAMES.slice(0, 4)]);
    assert.deepEqual(right, sizes.map((n, k) => k % 2 === 0 || n === 1));
    assert.ok(right.includes(false));
    assert.equal(score, right.filter(Boolean).length);
    await page.click('#qAgain');
    assert.equal((await view(page)).progress, 'Question 1 of 10 · Score 0');
    assert.deepEqual(problems, []);
    await context.close();
  });

  it('deals 2+2+2+2+1+1 questions in random order and scores random choices', async () => {
    const { context, page, problems } = await open(browser);
    await page.evaluate(() => IO.open('quiz'));
    const orders = [];
    for (let n = 0; n < 3; n++) {
      if (n) await page.click(n === 1 ? '#qAgain' : '#quizNew');
      const { kinds } = await play(page, (k, len) => Math.floor(Math.random() * len));
      const count = Object.fromEntries(NAMES.map(t => [t, kinds.filter(k => k === t).length]));
      assert.deepEqual(count, { formula: 2, name: 2, charge: 2, compound: 2, old: 1, family: 1 });
      orders.push(kinds.join());
    }
    assert.ok(orders.some(o => o !== [...NAMES, ...NAMES.slice(0, 4)].join()));
    assert.deepEqual(problems, []);
    await context.close();
  });

  it('deals the first quiz on the first opening only', async () => {
    const { context, page, problems } = await open(browser);
    assert.equal(await page.$eval('#quizBody', b => b.innerHTML), '');
    await page.click('.tab[data-tab="quiz"]');
    assert.equal((await view(page)).progress, 'Question 1 of 10 · Score 0');
    await page.locator('#quizBody .qo').first().click();
    const answered = await page.$eval('#quizBody', b => b.innerHTML);
    await page.click('.tab[data-tab="table"]');
    await page.click('.tab[data-tab="quiz"]');
    await page.evaluate(() => IO.open('quiz'));
    assert.equal(await page.$eval('#quizBody', b => b.innerHTML), answered);
    assert.deepEqual(problems, []);
    await context.close();
  });

  for (const [how, hash, go] of [
    ['the #quiz address at load', '#quiz', null],
    ['IO.open', '', p => p.evaluate(() => IO.open('quiz'))],
  ]) {
    it(`shows question 1 when first opened by ${how}`, async () => {
      const { context, page, problems } = await open(browser, { hash });
      if (go) await go(page);
      assert.equal(await page.$eval('#pane-quiz', p => p.hidden), false);
      const v = await view(page);
      assert.equal(v.progress, 'Question 1 of 10 · Score 0');
      assert.ok(v.opts.length >= 1);
      assert.deepEqual(problems, []);
      await context.close();
    });
  }
});

// The extra family option: the first ion's formula with its charge made one lower.
function lowerCharge(X) {
  const m = Math.abs(X.q - 1);
  return X.ion.replace(/^<span class="ion">(.*)<sup>.*<\/sup><\/span>$/, `$1<sup>${m > 1 ? m : ''}−</sup>`);
}
