// Reading typed text: ion formulas with their charge in every keyboard form, names, plain formula text.
import { describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { loadModules } from './load.js';

const P = await loadModules('notation.js', 'rules.js', 'reader.js');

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
    for (const t of ['', ' ', '-', '+', '2-', '^2-', 'SO4', 'sulfate', '[SO4 2-', 'SO4]2-',
      'Fe[CN]6 4-', 'SO4 0-', 'hydrogen peroxide(1−)', '#1-', 'SO4^', '<b>-', '(SO4 2-', '(SO4))2-', 'SO4 2--', '--',
      'SO4 2 - -', '((2-', 'SO4.-'])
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

describe('readIon reads other standard writings, marked alt', () => {
  // typed text, [formula, charge] of the first reading
  const CASES = [
    ['Fe+++', ['Fe', 3]], ['Cu++', ['Cu', 2]], ['SO4--', ['SO4', -2]], ['O--', ['O', -2]], ['PO4---', ['PO4', -3]],
    ['SO4 --', ['SO4', -2]], ['O2--', ['O2', -2]],
    ['SO4 2 -', ['SO4', -2]], ['Cu 2 +', ['Cu', 2]], ['O 2 -', ['O', -2]],
    ['(SO4)2-', ['SO4', -2]], ['(NH4)+', ['NH4', 1]], ['(Hg2)2+', ['Hg2', 2]], ['(SO4)^2-', ['SO4', -2]],
    ['SO4 2-.', ['SO4', -2]], ['Na+,', ['Na', 1]], ['Cl-!', ['Cl', -1]], ['NO3 - ?', ['NO3', -1]],
    ['Na＋', ['Na', 1]], ['SO4２－', ['SO4', -2]], ['ＳＯ４^2-', ['SO4', -2]],
    ['SO4—', ['SO4', -2]], ['SO_4^{2-}', ['SO4', -2]], ['SO_{4}^{2-}', ['SO4', -2]], ['NH_4^+', ['NH4', 1]],
  ];
  for (const [t, [f, q]] of CASES) {
    it(JSON.stringify(t), () => {
      const r = P.readIon(t);
      assert.deepEqual([r[0]?.f, r[0]?.q, r[0]?.alt], [f, q, true], JSON.stringify(r));
    });
  }

  it('keeps today\'s readings unmarked, and a blank before a bare sign with its meaning: O2 - is superoxide', () => {
    for (const t of ['SO4 2-', 'SO4^2-', 'SO₄²⁻', 'N3-', '[Fe(CN)6]4-', 'Fe(CN)6(4-)']) {
      assert.ok(P.readIon(t).every(r => !r.alt), t);
    }
    assert.deepEqual(JSON.parse(JSON.stringify(P.readIon('O2 -').map(r => [r.f, r.q]))), [['O2', -1]]);
  });

  it('gives no reading for a text longer than READ_MAX', () => {
    assert.equal(P.readIon('S'.repeat(P.READ_MAX) + '2-').length, 0);
    assert.equal(P.readIon(' '.repeat(P.READ_MAX - 3) + 'Na+').length, 1);
  });
});

describe('looseName and the slips', () => {
  it('takes out what a teacher would not mark', () => {
    const CASES = [
      ['sodiumchloride', 'sodium chloride'], ['iron(III)ion', 'iron(III) ion'], ['Iron(iii)sulfate', 'iron(III) sulfate'],
      ['sodium hydrogencarbonate', 'sodium hydrogen carbonate'], ['ammonium ions', 'ammonium'], ['sulfate.', 'sulfate'],
      ['iron(Ⅲ)', 'iron(III)'], ['iron(ⅲ)', 'iron(III)'], ['sulphate', 'sulfate'], ['tri-iodide', 'triiodide'],
      ['diammine silver(I)', 'diamminesilver(I)'],
      ['thiocyanatoiron(III)', 'thiocyanato-κN-iron(III)'], ['bis(thiosulfato)argentate(I)', 'bis(thiosulfato-κS)argentate(I)'],
    ];
    for (const [typed, name] of CASES) assert.equal(P.looseName(typed), P.looseName(name), typed);
  });

  it('keeps what changes the species', () => {
    for (const [x, y] of [['sulfate', 'sulfite'], ['iron(II)', 'iron(III)'], ['chlorate', 'chlorate(I)'],
      ['diammine silver(I)', 'diammine silver(II)'], ['hydrogen sulfate', 'sulfate'], ['manganate', 'permanganate']]) {
      assert.notEqual(P.looseName(x), P.looseName(y), `${x} / ${y}`);
    }
  });

  it('reads a Roman numeral written without parentheses, in Arabic digits or with lower-case L', () => {
    assert.deepEqual(JSON.parse(JSON.stringify(['iron III', 'iron(3)', 'Cobalt(ll)', 'iron III sulfate', 'iron(III)', 'sodium chloride']
      .map(t => P.numeralSlip(t)))), [{ text: 'iron(iii)', how: 'parens' }, { text: 'iron(iii)', how: 'arabic' },
      { text: 'cobalt(ii)', how: 'letter' }, { text: 'iron(iii) sulfate', how: 'parens' }, null, null]);
  });

  it('reads the digit zero typed for the letter O', () => {
    assert.deepEqual(['N03-', 'CaC03', 'NO3-', 'C10H8'].map(t => P.zeroSlip(t)), ['NO3-', 'CaCO3', null, null]);
  });
});

describe('atomsOf, the one atom counter', () => {
  it('counts through round and square brackets, and rejects anything else', () => {
    assert.deepEqual({ ...P.atomsOf('K4[Fe(CN)6]') }, { K: 4, Fe: 1, C: 6, N: 6 });
    assert.deepEqual({ ...P.atomsOf('(Hg2)3(PO4)2') }, { Hg: 6, P: 2, O: 8 });
    for (const f of ['', 'fe2', 'Ca(OH', 'CaOH)2', '3NaCl', 'Na-', 'K4[Fe(CN)6)']) assert.equal(P.atomsOf(f), null, f);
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
