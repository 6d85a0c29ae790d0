// Compound practice: a typed formula or name of a cation-anion compound judged, and its fault named.
import { describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { loadModules } from './load.js';

const P = await loadModules('notation.js', 'rules.js', 'reader.js', 'writings.js', 'verdict.js', 'practice.js');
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
  ['sodium', 'acetate', 'NaC2H3O2', 'right', 'other-writing'],
  ['sodium', 'hypochlorite', 'NaOCl', 'right', 'other-writing'],
  ['calcium', 'carbonate', 'CaC03', 'close', 'slip'],
  ['iron(III)', 'sulfate', 'Fe2[SO4]3', 'close', 'slip'],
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
  ['calcium', 'dicarbide ion (acetylide)', 'calcium carbide', 'right', 'other-writing'],
  ['sodium', 'sulfate', 'sodium sulphate', 'right', 'spelling'],
  ['aluminum', 'chloride', 'aluminium chloride', 'right', 'spelling'],
  ['iron(III)', 'sulfate', 'iron sulfate', 'wrong', 'numeral-missing'],
  ['copper(II)', 'chloride', 'copper chloride', 'wrong', 'numeral-missing'],
  ['mercury(I)', 'chloride', 'mercury chloride', 'wrong', 'numeral-missing'],
  ['sodium', 'chloride', 'sodium(I) chloride', 'close', 'numeral-extra'],
  ['calcium', 'oxide', 'calcium (II) oxide', 'close', 'numeral-extra'],
  ['zinc', 'chloride', 'zinc(III) chloride', 'wrong', 'numeral-extra'],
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
  ['sodium', 'chloride', 'sodiumchloride', 'right', 'other-writing'],
  ['potassium', 'permanganate', 'potassium manganate(VII)', 'right', 'other-writing'],
  ['iron(III)', 'sulfate', 'iron III sulfate', 'close', 'slip'],
  ['ammonium', 'chloride', 'amonium chloride', 'close', 'slip'],
  ['iron(III)', 'sulfate', 'iron(III)', 'wrong', 'unknown'],
];

const FORMULA_KEYS = ['exact', 'other-writing', 'slip', 'case', 'extra-parens', 'charge-written', 'parens', 'unreduced', 'split', 'expanded',
  'metal-charge', 'other-ion', 'unbalanced', 'order', 'unknown'];
const NAME_KEYS = ['exact', 'old-name', 'spelling', 'other-writing', 'slip', 'numeral-missing', 'numeral-extra', 'numeral-wrong', 'prefix',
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
    [P.judgeFormula, 'sodium', 'chloride', 'NaCl2',
      'Wrong. The charges do not cancel in NaCl₂: 1 × (+1) + 2 × (−1) = −1. NaCl is sodium chloride.'],
    [P.judgeFormula, 'magnesium', 'oxide', 'Mg2O2',
      'Wrong. Divide 2 : 2 by their common factor 2, which gives 1 : 1. MgO is magnesium oxide.'],
    [P.judgeFormula, 'iron(III)', 'chloride', 'FeCl2',
      'Wrong. FeCl₂ is for Fe²⁺ (1 × (+2) + 2 × (−1) = 0). FeCl₃ is iron(III) chloride.'],
    [P.judgeFormula, 'magnesium', 'hydroxide', 'MgOH2', 'Wrong. 2 × OH⁻ is written (OH)₂: Mg(OH)₂ is magnesium hydroxide.'],
    [P.judgeFormula, 'iron(III)', 'sulfate', 'Fe2S3O12', 'Wrong. Keep SO₄²⁻ whole: write (SO₄)₃. Fe₂(SO₄)₃ is iron(III) sulfate.'],
    [P.judgeFormula, 'sodium', 'chloride', 'Na+Cl-',
      'Wrong. A compound shows no charges, since they cancel. NaCl is sodium chloride: 1 × (+1) + 1 × (−1) = 0.'],
    [P.judgeFormula, 'sodium', 'sulfate', 'Na2SO3', 'Wrong. SO₃²⁻ is the sulfite ion: one O fewer. Na₂SO₄ is sodium sulfate.'],
    [P.judgeFormula, 'sodium', 'sulfate', 'NaClO3', 'Wrong. ClO₃⁻ is the chlorate ion. Na₂SO₄ is sodium sulfate.'],
    [P.judgeName, 'iron(III)', 'sulfate', 'iron sulfate', 'Wrong. Give the metal\'s charge as a Roman numeral. '
      + 'Fe₂(SO₄)₃ holds Fe³⁺ (2 × (+3) + 3 × (−2) = 0), so it is iron(III) sulfate.'],
    [P.judgeName, 'iron(III)', 'sulfate', 'ferric sulfate', 'Right. An older name. Today Fe₂(SO₄)₃ is iron(III) sulfate.'],
    [P.judgeName, 'sodium', 'sulfate', 'sodium sulfite', 'Wrong. Sulfite is SO₃²⁻: one O fewer. Na₂SO₄ is sodium sulfate.'],
    [P.judgeName, 'sodium', 'chloride', 'sodium chlorine', 'Wrong. Chlorine is the element. NaCl is sodium chloride.'],
  ];
  for (const [judge, c, a, typed, said] of SAID) {
    it(`${c} + ${a}: ${typed}`, () => assert.equal(judge(ion(c), ion(a), typed).say, said));
  }
});

