// Compound practice: a typed formula or name of a cation-anion compound judged, and its fault named.
'use strict';
const { describe, it } = require('node:test');
const assert = require('node:assert/strict');
const { loadPage } = require('./load');

const P = loadPage(['data.js', 'notation.js', 'rules.js', 'reader.js', 'practice.js'],
  ['IONS', 'combine', 'readFormula', 'judgeFormula', 'judgeName']);
const ion = n => {
  const i = P.IONS.find(r => r.n === `${n} ion` || r.n === n);
  assert.ok(i, n);
  return i;
};
// The builder's two lists, which practice draws from
const CATS = P.IONS.filter(i => i.t === 'cation' && i.f !== 'H' && i.f !== 'H3O');
const ANS = P.IONS.filter(i => i.t === 'anion' && i.f !== 'H');

// cation, anion, typed formula, verdict, key
const FORMULAS = [
  ['iron(III)', 'sulfate', 'Fe2(SO4)3', 'right', 'exact'],
  ['calcium', 'chloride', ' Ca Cl₂ ', 'right', 'exact'],
  ['potassium', 'hexacyanidoferrate(II)', 'K4Fe(CN)6', 'right', 'exact'],
  ['calcium', 'tetrahydroxidoaluminate', 'Ca(Al(OH)4)2', 'right', 'exact'],
  ['iron(III)', 'sulfate', 'fe2(so4)3', 'close', 'case'],
  ['cobalt(II)', 'chloride', 'COCl2', 'close', 'case'],
  ['ammonium', 'sulfate', '(NH4)2(SO4)', 'close', 'extra-parens'],
  ['sodium', 'chloride', 'Na1Cl', 'close', 'extra-parens'],
  ['calcium', 'chloride', 'Ca(Cl)2', 'close', 'extra-parens'],
  ['mercury(I)', 'chloride', '(Hg2)Cl2', 'close', 'extra-parens'],
  ['sodium', 'chloride', 'Na+Cl-', 'wrong', 'charge-written'],
  ['calcium', 'chloride', 'Ca²⁺Cl₂⁻', 'wrong', 'charge-written'],
  ['iron(III)', 'sulfate', 'Fe2(SO4)3 +', 'wrong', 'charge-written'],
  ['magnesium', 'hydroxide', 'MgOH2', 'wrong', 'parens'],
  ['ammonium', 'sulfate', 'NH42SO4', 'wrong', 'parens'],
  ['calcium', 'phosphate', 'Ca3PO42', 'wrong', 'parens'],
  ['magnesium', 'oxide', 'Mg2O2', 'wrong', 'unreduced'],
  ['calcium', 'sulfate', 'Ca2(SO4)2', 'wrong', 'unreduced'],
  ['tin(IV)', 'oxide', 'Sn2O4', 'wrong', 'unreduced'],
  ['mercury(I)', 'chloride', 'HgCl', 'wrong', 'split'],
  ['mercury(I)', 'carbide', 'Hg4C', 'wrong', 'split'],
  ['sodium', 'peroxide', 'NaO', 'wrong', 'split'],
  ['aluminum', 'peroxide', 'Al2O6', 'wrong', 'split'],
  ['calcium', 'nitrate', 'CaN2O6', 'wrong', 'expanded'],
  ['ammonium', 'sulfate', 'N2H8SO4', 'wrong', 'expanded'],
  ['potassium', 'hexacyanidoferrate(II)', 'K4FeC6N6', 'wrong', 'expanded'],
  ['iron(III)', 'chloride', 'FeCl2', 'wrong', 'metal-charge'],
  ['mercury(I)', 'chloride', 'HgCl2', 'wrong', 'metal-charge'],
  ['copper(II)', 'oxide', 'Cu2O', 'wrong', 'metal-charge'],
  ['sodium', 'sulfate', 'Na2SO3', 'wrong', 'other-ion'],
  ['sodium', 'peroxide', 'NaO2', 'wrong', 'other-ion'],
  ['sodium', 'chloride', 'KCl', 'wrong', 'other-ion'],
  ['sodium', 'chloride', 'NaCl2', 'wrong', 'unbalanced'],
  ['aluminum', 'oxide', 'AlO', 'wrong', 'unbalanced'],
  ['iron(III)', 'sulfate', 'Fe(SO4)3', 'wrong', 'unbalanced'],
  ['sodium', 'chloride', 'ClNa', 'wrong', 'order'],
  ['calcium', 'nitrate', '(NO3)2Ca', 'wrong', 'order'],
  ['iron(III)', 'sulfate', '(SO4)3Fe2', 'wrong', 'order'],
  ['sodium', 'chloride', 'xyz', 'wrong', 'unknown'],
  ['calcium', 'chloride', 'CaCl(', 'wrong', 'unknown'],
  ['sodium', 'chloride', '', 'wrong', 'unknown'],
];

