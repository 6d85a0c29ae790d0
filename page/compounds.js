// Which compounds a teacher sets: every cation–anion pair is `real` (a known compound), `exercise` (obscure or
// hypothetical, but a fair and unambiguous exercise of the kind textbooks set) or `none` (it does not exist and
// cannot). The class comes from rules over the ions' chemical properties, written below as groups of ions and
// a list of rules with their reasons, and then from a short table of exceptions; the catalogue's records stay
// as they are. Pure: the lookups are built on the first question, never at load.
import { combine } from './rules.js';
import { sub } from './notation.js';

// An ion's key in the tables below: its catalogue formula, the sign and the charge ('Fe+3', 'SO4-2')
const ionKey = i => i.f + (i.q > 0 ? '+' : '') + i.q;

// ---- properties of ions, as groups of keys ----
const GROUPS = {
  // cations
  alkali: 'Li+1 Na+1 K+1 Rb+1 Cs+1',
  alkalineEarth: 'Be+2 Mg+2 Ca+2 Sr+2 Ba+2',
  // Brønsted acids: each gives its proton to an anion far more basic than its own conjugate base
  protic: 'NH4+1 PH4+1 H3O+1',
  // acids so strong (pKa below 0) that they give their proton even to the anion of a weak acid
  strongAcid: 'PH4+1 H3O+1',
  // nitrosyl and nitryl: attacked by water and by every basic, reducing or nucleophilic anion
  nitrogenOxo: 'NO+1 NO2+1',
  // complex cations whose water or ammonia ligands give protons to a very strong base
  complex: 'Ag(NH3)2+1 Cu(NH3)4+2 Zn(NH3)4+2 Ni(NH3)6+2 Cu(H2O)6+2 Co(NH3)6+3 Cr(H2O)6+3 Fe(H2O)6+3 Fe(SCN)+2',
  aqua: 'Cu(H2O)6+2 Cr(H2O)6+3 Fe(H2O)6+3 Fe(SCN)+2',
  // ammine complexes of metals whose sulfides (and silver's iodide) precipitate even from ammonia
  ammineSulfide: 'Ag(NH3)2+1 Cu(NH3)4+2 Zn(NH3)4+2 Ni(NH3)6+2',
  // reducing cations, oxidised at once by the oxidising anions
  reductant: 'Fe+2 Sn+2 Cu+1 Cr+2 V+2 V+3 Ti+3',
  // the strongest of them, oxidised also by the milder oxidising anions
  strongReductant: 'Sn+2 Cr+2 V+2 Ti+3',
  // oxidising cations: each oxidises iodide and the sulfur(IV) and thiosulfate anions
  oxidant: 'Fe+3 Fe(H2O)6+3 Fe(SCN)+2 Co+3 Mn+3 Mn+4 Ce+4 Pb+4 Au+3',
  // the strongest (E° above 1.2 V): they oxidise also sulfide, nitrite, oxalate, bromide and the like
  strongOxidant: 'Co+3 Mn+3 Mn+4 Ce+4 Pb+4 Au+3',
  // copper(II): with iodide, cyanide or thiosulfate copper(I) precipitates or complexes and the anion is oxidised
  copperII: 'Cu+2 Cu(H2O)6+2',
  // metals that a mild reductant (hypophosphite, dithionite, phosphite) turns into the metal
  noble: 'Ag+1 Ag(NH3)2+1 Au+1 Au+3 Hg+2 Hg2+2 Pd+2 Pt+2 Pt+4',
  // cations that tetrahydridoborate and tetrahydridoaluminate reduce to the metal, a boride or a hydride
  reducedByHydride: 'Ag+1 Ag(NH3)2+1 Au+1 Au+3 Hg+2 Hg2+2 Pd+2 Pt+2 Pt+4 Cu+1 Cu+2 Cu(H2O)6+2 Cu(NH3)4+2 Bi+3 '
    + 'Sb+3 Pb+2 Pb+4 Sn+2 Sn+4 Ni+2 Ni(NH3)6+2 Co+2 Co+3 Fe+3 Fe(H2O)6+3 Fe(SCN)+2 Mn+3 Mn+4 Ce+4',
  mercuryI: 'Hg2+2',
  // metals whose peroxides are known: groups 1 and 2, zinc and cadmium
  holdsPeroxide: 'Li+1 Na+1 K+1 Rb+1 Cs+1 Be+2 Mg+2 Ca+2 Sr+2 Ba+2 Zn+2 Cd+2',
  // superoxides: the alkali metals, and calcium, strontium and barium
  holdsSuperoxide: 'Li+1 Na+1 K+1 Rb+1 Cs+1 Ca+2 Sr+2 Ba+2',
  // large singly charged cations that hold a triiodide ion in a salt, and ammine complexes that hold polyiodides
  holdsTriiodide: 'Li+1 Na+1 K+1 Rb+1 Cs+1 NH4+1 Tl+1 Zn(NH3)4+2 Ni(NH3)6+2',
  // metals whose "carbide" is the well-known dicarbide (acetylide), CaC₂, Na₂C₂, Ag₂C₂
  acetylideMetal: 'Li+1 Na+1 K+1 Rb+1 Cs+1 Ca+2 Sr+2 Ba+2 Cu+1 Ag+1',
  // cations too weakly basic for the hydroxido-metallates, which live only in strongly basic solution
  keepsStrongBase: 'Li+1 Na+1 K+1 Rb+1 Cs+1 Be+2 Mg+2 Ca+2 Sr+2 Ba+2 Tl+1 Ag(NH3)2+1 Cu(NH3)4+2 Zn(NH3)4+2 '
    + 'Ni(NH3)6+2 Co(NH3)6+3',
  // small, highly charged metal ions whose salts of weak-acid anions hydrolyse in water (aluminum carbonate)
  hydrolysing: 'Be+2 Al+3 Ga+3 In+3 Sc+3 Fe+3 Cr+3 Co+3 Mn+3 Sn+2 Sn+4 Pb+4 Ti+3 Ti+4 Zr+4 Bi+3 Sb+3 V+3 Ce+4 '
    + 'Au+3 Fe(H2O)6+3 Cr(H2O)6+3',
  // metals that give an oxide, not a hydroxide, from water
  oxideNotHydroxide: 'Ag+1 Hg+2 Cu+1 Au+1',
  // cations that hypochlorite oxidises to a higher oxide or oxoanion (MnO₂, CoO(OH), NiO(OH), PbO₂, CrO₄²⁻)
  oxidisedByHypochlorite: 'Mn+2 Co+2 Ni+2 Cr+3 Pb+2 Ce+3 Mn+3',
  // copper(I): its salts of other anions than these disproportionate in water
  copperI: 'Cu+1',
  // metals whose nitride, phosphide, arsenide and carbide are ionic solids of the criss-cross ratio
  ionicPnictide: 'Li+1 Na+1 K+1 Rb+1 Cs+1 Be+2 Mg+2 Ca+2 Sr+2 Ba+2 Zn+2 Cd+2 Al+3 Ga+3 In+3',
  // the sodium and potassium salts of nearly every anion are known
  sodiumPotassium: 'Na+1 K+1',

  // anions
  // far more basic than ammonia, water or any ligand's N–H or O–H: they take the proton
  strongBase: 'O-2 O2-2 N-3 P-3 As-3 C-4 C2-2 NH2-1 H-1 AlH4-1',
  // anions of acids with pKa below 0 that do not oxidise phosphine: the only partners of the strongest acids
  strongAcidAnion: 'Cl-1 Br-1 I-1 ClO4-1 BF4-1 PF6-1 HSO4-1',
  // inert anions beside nitrosyl and nitryl (the halides give the covalent NOX and NO₂X)
  nitrogenOxoPartner: 'F-1 Cl-1 Br-1 ClO4-1 BF4-1 PF6-1 HSO4-1 AuCl4-1 PtCl6-2 SiF6-2 AlF6-3',
  oxidisingAnion: 'MnO4-1 MnO4-2 CrO4-2 Cr2O7-2 HCrO4-1 ClO3-1 ClO2-1 ClO-1 BrO3-1 BrO2-1 BrO-1 IO4-1 IO3-1 '
    + 'IO2-1 IO-1 NO2-1 S2O8-2 AuCl4-1 Fe(CN)6-3',
  mildOxidisingAnion: 'CuCl4-2 HgI4-2 PtCl6-2 I3-1 Co(NO2)6-3 SeO3-2',
  reducingAnion: 'I-1 SO3-2 HSO3-1 S2O3-2 S2O5-2 S2O4-2 BH4-1 AlH4-1',
  weaklyReducingAnion: 'Br-1 S-2 Se-2 Te-2 HS-1 S2-2 NO2-1 C2O4-2 HC2O4-1 H2PO2-1 HPO3-2 AsO3-3 Fe(CN)6-4 N3-1 '
    + 'P-3 As-3 Ag(S2O3)2-3',
  copperReducing: 'I-1 CN-1 S2O3-2',
  hydridic: 'BH4-1 AlH4-1',
  nobleReducing: 'H2PO2-1 S2O4-2 HPO3-2',
  // mercury(I) disproportionates to mercury and the mercury(II) compound with these
  mercuryISplitting: 'O-2 OH-1 S-2 S2O3-2 Se-2 Te-2 HS-1 S2-2 CN-1 N-3 NH2-1 P-3 As-3 C-4 Al(OH)4-1 Zn(OH)4-2 '
    + 'Pb(OH)4-2',
  peroxide: 'O2-2 HO2-1',
  superoxide: 'O2-1',
  triiodide: 'I3-1',
  carbide: 'C-4',
  hydroxide: 'OH-1',
  hypohalite: 'ClO-1 BrO-1 IO-1',
  // hydroxido-metallates: they live only in strongly basic solution
  hydroxidoMetallate: 'Al(OH)4-1 Zn(OH)4-2 Pb(OH)4-2',
  ammineSulfidePartner: 'S-2 Se-2 Te-2 HS-1',
  // anions of weak acids that an acidic metal ion hydrolyses
  weakBase: 'CO3-2 HCO3-1 SO3-2 HSO3-1 S2O3-2 NO2-1 CN-1 OCN-1 ClO-1 ClO2-1 BrO-1 IO-1 HS-1 SiO3-2 SiO4-4 BO3-3 '
    + 'AsO3-3 B4O7-2',
  pnictideOrCarbide: 'N-3 P-3 As-3 C-4',
  // anions whose copper(I) compounds are known (insoluble, or not taken apart by water)
  keepsCopperI: 'Cl-1 Br-1 I-1 CN-1 SCN-1 O-2 S-2 Se-2 Te-2 N-3 C2-2 CH3COO-1 HgI4-2',
  // anions whose sodium and potassium salts are rare or unknown
  rareAlkaliSalt: 'N-3 C-4 HCrO4-1 CuCl4-2 CoCl4-2 IO2-1 IO-1 HO2-1 I3-1 AsO3-3 Ni(CN)4-2 MnO4-2',
};

