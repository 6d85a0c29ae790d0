// The class of every cation–anion pair of the builder's lists (real, exercise or none), from rules over the
// ions' properties and a table of exceptions: the count of each class, well-known compounds both ways, one case
// of every rule that strikes a pair, the learner's sentence for a pair that is no compound, and the compound
// names without the catalogue's bracketed older name.
import { describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { loadModules } from './load.js';

const { IONS, combine, pairClass, settable, whyNotCompound, compoundName, CLASS_RULES, cats, ans } =
  await loadModules('rules.js', 'compounds.js', 'views/builder.js');

// An ion by its formula and charge, as the catalogue writes them
const ion = (f, q) => {
  const i = IONS.find(r => r.f === f && r.q === q);
  assert.ok(i, `${f} ${q}`);
  return i;
};

describe('the classes of the pairs of the builder\'s lists', () => {
  it('give every one of the 6,695 pairs a class, printed with its count', t => {
    const count = { real: 0, exercise: 0, none: 0 }, core = { real: 0, exercise: 0, none: 0 };
    for (const c of cats) for (const a of ans) {
      const { cls } = pairClass(c, a);
      count[cls]++;
      if (c.core && a.core) core[cls]++;
    }
    t.diagnostic(`all ${cats.length * ans.length} pairs: ${JSON.stringify(count)}`);
    t.diagnostic(`pairs of must-know ions: ${JSON.stringify(core)}`);
    assert.equal(count.real + count.exercise + count.none, 6695);
    // most pairs stay: a pair is struck only for a reason of chemistry
    assert.ok(count.none < count.real + count.exercise);
  });

  // cation, anion (formula and charge), class; the formula as combine writes it, to read the table
  const CASES = [
    [['Na', 1], ['Cl', -1], 'real', 'NaCl'], [['Cu', 2], ['SO4', -2], 'real', 'CuSO4'],
    [['K', 1], ['MnO4', -1], 'real', 'KMnO4'], [['Fe', 3], ['SO4', -2], 'real', 'Fe2(SO4)3'],
    [['K', 1], ['Fe(CN)6', -3], 'real', 'K3[Fe(CN)6]'], [['Fe', 3], ['O', -2], 'real', 'Fe2O3'],
    [['Al', 3], ['O', -2], 'real', 'Al2O3'], [['Fe', 3], ['Fe(CN)6', -4], 'exercise', 'Fe4[Fe(CN)6]3'],
    [['Fe', 2], ['Fe(CN)6', -3], 'real', 'Fe3[Fe(CN)6]2'], [['Ca', 2], ['C2', -2], 'real', 'CaC2'],
    [['Tl', 1], ['I3', -1], 'real', 'TlI3'], [['Hg2', 2], ['Cl', -1], 'real', 'Hg2Cl2'],
    [['Hg2', 2], ['I', -1], 'real', 'Hg2I2'], [['Ba', 2], ['O2', -2], 'real', 'BaO2'],
    [['K', 1], ['O2', -1], 'real', 'KO2'], [['PH4', 1], ['I', -1], 'real', 'PH4I'],
    [['NO', 1], ['BF4', -1], 'real', 'NOBF4'], [['NO2', 1], ['NO3', -1], 'real', 'NO2NO3'],
    [['Fe', 3], ['SCN', -1], 'real', 'Fe(SCN)3'], [['Ag', 1], ['I', -1], 'real', 'AgI'],
    [['Hg', 2], ['I', -1], 'real', 'HgI2'], [['Sn', 4], ['I', -1], 'real', 'SnI4'],
    [['NH4', 1], ['OH', -1], 'exercise', 'NH4OH'], [['NH4', 1], ['S', -2], 'exercise', '(NH4)2S'],
    [['Al', 3], ['CO3', -2], 'exercise', 'Al2(CO3)3'], [['Co', 3], ['Cl', -1], 'exercise', 'CoCl3'],
    [['Pb', 4], ['O', -2], 'exercise', 'PbO2'], [['Fe', 3], ['S', -2], 'exercise', 'Fe2S3'],
    [['Cu', 1], ['NO3', -1], 'exercise', 'CuNO3'], [['Mg', 2], ['P', -3], 'exercise', 'Mg3P2'],
    // one pair struck by each rule or exception that strikes
    [['NH4', 1], ['O', -2], 'none', '(NH4)2O'], [['NH4', 1], ['N', -3], 'none', '(NH4)3N'],
    [['PH4', 1], ['Al(OH)4', -1], 'none', 'PH4[Al(OH)4]'], [['PH4', 1], ['CH3COO', -1], 'none', 'PH4CH3COO'],
    [['NO', 1], ['As', -3], 'none', '(NO)3As'], [['NO2', 1], ['OH', -1], 'none', 'NO2OH'],
    [['Cu(NH3)4', 2], ['O', -2], 'none', '[Cu(NH3)4]O'], [['Fe(H2O)6', 3], ['OH', -1], 'none', '[Fe(H2O)6](OH)3'],
    [['NH4', 1], ['ClO', -1], 'none', 'NH4ClO'], [['Fe', 3], ['Al(OH)4', -1], 'none', 'Fe[Al(OH)4]3'],
    [['Fe', 2], ['MnO4', -1], 'none', 'Fe(MnO4)2'], [['Sn', 2], ['Cr2O7', -2], 'none', 'SnCr2O7'],
    [['Cu', 1], ['NO2', -1], 'none', 'CuNO2'], [['Sn', 2], ['HgI4', -2], 'none', 'Sn[HgI4]'],
    [['Fe', 3], ['I', -1], 'none', 'FeI3'], [['Fe', 3], ['SO3', -2], 'none', 'Fe2(SO3)3'],
    [['Fe', 3], ['S2O3', -2], 'none', 'Fe2(S2O3)3'], [['Ce', 4], ['C2O4', -2], 'none', 'Ce(C2O4)2'],
    [['Pb', 4], ['I', -1], 'none', 'PbI4'], [['Mn', 2], ['ClO', -1], 'none', 'Mn(ClO)2'],
    [['Cu', 2], ['I', -1], 'none', 'CuI2'], [['Cu', 2], ['CN', -1], 'none', 'Cu(CN)2'],
    [['Ni', 2], ['BH4', -1], 'none', 'Ni(BH4)2'], [['Ag', 1], ['H2PO2', -1], 'none', 'AgH2PO2'],
    [['Hg2', 2], ['O', -2], 'none', 'Hg2O'], [['Hg2', 2], ['S', -2], 'none', 'Hg2S'],
    [['Hg2', 2], ['OH', -1], 'none', 'Hg2(OH)2'], [['Hg2', 2], ['CN', -1], 'none', 'Hg2(CN)2'],
    [['Cu', 2], ['O2', -2], 'none', 'CuO2'], [['Sn', 2], ['O2', -2], 'none', 'SnO2'],
    [['Fe', 3], ['O2', -1], 'none', 'Fe(O2)3'], [['Sb', 3], ['I3', -1], 'none', 'Sb(I3)3'],
    [['Ca', 2], ['I3', -1], 'none', 'Ca(I3)2'], [['Na', 1], ['C', -4], 'none', 'Na4C'],
    [['Mn', 2], ['MnO4', -1], 'none', 'Mn(MnO4)2'], [['NO2', 1], ['NO2', -1], 'none', 'NO2NO2'],
    [['Ag(NH3)2', 1], ['I', -1], 'none', '[Ag(NH3)2]I'],
  ];
  it('know the well-known compounds and strike those that do not exist', () => {
    for (const [[cf, cq], [af, aq], cls, f] of CASES) {
      const c = ion(cf, cq), a = ion(af, aq);
      assert.equal(combine(c, a).f, f);
      assert.equal(pairClass(c, a).cls, cls, `${f}: ${pairClass(c, a).reason}`);
      assert.equal(settable(c, a), cls !== 'none', f);
    }
  });

  it('have a reason for every class, and for a struck pair a sentence that starts with its verdict', () => {
    for (const c of cats) for (const a of ans) {
      const p = pairClass(c, a), why = whyNotCompound(c, a), at = combine(c, a).f;
      assert.ok(p.reason, at);
      if (p.cls !== 'none') assert.equal(why, '', at);
      else {
        assert.match(why, /^Not a compound: [^\n]+\.$/, at);
        assert.doesNotMatch(why, /undefined|\(acetylide\)/, at);
      }
    }
    for (const r of CLASS_RULES) assert.ok(r.reason && (r.cls !== 'none') === !r.says, r.reason);
  });

  it('tell a learner why, in words that name the products', () => {
    const SENTENCES = [
      [['Cu', 2], ['I', -1], 'Not a compound: copper(II) oxidizes iodide: copper(I) iodide, CuI, and iodine form'
        + ' instead.'],
      [['NH4', 1], ['O', -2], 'Not a compound: ammonium gives its proton to oxide: ammonia and water form instead.'],
      [['Sn', 2], ['O2', -2], 'Not a compound: there is no peroxide of tin(II): peroxides are known with the metals'
        + ' of groups 1 and 2, zinc and cadmium. SnO₂ is tin(IV) oxide.'],
      [['Hg2', 2], ['S', -2], 'Not a compound: mercury(I) falls apart: mercury and mercury(II) sulfide, HgS, form'
        + ' instead.'],
      [['Sb', 3], ['I3', -1], 'Not a compound: "antimony(III) triiodide" would be read as antimony(III) iodide, SbI₃;'
        + ' there is no triiodide of antimony(III): triiodide holds together only beside a large cation of charge 1.'],
    ];
    for (const [[cf, cq], [af, aq], text] of SENTENCES) assert.equal(whyNotCompound(ion(cf, cq), ion(af, aq)), text);
  });
});

describe('compound names as practice and worksheets ask them', () => {
  it('leave out the catalogue\'s bracketed older name, which combine keeps', () => {
    const bi = ion('Bi', 3), c2 = ion('C2', -2);
    assert.equal(combine(bi, c2).name, 'bismuth(III) dicarbide (acetylide)');
    assert.equal(compoundName(bi, c2), 'bismuth(III) dicarbide');
    for (const c of cats) for (const a of ans) {
      assert.doesNotMatch(compoundName(c, a), /\(acetylide\)| ion\b/);
      if (!/\(acetylide\)/.test(combine(c, a).name)) assert.equal(compoundName(c, a), combine(c, a).name);
    }
  });
});
