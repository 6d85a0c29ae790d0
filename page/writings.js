// The names each catalogue ion answers to, beside the catalogue: its own names, the names nomenclature computes
// for it (nomenclature.js), and one table of the other standard names chemists use (names that give the central
// atom's oxidation number as British courses teach them, systematic names of the organic anions, names of
// bridged ions, older names the catalogue does not list), each with its kind: an older name, a systematic name
// or another name in use. A name of another real species is never in it. Also the real names that are no
// catalogue ion (the elements, words of chemistry), and the slip of a name.
// Offers ANION_ELEMENTS, OX_NAMES, OTHER_NAMES, NAME_KINDS, ionNames, looseNamesOf, ionsLooselyNamed,
// nameKindOf, speciesNamed, compoundNames, nearName. The lookups are built on first use, not at load.
import { readName, looseName } from './reader.js';
import { elementNames } from './elements.js';
import { CHEMISTRY_WORDS, isSlip } from './spelling.js';
import { computedNames } from './nomenclature.js';

// Names that give the central atom's oxidation number, as British courses teach them, where exactly one ion
// of the catalogue answers to the name: [name, catalogue formula, charge]
export const OX_NAMES = [
  ['sulfate(VI)', 'SO4', -2], ['sulfate(IV)', 'SO3', -2],
  ['hydrogensulfate(VI)', 'HSO4', -1], ['hydrogensulfate(IV)', 'HSO3', -1],
  ['nitrate(V)', 'NO3', -1], ['nitrate(III)', 'NO2', -1],
  ['chlorate(I)', 'ClO', -1], ['chlorate(III)', 'ClO2', -1], ['chlorate(V)', 'ClO3', -1], ['chlorate(VII)', 'ClO4', -1],
  ['bromate(I)', 'BrO', -1], ['bromate(III)', 'BrO2', -1], ['bromate(V)', 'BrO3', -1], ['bromate(VII)', 'BrO4', -1],
  ['iodate(I)', 'IO', -1], ['iodate(III)', 'IO2', -1], ['iodate(V)', 'IO3', -1], ['iodate(VII)', 'IO4', -1],
  ['manganate(VII)', 'MnO4', -1], ['manganate(VI)', 'MnO4', -2],
  ['chromate(VI)', 'CrO4', -2], ['dichromate(VI)', 'Cr2O7', -2],
  ['phosphate(V)', 'PO4', -3],
];

// Other standard names the catalogue does not list: [name, catalogue formula, charge, kind]
export const OTHER_NAMES = [
  ['hydrosulfide', 'HS', -1, 'other'], ['hydroxonium', 'H3O', 1, 'other'], ['dimercury(I)', 'Hg2', 2, 'other'],
  ['hydron', 'H', 1, 'systematic'], ['peroxydisulfate', 'S2O8', -2, 'other'], ['wolframate', 'WO4', -2, 'other'],
  ['orthophosphate', 'PO4', -3, 'old'], ['titanic', 'Ti', 4, 'old'], ['palladous', 'Pd', 2, 'old'],
  // systematic names of the organic anions
  ['hydrogen ethanedioate', 'HC2O4', -1, 'systematic'], ['benzenecarboxylate', 'C6H5COO', -1, 'systematic'],
  ['2,3-dihydroxybutanedioate', 'C4H4O6', -2, 'systematic'],
  ['2-hydroxypropane-1,2,3-tricarboxylate', 'C6H5O7', -3, 'systematic'],
  // additive names where hydrogen sits on the central atom, sulfur in place of oxygen, or two centres are bridged
  ['hydridotrioxidophosphate(2−)', 'HPO3', -2, 'systematic'],
  ['dihydridodioxidophosphate(1−)', 'H2PO2', -1, 'systematic'],
  ['trioxidosulfidosulfate(2−)', 'S2O3', -2, 'systematic'],
  ['μ-oxido-bis(trioxidochromate)(2−)', 'Cr2O7', -2, 'systematic'],
  ['μ-peroxido-bis(trioxidosulfate)(2−)', 'S2O8', -2, 'systematic'],
  ['μ-oxido-bis(trioxidophosphate)(4−)', 'P2O7', -4, 'systematic'],
  ['bis(dioxidosulfate)(S—S)(2−)', 'S2O4', -2, 'systematic'],
  ['pentaoxido-1κ³O,2κ²O-disulfate(S—S)(2−)', 'S2O5', -2, 'systematic'],
];

// Kinds of the catalogue's own other names (its `old` texts) that are no older names; the rest are older names,
// or British spellings where marked "(UK)", or systematic names where marked "systematic:"
export const NAME_KINDS = { methanoate: 'systematic', ethanoate: 'systematic', ethanedioate: 'systematic',
  oxonium: 'systematic', phosphonate: 'systematic', methanetetraide: 'systematic',
  'hydrogen peroxide(1−)': 'systematic', proton: 'other', acetylide: 'other', carbide: 'other',
  nitrosonium: 'other', nitronium: 'other', 'monohydrogen phosphate': 'other' };