// A learner's name of an ion in a sentence: the catalogue's name without " ion" and its bracketed older name
const ionWord = i => i.n.replace(/ ion( \([^()]*\))?$/, '');
// A compound as a sentence names it: name and formula in sub- and superscript characters
const named = (c, a) => `${compoundName(c, a)}, ${sub(combine(c, a).f)}`;

// The products that some reasons name
const CONJUGATE_BASE = { 'NH4+1': 'ammonia', 'PH4+1': 'phosphine', 'H3O+1': 'water' };
const CONJUGATE_ACID = {
  'O-2': 'water', 'O2-2': 'hydrogen peroxide', 'N-3': 'ammonia', 'P-3': 'phosphine', 'As-3': 'arsine',
  'C-4': 'methane', 'C2-2': 'acetylene', 'NH2-1': 'ammonia', 'H-1': 'hydrogen', 'AlH4-1': 'hydrogen',
};
const OXIDISED_TO = { 'I-1': 'iodine', 'SO3-2': 'sulfate', 'HSO3-1': 'sulfate', 'S2O3-2': 'tetrathionate',
  'S2O5-2': 'sulfate', 'S2O4-2': 'sulfite', 'CN-1': 'cyanogen, (CN)₂,' };
// What mercury(I) leaves besides mercury, where it is not the mercury(II) compound of the same anion
const MERCURY_II_OXIDE = 'OH-1 Al(OH)4-1 Zn(OH)4-2 Pb(OH)4-2', MERCURY_II_SULFIDE = 'HS-1 S2-2 S2O3-2';
function mercuryIIProduct(a) {
  const k = ionKey(a), hg = ion('Hg+2');
  if (MERCURY_II_OXIDE.split(' ').includes(k)) return named(hg, ion('O-2'));
  if (MERCURY_II_SULFIDE.split(' ').includes(k)) return named(hg, ion('S-2'));
  return ['CN-1', 'O-2', 'S-2', 'Se-2', 'Te-2'].includes(k) ? named(hg, a) : 'a mercury(II) compound';
}
// Names the products: "ammonia and water form", "ammonia forms"
const formInstead = products => {
  const l = [...new Set(products)];
  return `${l.join(' and ')} ${l.length > 1 ? 'form' : 'forms'} instead.`;
};
// Where another pair of ions gives the same formula ("SnO₂ is tin(IV) oxide"), the sentence says so
function sameFormula(c, a) {
  const f = combine(c, a).f, t = tablesNow();
  if (!t.byFormula) {
    t.byFormula = new Map();
    for (const c2 of IONS.filter(i => i.t === 'cation')) for (const a2 of IONS.filter(i => i.t === 'anion')) {
      const f2 = combine(c2, a2).f;
      if (!t.byFormula.has(f2) && pairClass(c2, a2).cls !== 'none') t.byFormula.set(f2, [c2, a2]);
    }
  }
  const other = t.byFormula.get(f);
  return other ? ` ${sub(f)} is ${compoundName(...other)}.` : '';
}

