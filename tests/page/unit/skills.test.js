// The mistake profile: verdict keys grouped into skills, the profile's updates (misses, rows of three right,
// clearing, taking an answer back), what trains what, and the aimed draw over a seeded random source, with
// scripted learners who keep making one mistake and then stop making it.
import { describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { loadModules } from './load.js';
import { seeded } from './typed.js';

const P = await loadModules('notation.js', 'rules.js', 'reader.js', 'writings.js', 'verdict.js', 'practice.js',
  'skills.js');
// Records and arrays made inside the page's context, as plain values of this one
const plain = x => JSON.parse(JSON.stringify(x));
const ion = n => {
  const i = P.IONS.find(r => r.n === `${n} ion` || r.n === n);
  assert.ok(i, n);
  return i;
};
// The builder's two lists, as views/builder.js makes them, and the ordinary draw of views/practice.js with
// "Must-know ions only" ticked (its state at load): a cation, then an anion, never the previous pair again
const CATS = P.IONS.filter(i => i.t === 'cation' && i.f !== 'H' && i.f !== 'H3O');
const ANS = P.IONS.filter(i => i.t === 'anion' && i.f !== 'H');
const CORE = [CATS.filter(i => i.core), ANS.filter(i => i.core)];
function ordinary(rand, prev) {
  const pick = l => l[Math.floor(rand() * l.length)];
  let q;
  do q = [pick(CORE[0]), pick(CORE[1])]; while (prev && q[0] === prev[0] && q[1] === prev[1]);
  return q;
}

describe('skills from verdict keys', () => {
  // key, asked ion, other ion named, skill
  const CASES = [
    ['charge', null, null, 'charge'], ['metal-charge', null, null, 'charge'],
    ['numeral', null, null, 'numeral'], ['numeral-missing', null, null, 'numeral'],
    ['numeral-wrong', null, null, 'numeral'], ['numeral-extra', null, null, 'numeral'],
    ['unbalanced', null, null, 'balance'], ['parens', null, null, 'parens'], ['extra-parens', null, null, 'parens'],
    ['unreduced', null, null, 'ratio'], ['expanded', null, null, 'whole'], ['split', null, null, 'whole'],
    ['order', null, null, 'order'], ['charge-written', null, null, 'nocharge'], ['prefix', null, null, 'prefix'],
    ['case', null, null, 'notation'], ['slip', null, null, 'notation'],
    ['other-ion', 'sulfate', 'sulfite', 'family'], ['other-ion', 'hypochlorite', 'perchlorate', 'family'],
    ['other-ion', 'sulfate', 'phosphate', 'which'], ['other-ion', 'sodium', 'potassium', 'which'],
    ['other-ion', 'chloride', null, 'which'],
    ['unknown', null, null, null], ['shown', null, null, null], ['exact', null, null, null],
    ['old-name', null, null, null], ['spelling', null, null, null], ['other-writing', null, null, null],
  ];
  for (const [why, asked, other, skill] of CASES) {
    it(`${why}${asked ? ` (${asked} / ${other})` : ''} → ${skill}`, () => {
      assert.equal(P.skillOfMiss(why, asked && ion(asked), other && ion(other)), skill);
    });
  }
  it('every skill has a name, and keys no other skill has', () => {
    const keys = P.SKILLS.flatMap(s => s.keys);
    assert.equal(new Set(keys).size, keys.length);
    for (const s of P.SKILLS) assert.match(s.name, /^[-A-Z]/);
  });
});

describe('the ions behind a miss', () => {
  // cation, anion, typed, mode, key, skill, ions behind the miss
  const PRACTICE = [
    ['sodium', 'sulfate', 'Na2SO3', 'f', 'other-ion', 'family', ['sulfate', 'sulfite']],
    ['sodium', 'sulfate', 'sodium sulfite', 'n', 'other-ion', 'family', ['sulfate', 'sulfite']],
    ['calcium', 'nitrate', 'calcium nitrite', 'n', 'other-ion', 'family', ['nitrate', 'nitrite']],
    ['sodium', 'chloride', 'KCl', 'f', 'other-ion', 'which', ['sodium', 'potassium']],
    ['sodium', 'chloride', 'sodium chlorine', 'n', 'other-ion', 'which', ['chloride']],
    ['iron(III)', 'chloride', 'FeCl2', 'f', 'metal-charge', 'charge', ['iron(III)']],
    ['iron(III)', 'chloride', 'iron chloride', 'n', 'numeral-missing', 'numeral', ['iron(III)']],
    ['magnesium', 'hydroxide', 'MgOH2', 'f', 'parens', 'parens', ['magnesium', 'hydroxide']],
  ];
  for (const [c, a, typed, mode, why, skill, ions] of PRACTICE) {
    it(`practice: ${typed} for ${c} ${a}`, () => {
      const v = (mode === 'f' ? P.judgeFormula : P.judgeName)(ion(c), ion(a), typed);
      assert.equal(v.why, why);
      const p = P.newProfile(), e = P.profileAnswer(p, P.practiceAnswer(ion(c), ion(a), typed, mode, v)).missed;
      assert.deepEqual(plain([e.key, e.ions.map(i => i.n.replace(/ ion$/, ''))]), [skill, ions]);
    });
  }
  // card, typed, direction, skill, the other ion named
  const CARDS = [
    ['sulfate', 'sulfite', 'f2n', 'family', 'sulfite'],
    ['sulfate', 'SO3 2-', 'n2f', 'family', 'sulfite'],
    ['nitrate', 'no2-', 'n2f', 'family', 'nitrite'],
    ['sodium', 'potassium', 'f2n', 'which', 'potassium'],
    ['iron(III)', 'iron(II)', 'f2n', 'numeral', null],
    ['sulfate', 'SO4-', 'n2f', 'charge', null],
    ['sulfate', 'so4 2-', 'n2f', 'notation', null],
  ];
  for (const [i, typed, dir, skill, other] of CARDS) {
    it(`flashcard: ${typed} for ${i}`, () => {
      const a = P.cardAnswer(ion(i), typed, dir, P.checkAnswer(ion(i), typed, dir));
      assert.equal(a.other && a.other.n, other && ion(other).n);
      assert.equal(P.profileAnswer(P.newProfile(), a).missed.key, skill);
    });
  }
});

describe('the profile', () => {
  // Answers on magnesium hydroxide, which trains Parentheses, and on sodium chloride, which does not
  const mgoh2 = [ion('magnesium'), ion('hydroxide')], nacl = [ion('sodium'), ion('chloride')];
  const answer = (p, pair, typed) => P.profileAnswer(p, P.practiceAnswer(...pair, typed, 'f', P.judgeFormula(...pair, typed)));
  it('lists a skill with its count and last example, and clears it after three right in a row', () => {
    const p = P.newProfile();
    assert.equal(answer(p, mgoh2, 'MgOH2').added.key, 'parens');
    assert.equal(answer(p, mgoh2, 'Mg(OH)2(').added, null, 'an answer that is not right breaks nothing new');
    assert.equal(answer(p, mgoh2, 'Mg(OH)2').added, null, 'an answer of another skill lists nothing new');
    const e = p.skills[0];
    assert.deepEqual(plain([e.misses, e.typed, e.right]), [1, 'MgOH2', { f: 'Mg(OH)2' }]);
    answer(p, mgoh2, 'Mg(OH)2');
    answer(p, nacl, 'NaCl');
    assert.deepEqual([e.row, e.cleared], [2, false], 'a question that does not train it leaves the row');
    const { cleared } = answer(p, mgoh2, 'Mg(OH)2');
    assert.ok(cleared.length === 1 && cleared[0] === e);
    assert.deepEqual([p.skills.length, e.cleared, e.misses], [1, true, 1], 'a cleared skill stays listed');
    assert.equal(answer(p, mgoh2, 'MgOH2').added, e, 'a new miss lists it again');
    assert.equal(e.cleared, false);
  });
  it('a close answer breaks the row', () => {
    const p = P.newProfile();
    answer(p, mgoh2, 'MgOH2');
    answer(p, mgoh2, 'Mg(OH)2');
    answer(p, mgoh2, 'Mg(OH)2');
    answer(p, mgoh2, 'mg(oh)2');
    assert.deepEqual([p.skills[0].row, p.skills[1].key], [0, 'notation']);
    for (let k = 0; k < 3; k++) answer(p, mgoh2, 'Mg(OH)2');
    assert.equal(p.skills[0].cleared, true);
  });
  it('takes the last answer back: its miss leaves the profile and it counts towards no clearing', () => {
    const p = P.newProfile();
    answer(p, mgoh2, 'MgOH2');
    assert.equal(P.profileUndo(p), true);
    assert.equal(p.skills.length, 0);
    answer(p, mgoh2, 'MgOH2');
    answer(p, mgoh2, 'Mg(OH)2');
    answer(p, mgoh2, 'Mg(OH)2');
    answer(p, mgoh2, 'MgOH2');
    P.profileUndo(p);
    assert.deepEqual([p.skills[0].misses, p.skills[0].row, p.skills[0].typed], [1, 2, 'MgOH2']);
    assert.equal(P.profileUndo(p), false, 'one answer only');
  });
});

describe('what trains what', () => {
  const trains = (key, c, a, e = {}) => P.SKILLS.find(s => s.key === key).pair({ ions: [], ...e }, ion(c), ion(a));
  // skill, cation, anion, trains
  const CASES = [
    ['parens', 'magnesium', 'hydroxide', true], ['parens', 'ammonium', 'sulfate', true],
    ['parens', 'calcium', 'phosphate', true], ['parens', 'sodium', 'hydroxide', false],
    ['parens', 'calcium', 'chloride', false], ['parens', 'ammonium', 'chloride', false],
    ['ratio', 'magnesium', 'oxide', true], ['ratio', 'tin(IV)', 'oxide', true], ['ratio', 'calcium', 'chloride', false],
    ['balance', 'calcium', 'chloride', true], ['balance', 'magnesium', 'oxide', false],
    ['whole', 'mercury(I)', 'chloride', true], ['whole', 'sodium', 'peroxide', true],
    ['whole', 'sodium', 'nitrate', true], ['whole', 'sodium', 'chloride', false],
    ['numeral', 'iron(III)', 'chloride', true], ['numeral', 'sodium', 'chloride', false],
    ['charge', 'copper(II)', 'oxide', true], ['charge', 'calcium', 'oxide', false],
    ['order', 'sodium', 'chloride', true], ['prefix', 'calcium', 'chloride', true],
  ];
  for (const [key, c, a, yes] of CASES) {
    it(`${key}: ${c} ${a} ${yes ? 'trains' : 'does not train'} it`, () => assert.equal(trains(key, c, a), yes));
  }
  it('-ite / -ate takes every anion of the confused family; which ion is which, the two ions confused', () => {
    const family = { ions: [ion('sulfate')] }, which = { ions: [ion('sodium'), ion('potassium')] };
    assert.deepEqual(ANS.filter(a => trains('family', 'sodium', a.n, family)).map(a => a.n).sort(),
      P.IONS.filter(a => a.fam === 'S' && ANS.includes(a)).map(a => a.n).sort());
    assert.ok(ANS.some(a => a.fam === 'S' && !a.core), 'beyond the must-know ions');
    assert.deepEqual([trains('which', 'potassium', 'oxide', which), trains('which', 'lithium', 'oxide', which)], [true, false]);
  });
  it('the relatives of the ions behind a miss: the oxyanion family, the ions of one metal', () => {
    const names = e => plain(P.skillRelatives({ ions: e.map(ion) }).map(i => i.n));
    assert.deepEqual(names(['sulfite']), ['sulfate ion', 'hydrogen sulfate ion', 'sulfite ion', 'hydrogen sulfite ion',
      ...P.IONS.filter(i => i.fam === 'S' && !/^(hydrogen )?sulf[ai]te ion$/.test(i.n)).map(i => i.n)]);
    assert.deepEqual(names(['iron(III)']), ['iron(II) ion', 'iron(III) ion']);
  });
});

describe('the aimed draw', () => {
  // The learner who makes one mistake on every question that trains it, and answers everything else right;
  // mistake(c, a) gives the typed answer, trains(c, a) the questions of that skill.
  const LEARNERS = [
    ['Parentheses', 'parens', 'f', (c, a) => P.combine(c, a).f.replace(/[()[\]]/g, ''),
      (c, a) => /[)\]]\d/.test(P.combine(c, a).f)],
    ['Lowest ratio', 'ratio', 'f', (c, a) => P.unit(c, -a.q) + P.unit(a, c.q), (c, a) => P.combine(c, a).g > 1],
    ['Roman numerals', 'numeral', 'n', (c, a) => P.combine(c, a).name.replace(/\([IVX]+\)/, ''), c => c.k === 'tm'],
    ['-ite / -ate', 'family', 'n', (c, a) => `${P.combine(c, a).name.replace(/sulfate|sulfite/, w =>
      (w === 'sulfate' ? 'sulfite' : 'sulfate'))}`, (c, a) => a.fam === 'S'],
  ];
  const FREQ_DRAWS = 4000;
  for (const [name, key, mode, mistake, trains] of LEARNERS) {
    it(`${name}: aimed while missed, cleared after three right, then the base rate again`, t => {
      const rand = seeded(27), p = P.newProfile(), judge = mode === 'f' ? P.judgeFormula : P.judgeName;
      let prev = null;
      const draw = () => (prev = P.aimedPair(p, CATS, ANS, prev, rand, null) || ordinary(rand, prev));
      const answer = (q, typed) => P.profileAnswer(p, P.practiceAnswer(...q, typed, mode, judge(...q, typed)));
      const right = q => (mode === 'f' ? P.combine(...q).f : P.combine(...q).name);
      // the chance of a training question in the ordinary draw
      const base = CORE[0].reduce((n, c) => n + CORE[1].filter(a => trains(c, a)).length, 0) / CORE[0].length / CORE[1].length;
      let q;
      for (let n = 0; !p.skills.length; n++) {
        assert.ok(n < 500, 'a question of the skill comes');
        q = draw();
        answer(q, trains(...q) ? mistake(...q) : right(q));
      }
      assert.deepEqual(plain(p.skills.map(e => e.key)), [key]);
      let hits = 0;
      for (let n = 0; n < 20; n++) {
        q = draw();
        if (trains(...q)) hits++;
        answer(q, trains(...q) ? mistake(...q) : right(q));
      }
      t.diagnostic(`${name}: ${hits} of the next 20 compounds train it (${hits * 5} %); base rate ${(base * 100).toFixed(1)} %`);
      assert.ok(hits >= 12, `${hits} of 20`);
      assert.ok(p.skills[0].misses > 3 && !p.skills[0].cleared);
      // Now always right: three right in a row on its questions clear it
      let row = 0;
      while (!p.skills[0].cleared) {
        q = draw();
        if (trains(...q)) row++;
        answer(q, right(q));
        assert.ok(row <= 3, 'cleared after the third');
      }
      assert.equal(row, 3);
      // The ordinary draw again: the random source is used as by the ordinary draw alone, and the rate of
      // questions of the skill stays within four standard deviations of the base rate
      let calls = 0, again = 0;
      const counted = () => { calls++; return rand(); }, from = prev;
      for (let n = 0; n < FREQ_DRAWS; n++) {
        prev = P.aimedPair(p, CATS, ANS, prev, counted, null) || ordinary(counted, prev);
        if (trains(...prev)) again++;
      }
      const twin = seeded(0);
      let twinCalls = 0, twinPrev = from;
      for (let n = 0; n < FREQ_DRAWS; n++) twinPrev = ordinary(() => { twinCalls++; return twin(); }, twinPrev);
      assert.ok(Math.abs(calls - twinCalls) < FREQ_DRAWS / 20, `${calls} calls against ${twinCalls}`);
      const sd = Math.sqrt(base * (1 - base) / FREQ_DRAWS), rate = again / FREQ_DRAWS;
      t.diagnostic(`${name}: after clearing ${(rate * 100).toFixed(1)} % of ${FREQ_DRAWS} (base ${(base * 100).toFixed(1)} %)`);
      assert.ok(Math.abs(rate - base) < 4 * sd, `${rate} against ${base} ± ${4 * sd}`);
    });
  }

  it('no miss of a skill with its own compounds, no call of the random source: the ordinary draw as before', () => {
    const p = P.newProfile(), never = () => assert.fail('the random source was called');
    assert.equal(P.aimedPair(p, CATS, ANS, null, never, null), null);
    // right answers, a miss that trains no skill and misses of skills that every pair trains leave it so
    const q = [ion('sodium'), ion('chloride')];
    for (const typed of ['NaCl', 'xyz', 'nacl', 'Na+Cl-', 'ClNa']) {
      P.profileAnswer(p, P.practiceAnswer(...q, typed, 'f', P.judgeFormula(...q, typed)));
    }
    assert.deepEqual(plain(p.skills.map(e => e.key)), ['notation', 'nocharge', 'order']);
    assert.equal(P.aimedPair(p, CATS, ANS, q, never, null), null);
    assert.equal(P.aimedPair(p, CATS, ANS, q, never, 'order'), null, 'nor in a run of such a skill');
  });

  it('a "Practise this" run draws only questions of its skill, from the whole lists, never the last one again', () => {
    const p = P.newProfile(), rand = seeded(5), q0 = [ion('magnesium'), ion('hydroxide')];
    P.profileAnswer(p, P.practiceAnswer(...q0, 'MgOH2', 'f', P.judgeFormula(...q0, 'MgOH2')));
    const pairs = P.skillPairs(p.skills[0], CATS, ANS);
    assert.ok(pairs.some(([c, a]) => !c.core || !a.core));
    let prev = q0;
    for (let n = 0; n < 200; n++) {
      const q = P.aimedPair(p, CATS, ANS, prev, rand, 'parens');
      assert.ok(/[)\]]\d/.test(P.combine(...q).f) && q !== prev && pairs.includes(q), P.combine(...q).f);
      prev = q;
    }
  });

  it('aims at the most recent uncleared skill that has compounds; an ion outside the lists trains by cards only', () => {
    const p = P.newProfile(), always = () => 0;
    const card = (i, typed) => P.profileAnswer(p, P.cardAnswer(ion(i), typed, 'f2n', P.checkAnswer(ion(i), typed, 'f2n')));
    card('hydride', 'hydrogen ion');
    assert.equal(p.skills[0].key, 'which');
    assert.equal(P.aimedPair(p, CATS, ANS, null, always, null), null, 'H⁺ and H⁻ stand in no compound of the lists');
    card('iron(III)', 'iron(II)');
    assert.equal(P.aimedPair(p, CATS, ANS, null, always, null)[0].k, 'tm');
  });
});