// cation, anion, typed name, verdict, key
const NAMES = [
  ['iron(III)', 'sulfate', 'iron(III) sulfate', 'right', 'exact'],
  ['sodium', 'chloride', '  Sodium   Chloride ion ', 'right', 'exact'],
  ['copper(I)', 'superoxide', 'copper(II) peroxide', 'right', 'exact'],
  ['manganese(II)', 'peroxide', 'manganese(IV) oxide', 'right', 'exact'],
  ['calcium', 'dicarbide ion (acetylide)', 'calcium dicarbide', 'right', 'exact'],
  ['iron(III)', 'sulfate', 'ferric sulfate', 'right', 'old-name'],
  ['copper(I)', 'chloride', 'cuprous chloride', 'right', 'old-name'],
  ['sodium', 'hydrogen carbonate', 'sodium bicarbonate', 'right', 'old-name'],
  ['calcium', 'dicarbide ion (acetylide)', 'calcium carbide', 'right', 'old-name'],
  ['sodium', 'sulfate', 'sodium sulphate', 'right', 'spelling'],
  ['aluminum', 'chloride', 'aluminium chloride', 'right', 'spelling'],
  ['iron(III)', 'sulfate', 'iron sulfate', 'wrong', 'numeral-missing'],
  ['copper(II)', 'chloride', 'copper chloride', 'wrong', 'numeral-missing'],
  ['mercury(I)', 'chloride', 'mercury chloride', 'wrong', 'numeral-missing'],
  ['sodium', 'chloride', 'sodium(I) chloride', 'wrong', 'numeral-extra'],
  ['calcium', 'oxide', 'calcium (II) oxide', 'wrong', 'numeral-extra'],
  ['iron(III)', 'sulfate', 'iron(II) sulfate', 'wrong', 'numeral-wrong'],
  ['iron(III)', 'sulfate', 'ferrous sulfate', 'wrong', 'numeral-wrong'],
  ['mercury(I)', 'chloride', 'mercury(II) chloride', 'wrong', 'numeral-wrong'],
  ['sodium', 'chloride', 'sodium monochloride', 'wrong', 'prefix'],
  ['iron(III)', 'sulfate', 'diiron trisulfate', 'wrong', 'prefix'],
  ['magnesium', 'oxide', 'magnesium monoxide', 'wrong', 'prefix'],
  ['calcium', 'chloride', 'calcium dichloride', 'wrong', 'prefix'],
  ['sodium', 'sulfate', 'sodium sulfite', 'wrong', 'other-ion'],
  ['sodium', 'chloride', 'sodium chlorine', 'wrong', 'other-ion'],
  ['sodium', 'chloride', 'potassium chloride', 'wrong', 'other-ion'],
  ['sodium', 'chromate', 'sodium dichromate', 'wrong', 'other-ion'],
  ['iron(III)', 'sulfate', 'sulfate iron(III)', 'wrong', 'order'],
  ['sodium', 'chloride', 'chloride sodium', 'wrong', 'order'],
  ['sodium', 'chloride', 'table salt', 'wrong', 'unknown'],
  ['iron(III)', 'sulfate', 'iron(III)', 'wrong', 'unknown'],
];

const FORMULA_KEYS = ['exact', 'case', 'extra-parens', 'charge-written', 'parens', 'unreduced', 'split', 'expanded',
  'metal-charge', 'other-ion', 'unbalanced', 'order', 'unknown'];
const NAME_KEYS = ['exact', 'old-name', 'spelling', 'numeral-missing', 'numeral-extra', 'numeral-wrong', 'prefix',
  'other-ion', 'order', 'unknown'];

for (const [what, judge, table, keys] of [['formula', P.judgeFormula, FORMULAS, FORMULA_KEYS], ['name', P.judgeName, NAMES, NAME_KEYS]]) {
  describe(`judging a typed ${what}`, () => {
    for (const [c, a, typed, verdict, why] of table) {
      it(`${c} + ${a}: ${JSON.stringify(typed)} is ${verdict} (${why})`, () => {
        const v = judge(ion(c), ion(a), typed);
        assert.deepEqual([v.verdict, v.why], [verdict, why], v.say);
        assert.ok(v.say.length > 10 && v.say.endsWith('.'), v.say);
      });
    }
    it('covers every key with at least two pairs', () => {
      for (const k of keys) {
        const pairs = new Set(table.filter(row => row[4] === k).map(row => row[0] + '+' + row[1]));
        assert.ok(pairs.size >= 2, `${k}: ${[...pairs]}`);
      }
    });
  });
}