// ---- the rules ----
// Each rule: the class it gives, the cation's and the anion's group (a name; "!name" for an ion outside the
// group), the chemistry reason, and for `none` the sentence a learner reads, which starts with its verdict.
// A pair takes the lowest class of the rules that hold for it (none below exercise below real).
const RULES = [
  { cls: 'none', cation: 'protic', anion: 'strongBase',
    reason: 'A Brønsted-acid cation gives its proton to an anion far more basic than its own conjugate base.',
    says: (c, a) => `${ionWord(c)} gives its proton to ${ionWord(a)}: `
      + formInstead([CONJUGATE_BASE[ionKey(c)], CONJUGATE_ACID[ionKey(a)]]) },
  { cls: 'none', cation: 'strongAcid', anion: '!strongAcidAnion',
    reason: 'Phosphonium and hydronium are such strong acids that only the anions of the strongest acids keep them '
      + 'protonated; phosphine is also oxidised by oxidising anions.',
    says: (c, a) => `${ionWord(c)} holds together only beside chloride, bromide, iodide or a few inert anions `
      + `of the strongest acids; with ${ionWord(a)} it falls apart.` },
  { cls: 'none', cation: 'nitrogenOxo', anion: '!nitrogenOxoPartner',
    reason: 'NO⁺ and NO₂⁺ are hydrolysed by water and react with every basic, reducing or nucleophilic anion; '
      + 'they are known only with the halides (as covalent NOX, NO₂X) and with inert anions such as BF₄⁻.',
    says: c => `${ionWord(c)} reacts with water and with basic or easily oxidized anions; it is known only with `
      + 'fluoride, chloride, bromide and inert anions such as tetrafluoridoborate.' },
  { cls: 'none', cation: 'complex', anion: 'strongBase',
    reason: 'A very strong base takes protons from the water or ammonia ligands of a complex cation.',
    says: (c, a) => `${ionWord(a)} exists only beside bare metal ions: it takes protons from the ligands of `
      + `${ionWord(c)}.` },
  { cls: 'none', cation: 'aqua', anion: 'hydroxide',
    reason: 'Hydroxide takes protons from the water ligands of an aqua ion: the metal hydroxide precipitates.',
    says: c => `hydroxide takes protons from the water ligands of ${ionWord(c)}, and the metal hydroxide `
      + 'precipitates instead.' },
  { cls: 'none', cation: 'protic', anion: 'hypohalite',
    reason: 'Ammonia and a hypohalite react to haloamines (the reaction of bleach with ammonia).',
    says: (c, a) => `ammonium and ${ionWord(a)} react with each other, as bleach and ammonia do.` },
  { cls: 'none', cation: '!keepsStrongBase', anion: 'hydroxidoMetallate',
    reason: 'Hydroxido-metallates live only in strongly basic solution; any other cation precipitates hydroxides.',
    says: (c, a) => `${ionWord(a)} lives only in strongly basic solution; with ${ionWord(c)} it falls apart and `
      + 'a hydroxide precipitates.' },
  { cls: 'none', cation: 'reductant', anion: 'oxidisingAnion',
    reason: 'A strong reductant and an oxidising anion react with each other at once.',
    says: (c, a) => `${ionWord(c)} reduces ${ionWord(a)}, so the two cannot stay together.` },
  { cls: 'none', cation: 'oxidisedByHypochlorite', anion: 'hypohalite',
    reason: 'Hypochlorite, hypobromite and hypoiodite oxidise these ions to a higher oxide or oxoanion (MnO₂, CoO(OH), '
      + 'NiO(OH), PbO₂, CrO₄²⁻): the classic tests of qualitative analysis.',
    says: (c, a) => `${ionWord(a)} oxidizes ${ionWord(c)}, so the two cannot stay together.` },
  { cls: 'none', cation: 'strongReductant', anion: 'mildOxidisingAnion',
    reason: 'The strongest reducing cations reduce also the milder oxidants (copper(II), mercury(II), platinum(IV) '
      + 'complexes, triiodide, selenite).',
    says: (c, a) => `${ionWord(c)} reduces ${ionWord(a)}, so the two cannot stay together.` },
  { cls: 'none', cation: 'oxidant', anion: 'reducingAnion',
    reason: 'An oxidising cation oxidises iodide, the sulfur(IV) anions, thiosulfate and the hydrides.',
    says: (c, a) => `${ionWord(c)} oxidizes ${ionWord(a)}`
      + (OXIDISED_TO[ionKey(a)] ? `, and ${OXIDISED_TO[ionKey(a)]} forms instead.`
        : ', so the two cannot stay together.') },
  { cls: 'none', cation: 'strongOxidant', anion: 'weaklyReducingAnion',
    reason: 'The strongest oxidising cations (E° above 1.2 V) oxidise also bromide, the sulfides, nitrite, oxalate, '
      + 'hypophosphite, phosphite, arsenite, hexacyanidoferrate(II) and azide.',
    says: (c, a) => `${ionWord(c)} oxidizes ${ionWord(a)}, so the two cannot stay together.` },
  { cls: 'none', cation: 'copperII', anion: 'copperReducing',
    reason: 'Copper(II) oxidises iodide, cyanide and thiosulfate, driven by the insoluble or complexed copper(I) '
      + 'that forms: CuI and iodine, CuCN and cyanogen.',
    says: (c, a) => `copper(II) oxidizes ${ionWord(a)}: `
      + (ionKey(a) === 'S2O3-2' ? 'a copper(I) complex and tetrathionate form instead.'
        : `${named(ion('Cu+1'), a)}, and ${OXIDISED_TO[ionKey(a)]} form instead.`) },
  { cls: 'none', cation: 'reducedByHydride', anion: 'hydridic',
    reason: 'Tetrahydridoborate and tetrahydridoaluminate reduce these cations to the metal, a boride or a hydride.',
    says: (c, a) => `${ionWord(a)} reduces ${ionWord(c)}, so the two cannot stay together.` },
  { cls: 'none', cation: 'noble', anion: 'nobleReducing',
    reason: 'Hypophosphite, dithionite and phosphite reduce silver, gold, mercury, palladium and platinum ions to '
      + 'the metal.',
    says: (c, a) => `${ionWord(a)} reduces ${ionWord(c)} to the metal, so the two cannot stay together.` },
  { cls: 'none', cation: 'mercuryI', anion: 'mercuryISplitting',
    reason: 'Mercury(I) disproportionates to mercury and the mercury(II) compound with anions that bind mercury(II) '
      + 'far more strongly (oxide, hydroxide, sulfide, cyanide, nitride and the like).',
    says: (c, a) => `mercury(I) falls apart: mercury and ${mercuryIIProduct(a)}`
      + `${/[₀-₉A-Z]$/.test(mercuryIIProduct(a)) ? ',' : ''} form instead.` },
  { cls: 'none', cation: '!holdsPeroxide', anion: 'peroxide',
    reason: 'Peroxides are known only with the metals of groups 1 and 2, zinc and cadmium; other cations are '
      + 'oxidised by peroxide or give the oxide and oxygen.',
    says: (c, a) => `there is no ${ionWord(a)} of ${ionWord(c)}: ${ionWord(a)}s are known with the metals of `
      + 'groups 1 and 2, zinc and cadmium.' + sameFormula(c, a) },
  { cls: 'none', cation: '!holdsSuperoxide', anion: 'superoxide',
    reason: 'Superoxides are known only with the alkali metals and calcium, strontium and barium.',
    says: c => `there is no superoxide of ${ionWord(c)}: superoxides are known with the alkali metals and `
      + 'calcium, strontium and barium.' + sameFormula(c, ion('O2-1')) },
  { cls: 'none', cation: '!holdsTriiodide', anion: 'triiodide',
    reason: 'Triiodide holds together in a salt only beside a large singly charged cation; otherwise the metal '
      + 'iodide and iodine form. With a cation of charge 3 the name reads as the iodide (SbI₃).',
    says: c => (c.q === 3 ? `"${compoundName(c, ion('I3-1'))}" would be read as ${named(c, ion('I-1'))}; ` : '')
      + `there is no triiodide of ${ionWord(c)}: triiodide holds together only beside a large cation of charge 1.` },
  { cls: 'none', cation: 'acetylideMetal', anion: 'carbide',
    reason: 'With these metals "carbide" is the dicarbide (CaC₂, Na₂C₂, Ag₂C₂); a methanide of theirs is unknown.',
    says: c => `the carbide of ${ionWord(c)} is ${named(c, ion('C2-2'))} (an acetylide); `
      + `no ${sub(combine(c, ion('C-4')).f)} is known.` },
  { cls: 'exercise', cation: 'hydrolysing', anion: 'weakBase',
    reason: 'A small, highly charged metal ion hydrolyses the salt of a weak acid in water (aluminum carbonate): '
      + 'a fair exercise, not a compound on the shelf.' },
  { cls: 'exercise', cation: 'oxideNotHydroxide', anion: 'hydroxide',
    reason: 'Silver, mercury(II), copper(I) and gold(I) give the oxide from water, not a hydroxide.' },
  { cls: 'exercise', cation: 'copperI', anion: '!keepsCopperI',
    reason: 'Copper(I) salts of soluble anions disproportionate to copper and copper(II) in water.' },
  { cls: 'exercise', cation: '!ionicPnictide', anion: 'pnictideOrCarbide',
    reason: 'Nitrides, phosphides, arsenides and carbides of other metals are covalent or interstitial solids, '
      + 'often of other ratios.' },
  { cls: 'exercise', cation: 'sodiumPotassium', anion: 'rareAlkaliSalt',
    reason: 'These anions give rare or unknown sodium and potassium salts.' },
  { cls: 'real', cation: 'sodiumPotassium', anion: '!rareAlkaliSalt',
    reason: 'The sodium and potassium salts of nearly every anion of the catalogue are known (the detail '
      + 'dialog\'s example compounds are sodium salts).' },
];

