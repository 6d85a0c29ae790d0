// The ion catalogue and the two reference tables: counts, invariants, lookups and texts.
import { describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { loadModules } from './load.js';

// A plain copy in this realm, so that deep comparisons see ordinary arrays and records.
const { IONS, AIDS, PERIODIC_CHARGES } = structuredClone((({ IONS, AIDS, PERIODIC_CHARGES }) =>
  ({ IONS, AIDS, PERIODIC_CHARGES }))(await loadModules('notation.js', 'rules.js')));

const count = (list, key) => list.reduce((m, i) => ({ ...m, [key(i)]: (m[key(i)] || 0) + 1 }), {});
const ids = list => list.map(i => i.id);
const byName = n => IONS.find(i => i.n === n);
const ROMAN = { I: 1, II: 2, III: 3, IV: 4 };

// The source is written in nine sections: [first id, last id, the type/kind pairs they hold].
const SECTIONS = [
  [0, 16, ['cation mono']],
  [17, 37, ['cation tm']],
  [38, 39, ['cation poly']],
  [40, 49, ['anion mono']],
  [50, 100, ['anion poly', 'anion cx']],
  [101, 127, ['cation tm', 'cation mono', 'cation poly', 'cation cx']],
  [128, 130, ['anion mono']],
  [131, 155, ['anion poly']],
  [156, 170, ['anion cx']],
];

describe('catalogue counts', () => {
  const cations = IONS.filter(i => i.t === 'cation');
  const anions = IONS.filter(i => i.t === 'anion');
  const cases = [
    ['records', { all: IONS.length }, { all: 171 }],
    ['by type', count(IONS, i => i.t), { cation: 67, anion: 104 }],
    ['by kind', count(IONS, i => i.k), { mono: 31, tm: 33, poly: 80, cx: 27 }],
    ['cations by kind', count(cations, i => i.k), { mono: 18, tm: 33, poly: 7, cx: 9 }],
    ['anions by kind', count(anions, i => i.k), { mono: 13, poly: 73, cx: 18 }],
    ['by charge', count(IONS, i => i.q), { 1: 16, 2: 27, 3: 17, 4: 7, '-1': 51, '-2': 37, '-3': 12, '-4': 4 }],
    ['must-know by type and kind', count(IONS.filter(i => i.core), i => `${i.t} ${i.k}`),
      { 'cation mono': 10, 'cation tm': 13, 'cation poly': 2, 'anion mono': 7, 'anion poly': 24 }],
    ['optional fields', { old: IONS.filter(i => i.old).length, note: IONS.filter(i => i.note).length,
      fam: IONS.filter(i => i.fam).length, noox: IONS.filter(i => i.noox).length,
      core: IONS.filter(i => i.core).length }, { old: 75, note: 68, fam: 25, noox: 8, core: 56 }],
    ['by family', count(IONS.filter(i => i.fam), i => i.fam), { P: 5, S: 4, Cl: 4, Br: 4, I: 4, C: 2, N: 2 }],
    ['by section', SECTIONS.map(([a, b]) => b - a + 1), [17, 21, 2, 10, 51, 27, 3, 25, 15]],
  ];
  for (const [what, got, want] of cases) it(what, () => assert.deepEqual(got, want));

  it('fills each section with the types and kinds it is written for', () => {
    for (const [a, b, kinds] of SECTIONS) {
      const got = [...new Set(IONS.slice(a, b + 1).map(i => `${i.t} ${i.k}`))];
      assert.deepEqual(got, kinds, `ids ${a}-${b}`);
    }
    assert.deepEqual(ids(IONS.slice(50, 101).filter(i => i.k === 'cx')), [98, 99, 100]);
    assert.equal(IONS[102].n, 'indium ion');
  });
});

describe('catalogue records', () => {
  const FIELDS = ['f', 'q', 'n', 'old', 't', 'k', 'core', 'fam', 'note', 'noox', 'id'];

  it('writes fields in the fixed order and holds no empty text or explicit false', () => {
    for (const i of IONS) {
      const keys = Object.keys(i);
      assert.deepEqual(keys, FIELDS.filter(k => keys.includes(k)), i.n);
      for (const k of ['old', 'fam', 'note']) if (k in i) assert.ok(typeof i[k] === 'string' && i[k], `${i.n} ${k}`);
      for (const k of ['core', 'noox']) if (k in i) assert.equal(i[k], true, `${i.n} ${k}`);
    }
  });

  it('has charges of magnitude 1 to 4 whose sign agrees with the type (invariant 1)', () => {
    for (const i of IONS) {
      assert.ok(Number.isInteger(i.q) && i.q !== 0 && Math.abs(i.q) <= 4, i.n);
      assert.equal(i.t, i.q > 0 ? 'cation' : 'anion', i.n);
    }
    assert.deepEqual([...new Set(IONS.map(i => i.q))].sort((a, b) => b - a), [4, 3, 2, 1, -1, -2, -3, -4]);
  });

  it('never repeats a name, also ignoring case (invariant 2)', () => {
    assert.equal(new Set(IONS.map(i => i.n.toLowerCase())).size, IONS.length);
  });

  it('never repeats formula and charge together (invariant 3)', () => {
    assert.equal(new Set(IONS.map(i => `${i.f} ${i.q}`)).size, IONS.length);
  });

  it('groups exactly these formulas shared by several records, in catalogue order', () => {
    const shared = {};
    for (const i of IONS) (shared[i.f] = shared[i.f] || []).push(i.id);
    assert.deepEqual(Object.fromEntries(Object.entries(shared).filter(([, v]) => v.length > 1)), {
      H: [0, 40], Cu: [17, 18], Fe: [19, 20], Co: [21, 22], Mn: [24, 25, 110], Cr: [26, 27], Sn: [28, 29],
      Pb: [30, 31], Au: [34, 35], Ti: [36, 106], V: [104, 105], Ce: [108, 109], Pt: [111, 112], O2: [57, 58],
      NO2: [67, 116], MnO4: [89, 90], 'Fe(CN)6': [99, 100],
    });
  });

  it('names each variable-charge metal with the Roman numeral of its charge per atom (invariant 4)', () => {
    for (const i of IONS.filter(i => i.k === 'tm')) {
      const m = i.n.match(/^[a-z]+\((I|II|III|IV)\) ion$/);
      assert.ok(m && i.t === 'cation', i.n);
      assert.equal(ROMAN[m[1]], i.f === 'Hg2' ? i.q / 2 : i.q, i.n);
    }
    for (const i of IONS.filter(i => i.k === 'mono' || i.k === 'poly')) assert.doesNotMatch(i.n, /\([IV]+\)/);
  });

  it('keeps fam and noox to polyatomic anions, never both on one record (invariant 5)', () => {
    for (const i of IONS.filter(i => i.fam || i.noox)) {
      assert.equal(`${i.t} ${i.k}`, 'anion poly', i.n);
      assert.ok(!(i.fam && i.noox), i.n);
    }
    assert.deepEqual(IONS.filter(i => i.noox).map(i => i.n), ['acetate ion', 'formate ion', 'benzoate ion',
      'hydroperoxide ion', 'peroxodisulfate ion', 'tetrathionate ion', 'tartrate ion', 'citrate ion']);
  });

  it('writes formulas as symbols with single-digit counts 2 to 8, one unnested group only in complex ions (invariant 6)', () => {
    const part = '(?:[A-Z][a-z]?[2-8]?)+';
    const shape = new RegExp(`^${part}(?:\\(${part}\\)[2-8]?)?$`);
    for (const i of IONS) {
      assert.match(i.f, shape, i.n);
      if (i.f.includes('(')) assert.equal(i.k, 'cx', i.n);
    }
    assert.deepEqual(IONS.filter(i => (i.k === 'mono' || i.k === 'tm') && /\d$/.test(i.f)).map(i => i.f), ['Hg2']);
    assert.deepEqual(IONS.filter(i => i.k === 'cx' && !i.f.includes('(')).map(i => i.f),
      ['AuCl4', 'CuCl4', 'CoCl4', 'HgI4', 'PtCl6', 'SiF6', 'AlF6']);
  });

  it('keeps must-know to sections 1 to 5 and never to a complex ion (invariant 7)', () => {
    const must = IONS.filter(i => i.core);
    assert.ok(must.every(i => i.id <= 100 && i.k !== 'cx'));
    assert.deepEqual([must[0].n, must.at(-1).n], ['hydrogen ion', 'dichromate ion']);
  });

  it('writes names in lower case with " ion" once, at the end but for the dicarbide ion', () => {
    for (const i of IONS) {
      assert.equal(i.n.split(' ion').length, 2, i.n);
      assert.equal(i.n.replace(/\((I|II|III|IV)\)|κ[NS]/g, ''), i.n.replace(/\((I|II|III|IV)\)|κ[NS]/g, '').toLowerCase(), i.n);
    }
    assert.deepEqual(IONS.filter(i => !i.n.endsWith(' ion')).map(i => i.n), ['dicarbide ion (acetylide)']);
  });

  it('holds no less-than, greater-than or ampersand in any text (invariant 8)', () => {
    const texts = [...IONS.flatMap(i => [i.f, i.n, i.old, i.t, i.k, i.fam, i.note]),
      ...AIDS.flatMap(a => [a.h, a.t]), ...PERIODIC_CHARGES.flatMap(r => [String(r.g), r.c, r.ex])];
    for (const s of texts.filter(Boolean)) assert.doesNotMatch(s, /[<>&]/, s);
  });

  it('answers the scans the views make (invariant 9)', () => {
    const first = (f, q) => IONS.find(i => i.f === f && i.q === q);
    assert.equal(byName('iron(III) ion').id, 20);
    assert.equal(byName('sulfate ion').id, 68);
    assert.deepEqual([first('Cl', -1).id, first('Cl', -1).n], [42, 'chloride ion']);
    assert.deepEqual([first('Na', 1).id, first('Na', 1).n], [2, 'sodium ion']);
    assert.deepEqual(ids(IONS.filter(i => i.f === 'H' || i.f === 'H3O')), [0, 39, 40]);
    assert.equal(IONS[39].n, 'hydronium ion');
  });

  it('gives the -ate/-ite names one record each, with family, O counts and charges in step (invariant 9)', () => {
    const SERIES = [
      ['N', [null, 'nitrate', 'nitrite', null]],
      ['S', [null, 'sulfate', 'sulfite', null]],
      ['Cl', ['perchlorate', 'chlorate', 'chlorite', 'hypochlorite']],
      ['Br', [null, 'bromate', 'bromite', null]],
      ['I', [null, 'iodate', 'iodite', null]],
    ];
    const oxygens = f => { const m = f.match(/O(\d?)/); return m ? +(m[1] || 1) : 0; };
    for (const [fam, names] of SERIES) {
      const forms = names.map(n => n && IONS.filter(i => i.n === `${n} ion`));
      for (const r of forms.filter(Boolean)) {
        assert.equal(r.length, 1);
        assert.equal(r[0].fam, fam, r[0].n);
      }
      const present = forms.map((r, k) => r && [k, r[0]]).filter(Boolean);
      for (const [k, r] of present) assert.equal(oxygens(r.f), oxygens(present[0][1].f) - (k - present[0][0]), r.n);
      assert.equal(new Set(present.map(([, r]) => r.q)).size, 1, fam);
    }
  });

  it('gives the 26 must-know polyatomic ions only the quiz charges +1, -1, -2, -3 (invariant 10)', () => {
    const must = IONS.filter(i => i.core && i.k === 'poly');
    assert.equal(must.length, 26);
    assert.deepEqual([...new Set(must.map(i => i.q))].sort(), [-1, -2, -3, 1]);
  });

  it('gives the 26 named variable-charge metals one -ous or -ic name, -ous for the lower charge (invariant 11)', () => {
    const named = IONS.filter(i => i.k === 'tm' && i.old);
    assert.equal(named.length, 26);
    const perAtom = i => (i.f === 'Hg2' ? i.q / 2 : i.q);
    const ending = i => {
      const hits = i.old.split('; ').filter(o => /(ous|ic) ion$/.test(o));
      assert.equal(hits.length, 1, i.n);
      return hits[0].endsWith('ous ion') ? 'ous' : 'ic';
    };
    const element = i => i.n.split('(')[0];
    for (const a of named) {
      for (const b of named.filter(b => element(b) === element(a) && perAtom(b) > perAtom(a))) {
        assert.deepEqual([ending(a), ending(b)], ['ous', 'ic'], `${a.n} / ${b.n}`);
      }
    }
    assert.deepEqual(['mercury(I) ion', 'mercury(II) ion'].map(n => byName(n).old), ['mercurous ion', 'mercuric ion']);
  });

  it('forms seven families of at least two members each (invariant 12)', () => {
    const fams = {};
    for (const i of IONS.filter(i => i.fam)) (fams[i.fam] = fams[i.fam] || []).push(`${i.f} ${i.q}`);
    assert.deepEqual(fams, {
      C: ['CO3 -2', 'HCO3 -1'],
      N: ['NO3 -1', 'NO2 -1'],
      S: ['SO4 -2', 'HSO4 -1', 'SO3 -2', 'HSO3 -1'],
      P: ['PO4 -3', 'HPO4 -2', 'H2PO4 -1', 'HPO3 -2', 'H2PO2 -1'],
      Cl: ['ClO4 -1', 'ClO3 -1', 'ClO2 -1', 'ClO -1'],
      Br: ['BrO4 -1', 'BrO3 -1', 'BrO2 -1', 'BrO -1'],
      I: ['IO4 -1', 'IO3 -1', 'IO2 -1', 'IO -1'],
    });
  });

  const EDGE = [
    ['first and last ids', () => [IONS[0].n, IONS[170].n], ['hydrogen ion', 'bis(thiosulfato-κS)argentate(I) ion']],
    ['ids of the starting and partner records', () => [2, 20, 42, 68].map(k => IONS[k].n),
      ['sodium ion', 'iron(III) ion', 'chloride ion', 'sulfate ion']],
    ['first record met for each shared formula', () => ['H', 'NO2', 'O2', 'MnO4', 'Fe(CN)6', 'Ti']
      .map(f => IONS.find(i => i.f === f).id), [0, 67, 57, 89, 99, 36]],
    ['mercury(II) and mercury(I) are different formulas', () => [byName('mercury(II) ion').f, byName('mercury(I) ion').f],
      ['Hg', 'Hg2']],
    ['complex ions in catalogue order', () => ids(IONS.filter(i => i.k === 'cx')),
      [98, 99, 100, 119, 120, 121, 122, 123, 124, 125, 126, 127, ...Array.from({ length: 15 }, (_, k) => 156 + k)]],
    ['valency groups', () => count(IONS, i => i.q), { 1: 16, 2: 27, 3: 17, 4: 7, '-1': 51, '-2': 37, '-3': 12, '-4': 4 }],
  ];
  for (const [what, got, want] of EDGE) it(what, () => assert.deepEqual(got(), want));
});

describe('notes', () => {
  const notes = IONS.filter(i => i.note);

  it('are one or two sentences of at most about 160 characters', () => {
    for (const i of notes) {
      assert.ok(i.note.length <= 160, `${i.n}: ${i.note.length}`);
      assert.match(i.note, /^[A-Z0-9].*\.$/, i.n);
      assert.ok(i.note.split(/\. (?=[A-Z])/).length <= 2, i.n);
    }
  });

  it('write formulas and charges in Unicode notation, never with ASCII digits or signs', () => {
    for (const i of notes) {
      assert.doesNotMatch(i.note, /[A-Za-z)\]][0-9]/, i.n);
      assert.doesNotMatch(i.note, /[0-9₀-₉⁰-⁹¹²³][+-]|-[0-9]/, i.n);
    }
  });

  // The units that must never be split: the note says so and names the compounds.
  const UNITS = [
    ['mercury(I) ion', ['never split, and its subscript never simplified', 'Hg₂²⁺', 'Hg₂Cl₂', 'never HgCl']],
    ['peroxide ion', ['never split, and its subscript never simplified', 'O–O', 'Na₂O₂', 'never NaO']],
  ];
  for (const [name, parts] of UNITS) {
    it(`on the ${name} say it is one unit`, () => {
      for (const p of parts) assert.ok(byName(name).note.includes(p), p);
    });
  }

  it('give the equations their gists promise', () => {
    const EQ = [
      ['chromate ion', '2CrO₄²⁻ + 2H⁺ ⇌ Cr₂O₇²⁻ + H₂O'],
      ['triiodide ion', 'I₂ + I⁻ ⇌ I₃⁻'],
      ['tetrathionate ion', '2S₂O₃²⁻ + I₂ → S₄O₆²⁻ + 2I⁻'],
      ['phosphonium ion', 'PH₄I'],
      ['hexaamminecobalt(III) ion', '[Co(NH₃)₆]Cl₃'],
    ];
    for (const [name, text] of EQ) assert.ok(byName(name).note.includes(text), name);
  });
});

