// Formula combination: criss-cross of whole ion units, names, and the unit rule.
import { describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { loadModules } from './load.js';

const P = await loadModules('notation.js', 'rules.js');
const ion = n => {
  const i = P.IONS.find(r => r.n === n || r.n === `${n} ion`);
  assert.ok(i, n);
  return i;
};
const mix = (c, a) => ({ ...P.combine(ion(c), ion(a)) });
const gcd = (a, b) => (b ? gcd(b, a % b) : a);

// Element counts of a compound formula, read through parentheses and square brackets.
function atoms(f) {
  let at = 0;
  const count = () => {
    const d = /^\d*/.exec(f.slice(at))[0];
    at += d.length;
    return d ? +d : 1;
  };
  const group = () => {
    const m = {};
    while (at < f.length && !')]'.includes(f[at])) {
      let part;
      if ('(['.includes(f[at])) {
        at++;
        part = group();
        at++;
      } else {
        const el = /^[A-Z][a-z]?/.exec(f.slice(at))[0];
        at += el.length;
        part = { [el]: 1 };
      }
      const n = count();
      for (const [e, c] of Object.entries(part)) m[e] = (m[e] || 0) + c * n;
    }
    return m;
  };
  return group();
}
const times = (m, n) => Object.fromEntries(Object.entries(m).map(([e, c]) => [e, c * n]));
const merge = (a, b) => { const m = { ...a }; for (const [e, c] of Object.entries(b)) m[e] = (m[e] || 0) + c; return m; };
const sorted = m => Object.fromEntries(Object.entries(m).sort());

describe('combine: worked examples', () => {
  const WORKED = [
    ['sodium', 'chloride', 1, 1, 1, 'NaCl', 'sodium chloride'],
    ['calcium', 'chloride', 1, 1, 2, 'CaCl2', 'calcium chloride'],
    ['iron(III)', 'sulfate', 1, 2, 3, 'Fe2(SO4)3', 'iron(III) sulfate'],
    ['aluminum', 'oxide', 1, 2, 3, 'Al2O3', 'aluminum oxide'],
    ['ammonium', 'sulfate', 1, 2, 1, '(NH4)2SO4', 'ammonium sulfate'],
    ['calcium', 'phosphate', 1, 3, 2, 'Ca3(PO4)2', 'calcium phosphate'],
    ['mercury(I)', 'chloride', 1, 1, 2, 'Hg2Cl2', 'mercury(I) chloride'],
    ['mercury(I)', 'sulfate', 2, 1, 1, 'Hg2SO4', 'mercury(I) sulfate'],
    ['mercury(I)', 'phosphate', 1, 3, 2, '(Hg2)3(PO4)2', 'mercury(I) phosphate'],
    ['mercury(I)', 'carbide', 2, 2, 1, '(Hg2)2C', 'mercury(I) carbide'],
    ['sodium', 'peroxide', 1, 2, 1, 'Na2O2', 'sodium peroxide'],
    ['calcium', 'peroxide', 2, 1, 1, 'CaO2', 'calcium peroxide'],
    ['aluminum', 'peroxide', 1, 2, 3, 'Al2(O2)3', 'aluminum peroxide'],
    ['potassium', 'superoxide', 1, 1, 1, 'KO2', 'potassium superoxide'],
    ['calcium', 'superoxide', 1, 1, 2, 'Ca(O2)2', 'calcium superoxide'],
    ['sodium', 'hexacyanidoferrate(II)', 1, 4, 1, 'Na4[Fe(CN)6]', 'sodium hexacyanidoferrate(II)'],
    ['iron(III)', 'hexacyanidoferrate(II)', 1, 4, 3, 'Fe4[Fe(CN)6]3', 'iron(III) hexacyanidoferrate(II)'],
    ['tetraamminecopper(II)', 'sulfate', 2, 1, 1, '[Cu(NH3)4]SO4', 'tetraamminecopper(II) sulfate'],
    ['hexaamminecobalt(III)', 'chloride', 1, 1, 3, '[Co(NH3)6]Cl3', 'hexaamminecobalt(III) chloride'],
    ['diamminesilver(I)', 'sulfate', 1, 2, 1, '[Ag(NH3)2]2SO4', 'diamminesilver(I) sulfate'],
    ['sodium', 'tetrahydroxidoaluminate', 1, 1, 1, 'Na[Al(OH)4]', 'sodium tetrahydroxidoaluminate'],
    ['calcium', 'tetrahydroxidoaluminate', 1, 1, 2, 'Ca[Al(OH)4]2', 'calcium tetrahydroxidoaluminate'],
    ['sodium', 'hexafluoridoaluminate', 1, 3, 1, 'Na3[AlF6]', 'sodium hexafluoridoaluminate'],
    ['tin(IV)', 'oxide', 2, 1, 2, 'SnO2', 'tin(IV) oxide'],
    ['tin(IV)', 'sulfate', 2, 1, 2, 'Sn(SO4)2', 'tin(IV) sulfate'],
    ['magnesium', 'oxide', 2, 1, 1, 'MgO', 'magnesium oxide'],
    ['aluminum', 'nitride', 3, 1, 1, 'AlN', 'aluminum nitride'],
    ['uranyl', 'nitrate', 1, 1, 2, 'UO2(NO3)2', 'uranyl nitrate'],
    ['calcium', 'dicarbide ion (acetylide)', 2, 1, 1, 'CaC2', 'calcium dicarbide (acetylide)'],
    ['thiocyanato-κN-iron(III)', 'chloride', 1, 1, 2, '[Fe(SCN)]Cl2', 'thiocyanato-κN-iron(III) chloride'],
    ['nitryl', 'nitrite', 1, 1, 1, 'NO2NO2', 'nitryl nitrite'],
  ];
  for (const [c, a, g, nc, na, f, name] of WORKED) {
    it(`${c} + ${a}`, () => {
      assert.deepEqual(mix(c, a), { f, html: P.fHTML(f), name, nc, na, g });
    });
  }

  it('marks up the builder default pair with three sub elements and nothing else', () => {
    assert.equal(mix('iron(III)', 'sulfate').html, 'Fe<sub>2</sub>(SO<sub>4</sub>)<sub>3</sub>');
  });
});

describe('combine: edge cases', () => {
  const EDGE = [
    ['equal magnitudes: one of each, g the magnitude', [
      ['magnesium', 'oxide', 'MgO', 2], ['aluminum', 'nitride', 'AlN', 3], ['tin(IV)', 'carbide', 'SnC', 4]]],
    ['peroxide is never reduced', [['calcium', 'peroxide', 'CaO2', 2], ['sodium', 'peroxide', 'Na2O2', 1]]],
    ['mercury(I) is always the two-atom unit', [
      ['mercury(I)', 'chloride', 'Hg2Cl2', 1], ['mercury(I)', 'phosphate', '(Hg2)3(PO4)2', 1],
      ['mercury(I)', 'carbide', '(Hg2)2C', 2], ['mercury(I)', 'nitride', '(Hg2)3N2', 1]]],
    ['complex ions are bracketed, the count only above 1', [
      ['sodium', 'tetrahydroxidoaluminate', 'Na[Al(OH)4]', 1], ['calcium', 'tetrahydroxidoaluminate', 'Ca[Al(OH)4]2', 1],
      ['diamminesilver(I)', 'sulfate', '[Ag(NH3)2]2SO4', 1], ['sodium', 'hexafluoridoaluminate', 'Na3[AlF6]', 1],
      ['hexaaquachromium(III)', 'hexafluoridoaluminate', '[Cr(H2O)6][AlF6]', 3]]],
    ['polyatomic ions are bare once, in parentheses more often', [
      ['ammonium', 'chloride', 'NH4Cl', 1], ['ammonium', 'sulfate', '(NH4)2SO4', 1],
      ['uranyl', 'nitrate', 'UO2(NO3)2', 1], ['calcium', 'superoxide', 'Ca(O2)2', 1]]],
    ['same formula from a cation and an anion of one formula', [['nitryl', 'nitrite', 'NO2NO2', 1]]],
  ];
  for (const [what, rows] of EDGE) {
    it(what, () => {
      for (const [c, a, f, g] of rows) assert.deepEqual([mix(c, a).f, mix(c, a).g], [f, g], `${c} + ${a}`);
    });
  }

  it('gives the same formula text from different pairs under different names', () => {
    const SAME = [
      ['CuO2', ['copper(I)', 'superoxide'], ['copper(II)', 'peroxide']],
      ['SnO2', ['tin(II)', 'peroxide'], ['tin(IV)', 'oxide']],
      ['Mn(MnO4)2', ['manganese(II)', 'permanganate'], ['manganese(IV)', 'manganate']],
    ];
    for (const [f, p1, p2] of SAME) {
      const [r1, r2] = [mix(...p1), mix(...p2)];
      assert.deepEqual([r1.f, r2.f], [f, f]);
      assert.notEqual(r1.name, r2.name);
    }
  });

  it('drops the word ion from the dicarbide ion but keeps its older name', () => {
    assert.equal(mix('sodium', 'dicarbide ion (acetylide)').name, 'sodium dicarbide (acetylide)');
  });
});

describe('combine: every cation with every anion', () => {
  const cations = P.IONS.filter(i => i.t === 'cation');
  const anions = P.IONS.filter(i => i.t === 'anion');

  it('balances the charges with coprime counts taken from the other charge', () => {
    for (const c of cations) {
      for (const a of anions) {
        const r = P.combine(c, a);
        const at = `${c.n} + ${a.n}`;
        assert.equal(r.nc * c.q + r.na * a.q, 0, at);
        assert.equal(gcd(r.nc, r.na), 1, at);
        assert.deepEqual([r.g * r.nc, r.g * r.na], [-a.q, c.q], at);
        assert.equal(r.html, P.fHTML(r.f), at);
        assert.equal(r.name, `${P.cationName(c)} ${P.anionName(a)}`, at);
        assert.doesNotMatch(r.name, /\bion\b/, at);
      }
    }
  });

  it('writes whole units: the formula holds exactly nc cations and na anions', () => {
    for (const c of cations) {
      for (const a of anions) {
        const r = P.combine(c, a);
        const want = merge(times(atoms(c.f), r.nc), times(atoms(a.f), r.na));
        assert.deepEqual(sorted(atoms(r.f)), sorted(want), `${c.n} + ${a.n}: ${r.f}`);
      }
    }
  });

  it('always brackets a complex ion and keeps mercury(I) whole', () => {
    for (const c of cations) {
      for (const a of anions) {
        const { f } = P.combine(c, a);
        for (const i of [c, a].filter(i => i.k === 'cx')) assert.ok(f.includes(`[${i.f}]`), f);
        if (c.f === 'Hg2') assert.match(f, /^(Hg2|\(Hg2\)\d)/, f);
      }
    }
  });
});

describe('unit rule and names', () => {
  const UNIT = [
    ['mercury(I)', 1, 'Hg2'], ['mercury(I)', 3, '(Hg2)3'],
    ['hexacyanidoferrate(II)', 1, '[Fe(CN)6]'], ['hexacyanidoferrate(II)', 2, '[Fe(CN)6]2'],
    ['hexafluoridoaluminate', 1, '[AlF6]'], ['hexafluoridoaluminate', 3, '[AlF6]3'],
    ['sulfate', 1, 'SO4'], ['sulfate', 3, '(SO4)3'], ['ammonium', 2, '(NH4)2'],
    ['chloride', 1, 'Cl'], ['chloride', 2, 'Cl2'], ['iron(III)', 2, 'Fe2'],
  ];
  for (const [n, k, want] of UNIT) it(`unit of ${n} × ${k}`, () => assert.equal(P.unit(ion(n), k), want));

  it('drops " ion" once, at the end or before a final older-name parenthesis', () => {
    const NAMES = [
      ['iron(III) ion', 'iron(III)'], ['dicarbide ion (acetylide)', 'dicarbide (acetylide)'],
      ['trial ion ion', 'trial ion'], ['lion', 'lion'], ['lion (cat)', 'lion (cat)'],
      ['ion (a) ion', 'ion (a)'], ['a ion (b) (c)', 'a ion (b) (c)'], ['a ion (b', 'a ion (b'],
    ];
    for (const [n, want] of NAMES) assert.deepEqual([P.cationName({ n }), P.anionName({ n })], [want, want]);
    for (const i of P.IONS.filter(i => i.n.endsWith(' ion'))) assert.equal(P.cationName(i), i.n.slice(0, -4));
  });

  it('finds the greatest common divisor', () => {
    for (const [a, b, g] of [[1, 1, 1], [2, 4, 2], [4, 2, 2], [3, 2, 1], [4, 4, 4], [3, 3, 3]]) assert.equal(P.gcd(a, b), g);
  });
});