// ---- exceptions by hand: cation key, anion key, class, reason, and for `none` the learner's sentence ----
const EXCEPTIONS = [
  ['NH4+1', 'OH-1', 'exercise', '"Ammonium hydroxide", NH₄OH, is a textbook name for aqueous ammonia.'],
  ['NH4+1', 'S-2', 'exercise', 'Ammonium sulfide, (NH₄)₂S, is a textbook reagent, though in water it is mostly NH₄HS.'],
  ['Fe+2', 'Fe(CN)6-3', 'real', 'Turnbull\'s blue, the same compound as Prussian blue.'],
  ['Mn+2', 'MnO4-1', 'none', 'Manganese(II) and permanganate give manganese dioxide (Guyard\'s reaction).',
    'manganese(II) and permanganate react to manganese dioxide, MnO₂.'],
  ['UO2+2', 'O2-2', 'real', 'Uranyl peroxide is the mineral studtite.'],
  ['Hg+2', 'O2-2', 'exercise', 'Mercury(II) peroxide, HgO₂, is known but unstable.'],
  ['Co+3', 'NO2-1', 'exercise', 'Nitrite does not reduce cobalt(III); it binds it, as in hexanitritocobaltate(III).'],
  ['Fe+3', 'S-2', 'exercise', 'Iron(III) sulfide, Fe₂S₃, is reported but falls apart to FeS and FeS₂ above 20 °C.'],
  ['Au+3', 'Br-1', 'real', 'Gold(III) bromide, AuBr₃, is known.'],
  ['Pb+4', 'Br-1', 'exercise', 'Lead(IV) bromide is reported, less stable than PbCl₄.'],
  ['NO2+1', 'NO3-1', 'real', 'Solid dinitrogen pentoxide is nitryl nitrate, NO₂⁺NO₃⁻.'],
  ['NO+1', 'NO2-1', 'none', 'The pair is the molecule dinitrogen trioxide, N₂O₃.',
    'nitrosyl nitrite, NONO₂, is the molecule dinitrogen trioxide, N₂O₃.'],
  ['NO2+1', 'NO2-1', 'none', 'The pair is the molecule dinitrogen tetroxide, N₂O₄.',
    'nitryl nitrite, NO₂NO₂, is the molecule dinitrogen tetroxide, N₂O₄.'],
  ['Cu(NH3)4+2', 'OH-1', 'real', 'Schweizer\'s reagent, which dissolves cellulose.'],
  ['Ag(NH3)2+1', 'OH-1', 'real', 'Tollens\' reagent.'],
  ['Ag(NH3)2+1', 'I-1', 'none', 'Silver iodide does not dissolve in ammonia: it precipitates.',
    'silver iodide, AgI, precipitates even from ammonia.'],
  ['Tl+1', 'I3-1', 'real', 'Thallium(I) triiodide, TlI₃, the classic case of a name that hides the charge.'],
  ['Cs+1', 'I3-1', 'real', 'Cesium triiodide is a stable solid.'],
  ['K+1', 'I3-1', 'real', 'Potassium triiodide is the solute of Lugol\'s iodine.'],
  ['Cu+1', 'HgI4-2', 'real', 'Copper(I) tetraiodidomercurate(II), Cu₂[HgI₄], a red thermochromic solid.'],
  ['Ag+1', 'HgI4-2', 'real', 'Silver tetraiodidomercurate(II), Ag₂[HgI₄], a yellow thermochromic solid.'],
  ['Mn+2', 'S2-2', 'real', 'The mineral hauerite.'], ['Co+2', 'S2-2', 'real', 'The mineral cattierite.'],
  ['Ni+2', 'S2-2', 'real', 'The mineral vaesite.'],
];

