// The judge's principles, each as a table of cases: another species is never a slip, text a teacher ignores is
// ignored, an ion's atoms and charge decide what it is, names computed where nomenclature has a rule, and every
// sentence true. Each sentence is checked for its verdict word, the asked ion and the page's form.
import { describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { loadModules } from './load.js';

const P = await loadModules('notation.js', 'reader.js', 'writings.js', 'verdict.js', 'practice.js', 'spelling.js',
  'elements.js', 'nomenclature.js');
const IONS = globalThis.IONS;
const byName = n => IONS.find(i => i.n === n || i.n === `${n} ion`) || assert.fail(`no ion ${n}`);
const WORD = { right: 'Right.', close: 'Close.', wrong: 'Wrong.' };

// The sentence begins with its verdict in words, says no other verdict word, and names the asked ion with its answer
function assertSentence(r, i) {
  assert.ok(r.say.startsWith(WORD[r.verdict] + ' '), r.say);
  assert.equal(r.say.match(/\b(Right|Close|Wrong)\./g).length, 1, r.say);
  assert.ok(r.say.includes(P.ionTxt(i)), r.say);
  assert.ok(r.say.endsWith('.'), r.say);
}

// A table of flashcard answers: [asked ion, direction, typed text, verdict, key, a piece of the sentence]
function cards(rows) {
  for (const [n, dir, text, verdict, why, said] of rows) {
    it(`${n} ${dir} ${JSON.stringify(text)} -> ${verdict} ${why}`, () => {
      const i = byName(n), r = P.checkAnswer(i, text, dir);
      assert.deepEqual([r.verdict, r.why], [verdict, why], r.say);
      assertSentence(r, i);
      assert.ok(r.say.includes(said), r.say);
    });
  }
}

// A table of compound answers: [cation, anion, mode, typed text, verdict, key, a piece of the sentence]
function compounds(rows) {
  for (const [c, a, mode, text, verdict, why, said] of rows) {
    it(`${c} ${a} ${mode} ${JSON.stringify(text)} -> ${verdict} ${why}`, () => {
      const r = (mode === 'f' ? P.judgeFormula : P.judgeName)(byName(c), byName(a), text);
      assert.deepEqual([r.verdict, r.why], [verdict, why], r.say);
      assert.ok(r.say.startsWith(WORD[r.verdict] + ' ') && r.say.includes(said), r.say);
    });
  }
}

describe('another species is never a slip', () => {
  cards([
    ['ammonium', 'f2n', 'ammonia', 'wrong', 'other-ion',
      'Wrong. Ammonia is the molecule NH₃; NH₄⁺ is the ammonium ion.'],
    ['hydride', 'f2n', 'hydrate', 'wrong', 'other-ion', 'Hydrate is a compound that holds water of crystallization'],
    ['amide', 'f2n', 'amine', 'wrong', 'other-ion', 'Amine is an organic compound made from ammonia'],
    ['cesium', 'f2n', 'cerium', 'wrong', 'other-ion', 'Cerium is the element Ce'],
    ['chloride', 'f2n', 'chlorine', 'wrong', 'other-ion', 'Chlorine is the element Cl'],
    ['hexacyanidoferrate(II)', 'f2n', 'hexacyanatoferrate(II)', 'wrong', 'unknown', 'Wrong. [Fe(CN)₆]⁴⁻ is'],
    ['dicyanidoargentate(I)', 'f2n', 'cyanidoargentate(I)', 'wrong', 'unknown', 'Wrong.'],
    ['tetrahydroxidozincate(II)', 'f2n', 'tetrahydridozincate(II)', 'wrong', 'unknown', 'Wrong.'],
    ['hexanitrito-κN-cobaltate(III)', 'f2n', 'hexanitratocobaltate(III)', 'wrong', 'unknown', 'Wrong.'],
    ['tetraamminecopper(II)', 'f2n', 'triamminecopper(II)', 'wrong', 'unknown', 'Wrong.'],
    ['hydrogen sulfite', 'f2n', 'hydrogen sulfate', 'wrong', 'other-ion', 'HSO₄⁻ is the hydrogen sulfate ion'],
  ]);
});

describe('a swap of two neighbouring letters is one slip', () => {
  cards([
    ['chlorate', 'f2n', 'chloarte', 'close', 'slip', 'Close. Check the spelling: ClO₃⁻ is the chlorate ion.'],
    ['sulfide', 'f2n', 'sulfdie', 'close', 'slip', 'Check the spelling: S²⁻'],
    ['peroxide', 'f2n', 'perxoide', 'close', 'slip', 'Check the spelling: O₂²⁻'],
    ['phosphate', 'f2n', 'phospahte', 'close', 'slip', 'Check the spelling: PO₄³⁻'],
  ]);
  it('counts a swap as one edit and a swap with a change as two', () => {
    assert.deepEqual([P.editDistance('chloarte', 'chlorate', 2), P.editDistance('sulfdie', 'sulfide', 2),
      P.editDistance('abcd', 'badc', 2), P.editDistance('nitrate', 'nitrate', 1)], [1, 1, 2, 0]);
  });
});

describe('no text that is one real name is ever a slip of another', () => {
  it('tries every catalogue name, element name and word of chemistry against every catalogue ion', () => {
    const names = new Set(IONS.flatMap(i => [i.n, ...(i.old || '').split('; ').filter(Boolean)]));
    for (const spellings of Object.values(P.elementNames())) for (const n of spellings) names.add(n);
    for (const [w] of P.CHEMISTRY_WORDS) names.add(w);
    const slips = [];
    for (const text of names) {
      const w = P.looseName(text);
      for (const i of IONS) {
        // only a text within two edits of one of the ion's names can be read as its slip at all
        if (![...P.looseNamesOf(i)].some(n => P.editDistance(w, n, 2) <= 2)) continue;
        if (P.checkAnswer(i, text, 'f2n').why === 'slip') slips.push(`${text} for ${i.n}`);
      }
    }
    assert.deepEqual(slips, []);
  });
});

describe('text a teacher ignores is ignored', () => {
  cards([
    ['sulfate', 'f2n', '"sulfate"', 'right', 'exact', 'Right. SO₄²⁻ is the sulfate ion.'],
    ['sulfate', 'f2n', '“sulfate ion”', 'right', 'exact', 'SO₄²⁻ is the sulfate ion.'],
    ['sulfate', 'f2n', "'sulfate'", 'right', 'exact', 'SO₄²⁻ is the sulfate ion.'],
    ['sulfate', 'f2n', 'the sulfate ion', 'right', 'exact', 'SO₄²⁻ is the sulfate ion.'],
    ['ammonium', 'f2n', 'an ammonium ion', 'right', 'exact', 'NH₄⁺ is the ammonium ion.'],
    ['nitrate', 'f2n', 'a nitrate ion', 'right', 'exact', 'NO₃⁻ is the nitrate ion.'],
    ['sulfate', 'f2n', 'sul\u200Bfate', 'right', 'exact', 'SO₄²⁻'],
    ['sulfate', 'f2n', '\uFEFFsulfate\u2060', 'right', 'exact', 'SO₄²⁻'],
    ['sulfate', 'f2n', 'sul\u00ADfate', 'right', 'exact', 'SO₄²⁻'],
    ['sulfate', 'n2f', '"SO4 2-"', 'right', 'exact', 'SO₄²⁻'],
    ['sulfate', 'n2f', 'SO4\u200D 2-', 'right', 'exact', 'SO₄²⁻'],
    ['chromate', 'n2f', 'Cr O4 2-', 'right', 'exact', 'CrO₄²⁻ is the chromate ion.'],
    ['ammonium', 'n2f', 'N H4 +', 'right', 'exact', 'NH₄⁺'],
    ['sulfate', 'f2n', 'sulfate anion', 'right', 'exact', 'SO₄²⁻ is the sulfate ion.'],
    ['ammonium', 'f2n', 'ammonium cation', 'right', 'exact', 'NH₄⁺ is the ammonium ion.'],
    ['sulfate', 'f2n', 'sulfate cation', 'wrong', 'unknown', 'Wrong. The sulfate ion is an anion: SO₄²⁻'],
    ['ammonium', 'f2n', 'ammonium anion', 'wrong', 'unknown', 'Wrong. The ammonium ion is a cation: NH₄⁺'],
  ]);
  compounds([
    ['sodium', 'chloride', 'n', '"sodium chloride"', 'right', 'exact', 'NaCl is sodium chloride.'],
    ['sodium', 'chloride', 'n', 'the sodium chloride', 'right', 'exact', 'NaCl is sodium chloride.'],
    ['sodium', 'chloride', 'f', 'Na\u200BCl', 'right', 'exact', 'NaCl is sodium chloride'],
  ]);
});

describe('an ion\'s atoms and charge decide what it is', () => {
  cards([
    ['amide', 'n2f', 'H2N-', 'right', 'other-writing', 'Right. Written here as NH₂⁻, the amide ion.'],
    ['formate', 'n2f', 'CHO2-', 'right', 'other-writing', 'Written here as HCOO⁻'],
    ['benzoate', 'n2f', 'C7H5O2-', 'right', 'other-writing', 'Written here as C₆H₅COO⁻'],
    ['hydrogen difluoride', 'n2f', 'FHF-', 'right', 'other-writing', 'Written here as HF₂⁻'],
    ['oxalate', 'n2f', '(COO)2 2-', 'right', 'other-writing', 'Written here as C₂O₄²⁻'],
    ['hydroperoxide', 'n2f', 'HOO-', 'right', 'other-writing', 'Written here as HO₂⁻'],
    ['hexaaquacopper(II)', 'n2f', '[Cu(OH2)6]2+', 'right', 'other-writing', 'Written here as [Cu(H₂O)₆]²⁺'],
    ['diamminesilver(I)', 'n2f', '[Ag(H3N)2]+', 'right', 'other-writing', 'Written here as [Ag(NH₃)₂]⁺'],
    ['sulfate', 'n2f', 'O4S 2-', 'right', 'other-writing', 'Written here as SO₄²⁻'],
    ['cyanate', 'n2f', 'CNO-', 'wrong', 'other-ion', 'Wrong. CNO⁻ is the fulminate ion; OCN⁻ is the cyanate ion.'],
    ['nitrate', 'n2f', 'ONOO-', 'wrong', 'other-ion', 'ONOO⁻ is the peroxynitrite ion; NO₃⁻ is the nitrate ion.'],
    ['acetate', 'n2f', 'CH2COOH-', 'wrong', 'unknown', 'Wrong.'],
  ]);
  compounds([
    ['hexaaquacopper(II)', 'sulfate', 'f', '[Cu(OH2)6]SO4', 'right', 'other-writing', 'Written here as [Cu(H₂O)₆]SO₄'],
    ['calcium', 'nitrate', 'f', 'Ca(ONO2)2', 'right', 'other-writing', 'Written here as Ca(NO₃)₂'],
    ['potassium', 'hydrogen difluoride', 'f', 'KFHF', 'right', 'other-writing', 'Written here as KHF₂'],
    ['calcium', 'nitrate', 'f', 'CaN2O6', 'wrong', 'expanded', 'Keep NO₃⁻ whole'],
    ['calcium', 'nitrate', 'f', 'CaONO22', 'wrong', 'parens', ''],
    ['potassium', 'hexacyanidoferrate(II)', 'f', 'K4FeC6N6', 'wrong', 'expanded', ''],
    ['potassium', 'cyanate', 'f', 'KCNO', 'wrong', 'unknown', ''],
  ]);
});

describe('names computed where nomenclature has a rule', () => {
  cards([
    ['sulfate', 'f2n', 'tetraoxidosulfate(2−)', 'right', 'other-writing',
      'Right. Tetraoxidosulfate(2−) is the systematic name; written here as the sulfate ion, SO₄²⁻.'],
    ['carbonate', 'f2n', 'trioxidocarbonate(2-)', 'right', 'other-writing',
      'written here as the carbonate ion, CO₃²⁻'],
    ['nitrosyl', 'f2n', 'oxidonitrogen(1+)', 'right', 'other-writing', 'written here as the nitrosyl ion, NO⁺'],
    ['hydrogen sulfide', 'f2n', 'sulfanide', 'right', 'other-writing', 'Sulfanide is the systematic name'],
    ['ammonium', 'f2n', 'azanium', 'right', 'other-writing', 'NH₄⁺'],
    ['hydronium', 'f2n', 'oxidanium', 'right', 'other-writing', 'H₃O⁺'],
    ['phosphonium', 'f2n', 'phosphanium', 'right', 'other-writing', 'PH₄⁺'],
    ['tetrahydridoborate', 'f2n', 'boranuide', 'right', 'other-writing', 'BH₄⁻'],
    ['peroxide', 'f2n', 'dioxide(2−)', 'right', 'other-writing', 'O₂²⁻'],
    ['triiodide', 'f2n', 'triiodide(1-)', 'right', 'other-writing', 'I₃⁻'],
    ['hexacyanidoferrate(II)', 'f2n', 'hexacyanidoferrate(4−)', 'right', 'other-writing', '[Fe(CN)₆]⁴⁻'],
    ['tetrahydroxidoaluminate', 'f2n', 'tetrahydroxidoaluminate(III)', 'right', 'other-writing', '[Al(OH)₄]⁻'],
    ['hexaaquacopper(II)', 'f2n', 'hexaaquocopper(II)', 'right', 'other-writing', '[Cu(H₂O)₆]²⁺'],
    ['hexanitrito-κN-cobaltate(III)', 'f2n', 'hexanitrocobaltate(III)', 'right', 'other-writing', '[Co(NO₂)₆]³⁻'],
    ['thiocyanato-κN-iron(III)', 'f2n', 'isothiocyanatoiron(III)', 'right', 'other-writing', '[Fe(SCN)]²⁺'],
    ['acetate', 'f2n', 'ethanoate', 'right', 'other-writing',
      'Right. Ethanoate is the systematic name; written here as the acetate ion, CH₃COO⁻.'],
    ['phosphate', 'f2n', 'orthophosphate', 'right', 'old-name', 'An older name. Today PO₄³⁻ is the phosphate ion.'],
    ['tungstate', 'f2n', 'wolframate', 'right', 'other-writing', 'WO₄²⁻'],
    ['mercury(I)', 'f2n', 'dimercury(I)', 'right', 'other-writing', 'Hg₂²⁺'],
    ['titanium(IV)', 'f2n', 'titanic', 'right', 'old-name', 'Ti⁴⁺'],
    ['sulfate', 'f2n', 'tetraoxosulphate(VI)', 'right', 'old-name', 'An older name. Today SO₄²⁻ is the sulfate ion.'],
    ['hydrogen carbonate', 'f2n', 'hydroxodioxocarbonate(IV)', 'right', 'old-name', 'HCO₃⁻'],
    ['sulfate', 'f2n', 'tetraoxidosulfate(1−)', 'wrong', 'unknown', 'Wrong.'],
  ]);

  // The atoms a name's oxido and hydroxido ligands or its parent hydride give, checked against the catalogue
  const STEMS = { carbon: 'C', nitr: 'N', sulf: 'S', phosph: 'P', chlor: 'Cl', brom: 'Br', iod: 'I', mangan: 'Mn',
    chrom: 'Cr', silic: 'Si', bor: 'B', arsen: 'As', selen: 'Se', molybd: 'Mo', tungst: 'W', wolfram: 'W',
    alumin: 'Al', nitrogen: 'N', uranium: 'U', vanadium: 'V' };
  const PARENTS = { azan: ['N', 3], oxidan: ['O', 2], sulfan: ['S', 2], phosphan: ['P', 3], boran: ['B', 3],
    aluman: ['Al', 3], dioxidan: ['O2', 2] };
  const COUNT = { '': 1, di: 2, tri: 3, tetra: 4 };
  // count and hydroxido, count and oxido, the central atom's stem, -ate for an anion, the charge number
  const ADDITIVE = /^(?:(di|tri|tetra)?(hydroxido))?(?:(di|tri|tetra)?(oxido))?([a-z]+?)(ate)?\((\d)([+−])\)$/;
  it('gives additive names whose ligands, central atom and charge number are the ion\'s formula and charge', () => {
    let seen = 0;
    for (const i of IONS) {
      for (const { name } of P.computedNames(i)) {
        const m = ADDITIVE.exec(name);
        if (!m || !(m[2] || m[4]) || !STEMS[m[5]]) continue;
        const h = m[2] ? COUNT[m[1] || ''] : 0, o = h + (m[4] ? COUNT[m[3] || ''] : 0);
        const atoms = { [STEMS[m[5]]]: 1, O: o, ...(h ? { H: h } : {}) };
        assert.deepEqual(P.atomsOf(i.f), atoms, name);
        assert.equal(i.q, (m[8] === '+' ? 1 : -1) * m[7], name);
        seen++;
      }
    }
    assert.ok(seen > 40, `${seen} additive names`);
  });
  it('gives parent-hydride names one H and one charge away from the parent', () => {
    for (const i of IONS) {
      for (const { name } of P.computedNames(i)) {
        const m = /^(azan|oxidan|sulfan|phosphan|boran|aluman|dioxidan)(ium|ide|uide)$/.exec(name);
        if (!m) continue;
        const [e, h] = PARENTS[m[1]], dh = { ium: 1, ide: -1, uide: 1 }[m[2]];
        assert.deepEqual(P.atomsOf(i.f), { ...P.atomsOf(e), H: h + dh }, name);
        assert.equal(i.q, m[2] === 'ium' ? 1 : -1, name);
      }
    }
  });
  it('are right for their own ion and no other', () => {
    const wrongly = [];
    for (const i of IONS) {
      for (const { name } of P.computedNames(i)) {
        if (P.checkAnswer(i, name, 'f2n').verdict !== 'right') wrongly.push(`${name} not right for ${i.n}`);
        for (const j of IONS) {
          if (j !== i && P.checkAnswer(j, name, 'f2n').verdict === 'right') wrongly.push(`${name} right for ${j.n}`);
        }
      }
    }
    assert.deepEqual(wrongly, []);
  });
});

describe('every sentence true', () => {
  cards([
    ['formate', 'f2n', 'methanoate', 'right', 'other-writing',
      'Right. Methanoate is the systematic name; written here as the formate ion, HCOO⁻.'],
    ['oxalate', 'f2n', 'ethanedioate', 'right', 'other-writing', 'Ethanedioate is the systematic name'],
    ['hydronium', 'f2n', 'oxonium', 'right', 'other-writing', 'Oxonium is the systematic name'],
    ['vanadyl', 'f2n', 'oxidovanadium(IV)', 'right', 'other-writing',
      'is the systematic name; written here as the vanadyl ion, VO²⁺'],
    ['iron(III)', 'f2n', 'ferric', 'right', 'old-name', 'Right. An older name. Today Fe³⁺ is the iron(III) ion.'],
  ]);
  compounds([
    ['sodium', 'formate', 'n', 'sodium methanoate', 'right', 'other-writing', 'Written here as sodium formate'],
    ['lithium', 'tetrahydridoaluminate', 'f', 'Li[AlH4]', 'right', 'exact',
      'Right. LiAlH₄ is lithium tetrahydridoaluminate'],
    ['potassium', 'tetrafluoridoborate', 'f', 'K[BF4]', 'right', 'exact',
      'Right. KBF₄ is potassium tetrafluoridoborate'],
    ['ammonium', 'phosphate', 'f', '(NH4)3(PO4)', 'close', 'extra-parens',
      'Close. One PO₄³⁻ needs no brackets: (NH₄)₃PO₄ is ammonium phosphate.'],
    ['calcium', 'chloride', 'f', 'Ca(Cl)2', 'close', 'extra-parens', 'Close. Cl⁻ is one atom and needs no brackets'],
    ['sodium', 'chloride', 'f', 'Na1Cl', 'close', 'extra-parens', 'Close. Leave out the count 1'],
  ]);
});

describe('the readers\' length limit', () => {
  it('reads a text of 100 characters and no text of 101', () => {
    const name = n => 'sulfate' + ' '.repeat(n - 7), ion = n => 'SO4 2-' + ' '.repeat(n - 6);
    assert.equal(name(101).length, 101);
    assert.deepEqual([P.looseName(name(100)), P.looseName(name(101))], ['sulfate', '']);
    assert.deepEqual([P.readIon(ion(100)).length, P.readIon(ion(101)).length], [1, 0]);
    assert.deepEqual([P.readFormula('NaCl' + ' '.repeat(96)).atoms, P.readFormula('NaCl' + ' '.repeat(97)).atoms],
      [{ Na: 1, Cl: 1 }, null]);
  });
});