// Whole names of compounds that are not made of their ions' names: [cation formula, anion formula, name]
export const COMPOUND_NAMES = [['Li', 'AlH4', 'lithium aluminum hydride']];

// The element named in place of its monatomic anion
export const ANION_ELEMENTS = { fluoride: 'fluorine', chloride: 'chlorine', bromide: 'bromine', iodide: 'iodine',
  oxide: 'oxygen', sulfide: 'sulfur', nitride: 'nitrogen', phosphide: 'phosphorus', carbide: 'carbon',
  selenide: 'selenium', telluride: 'tellurium', arsenide: 'arsenic' };

const catalogueIon = (f, q) => IONS.find(i => i.f === f && i.q === q);

// The compared forms of the catalogue's names of an ion: today's name (also without " ion" and what follows it,
// as in "(acetylide)"), older names and British ones ("(UK)") apart, and the other names with their kind
// (see NAME_KINDS): { now, old, uk, other: [[name as shown, kind]] }. Cached per ion.
const namesCache = new Map();
export function ionNames(i) {
  if (namesCache.has(i)) return namesCache.get(i);
  const now = [i.n, i.n.replace(/ ion.*/, ''), i.n.replace(' ion', '')].map(readName);
  const r = { now, old: [], uk: [], other: [] };
  for (const o of (i.old || '').split('; ')) {
    if (!o || o.startsWith('also ')) continue;
    const shown = o.replace(/^systematic: /, '').replace(/ \([^()]*\)$/, '').replace(/ ion$/, '');
    const kind = o.startsWith('systematic: ') ? 'systematic'
      : NAME_KINDS[shown] || (o.endsWith('(UK)') ? 'uk' : 'old');
    if (kind === 'old' || kind === 'uk') r[kind].push(readName(shown));
    else r.other.push([shown, kind]);
  }
  namesCache.set(i, r);
  return r;
}

// Every loose name form (see looseName) to the ions it names, each ion's own set, and the names of each ion that
// are not its catalogue name with their kind; built on first use
let looseIndex = null;
function looseTables() {
  if (looseIndex) return looseIndex;
  looseIndex = { byName: new Map(), byIon: new Map(), kinds: new Map() };
  const add = (i, name, kind) => {
    const w = looseName(name);
    if (!w) return;
    looseIndex.byName.set(w, [...new Set([...(looseIndex.byName.get(w) || []), i])]);
    looseIndex.byIon.get(i).add(w);
    if (kind && !looseIndex.kinds.get(i).has(w)) looseIndex.kinds.get(i).set(w, { name, kind });
  };
  for (const i of IONS) {
    looseIndex.byIon.set(i, new Set());
    looseIndex.kinds.set(i, new Map());
    const N = ionNames(i);
    for (const n of [...N.now, ...N.old, ...N.uk]) add(i, n);
    for (const [n, kind] of N.other) add(i, n, kind);
    // The IUPAC charge number of a metal's ion: iron(3+) for iron(III)
    if (i.k === 'tm' && i.f !== 'Hg2') add(i, `${N.now[1].replace(/\(.*/, '')}(${i.q}+)`, 'other');
    for (const { name, kind } of computedNames(i)) add(i, name, kind);
  }
  for (const [name, f, q] of OX_NAMES) add(catalogueIon(f, q), name, 'other');
  for (const [name, f, q, kind] of OTHER_NAMES) add(catalogueIon(f, q), name, kind);
  return looseIndex;
}
export const looseNamesOf = i => looseTables().byIon.get(i);
export const ionsLooselyNamed = w => looseTables().byName.get(w) || [];
// The name of ion i whose loose form is w when it is none of the catalogue's own today's, older or British names:
// { name, kind } (kind "old", "systematic" or "other"), or null
export const nameKindOf = (i, w) => looseTables().kinds.get(i).get(w) || null;

// Loose forms of whole compound names that are not their ions' names put together
export const compoundNames = (c, a) => COMPOUND_NAMES.filter(([cf, af]) => cf === c.f && af === a.f)
  .map(x => looseName(x[2]));

// Real names that are no catalogue ion, by loose form: the elements ({ element: symbol }) and the words of
// chemistry ({ what, formula }); and every real name's loose form, for telling a slip from another name
let speciesIndex = null, realNames = null;
function speciesTables() {
  if (speciesIndex) return;
  speciesIndex = new Map();
  for (const [symbol, names] of Object.entries(elementNames())) {
    for (const n of names) speciesIndex.set(looseName(n), { name: names[0], element: symbol });
  }
  for (const [word, what, formula] of CHEMISTRY_WORDS) {
    speciesIndex.set(looseName(word), { name: word, what, formula });
  }
  realNames = new Set([...looseTables().byName.keys(), ...speciesIndex.keys()]);
}
// The species a loose name w names when it is no catalogue ion: { name, element } or { name, what, formula }, or null
export function speciesNamed(w) {
  speciesTables();
  return speciesIndex.get(w) || null;
}

// Whether the loose name w is a misspelling of one of ion i's names (see isSlip)
export function nearName(i, w) {
  speciesTables();
  return isSlip(w, looseNamesOf(i), realNames);
}