const RANK = { none: 0, exercise: 1, real: 2 };

// ---- the lookups, built on the first question ----
let tables = null;
function tablesNow() {
  if (tables) return tables;
  const groups = {};
  for (const [name, keys] of Object.entries(GROUPS)) groups[name] = new Set(keys.split(' '));
  const side = g => (g[0] === '!' ? [groups[g.slice(1)], false] : [groups[g], true]);
  const rules = RULES.map(r => {
    const [cg, cIn] = side(r.cation), [ag, aIn] = side(r.anion);
    return { ...r, rank: RANK[r.cls], holds: (ck, ak) => cg.has(ck) === cIn && ag.has(ak) === aIn };
  });
  // the formulas written in each ion's catalogue note, in subscript characters
  const inNotes = new Map(IONS.map(i => [i, new Set((i.note || '').match(/[A-Z[(][A-Za-z0-9₀-₉()[\]]*/g))]));
  const exceptions = new Map(EXCEPTIONS.map(([ck, ak, cls, reason, says]) => [ck + ' ' + ak,
    { cls, reason, says: () => says }]));
  const byKey = new Map(IONS.map(i => [ionKey(i), i]));
  tables = { rules, exceptions, byKey, inNotes, known: new Map() };
  return tables;
}
const ion = key => tablesNow().byKey.get(key);

// A compound that a catalogue note names as an example ("Its potassium salt, K₃[Fe(CN)₆], …") is real
function namedInNote(c, a) {
  const { inNotes } = tablesNow(), f = sub(combine(c, a).f);
  return inNotes.get(c).has(f) || inNotes.get(a).has(f);
}

// The class of the compound of cation c and anion a, the reason, and for `none` the learner's sentence:
// { cls, reason, says() }. The order: an exception by hand, a compound a catalogue note names, then the rules;
// a pair no rule speaks for is real when both ions are must-know, an exercise otherwise.
export function pairClass(c, a) {
  const t = tablesNow(), id = c.id * 1000 + a.id;
  if (t.known.has(id)) return t.known.get(id);
  const ck = ionKey(c), ak = ionKey(a);
  let found = t.exceptions.get(ck + ' ' + ak);
  if (!found && namedInNote(c, a)) found = { cls: 'real', reason: 'A catalogue note names it as an example.' };
  if (!found) {
    let held = null;
    for (const r of t.rules) if ((!held || r.rank < held.rank) && r.holds(ck, ak)) held = r;
    found = held ? { cls: held.cls, reason: held.reason, says: () => held.says(c, a) }
      : c.core && a.core ? { cls: 'real', reason: 'A common salt of two must-know ions.' }
        : { cls: 'exercise', reason: 'A fair exercise: no rule knows it as a common compound.' };
  }
  t.known.set(id, found);
  return found;
}

// Whether practice and worksheets may ask the compound of c and a
export const settable = (c, a) => pairClass(c, a).cls !== 'none';

// For a pair that is no compound, the sentence a learner reads ("Not a compound: …"); '' for any other pair
export function whyNotCompound(c, a) {
  const p = pairClass(c, a);
  return p.cls === 'none' ? `Not a compound: ${p.says()}` : '';
}

// A compound's name as practice and worksheets ask it: each ion's name without " ion" and without a bracketed
// older name after it ("bismuth(III) dicarbide", where combine keeps "bismuth(III) dicarbide (acetylide)")
export const compoundName = (c, a) => `${ionWord(c)} ${ionWord(a)}`;

// The rules and exceptions as data, for a reader of the classes (the unit test prints them)
export const CLASS_RULES = RULES;
export const CLASS_EXCEPTIONS = EXCEPTIONS;