describe('memory aids', () => {
  // Heading, then the examples and quoted terms that the body names, in reading order.
  const AID = [
    ['-ate vs -ite', ['"-ate"', '"-ite"', 'nitrate NO₃⁻', 'nitrite NO₂⁻', 'sulfate SO₄²⁻', 'sulfite SO₃²⁻']],
    ['per- and hypo-', ['"per-…-ate"', '"-ate"', '"hypo-…-ite"', '"-ite"', '−1', 'perchlorate ClO₄⁻', 'chlorate ClO₃⁻',
      'chlorite ClO₂⁻', 'hypochlorite ClO⁻', 'Bromine', 'iodine']],
    ['Nick the Camel ate a Clam for Supper in Phoenix', ['consonants', 'O atoms', 'vowels', 'Nick NO₃⁻', 'Camel CO₃²⁻',
      'Clam ClO₃⁻', 'Supper SO₄²⁻', 'Phoenix PO₄³⁻', '"-ate"', '"-ite"']],
    ['Adding H⁺', ['H⁺', '"hydrogen"', '"bi-"', 'carbonate CO₃²⁻', 'hydrogen carbonate', 'bicarbonate', 'HCO₃⁻',
      'phosphate PO₄³⁻', 'HPO₄²⁻', 'H₂PO₄⁻']],
    ['"Thio-"', ['"thio-"', 'sulfate SO₄²⁻', 'thiosulfate S₂O₃²⁻', 'cyanate OCN⁻', 'thiocyanate SCN⁻']],
    ['Monatomic anions end in "-ide"', ['"-ide"', 'chloride Cl⁻', 'oxide O²⁻', 'nitride N³⁻', 'hydroxide OH⁻',
      'cyanide CN⁻', 'peroxide O₂²⁻', 'azide N₃⁻', 'amide NH₂⁻']],
    ['Charges from the periodic table', ['noble-gas', 'group 1 ', '+1', 'group 2 ', '+2', 'group 13 (Al)', '+3',
      'group 15', '−3', 'group 16', '−2', 'group 17', '−1']],
    ['Metals with only one charge', ['(+1)', '(+2)', 'Al³⁺', 'Zn²⁺', 'Cd²⁺', 'Ag⁺', 'Roman numeral', 'Sn and Pb',
      'iron(III) chloride FeCl₃']],
    ['Old names: -ous and -ic', ['"-ous"', 'lower', '"-ic"', 'higher', 'ferrous Fe²⁺', 'ferric Fe³⁺', 'cuprous Cu⁺',
      'cupric Cu²⁺', 'stannous Sn²⁺', 'stannic Sn⁴⁺', 'plumbous Pb²⁺', 'plumbic Pb⁴⁺', 'aurous Au⁺', 'auric Au³⁺',
      'mercurous Hg₂²⁺', 'mercuric Hg²⁺']],
  ];
  const TERMS = ['-ate', '-ite', '-ide', '-ous', '-ic', 'per-…-ate', 'hypo-…-ite', 'thio-', 'bi-', 'hydrogen'];

  it('has the nine headings in order', () => assert.deepEqual(AIDS.map(a => a.h), AID.map(([h]) => h)));

  AID.forEach(([h, parts], k) => it(`"${h}" names its examples in order`, () => {
    const t = AIDS[k].t;
    let at = 0;
    for (const p of parts) {
      const found = t.indexOf(p, at);
      assert.ok(found >= 0, `${p} after position ${at} in: ${t}`);
      at = found + p.length;
    }
  }));

  it('keeps every body to 140-260 characters of plain Unicode', () => {
    for (const { h, t } of AIDS) {
      assert.ok(t.length >= 140 && t.length <= 260, `${h}: ${t.length}`);
      assert.doesNotMatch(t, /[A-Za-z)][0-9]|[0-9₀-₉⁰-⁹¹²³][+-]|-[0-9]|[“”]/, h);
      assert.doesNotMatch(h, /[–—−]/, h);
    }
  });

  it('quotes only the terms under discussion, in straight double quotes', () => {
    for (const { h, t } of AIDS) {
      for (const [, term] of t.matchAll(/"([^"]*)"/g)) assert.ok(TERMS.includes(term), `${h}: ${term}`);
      assert.equal((t.match(/"/g) || []).length % 2, 0, h);
    }
  });
});

describe('charges by periodic group', () => {
  it('holds the nine rows in order, never sorted', () => {
    assert.deepEqual(PERIODIC_CHARGES, [
      { g: 1, c: '+1', ex: 'Li⁺ Na⁺ K⁺' },
      { g: 2, c: '+2', ex: 'Mg²⁺ Ca²⁺ Ba²⁺' },
      { g: '3\u201312', c: 'variable (mostly +2, +3)', ex: 'Fe²⁺/Fe³⁺, Cu⁺/Cu²⁺; Zn²⁺, Ag⁺ fixed' },
      { g: 13, c: '+3', ex: 'Al³⁺ Ga³⁺' },
      { g: 14, c: '+2 or +4 (Sn, Pb)', ex: 'Sn²⁺/Sn⁴⁺, Pb²⁺/Pb⁴⁺' },
      { g: 15, c: '\u22123', ex: 'N³⁻ P³⁻' },
      { g: 16, c: '\u22122', ex: 'O²⁻ S²⁻' },
      { g: 17, c: '\u22121', ex: 'F⁻ Cl⁻ Br⁻ I⁻' },
      { g: 18, c: 'none', ex: 'noble gases do not form ions' },
    ]);
  });

  it('writes charges and examples without the hyphen-minus', () => {
    for (const r of PERIODIC_CHARGES) assert.doesNotMatch(r.c + r.ex, /-/);
  });
});