// The sentence begins with the verdict in words, once, and holds the compound's formula and name together
function assertSentence(v, c, a) {
  const r = P.combine(c, a);
  assert.ok(v.say.startsWith({ right: 'Right. ', close: 'Close. ', wrong: 'Wrong. ' }[v.verdict]), v.say);
  assert.equal(v.say.match(/\b(Right|Close|Wrong)\./g).length, 1, v.say);
  assert.ok(v.say.includes(P.sub(r.f)), v.say);
  assert.equal(v.html.replace(/<[^>]*>/g, ''), v.say);
}
// cation, anion, formula (f) or name (n), typed, verdict, key, a piece of the sentence
function group(title, rows) {
  describe(title, () => {
    for (const [c, a, mode, typed, verdict, why, said] of rows) {
      it(`${c} + ${a}: ${JSON.stringify(typed)} is ${verdict} (${why})`, () => {
        const v = (mode === 'f' ? P.judgeFormula : P.judgeName)(ion(c), ion(a), typed);
        assert.deepEqual([v.verdict, v.why], [verdict, why], v.say);
        assertSentence(v, ion(c), ion(a));
        assert.ok(v.say.includes(P.combine(ion(c), ion(a)).name), v.say);
        assert.ok(v.say.includes(said), v.say);
      });
    }
  });
}

group('right in another standard writing of the formula, with the page\'s form', [
  ['sodium', 'acetate', 'f', 'NaC2H3O2', 'right', 'other-writing', 'Right. Written here as NaCH₃COO, sodium acetate.'],
  ['lead(II)', 'acetate', 'f', 'Pb(C2H3O2)2', 'right', 'other-writing', 'Written here as Pb(CH₃COO)₂'],
  ['sodium', 'acetate', 'f', 'NaCH3CO2', 'right', 'other-writing', 'Written here as NaCH₃COO'],
  ['sodium', 'hypochlorite', 'f', 'NaOCl', 'right', 'other-writing', 'Written here as NaClO'],
  ['calcium', 'hypochlorite', 'f', 'Ca(OCl)2', 'right', 'other-writing', 'Written here as Ca(ClO)₂'],
  ['sodium', 'hydrogen sulfide', 'f', 'NaSH', 'right', 'other-writing', 'Written here as NaHS'],
  ['sodium', 'acetate', 'f', 'CH3COONa', 'right', 'other-writing', 'Written here as NaCH₃COO'],
  ['ammonium', 'acetate', 'f', 'CH3COONH4', 'right', 'other-writing', 'Written here as NH₄CH₃COO'],
  ['potassium', 'formate', 'f', 'HCOOK', 'right', 'other-writing', 'Written here as KHCOO'],
  ['calcium', 'acetate', 'f', '(CH3COO)2Ca', 'right', 'other-writing', 'Written here as Ca(CH₃COO)₂'],
  ['sodium', 'chloride', 'f', 'NaCl.', 'right', 'other-writing', 'Written here as NaCl'],
  ['sodium', 'chloride', 'f', 'ＮａＣｌ', 'right', 'other-writing', 'Written here as NaCl'],
  ['sodium', 'sulfate', 'f', 'Na_2SO_4', 'right', 'other-writing', 'Written here as Na₂SO₄'],
]);