describe('every pair of the builder\'s lists', () => {
  it('has 65 × 103 = 6,695 pairs, each with its own formula and its own name judged right', () => {
    assert.equal(CATS.length * ANS.length, 6695);
    const wrong = [];
    for (const c of CATS) for (const a of ANS) {
      const r = P.combine(c, a);
      const f = P.judgeFormula(c, a, r.f), n = P.judgeName(c, a, r.name);
      if (f.verdict !== 'right' || f.why !== 'exact') wrong.push(`${r.f}: ${f.why}`);
      if (n.verdict !== 'right' || n.why !== 'exact') wrong.push(`${r.name}: ${n.why}`);
    }
    assert.deepEqual(wrong, []);
  });

  it('takes the name of either pair for a formula two pairs share', () => {
    const shared = new Map();
    for (const c of CATS) for (const a of ANS) {
      const f = P.combine(c, a).f;
      shared.set(f, [...(shared.get(f) || []), [c, a]]);
    }
    const twins = [...shared.values()].filter(l => l.length > 1);
    assert.ok(twins.length >= 3);
    for (const pairs of twins) for (const [c, a] of pairs) for (const [c2, a2] of pairs) {
      assert.equal(P.judgeName(c, a, P.combine(c2, a2).name).verdict, 'right', `${P.combine(c, a).name} as ${P.combine(c2, a2).name}`);
    }
  });
});

describe('the sentence names the fault with the compound\'s numbers', () => {
  const SAID = [
    [P.judgeFormula, 'sodium', 'chloride', 'NaCl2', 'The charges do not cancel: 1 × (+1) + 2 × (−1) = −1.'],
    [P.judgeFormula, 'magnesium', 'oxide', 'Mg2O2', 'Divide 2 : 2 by their common factor 2: 1 : 1.'],
    [P.judgeFormula, 'iron(III)', 'chloride', 'FeCl2', 'FeCl₂ is for Fe²⁺: 1 × (+2) + 2 × (−1) = 0; here it is Fe³⁺.'],
    [P.judgeFormula, 'magnesium', 'hydroxide', 'MgOH2', '2 × OH⁻ is written (OH)₂.'],
    [P.judgeName, 'iron(III)', 'sulfate', 'iron sulfate', 'Give the metal\'s charge as a Roman numeral: Fe³⁺ (2 × (+3) + 3 × (−2) = 0), iron(III).'],
    [P.judgeName, 'iron(III)', 'sulfate', 'ferric sulfate', 'Today\'s name is iron(III) sulfate.'],
  ];
  for (const [judge, c, a, typed, said] of SAID) {
    it(`${c} + ${a}: ${typed}`, () => assert.equal(judge(ion(c), ion(a), typed).say, said));
  }
});

describe('readFormula reads a neutral compound formula', () => {
  const READ = [
    ['Fe₂(SO₄)₃', 'Fe2(SO4)3', false, { Fe: 2, S: 3, O: 12 }],
    [' Ca (OH) 2 ', 'Ca(OH)2', false, { Ca: 1, O: 2, H: 2 }],
    ['K4[Fe(CN)6]', 'K4[Fe(CN)6]', false, { K: 4, Fe: 1, C: 6, N: 6 }],
    ['(Hg2)3(PO4)2', '(Hg2)3(PO4)2', false, { Hg: 6, P: 2, O: 8 }],
    ['Na⁺Cl⁻', 'NaCl', true, { Na: 1, Cl: 1 }],
    ['Mg^2+ O(2−)', 'Mg2O', true, { Mg: 2, O: 1 }],
    ['fe2(so4)3', 'fe2(so4)3', false, null],
    ['Ca(OH', 'Ca(OH', false, null],
    ['3NaCl', '3NaCl', false, null],
    ['', '', false, null],
  ];
  for (const [typed, f, charged, atoms] of READ) {
    it(JSON.stringify(typed), () => {
      const r = P.readFormula(typed);
      assert.deepEqual([r.f, r.charged, r.atoms && { ...r.atoms }], [f, charged, atoms]);
    });
  }
});
