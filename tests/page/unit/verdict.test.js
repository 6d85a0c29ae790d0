// Checking typed flashcard answers: verdict, key and sentence for every kind of answer.
import { describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { loadModules } from './load.js';

const P = await loadModules('notation.js', 'rules.js', 'reader.js', 'writings.js', 'verdict.js');
const byName = n => P.IONS.find(i => i.n === n) || assert.fail(`no ion ${n}`);
const check = (n, text, dir) => P.checkAnswer(byName(n), text, dir);
const WORD = { right: 'Right.', close: 'Close.', wrong: 'Wrong.' };

// The sentence begins with its verdict in words, says no other verdict word, and ends with the asked ion and
// its answer together.
function assertSentence(r, i) {
  assert.ok(r.say.startsWith(WORD[r.verdict] + ' '), r.say);
  assert.equal(r.say.match(/\b(Right|Close|Wrong)\./g).length, 1, r.say);
  assert.ok(r.say.includes(P.ionTxt(i)) && r.say.includes(i.n), r.say);
  assert.ok(r.say.endsWith('.'), r.say);
}

// Runs a table of [asked ion, direction, typed text, verdict, key, a piece of the sentence]
function table(rows) {
  for (const [n, dir, text, verdict, why, say] of rows) {
    it(`${n} ${dir} ${JSON.stringify(text)} -> ${verdict} ${why}`, () => {
      const r = check(n, text, dir);
      assert.deepEqual([r.verdict, r.why], [verdict, why], r.say);
      assertSentence(r, byName(n));
      assert.ok(r.say.includes(say), r.say);
    });
  }
}

// Asked ion, direction, typed text, verdict, key, and a piece of the sentence.
const CASES = [
  ['sulfate ion', 'n2f', 'SO4 2-', 'right', 'exact', 'Right. SO₄²⁻ is the sulfate ion.'],
  ['nitride ion', 'n2f', 'N3-', 'right', 'exact', 'N³⁻'],
  ['azide ion', 'n2f', 'N3-', 'right', 'exact', 'N₃⁻'],
  ['oxide ion', 'n2f', 'O2-', 'right', 'exact', 'O²⁻'],
  ['superoxide ion', 'n2f', 'O2-', 'right', 'exact', 'O₂⁻'],
  ['mercury(I) ion', 'n2f', 'Hg22+', 'right', 'exact', 'Hg₂²⁺'],
  ['sulfate ion', 'f2n', '  Sulfate  ION ', 'right', 'exact', 'Right. SO₄²⁻ is the sulfate ion.'],
  ['iron(III) ion', 'f2n', 'iron (III)', 'right', 'exact', 'iron(III) ion'],
  ['dicarbide ion (acetylide)', 'f2n', 'dicarbide', 'right', 'exact', 'dicarbide ion (acetylide)'],
  ['thiocyanato-κN-iron(III) ion', 'f2n', 'thiocyanato-kN-iron(III)', 'right', 'exact', 'thiocyanato-κN-iron(III) ion'],
  ['iron(III) ion', 'f2n', 'ferric', 'right', 'old-name', 'Right. An older name. Today Fe³⁺ is the iron(III) ion.'],
  ['hydrogen carbonate ion', 'f2n', 'Bicarbonate ion', 'right', 'old-name', 'Today HCO₃⁻ is the hydrogen carbonate ion'],
  ['hydrogen ion', 'f2n', 'proton', 'right', 'other-writing', 'Right. Written here as the hydrogen ion, H⁺.'],
  ['vanadyl ion', 'f2n', 'oxidovanadium(IV)', 'right', 'other-writing',
    'Right. Oxidovanadium(IV) is the systematic name; written here as the vanadyl ion, VO²⁺.'],
  ['hydrogen sulfate ion', 'f2n', 'bisulphate', 'right', 'old-name', 'Today HSO₄⁻ is the hydrogen sulfate ion'],
  ['zinc ion', 'f2n', 'zinc', 'right', 'exact', 'zinc ion'],
  ['sulfate ion', 'f2n', 'sulphate', 'right', 'spelling', 'Right. The page spells it the American way: SO₄²⁻ is the sulfate ion.'],
  ['aluminum ion', 'f2n', 'Aluminium', 'right', 'spelling', 'American way: Al³⁺ is the aluminum ion'],
  ['cesium ion', 'f2n', 'caesium ion', 'right', 'spelling', 'American way: Cs⁺ is the cesium ion'],
  ['thiosulfate ion', 'f2n', 'thiosulphate', 'right', 'spelling', 'American way: S₂O₃²⁻ is the thiosulfate ion'],
  ['cobalt(II) ion', 'n2f', 'CO2+', 'close', 'case', 'Close. Mind the capital letters: Co²⁺ is the cobalt(II) ion.'],
  ['sulfate ion', 'n2f', 'so4 2-', 'close', 'case', 'SO₄²⁻'],
  ['hexacyanidoferrate(II) ion', 'n2f', '[fe(cn)6]4-', 'close', 'case', '[Fe(CN)₆]⁴⁻'],
  ['sulfate ion', 'n2f', 'SO4-', 'wrong', 'charge', 'Wrong. The charge is −2: SO₄²⁻ is the sulfate ion.'],
  ['sulfate ion', 'n2f', 'SO4', 'wrong', 'charge', 'Wrong. Write the charge too: SO₄²⁻ is the sulfate ion.'],
  ['ammonium ion', 'n2f', 'NH4 2+', 'wrong', 'charge', 'The charge is +1: NH₄⁺'],
  ['sulfate ion', 'n2f', 'SO3 2-', 'wrong', 'other-ion', 'Wrong. SO₃²⁻ is the sulfite ion: one O fewer. SO₄²⁻ is the sulfate ion.'],
  ['sulfate ion', 'n2f', 'SeO4^2-', 'wrong', 'other-ion', 'SeO₄²⁻ is the selenate ion: Se in place of S.'],
  ['iron(III) ion', 'n2f', 'Fe2+', 'wrong', 'other-ion', 'Fe²⁺ is the iron(II) ion: charge +2 in place of +3.'],
  ['nitrite ion', 'n2f', 'NO2+', 'wrong', 'other-ion', 'NO₂⁺ is the nitryl ion: charge +1 in place of −1.'],
  ['nitrate ion', 'n2f', 'no2-', 'wrong', 'other-ion', 'NO₂⁻ is the nitrite ion: one O fewer.'],
  ['sulfate ion', 'f2n', 'sulfite', 'wrong', 'other-ion', 'Wrong. SO₃²⁻ is the sulfite ion: one O fewer. SO₄²⁻ is the sulfate ion.'],
  ['iron(II) ion', 'f2n', 'ferric', 'wrong', 'other-ion', 'Fe³⁺ is the iron(III) ion: charge +3 in place of +2.'],
  ['sulfate ion', 'f2n', 'hydrogen sulphate', 'wrong', 'other-ion', 'HSO₄⁻ is the hydrogen sulfate ion: one H more'],
  ['iron(III) ion', 'f2n', 'iron', 'wrong', 'numeral', 'Wrong. The Roman numeral is missing: iron forms more than one ion, and (III) means a charge of +3. Fe³⁺ is the iron(III) ion.'],
  ['iron(III) ion', 'f2n', 'Iron(II) ion', 'wrong', 'numeral', 'Wrong. The Roman numeral gives the charge, and (III) means a charge of +3.'],
  ['mercury(I) ion', 'f2n', 'mercury', 'wrong', 'numeral', '(I) means a charge of +1 on each mercury atom'],
  ['tin(IV) ion', 'f2n', 'tin(ii)', 'wrong', 'numeral', 'charge of +4. Sn⁴⁺ is the tin(IV) ion.'],
  ['sulfate ion', 'n2f', 'XyZ 2-', 'wrong', 'unknown', 'Wrong. SO₄²⁻ is the sulfate ion.'],
  ['sulfate ion', 'n2f', '', 'wrong', 'unknown', 'Wrong. SO₄²⁻ is the sulfate ion.'],
  ['sulfate ion', 'f2n', 'sulfur', 'wrong', 'other-ion', 'Wrong. Sulfur is the element S; SO₄²⁻ is the sulfate ion.'],
  ['sulfate ion', 'f2n', '   ', 'wrong', 'unknown', 'Wrong. SO₄²⁻ is the sulfate ion.'],
  ['sulfate ion', 'f2n', '<img src=x onerror=alert(1)>', 'wrong', 'unknown', 'Wrong. SO₄²⁻ is the sulfate ion.'],
];

describe('verdicts by key', () => {
  table(CASES);
});

describe('right in another standard writing of the formula, with the page\'s form', () => {
  table([
    // repeated signs
    ['iron(III) ion', 'n2f', 'Fe+++', 'right', 'other-writing', 'Right. Written here as Fe³⁺, the iron(III) ion.'],
    ['copper(II) ion', 'n2f', 'Cu++', 'right', 'other-writing', 'Written here as Cu²⁺'],
    ['sulfate ion', 'n2f', 'SO4--', 'right', 'other-writing', 'Written here as SO₄²⁻'],
    ['oxide ion', 'n2f', 'O--', 'right', 'other-writing', 'Written here as O²⁻'],
    ['phosphate ion', 'n2f', 'PO4---', 'right', 'other-writing', 'Written here as PO₄³⁻'],
    // a blank between digit and sign, round brackets, punctuation, full width, em dash, LaTeX
    ['sulfate ion', 'n2f', 'SO4 2 -', 'right', 'other-writing', 'Written here as SO₄²⁻'],
    ['copper(II) ion', 'n2f', 'Cu 2 +', 'right', 'other-writing', 'Written here as Cu²⁺'],
    ['sulfate ion', 'n2f', '(SO4)2-', 'right', 'other-writing', 'Written here as SO₄²⁻'],
    ['ammonium ion', 'n2f', '(NH4)+', 'right', 'other-writing', 'Written here as NH₄⁺'],
    ['mercury(I) ion', 'n2f', '(Hg2)2+', 'right', 'other-writing', 'Written here as Hg₂²⁺'],
    ['sulfate ion', 'n2f', 'SO4 2-.', 'right', 'other-writing', 'Written here as SO₄²⁻'],
    ['sodium ion', 'n2f', 'Na+!', 'right', 'other-writing', 'Written here as Na⁺'],
    ['sodium ion', 'n2f', 'Na＋', 'right', 'other-writing', 'Written here as Na⁺'],
    ['sulfate ion', 'n2f', 'SO4２－', 'right', 'other-writing', 'Written here as SO₄²⁻'],
    ['sulfate ion', 'n2f', 'SO4—', 'right', 'other-writing', 'Written here as SO₄²⁻'],
    ['sulfate ion', 'n2f', 'SO_4^{2-}', 'right', 'other-writing', 'Written here as SO₄²⁻'],
    ['sulfate ion', 'n2f', 'SO_{4}^{2-}', 'right', 'other-writing', 'Written here as SO₄²⁻'],
    // condensed writings of the same ion
    ['acetate ion', 'n2f', 'C2H3O2-', 'right', 'other-writing', 'Right. Written here as CH₃COO⁻, the acetate ion.'],
    ['acetate ion', 'n2f', 'CH3CO2-', 'right', 'other-writing', 'Written here as CH₃COO⁻'],
    ['formate ion', 'n2f', 'HCO2-', 'right', 'other-writing', 'Written here as HCOO⁻'],
    ['hypochlorite ion', 'n2f', 'OCl-', 'right', 'other-writing', 'Written here as ClO⁻'],
    ['hydroxide ion', 'n2f', 'HO-', 'right', 'other-writing', 'Written here as OH⁻'],
    ['thiocyanato-κN-iron(III) ion', 'n2f', 'FeSCN2+', 'right', 'other-writing', 'Written here as [Fe(SCN)]²⁺'],
    ['hydrogen sulfide ion', 'n2f', 'SH-', 'right', 'other-writing', 'Written here as HS⁻'],
    ['cyanate ion', 'n2f', 'NCO-', 'right', 'other-writing', 'Written here as OCN⁻'],
  ]);

  it('keeps the meaning of a blank before a bare sign: O2 - is superoxide, never oxide', () => {
    assert.deepEqual([check('superoxide ion', 'O2 -', 'n2f').why, check('oxide ion', 'O2 -', 'n2f').why], ['exact', 'other-ion']);
  });

  it('never takes a writing of another species: CNO⁻ is not cyanate', () => {
    assert.notEqual(check('cyanate ion', 'CNO-', 'n2f').verdict, 'right');
  });
});

describe('right in another standard writing of the name, with the page\'s form', () => {
  table([
    ['iron(III) ion', 'f2n', 'iron(III)ion', 'right', 'other-writing', 'Right. Written here as the iron(III) ion, Fe³⁺.'],
    ['dihydrogen phosphate ion', 'f2n', 'dihydrogenphosphate', 'right', 'other-writing', 'the dihydrogen phosphate ion, H₂PO₄⁻'],
    ['hydrogen carbonate ion', 'f2n', 'hydrogencarbonate', 'right', 'other-writing', 'the hydrogen carbonate ion'],
    ['diamminesilver(I) ion', 'f2n', 'diammine silver(I)', 'right', 'other-writing', 'the diamminesilver(I) ion'],
    ['ammonium ion', 'f2n', 'ammonium ions', 'right', 'other-writing', 'the ammonium ion, NH₄⁺'],
    ['sulfate ion', 'f2n', 'sulfate.', 'right', 'other-writing', 'the sulfate ion'],
    ['iron(III) ion', 'f2n', 'iron(3+)', 'right', 'other-writing', 'the iron(III) ion'],
    ['mercury(I) ion', 'f2n', 'dimercury(2+)', 'right', 'other-writing',
      'Right. Dimercury(2+) is the systematic name; written here as the mercury(I) ion, Hg₂²⁺.'],
    ['iron(III) ion', 'f2n', 'iron(Ⅲ)', 'right', 'other-writing', 'the iron(III) ion'],
    ['sulfate ion', 'f2n', 'sulfate(VI)', 'right', 'other-writing', 'the sulfate ion, SO₄²⁻'],
    ['sulfite ion', 'f2n', 'sulfate(IV)', 'right', 'other-writing', 'the sulfite ion, SO₃²⁻'],
    ['hydrogen sulfite ion', 'f2n', 'hydrogensulfate(IV)', 'right', 'other-writing', 'the hydrogen sulfite ion'],
    ['nitrite ion', 'f2n', 'nitrate(III)', 'right', 'other-writing', 'the nitrite ion'],
    ['hypochlorite ion', 'f2n', 'chlorate(I)', 'right', 'other-writing', 'the hypochlorite ion'],
    ['permanganate ion', 'f2n', 'manganate(VII)', 'right', 'other-writing', 'the permanganate ion'],
    ['phosphate ion', 'f2n', 'phosphate(V)', 'right', 'other-writing', 'the phosphate ion'],
    ['hexacyanidoferrate(II) ion', 'f2n', 'hexacyanoferrate(II)', 'right', 'other-writing', 'the hexacyanidoferrate(II) ion'],
    ['tetrahydroxidoaluminate ion', 'f2n', 'tetrahydroxoaluminate', 'right', 'other-writing', 'the tetrahydroxidoaluminate ion'],
    ['peroxodisulfate ion', 'f2n', 'peroxydisulfate', 'right', 'other-writing', 'the peroxodisulfate ion'],
    ['tetraamminecopper(II) ion', 'f2n', 'tetrammine copper(II)', 'right', 'other-writing', 'the tetraamminecopper(II) ion'],
    ['triiodide ion', 'f2n', 'tri-iodide', 'right', 'other-writing', 'the triiodide ion'],
    ['thiocyanato-κN-iron(III) ion', 'f2n', 'thiocyanatoiron(III)', 'right', 'other-writing', 'the thiocyanato-κN-iron(III) ion'],
    ['bis(thiosulfato-κS)argentate(I) ion', 'f2n', 'bis(thiosulfato)argentate(I)', 'right', 'other-writing', 'argentate(I) ion'],
    ['hydrogen sulfide ion', 'f2n', 'hydrosulfide', 'right', 'other-writing', 'the hydrogen sulfide ion, HS⁻'],
    ['hydronium ion', 'f2n', 'hydroxonium', 'right', 'other-writing', 'the hydronium ion, H₃O⁺'],
  ]);

  it('keeps an oxidation-number name for the one ion it names: chlorate(I) is not chlorate, manganate stays manganate', () => {
    assert.deepEqual([check('chlorate ion', 'chlorate(I)', 'f2n').why, check('permanganate ion', 'manganate', 'f2n').why,
      check('manganate ion', 'manganate', 'f2n').why, check('sulfate ion', 'sulfate(IV)', 'f2n').why],
    ['other-ion', 'other-ion', 'exact', 'other-ion']);
    assert.equal(check('tetrahydridoaluminate ion', 'aluminium hydride', 'f2n').verdict, 'wrong');
  });
});

describe('close for a slip a teacher corrects, saying what to change', () => {
  table([
    ['iron(III) ion', 'f2n', 'iron III', 'close', 'slip', 'Close. Put the Roman numeral in parentheses: Fe³⁺ is the iron(III) ion.'],
    ['iron(III) ion', 'f2n', 'iron(3)', 'close', 'slip', 'Close. Write the charge as a Roman numeral: Fe³⁺'],
    ['cobalt(II) ion', 'f2n', 'cobalt(ll)', 'close', 'slip', 'Close. Write the Roman numeral with the letter I, not l: Co²⁺'],
    ['nitrate ion', 'n2f', 'N03-', 'close', 'slip', 'Close. Write the letter O, not the digit zero: NO₃⁻ is the nitrate ion.'],
    ['fluoride ion', 'f2n', 'flouride', 'close', 'slip', 'Close. Check the spelling: F⁻ is the fluoride ion.'],
    ['ammonium ion', 'f2n', 'amonium', 'close', 'slip', 'Check the spelling: NH₄⁺'],
    ['sulfate ion', 'f2n', 'sulfat', 'close', 'slip', 'Check the spelling: SO₄²⁻'],
    ['silver ion', 'f2n', 'silver(I)', 'close', 'numeral-extra', 'Close. Silver forms only Ag⁺ in its common compounds, so its name needs no Roman numeral.'],
    ['zinc ion', 'f2n', 'zinc(II)', 'close', 'numeral-extra', 'Zinc forms only Zn²⁺'],
    ['sodium ion', 'f2n', 'sodium(I)', 'close', 'numeral-extra', 'Close. Sodium forms only one ion, so its name needs no Roman numeral: Na⁺'],
  ]);

  it('never for a text that names another species', () => {
    for (const [n, typed, why] of [['sulfate ion', 'sulfite', 'other-ion'], ['fluoride ion', 'fluorine', 'other-ion'],
      ['chromate ion', 'chromite', 'other-ion'], ['tellurite', 'tellurite', 'other-ion'],
      ['stannite', 'stannite', 'other-ion'], ['amide ion', 'imide', 'other-ion'], ['oxide ion', 'ozide', 'unknown'], ['iron(III) ion', 'iron(4)', 'numeral']]) {
      const i = P.IONS.find(x => x.n === n) || byName('selenite ion');
      const r = P.checkAnswer(i, typed, 'f2n');
      assert.deepEqual([r.verdict, r.why], ['wrong', why], `${typed} for ${i.n}: ${r.say}`);
    }
  });
});

describe('every catalogue ion', () => {
  const FORMS = i => {
    const m = Math.abs(i.q), d = m === 1 ? '' : m, s = i.q > 0 ? '+' : '-';
    return [`${i.f}^${d}${s}`, `${i.f} ${d}${s}`, `${i.f}${s}${m}`, `${i.f}(${d}${s})`, P.sub(i.f) + P.chgTxt(i.q), `${i.f}${d}${s}`];
  };
  it('is right in every typed form of its formula', () => {
    for (const i of P.IONS) for (const t of FORMS(i)) {
      const r = P.checkAnswer(i, t, 'n2f');
      assert.deepEqual([r.verdict, r.why], ['right', 'exact'], `${i.n}: ${t}`);
      assertSentence(r, i);
    }
  });
  it('is right by its name, with or without " ion"', () => {
    for (const i of P.IONS) for (const t of [i.n, i.n.toUpperCase(), i.n.replace(/ ion/, '')]) {
      const r = P.checkAnswer(i, t, 'f2n');
      assert.deepEqual([r.verdict, r.why], ['right', 'exact'], `${i.n}: ${t}`);
    }
  });
  it('is close with its formula in other letter case, never right', () => {
    for (const i of P.IONS) {
      const t = (i.f === i.f.toLowerCase() ? i.f.toUpperCase() : i.f.toLowerCase()) + '^' + Math.abs(i.q) + (i.q > 0 ? '+' : '-');
      const r = P.checkAnswer(i, t, 'n2f');
      assert.notEqual(r.verdict, 'right', t);
      if (r.why !== 'other-ion') assert.deepEqual([r.verdict, r.why], ['close', 'case'], `${i.n}: ${t}`);
    }
  });
  it('is never right by another ion\'s formula, name, older name or other writing', () => {
    const wrongly = [];
    for (const i of P.IONS) {
      for (const j of P.IONS) {
        if (j.f === i.f && j.q === i.q) continue;
        const m = Math.abs(j.q), s = j.q > 0 ? '+' : '-';
        for (const [t, dir] of [[P.ionTxt(j), 'n2f'], [`${j.f}^${m}${s}`, 'n2f'], ...(m > 1 ? [[j.f + s.repeat(m), 'n2f']] : []),
          [j.n, 'f2n'], ...(j.old || '').split('; ').map(o => [o, 'f2n'])]) {
          if (P.checkAnswer(i, t, dir).verdict === 'right' && !(dir === 'f2n' && j.n === i.n)) wrongly.push(`${t} for ${i.n}`);
        }
      }
    }
    // Names two records share on purpose: "carbide" is the old name of the dicarbide ion as in CaC₂
    assert.deepEqual(wrongly.filter(x => x !== 'carbide ion for dicarbide ion (acetylide)'), []);
  });
  it('is wrong, as another ion, when the other ion of an ambiguous pair is asked for by its own form', () => {
    const r = check('nitride ion', 'N^-', 'n2f');
    assert.deepEqual([r.verdict, r.why], ['wrong', 'charge']);
    const s = check('oxide ion', 'O2^-', 'n2f');
    assert.deepEqual([s.verdict, s.why], ['wrong', 'other-ion']);
    assert.ok(s.say.startsWith('Wrong. O₂⁻ is the superoxide ion: one O more, charge −1 in place of −2.'), s.say);
  });
});

describe('the sentence of another ion', () => {
  it('compares related ions only, in words for every count', () => {
    const CASES = [
      ['sulfate ion', 'ClO3-', 'Wrong. ClO₃⁻ is the chlorate ion. SO₄²⁻ is the sulfate ion.'],
      ['sodium ion', 'K+', 'Wrong. K⁺ is the potassium ion: K in place of Na. Na⁺ is the sodium ion.'],
      ['perchlorate ion', 'ClO-', 'Wrong. ClO⁻ is the hypochlorite ion: three O fewer. ClO₄⁻ is the perchlorate ion.'],
      ['sulfate ion', 'SeO3 2-', 'Wrong. SeO₃²⁻ is the selenite ion. SO₄²⁻ is the sulfate ion.'],
      ['nitrate ion', 'NH4+', 'Wrong. NH₄⁺ is the ammonium ion. NO₃⁻ is the nitrate ion.'],
    ];
    for (const [n, typed, said] of CASES) assert.equal(check(n, typed, 'n2f').say, said);
  });
});

describe('the sentence as markup', () => {
  it('bolds the verdict word and gives each formula its spoken form, the shown text unchanged', () => {
    const r = check('sulfate ion', 'SO3 2-', 'n2f');
    assert.equal(r.html, '<b>Wrong.</b> <span aria-hidden="true">SO₃²⁻</span><span data-say="S O 3, charge 2 minus"></span>'
      + ' is the sulfite ion: one O fewer. <span aria-hidden="true">SO₄²⁻</span><span data-say="S O 4, charge 2 minus">'
      + '</span> is the sulfate ion.');
    assert.equal(r.html.replace(/<[^>]*>/g, ''), r.say);
    const n = check('silver ion', 'silver(I)', 'f2n');
    assert.ok(n.html.includes(`<span aria-hidden="true">Ag⁺</span><span data-say="${P.ionSay(byName('silver ion'))}"></span> in`),
      n.html);
  });
});