group('right in another standard writing of the name, with the page\'s form', [
  ['sodium', 'chloride', 'n', 'sodiumchloride', 'right', 'other-writing', 'Right. Written here as sodium chloride, NaCl.'],
  ['iron(III)', 'sulfate', 'n', 'Iron(iii)sulfate', 'right', 'other-writing', 'Written here as iron(III) sulfate'],
  ['sodium', 'hydrogen carbonate', 'n', 'sodium hydrogencarbonate', 'right', 'other-writing', 'sodium hydrogen carbonate'],
  ['sodium', 'dihydrogen phosphate', 'n', 'sodium dihydrogenphosphate', 'right', 'other-writing', 'NaH₂PO₄'],
  ['diamminesilver(I)', 'chloride', 'n', 'diammine silver(I) chloride', 'right', 'other-writing', '[Ag(NH₃)₂]Cl'],
  ['sodium', 'chloride', 'n', 'sodium chloride.', 'right', 'other-writing', 'Written here as sodium chloride'],
  ['iron(III)', 'chloride', 'n', 'iron(3+) chloride', 'right', 'other-writing', 'Written here as iron(III) chloride'],
  ['iron(II)', 'chloride', 'n', 'iron(2+) chloride', 'right', 'other-writing', 'Written here as iron(II) chloride'],
  ['mercury(I)', 'chloride', 'n', 'dimercury(2+) chloride', 'right', 'other-writing', 'mercury(I) chloride'],
  ['iron(III)', 'sulfate', 'n', 'iron(Ⅲ) sulfate', 'right', 'other-writing', 'iron(III) sulfate'],
  ['sodium', 'sulfate', 'n', 'sodium sulfate(VI)', 'right', 'other-writing', 'sodium sulfate'],
  ['sodium', 'sulfite', 'n', 'sodium sulfate(IV)', 'right', 'other-writing', 'sodium sulfite'],
  ['potassium', 'permanganate', 'n', 'potassium manganate(VII)', 'right', 'other-writing', 'potassium permanganate, KMnO₄'],
  ['potassium', 'manganate', 'n', 'potassium manganate(VI)', 'right', 'other-writing', 'potassium manganate, K₂MnO₄'],
  ['sodium', 'hypochlorite', 'n', 'sodium chlorate(I)', 'right', 'other-writing', 'sodium hypochlorite'],
  ['potassium', 'dichromate', 'n', 'potassium dichromate(VI)', 'right', 'other-writing', 'potassium dichromate'],
  ['potassium', 'hexacyanidoferrate(II)', 'n', 'potassium hexacyanoferrate(II)', 'right', 'other-writing', 'K₄[Fe(CN)₆]'],
  ['sodium', 'tetrahydroxidoaluminate', 'n', 'sodium tetrahydroxoaluminate', 'right', 'other-writing', 'Na[Al(OH)₄]'],
  ['sodium', 'peroxodisulfate', 'n', 'sodium peroxydisulfate', 'right', 'other-writing', 'Na₂S₂O₈'],
  ['sodium', 'hydrogen sulfide', 'n', 'sodium hydrosulfide', 'right', 'other-writing', 'sodium hydrogen sulfide'],
  ['lithium', 'tetrahydridoaluminate', 'n', 'lithium aluminium hydride', 'right', 'other-writing', 'LiAlH₄'],
]);

