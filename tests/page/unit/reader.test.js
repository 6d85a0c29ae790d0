// Reading typed text: ion formulas with their charge in every keyboard form, names, plain formula text.
'use strict';
const { describe, it } = require('node:test');
const assert = require('node:assert/strict');
const { loadPage } = require('./load');

const P = loadPage(['data.js', 'notation.js', 'rules.js', 'reader.js'],
  ['IONS', 'sub', 'chgTxt', 'ionTxt', 'plainDigits', 'readIon', 'readName']);

// Every way the learner may type an ion: the formula (optionally in brackets for a complex ion) and a charge.
function typedForms(i) {
  const m = Math.abs(i.q), s = i.q > 0 ? '+' : '-', f = i.f, out = [];
  for (const d of m === 1 ? ['', '1'] : [String(m)]) {
    out.push(`${f}^${d}${s}`, `${f} ${d}${s}`, `${f}${s}${d}`, `${f}(${d}${s})`, `${f}{${d}${s}}`, `${f}${d}${s}`,
      `${f}^{${d}${s}}`, `${f} ^${d}${s}`, `${f} ${s}${d}`);
  }
  out.push(P.sub(f) + P.chgTxt(i.q), `${P.sub(f)} ${P.chgTxt(i.q)}`, P.ionTxt(i), f + P.chgTxt(i.q).replace('⁻', '−'),
    f + (m === 1 ? '' : m) + (i.q > 0 ? '+' : '\u2212'), f + (m === 1 ? '' : m) + (i.q > 0 ? '+' : '\u2013'));
  if (i.k === 'cx') out.push(`[${f}]${m === 1 ? '' : m}${s}`, `[${f}] ${m === 1 ? '' : m}${s}`, `[${f}]^${m}${s}`);
  return out;
}

describe('readIon reads every catalogue ion in every typed form', () => {
  for (const i of P.IONS) {
    it(`${P.ionTxt(i)}`, () => {
      for (const t of typedForms(i)) {
        const r = P.readIon(t);
        assert.ok(r.some(x => x.f === i.f && x.q === i.q), `${t} -> ${JSON.stringify(r)}`);
        assert.ok(r.length <= 2, t);
      }
    });
  }
});

describe('readIon readings', () => {
  const CASES = [
    ['SO4^2-', [['SO4', -2]]],
    ['SO4 2-', [['SO4', -2]]],
    ['SO4-2', [['SO4', -2]]],
    ['SO4(2-)', [['SO4', -2]]],
    ['SO₄²⁻', [['SO4', -2]]],
    ['SO42-', [['SO4', -2], ['SO42', -1]]],
    ['N3-', [['N', -3], ['N3', -1]]],
    ['N₃⁻', [['N3', -1]]],
    ['N₃-', [['N3', -1]]],
    ['O2-', [['O', -2], ['O2', -1]]],
    ['Hg22+', [['Hg2', 2], ['Hg22', 1]]],
    ['fe3+', [['fe', 3], ['fe3', 1]]],
    ['  so4   2- ', [['so4', -2]]],
    ['NH4 +', [['NH4', 1]]],
    ['SO4⁻²', [['SO4', -2]]],
    ['SO4²-', [['SO4', -2]]],
    ['Cl\u2212', [['Cl', -1]]],
    ['Cl\u2013', [['Cl', -1]]],
    ['[Fe(CN)₆]⁴⁻', [['Fe(CN)6', -4]]],
    ['[Fe(CN)6]4-', [['Fe(CN)6', -4]]],
    ['[ Fe ( CN ) 6 ] 4-', [['Fe(CN)6', -4]]],
    ['Fe(CN)6(4-)', [['Fe(CN)6', -4]]],
    ['SO40-', [['SO40', -1]]],
    ['H+', [['H', 1]]],
    ['H3O+', [['H3O', 1]]],
  ];
  for (const [t, want] of CASES) {
    it(JSON.stringify(t), () => assert.deepEqual(JSON.parse(JSON.stringify(P.readIon(t).map(r => [r.f, r.q]))), want));
  }

  it('gives no reading without a formula, without a charge or with stray characters', () => {
    for (const t of ['', ' ', '-', '+', '2-', '^2-', 'SO4', 'sulfate', 'SO4 2 -', 'S O4 2-', '[SO4 2-', 'SO4]2-',
      'Fe[CN]6 4-', 'SO4--', 'SO4 0-', 'hydrogen peroxide(1−)', '#1-', 'SO4^', '<b>-'])
      assert.equal(P.readIon(t).length, 0, JSON.stringify(t));
  });

  it('keeps letter case as typed', () => {
    assert.deepEqual(P.readIon('CO2+').map(r => r.f).join(), ['CO', 'CO2'].join());
    assert.deepEqual(P.readIon('co^2+').map(r => r.f).join(), ['co'].join());
  });

  it('finds exactly the two ambiguous catalogue pairs among the glued forms', () => {
    const key = (f, q) => f + ' ' + q, have = new Set(P.IONS.map(i => key(i.f, i.q)));
    const pairs = new Set();
    for (const i of P.IONS) {
      const m = Math.abs(i.q), hits = P.readIon(i.f + (m === 1 ? '' : m) + (i.q > 0 ? '+' : '-'))
        .filter(r => have.has(key(r.f, r.q)));
      if (hits.length > 1) pairs.add(hits.map(r => key(r.f, r.q)).sort().join(' | '));
    }
    assert.deepEqual([...pairs].sort(), ['N -3 | N3 -1', 'O -2 | O2 -1']);
  });
});

describe('plainDigits and readName', () => {
  it('makes formula text plain', () => {
    const CASES = [['Fe₂(SO₄)₃', 'Fe2(SO4)3'], ['  K4 [ Fe ( CN )6 ]  ', 'K4[Fe(CN)6]'], ['Na  Cl', 'Na Cl'],
      ['C₁₀H₈', 'C10H8'], ['SO₄²⁻', 'SO4²⁻']];
    for (const [t, want] of CASES) assert.equal(P.plainDigits(t), want, t);
  });

  it('puts names in their compared form', () => {
    const CASES = [
      ['  Copper (II)  Ion ', 'copper(ii)'], ['sulfate ion', 'sulfate'], ['SULFATE', 'sulfate'],
      ['Dicarbide ion (acetylide)', 'dicarbide ion(acetylide)'], ["Tollens' reagent", 'tollens’ reagent'],
      ['thiocyanato-κN-iron(III) ion', 'thiocyanato-kn-iron(iii)'], ['hydrogen peroxide(1\u2212)', 'hydrogen peroxide(1-)'],
      ['ionic ion', 'ionic'], ['lion', 'lion'],
    ];
    for (const [t, want] of CASES) assert.equal(P.readName(t), want, t);
  });

  it('gives every catalogue name a distinct compared form', () => {
    const forms = P.IONS.map(i => P.readName(i.n));
    assert.equal(new Set(forms).size, P.IONS.length);
  });
});
