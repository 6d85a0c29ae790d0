// Central-atom oxidation number of simple oxyanions and oxycations.
import { describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { loadModules } from './load.js';

const P = await loadModules('notation.js', 'rules.js');
const ion = n => P.IONS.find(i => i.n === n || i.n === `${n} ion`);
const ox = i => {
  const r = P.centralOx(i);
  return r && { ...r };
};

// Every record with a result, in catalogue order: name, el, ox, n.
const RESULTS = [
  ['oxalate', 'C', 3, 2], ['hydrogen oxalate', 'C', 3, 2], ['carbonate', 'C', 4, 1], ['hydrogen carbonate', 'C', 4, 1],
  ['nitrate', 'N', 5, 1], ['nitrite', 'N', 3, 1], ['sulfate', 'S', 6, 1], ['hydrogen sulfate', 'S', 6, 1],
  ['sulfite', 'S', 4, 1], ['hydrogen sulfite', 'S', 4, 1], ['thiosulfate', 'S', 2, 2], ['phosphate', 'P', 5, 1],
  ['hydrogen phosphate', 'P', 5, 1], ['dihydrogen phosphate', 'P', 5, 1], ['hydrogen phosphite', 'P', 3, 1],
  ['perchlorate', 'Cl', 7, 1], ['chlorate', 'Cl', 5, 1], ['chlorite', 'Cl', 3, 1], ['hypochlorite', 'Cl', 1, 1],
  ['perbromate', 'Br', 7, 1], ['bromate', 'Br', 5, 1], ['bromite', 'Br', 3, 1], ['hypobromite', 'Br', 1, 1],
  ['periodate', 'I', 7, 1], ['iodate', 'I', 5, 1], ['iodite', 'I', 3, 1], ['hypoiodite', 'I', 1, 1],
  ['permanganate', 'Mn', 7, 1], ['manganate', 'Mn', 6, 1], ['chromate', 'Cr', 6, 1], ['dichromate', 'Cr', 6, 2],
  ['silicate', 'Si', 4, 1], ['orthosilicate', 'Si', 4, 1], ['borate', 'B', 3, 1], ['arsenate', 'As', 5, 1],
  ['arsenite', 'As', 3, 1], ['nitrosyl', 'N', 3, 1], ['nitryl', 'N', 5, 1], ['uranyl', 'U', 6, 1],
  ['vanadyl', 'V', 4, 1], ['hydrogen chromate', 'Cr', 6, 1], ['phosphinate', 'P', 1, 1],
  ['dihydrogen arsenate', 'As', 5, 1], ['disulfite', 'S', 4, 2], ['dithionite', 'S', 3, 2], ['selenate', 'Se', 6, 1],
  ['selenite', 'Se', 4, 1], ['molybdate', 'Mo', 6, 1], ['tungstate', 'W', 6, 1], ['tetraborate', 'B', 3, 4],
  ['diphosphate', 'P', 5, 2], ['metaphosphate', 'P', 5, 1],
];

describe('centralOx over the catalogue', () => {
  it('gives exactly these results, in catalogue order, and null for every other record', () => {
    const got = [...P.IONS].map(i => [i.n, ox(i)]).filter(([, r]) => r);
    assert.deepEqual(got, RESULTS.map(([n, el, x, k]) => [`${n} ion`, { el, ox: x, n: k }]));
    assert.equal(P.IONS.filter(i => P.centralOx(i) === null).length, 171 - 52);
  });

  it('recomputes from the record on every call', () => {
    const r = { ...ion('sulfate') };
    assert.equal(P.centralOx(r).ox, 6);
    r.q = -1;
    assert.equal(P.centralOx(r).ox, 7);
  });
});

describe('centralOx: each failing test', () => {
  const names = list => list.map(n => [n, ion(n)]);
  const NONE = [
    ['1: kind is not poly', P.IONS.filter(i => i.k !== 'poly').map(i => [i.n, i])],
    ['1: complex ion with one element besides O and H', names(['tetrahydroxidozincate(II)'])],
    ['2: noox set', names(['acetate', 'formate', 'benzoate', 'hydroperoxide', 'peroxodisulfate', 'tetrathionate',
      'tartrate', 'citrate'])],
    ['5: no element besides O and H', names(['hydronium', 'hydroxide', 'peroxide', 'superoxide'])],
    ['5: more than one such element', names(['cyanide', 'cyanate', 'thiocyanate', 'tetrafluoridoborate',
      'hexafluoridophosphate'])],
    ['5: one such element but no O', names(['ammonium', 'phosphonium', 'azide', 'amide', 'hydrogen sulfide',
      'tetrahydridoborate', 'tetrahydridoaluminate', 'hydrogen difluoride', 'triiodide', 'dicarbide ion (acetylide)', 'disulfide'])],
  ];
  for (const [what, list] of NONE) {
    it(what, () => {
      assert.ok(list.length > 0);
      for (const [n, i] of list) assert.equal(P.centralOx(i), null, n);
    });
  }

  it('counts the kinds that fail test 1', () => {
    const kinds = {};
    for (const i of P.IONS.filter(i => i.k !== 'poly')) kinds[i.k] = (kinds[i.k] || 0) + 1;
    assert.deepEqual(kinds, { mono: 31, tm: 33, cx: 27 });
  });

  // Synthetic records for the tests that no catalogue record reaches on its own.
  const poly = (f, q, n = 'trial ion') => ({ f, q, n, t: q > 0 ? 'cation' : 'anion', k: 'poly' });
  const SYNTHETIC = [
    ['3: a parenthesis in a polyatomic formula', poly('S(O4)', -2), null],
    ['3: the same formula without it', poly('SO4', -2), { el: 'S', ox: 6, n: 1 }],
    ['6: a peroxide name', poly('CO3', -2, 'peroxide trial ion'), null],
    ['6: a superoxide name', poly('CO3', -2, 'superoxide trial ion'), null],
    ['6: the name only counts at its start', poly('CO3', -2, 'trial peroxide ion'), { el: 'C', ox: 4, n: 1 }],
    ['5: a two-letter symbol is one element', poly('ClO4', -1), { el: 'Cl', ox: 7, n: 1 }],
    ['7: several central atoms may average to a fraction', poly('S4O6', -2), { el: 'S', ox: 2.5, n: 4 }],
  ];
  for (const [what, r, want] of SYNTHETIC) it(what, () => assert.deepEqual(ox(r), want));

  it('would give these numbers without noox', () => {
    const WITHOUT = [
      ['acetate', 0], ['formate', 2], ['benzoate', -2 / 7], ['peroxodisulfate', 7], ['tetrathionate', 2.5],
      ['tartrate', 1.5], ['citrate', 1], ['hydroperoxide', null],
    ];
    for (const [n, want] of WITHOUT) {
      const { noox, ...r } = ion(n);
      assert.equal(noox, true, n);
      const got = P.centralOx(r);
      assert.equal(got && got.ox, want, n);
    }
  });
});

describe('centralOx: edge cases', () => {
  const EDGE = [
    ['oxycations', ['nitrosyl', 'nitryl', 'uranyl', 'vanadyl'], [3, 5, 6, 4]],
    ['polyatomic cations without oxygen', ['ammonium', 'phosphonium', 'hydronium'], [null, null, null]],
    ['several central atoms average', ['thiosulfate', 'tetraborate'], [2, 3]],
    ['same formula, different charge', ['permanganate', 'manganate'], [7, 6]],
    ['hydrogen counts +1', ['phosphinate', 'hydrogen phosphite', 'dihydrogen phosphate'], [1, 3, 5]],
    ['two-letter symbols', ['perchlorate', 'silicate'], [7, 4]],
  ];
  for (const [what, list, want] of EDGE) {
    it(what, () => assert.deepEqual(list.map(n => { const r = P.centralOx(ion(n)); return r && r.ox; }), want));
  }

  it('averages over n atoms in every multi-atom result', () => {
    assert.deepEqual([ox(ion('thiosulfate')).n, ox(ion('tetraborate')).n], [2, 4]);
  });
});
