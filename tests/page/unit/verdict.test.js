// Checking typed flashcard answers: verdict, key and sentence for every kind of answer.
'use strict';
const { describe, it } = require('node:test');
const assert = require('node:assert/strict');
const { loadPage } = require('./load');

const P = loadPage(['data.js', 'notation.js', 'rules.js', 'reader.js', 'verdict.js'],
  ['IONS', 'sub', 'chgTxt', 'ionTxt', 'checkAnswer']);
const byName = n => P.IONS.find(i => i.n === n) || assert.fail(`no ion ${n}`);
const check = (n, text, dir) => P.checkAnswer(byName(n), text, dir);

// Asked ion, direction, typed text, verdict, key, and a piece of the sentence.
const CASES = [
  ['sulfate ion', 'n2f', 'SO4 2-', 'right', 'exact', 'Right: SO₄²⁻.'],
  ['nitride ion', 'n2f', 'N3-', 'right', 'exact', 'N³⁻'],
  ['azide ion', 'n2f', 'N3-', 'right', 'exact', 'N₃⁻'],
  ['oxide ion', 'n2f', 'O2-', 'right', 'exact', 'O²⁻'],
  ['superoxide ion', 'n2f', 'O2-', 'right', 'exact', 'O₂⁻'],
  ['mercury(I) ion', 'n2f', 'Hg22+', 'right', 'exact', 'Hg₂²⁺'],
  ['sulfate ion', 'f2n', '  Sulfate  ION ', 'right', 'exact', 'Right: sulfate ion.'],
  ['iron(III) ion', 'f2n', 'iron (III)', 'right', 'exact', 'iron(III) ion'],
  ['dicarbide ion (acetylide)', 'f2n', 'dicarbide', 'right', 'exact', 'dicarbide ion (acetylide)'],
  ['thiocyanato-κN-iron(III) ion', 'f2n', 'thiocyanato-kN-iron(III)', 'right', 'exact', 'thiocyanato-κN-iron(III) ion'],
  ['iron(III) ion', 'f2n', 'ferric', 'right', 'old-name', 'today: iron(III) ion'],
  ['hydrogen carbonate ion', 'f2n', 'Bicarbonate ion', 'right', 'old-name', 'today: hydrogen carbonate ion'],
  ['hydrogen ion', 'f2n', 'proton', 'right', 'old-name', 'today: hydrogen ion'],
  ['vanadyl ion', 'f2n', 'oxidovanadium(IV)', 'right', 'old-name', 'today: vanadyl ion'],
  ['hydrogen sulfate ion', 'f2n', 'bisulphate', 'right', 'old-name', 'today: hydrogen sulfate ion'],
  ['zinc ion', 'f2n', 'zinc', 'right', 'exact', 'zinc ion'],
  ['sulfate ion', 'f2n', 'sulphate', 'right', 'spelling', 'here: sulfate ion'],
  ['aluminum ion', 'f2n', 'Aluminium', 'right', 'spelling', 'here: aluminum ion'],
  ['cesium ion', 'f2n', 'caesium ion', 'right', 'spelling', 'here: cesium ion'],
  ['thiosulfate ion', 'f2n', 'thiosulphate', 'right', 'spelling', 'here: thiosulfate ion'],
  ['cobalt(II) ion', 'n2f', 'CO2+', 'close', 'case', 'capital letters, Co²⁺'],
  ['sulfate ion', 'n2f', 'so4 2-', 'close', 'case', 'SO₄²⁻'],
  ['hexacyanidoferrate(II) ion', 'n2f', '[fe(cn)6]4-', 'close', 'case', '[Fe(CN)₆]⁴⁻'],
  ['sulfate ion', 'n2f', 'SO4-', 'wrong', 'charge', 'Wrong charge: SO₄²⁻ carries −2.'],
  ['sulfate ion', 'n2f', 'SO4', 'wrong', 'charge', 'Missing charge: SO₄²⁻ carries −2.'],
  ['ammonium ion', 'n2f', 'NH4 2+', 'wrong', 'charge', 'NH₄⁺ carries +1'],
  ['sulfate ion', 'n2f', 'SO3 2-', 'wrong', 'other-ion', 'SO₃²⁻ is the sulfite ion: one O fewer. The answer: SO₄²⁻.'],
  ['sulfate ion', 'n2f', 'SeO4^2-', 'wrong', 'other-ion', 'SeO₄²⁻ is the selenate ion: Se in place of S.'],
  ['iron(III) ion', 'n2f', 'Fe2+', 'wrong', 'other-ion', 'Fe²⁺ is the iron(II) ion: charge +2 in place of +3.'],
  ['nitrite ion', 'n2f', 'NO2+', 'wrong', 'other-ion', 'NO₂⁺ is the nitryl ion: charge +1 in place of −1.'],
  ['nitrate ion', 'n2f', 'no2-', 'wrong', 'other-ion', 'NO₂⁻ is the nitrite ion: one O fewer.'],
  ['sulfate ion', 'f2n', 'sulfite', 'wrong', 'other-ion', 'SO₃²⁻ is the sulfite ion: one O fewer. The answer: sulfate ion.'],
  ['iron(II) ion', 'f2n', 'ferric', 'wrong', 'other-ion', 'Fe³⁺ is the iron(III) ion: charge +3 in place of +2.'],
  ['sulfate ion', 'f2n', 'hydrogen sulphate', 'wrong', 'other-ion', 'HSO₄⁻ is the hydrogen sulfate ion: one H more'],
  ['iron(III) ion', 'f2n', 'iron', 'wrong', 'numeral', 'Missing Roman numeral: iron forms more than one ion; (III) means a charge of +3'],
  ['iron(III) ion', 'f2n', 'Iron(II) ion', 'wrong', 'numeral', 'Wrong Roman numeral'],
  ['mercury(I) ion', 'f2n', 'mercury', 'wrong', 'numeral', '(I) means a charge of +1 on each mercury atom'],
  ['tin(IV) ion', 'f2n', 'tin(ii)', 'wrong', 'numeral', 'charge of +4: tin(IV) ion'],
  ['sulfate ion', 'n2f', 'XyZ 2-', 'wrong', 'unknown', 'The answer: SO₄²⁻.'],
  ['sulfate ion', 'n2f', '', 'wrong', 'unknown', 'The answer: SO₄²⁻.'],
  ['sulfate ion', 'f2n', 'sulfur', 'wrong', 'unknown', 'The answer: sulfate ion.'],
  ['sulfate ion', 'f2n', '   ', 'wrong', 'unknown', 'The answer: sulfate ion.'],
  ['sulfate ion', 'f2n', '<img src=x onerror=alert(1)>', 'wrong', 'unknown', 'The answer: sulfate ion.'],
];

describe('verdicts by key', () => {
  for (const [n, dir, text, verdict, why, say] of CASES) {
    it(`${n} ${dir} ${JSON.stringify(text)} -> ${why}`, () => {
      const r = check(n, text, dir);
      assert.deepEqual([r.verdict, r.why], [verdict, why]);
      assert.ok(r.say.includes(say), r.say);
    });
  }
  it('covers every key', () => {
    assert.deepEqual([...new Set(CASES.map(c => c[4]))].sort(),
      ['case', 'charge', 'exact', 'numeral', 'old-name', 'other-ion', 'spelling', 'unknown']);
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
  it('is wrong, as another ion, when the other ion of an ambiguous pair is asked for by its own form', () => {
    const r = check('nitride ion', 'N^-', 'n2f');
    assert.deepEqual([r.verdict, r.why], ['wrong', 'charge']);
    const s = check('oxide ion', 'O2^-', 'n2f');
    assert.deepEqual([s.verdict, s.why], ['wrong', 'other-ion']);
    assert.ok(s.say.startsWith('O₂⁻ is the superoxide ion: one O more, charge −1 in place of −2.'), s.say);
  });
});
