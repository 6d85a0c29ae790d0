// The mistake profile's journeys in Chromium and Firefox: a practice run with the parentheses mistake again and
// again lists the skill, aims the next compounds at it and clears it after three right; a learn round where
// "sulfite" is typed for sulfate takes sulfite in and groups its misses by skill; "Practise this" from both
// panes. Math.random is seeded inside the page, so both engines draw the same compounds and must agree.
'use strict';
const assert = require('node:assert/strict');

// Replaces the page's random source by a seeded one (mulberry32)
const seed = (t, n) => t.evaluate(s => {
  Math.random = () => {
    s = (s + 0x6d2b79f5) | 0;
    let x = Math.imul(s ^ (s >>> 15), 1 | s);
    x = (x + Math.imul(x ^ (x >>> 7), 61 | x)) ^ x;
    return ((x ^ (x >>> 14)) >>> 0) / 4294967296;
  };
}, n);
// How often a skill was missed, in words
const times = n => ({ 1: 'once', 2: 'twice' })[n] || `${n} times`;
const text = (t, sel) => t.evaluate(s => document.querySelector(s)?.textContent ?? null, sel);
// The asked compound: its formula and name, and whether it takes an ion more than once in brackets
const asked = t => t.evaluate(() => {
  const q = document.querySelector('#prQ'), c = IO._t.IONS[q.dataset.c], a = IO._t.IONS[q.dataset.a];
  const r = IO._t.combine(c, a);
  return { f: r.f, name: r.name, parens: /[)\]]\d/.test(r.f), core: !!(c.core && a.core) };
});
// The profile as shown in one pane: the heading, each line, each button's name and skill, the status line
const profile = (t, pane) => t.evaluate(p => {
  const r = document.querySelector(`#pane-${p} .pf`);
  return r && { hidden: r.hidden, heading: r.querySelector('h3').textContent,
    lines: [...r.querySelectorAll('li')].map(l => l.textContent),
    buttons: [...r.querySelectorAll('button')].map(b => [b.textContent, b.getAttribute('aria-label'), b.dataset.skill]),
    status: [r.querySelector('[role=status]').textContent] };
}, pane);

// Answers the asked compound (the parentheses dropped when wrong is asked for and it has any), goes on to the
// next; gives the compound and the verdict's key
async function practise(t, wrong) {
  const q = await asked(t), typed = wrong && q.parens ? q.f.replace(/[()[\]]/g, '') : q.f;
  await t.type('#prAns', typed);
  await t.press('Enter');
  const why = await t.evaluate(() => document.querySelector('#prVerdict').dataset.why);
  await t.click('#prNext');
  return { ...q, typed, why };
}