group('close for a slip, saying what to change', [
  ['iron(III)', 'sulfate', 'n', 'iron III sulfate', 'close', 'slip', 'Close. Put the Roman numeral in parentheses: Fe₂(SO₄)₃'],
  ['iron(III)', 'sulfate', 'n', 'iron(3) sulfate', 'close', 'slip', 'Close. Write the charge as a Roman numeral'],
  ['cobalt(II)', 'chloride', 'n', 'cobalt(ll) chloride', 'close', 'slip', 'with the letter I, not l'],
  ['iron(III)', 'sulfate', 'f', 'Fe2[SO4]3', 'close', 'slip', 'Close. Square brackets mark complex ions, so write round ones'],
  ['sodium', 'nitrate', 'f', 'NaN03', 'close', 'slip', 'Close. Write the letter O, not the digit zero: NaNO₃'],
  ['calcium', 'carbonate', 'f', 'CaC03', 'close', 'slip', 'Write the letter O, not the digit zero: CaCO₃'],
  ['sodium', 'fluoride', 'n', 'sodium flouride', 'close', 'slip', 'Close. Check the spelling: NaF is sodium fluoride.'],
  ['ammonium', 'chloride', 'n', 'amonium chloride', 'close', 'slip', 'Check the spelling'],
  ['sodium', 'sulfate', 'n', 'sodium sulfat', 'close', 'slip', 'Check the spelling'],
  ['silver', 'nitrate', 'n', 'silver(I) nitrate', 'close', 'numeral-extra',
    'Close. Silver forms only Ag⁺ in its common compounds, so its name needs no Roman numeral. AgNO₃ is silver nitrate.'],
  ['zinc', 'chloride', 'n', 'zinc(II) chloride', 'close', 'numeral-extra', 'Zinc forms only Zn²⁺'],
  ['sodium', 'hydrogen phosphate', 'n', 'disodium hydrogen phosphate', 'close', 'prefix',
    'Close. Reagent bottles print the count, but the name needs no Greek prefix: Na₂HPO₄ is sodium hydrogen phosphate.'],
  ['potassium', 'hydrogen phosphate', 'n', 'dipotassium hydrogen phosphate', 'close', 'prefix', 'K₂HPO₄'],
]);

group('wrong where the text names another species or another fault', [
  ['sodium', 'sulfate', 'n', 'sodium sulfite', 'wrong', 'other-ion', 'Sulfite is SO₃²⁻'],
  ['sodium', 'fluoride', 'n', 'sodium fluorine', 'wrong', 'other-ion', 'Fluorine is the element'],
  ['sodium', 'chromate', 'n', 'sodium chromite', 'wrong', 'unknown', 'Na₂CrO₄ is sodium chromate'],
  ['sodium', 'chlorate', 'n', 'sodium chlorate(I)', 'wrong', 'other-ion', 'Hypochlorite is ClO⁻'],
  ['potassium', 'permanganate', 'n', 'potassium manganate', 'wrong', 'other-ion', 'Manganate is MnO₄²⁻'],
  ['sodium', 'tetrahydridoaluminate', 'n', 'sodium aluminium hydride', 'wrong', 'unknown', 'NaAlH₄'],
  ['iron(III)', 'sulfate', 'n', 'diiron trisulfate', 'wrong', 'prefix', 'no Greek prefixes'],
  ['calcium', 'chloride', 'n', 'calcium dichloride', 'wrong', 'prefix', 'no Greek prefixes'],
  ['sodium', 'chloride', 'n', 'sodium monochloride', 'wrong', 'prefix', 'no Greek prefixes'],
  ['sodium', 'phosphate', 'n', 'trisodium phosphate', 'wrong', 'prefix', 'no Greek prefixes'],
  ['sodium', 'hydrogen phosphate', 'n', 'trisodium hydrogen phosphate', 'wrong', 'prefix', 'no Greek prefixes'],
  ['iron(III)', 'sulfate', 'n', 'iron II sulfate', 'wrong', 'unknown', 'Fe₂(SO₄)₃ is iron(III) sulfate'],
  ['sodium', 'cyanate', 'f', 'NaCNO', 'wrong', 'unknown', 'NaOCN is sodium cyanate'],
]);

group('the unit kept whole and written in another order or spelled out is no split', [
  ['iron(II)', 'peroxide', 'f', 'O2Fe', 'wrong', 'order', 'Wrong. The cation Fe²⁺ comes first: FeO₂ is iron(II) peroxide.'],
  ['chromium(III)', 'peroxide', 'f', '(O2)3Cr2', 'wrong', 'order', 'The cation Cr³⁺ comes first'],
  ['mercury(I)', 'perchlorate', 'f', 'Hg2Cl2O8', 'wrong', 'expanded', 'Wrong. Keep ClO₄⁻ whole: write (ClO₄)₂.'],
  ['mercury(I)', 'chloride', 'f', 'Cl2Hg2', 'wrong', 'order', 'The cation Hg₂²⁺ comes first'],
  ['mercury(I)', 'chloride', 'f', 'HgCl', 'wrong', 'split', 'Wrong. Hg₂²⁺ stays one unit: Hg₂Cl₂ is mercury(I) chloride.'],
]);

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
