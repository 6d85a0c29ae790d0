// What practice and worksheets draw: 10,000 seeded draws of the practice, ordinary and aimed, and the sheets
// numbered 1 to 200 of every kind and set hold only pairs that make a compound, named without the catalogue's
// bracketed older name; aimed draws with "Must-know ions only" keep to the must-know ions.
import { describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { loadModules } from './load.js';
import { seeded } from './typed.js';

const T = await loadModules('rules.js', 'compounds.js', 'practice.js', 'skills.js', 'worksheet.js', 'views/builder.js',
  'views/cards.js', 'views/practice.js');
const { IONS, combine, settable, cats, ans, SETS } = T;

const ion = (f, q) => IONS.find(i => i.f === f && i.q === q);
// A profile with misses of the compound skills whose pairs include pairs that make no compound
function profile(rand) {
  const p = T.newProfile(), miss = (c, a, text, mode) => T.profileAnswer(p, T.practiceAnswer(c, a, text, mode,
    (mode === 'f' ? T.judgeFormula : T.judgeName)(c, a, text)));
  miss(ion('Hg2', 2), ion('Cl', -1), 'HgCl', 'f');
  miss(ion('Fe', 3), ion('SO4', -2), 'iron sulfate', 'n');
  miss(ion('Ca', 2), ion('O2', -2), 'CaO', 'f');
  miss(ion('Al', 3), ion('SO4', -2), 'Al2SO43', 'f');
  assert.ok(p.skills.length >= 3, JSON.stringify(p.skills.map(e => e.key)));
  return [p, rand];
}

describe('the practice\'s draw', () => {
  for (const core of [true, false]) {
    it(`draws only compounds in 10,000 seeded draws, ordinary and aimed (must-know only: ${core})`, () => {
      const rand = seeded(core ? 35 : 36), [p] = profile(rand);
      const lists = core ? [cats.filter(i => i.core), ans.filter(i => i.core)] : [cats, ans];
      let prev = null, aimed = 0;
      for (let k = 0; k < 10000; k++) {
        let wasAimed = false;
        // every other draw may be aimed, as "Aim at my mistakes" does, within the same choice of ions
        const aim = () => (k % 2 ? null : (wasAimed = T.aimedPair(p, ...lists, prev, rand)));
        const [c, a] = T.drawCompound(prev, core, aim, rand);
        if (wasAimed) aimed++;
        assert.ok(settable(c, a), `${combine(c, a).f}`);
        if (core) assert.ok(c.core && a.core, `${combine(c, a).f}: not must-know`);
        assert.doesNotMatch(T.compoundName(c, a), /\(acetylide\)/);
        prev = [c, a];
      }
      assert.ok(aimed > 2000, `${aimed} aimed draws`);
    });
  }

  it('aims within the must-know ions, and knows the skills that no such compound trains', () => {
    const p = T.newProfile();
    // bromite written for bromate: "-ite / -ate", whose pairs all hold an ion that is not must-know
    T.profileAnswer(p, T.practiceAnswer(ion('Na', 1), ion('BrO3', -1), 'NaBrO2', 'f',
      T.judgeFormula(ion('Na', 1), ion('BrO3', -1), 'NaBrO2')));
    const core = [cats.filter(i => i.core), ans.filter(i => i.core)];
    const all = T.aimedSkills(p, cats, ans), inCore = T.aimedSkills(p, ...core);
    assert.ok(all.length > inCore.length, JSON.stringify(all.map(e => e.key)));
    for (const e of inCore) {
      for (const [c, a] of T.skillPairs(e, ...core)) assert.ok(c.core && a.core && settable(c, a));
    }
  });
});

describe('the sheets numbered 1 to 200', () => {
  it('of every kind and set ask only compounds, named without a bracketed older name', () => {
    for (let no = 1; no <= 200; no++) for (const kind of ['cf', 'cn', 'mix']) for (const set of Object.keys(SETS)) {
      for (const q of T.wsSheet({ no, kind, set, count: 40 }, { cats, ans, sets: SETS }).items) {
        if (q.ion) continue;
        assert.ok(settable(q.c, q.a), `sheet ${no} ${kind} ${set}: ${combine(q.c, q.a).f}`);
        assert.doesNotMatch(q.given + q.answer, /\(acetylide\)/, `sheet ${no} ${kind} ${set}`);
      }
    }
  });
});