const JOURNEYS = [
  ['a practice run with the parentheses mistake: listed, aimed at, cleared', async (open, note) => {
    const t = await open({ hash: '#builder' });
    assert.equal(await t.evaluate(() => document.querySelector('.pf, #prAim')), null, 'nothing before a miss');
    await seed(t, 27);
    await t.click('#prNext'); // the first compound drawn from the seeded source too
    let q;
    for (let n = 0; !q || q.why !== 'parens'; n++) {
      assert.ok(n < 40, 'a compound with parentheses comes');
      q = await practise(t, true);
    }
    const first = await profile(t, 'builder');
    assert.deepEqual(first, { hidden: false, heading: 'Your mistakes this visit',
      lines: [`Parentheses — missed once. Last time you wrote ${q.typed}; the answer is ${q.f}. Practise this`],
      buttons: [['Practise this', 'Practise this: parentheses', 'parens']], status: ['Added to your mistakes: Parentheses.'] });
    assert.deepEqual(await t.evaluate(() => [document.querySelector('#prAim').checked,
      document.querySelector('#prAim').labels[0].textContent.trim()]), [true, 'Aim at my mistakes']);
    // The next 20 compounds, the mistake made again on each that needs parentheses
    let aimed = 0, outside = 0, wrongs = 1;
    for (let n = 0; n < 20; n++) {
      q = await practise(t, true);
      if (q.parens) { aimed++; if (!q.core) outside++; if (q.why === 'parens') wrongs++; }
    }
    note(`${aimed} of the 20 compounds after the first miss need parentheses`);
    assert.ok(aimed >= 12, `${aimed} of 20 need parentheses`);
    // "Must-know ions only" is ticked, and aimed practice keeps to the learner's choice
    assert.equal(outside, 0, 'drawn within the must-know ions');
    const listed = await profile(t, 'builder');
    assert.match(listed.lines[0], new RegExp(`^Parentheses — missed ${times(wrongs)}\\. Last time you wrote `));
    assert.deepEqual(listed.status, [''], 'more misses announce nothing new, and the news of the first is gone');
    // With random numbers below the chance of aiming, every compound is aimed while "Aim at my mistakes" is
    // ticked; cleared, the ordinary draw asks compounds without parentheses too
    const draws = aim => t.evaluate(on => {
      const box = document.querySelector('#prAim'), seeded = Math.random, out = [];
      if (box.checked !== on) box.click();
      Math.random = () => seeded() * 0.7;
      for (let k = 0; k < 10; k++) {
        document.querySelector('#prNext').click();
        const q = document.querySelector('#prQ');
        out.push(/[)\]]\d/.test(IO._t.combine(IO._t.IONS[q.dataset.c], IO._t.IONS[q.dataset.a]).f));
      }
      Math.random = seeded;
      return out;
    }, aim);
    const [off, on] = [await draws(false), await draws(true)];
    assert.ok(off.includes(false) && !on.includes(false), `not aimed ${off}, aimed ${on}`);
    await seed(t, 28);
    // Right from now on: three right in a row on such compounds clear it
    let row = 0;
    while (!(await profile(t, 'builder')).lines[0].includes('cleared')) {
      q = await practise(t, false);
      if (q.parens) row++;
      assert.ok(row <= 3);
    }
    assert.equal(row, 3);
    const cleared = await profile(t, 'builder');
    assert.match(cleared.lines[0], new RegExp(`^Parentheses — missed ${times(wrongs)}, now cleared ✓\\. Last time you wrote `));
    assert.deepEqual(cleared.status, ['Cleared, three right in a row: Parentheses.']);
    // One list, shown in the flashcard pane too
    await t.click('.tab[data-tab=cards]');
    assert.deepEqual(await profile(t, 'cards'), cleared);
    return { aimed, cleared };
  }],

  ['a learn round: "sulfite" typed for sulfate brings sulfite in; the summary groups the misses by skill', async open => {
    const t = await open({ hash: '#cards' });
    // A round of the must-know ions by name, sulfate missed once, gives a round of sulfate alone
    await t.click('#fcLearn');
    await t.evaluate(() => {
      const box = document.querySelector('#fcAns'), enter = () => box.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter' }));
      let missed = false;
      for (let n = 0; document.querySelector('#fcSum').hidden && n < 200; n++) {
        const i = IO._t.IONS[+document.querySelector('#fc').dataset.id];
        box.value = i.n === 'sulfate ion' && !missed ? 'no idea' : i.n;
        missed = missed || i.n === 'sulfate ion';
        enter();
        if (document.querySelector('#fcSum').hidden) enter();
      }
    });
    assert.equal(await text(t, '#fcAgain'), 'Learn the 1 missed');
    assert.equal(await text(t, '#fcSum .pfBy'), null, 'a miss of no skill is grouped under none');
    await t.click('#fcAgain');
    assert.equal(await text(t, '#fcProgress'), '0 of 1 learned');
    await t.type('#fcAns', 'sulfite');
    await t.press('Enter');
    assert.equal(await text(t, '#fcProgress'), '0 of 2 learned');
    const seen = [];
    const shown = () => t.evaluate(() => IO._t.IONS[+document.querySelector('#fc').dataset.id].n);
    for (let n = 0; (await text(t, '#fcProgress')) !== '2 of 2 learned'; n++) {
      assert.ok(n < 10);
      await t.press('Enter');
      seen.push(await shown());
      await t.type('#fcAns', seen.at(-1).replace(/ ion$/, ''));
      await t.press('Enter');
    }
    assert.equal(seen[0], 'sulfite ion', 'sulfite comes next, beside sulfate');
    const sum = await t.evaluate(() => [...document.querySelectorAll('#fcSum li, #fcSum .pfBy')].map(e => e.textContent));
    assert.deepEqual(sum, ['-ite / -ate, hypo- / per- (1):', 'SO42− sulfate ion']);
    const listed = await profile(t, 'cards');
    assert.deepEqual(listed.lines,
      ['-ite / -ate, hypo- / per- — missed once. Last time you wrote sulfite; the answer is sulfate ion. Practise this']);
    return { seen, sum, listed };
  }],

  ['"Practise this" from both panes: a run of compounds until cleared, a learn round of an ion family', async open => {
    const t = await open({ hash: '#builder' });
    await seed(t, 5);
    await t.click('#prNext');
    // Two mistakes: parentheses in the practice, sulfite for sulfate on a flashcard
    let q;
    do q = await practise(t, true); while (q.why !== 'parens');
    await t.click('.tab[data-tab=cards]');
    await t.check('#fcType', true);
    for (let n = 0; (await t.evaluate(() => IO._t.IONS[+document.querySelector('#fc').dataset.id].n)) !== 'sulfate ion'; n++) {
      assert.ok(n < 60);
      await t.click('#fcNext');
    }
    await t.type('#fcAns', 'sulfite');
    await t.press('Enter');
    // From the flashcard pane, parentheses: the builder's practice on compounds that need them
    await t.click('#pane-cards .pf [data-skill=parens]');
    assert.equal(await t.evaluate(() => document.querySelector('#pane-builder').hidden), false);
    assert.equal(await t.evaluate(() => document.activeElement.id), 'prAns');
    assert.deepEqual((await profile(t, 'builder')).status, ['Practising parentheses until three are right in a row.']);
    for (let n = 0; n < 3; n++) {
      q = await practise(t, false);
      assert.ok(q.parens, `${q.f} needs parentheses`);
    }
    assert.deepEqual((await profile(t, 'builder')).status,
      ['Cleared, three right in a row: Parentheses. Back to the usual mix of compounds.']);
    // From the practice, -ite / -ate: a learn round of the sulfur oxyanions
    await t.click('#pane-builder .pf [data-skill=family]');
    const round = await t.evaluate(() => ({ pane: document.querySelector('#pane-cards').hidden,
      progress: document.querySelector('#fcProgress').textContent, focus: document.activeElement.id,
      fam: IO._t.IONS[+document.querySelector('#fc').dataset.id].fam,
      family: IO._t.IONS.filter(i => i.fam === 'S').length }));
    assert.deepEqual(round, { pane: false, progress: `0 of ${round.family} learned`, focus: 'fcAns', fam: 'S', family: round.family });
    assert.deepEqual((await profile(t, 'cards')).status,
      [`Flashcards: a round of the ${round.family} ions behind -ite / -ate, hypo- / per-.`]);
    return round;
  }],
];

require('./journeyrun').runJourneys(JOURNEYS);
