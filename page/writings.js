// The names and writings each catalogue ion answers to, beside the catalogue: its own names, and one table of
// the other standard writings chemists use (condensed formulas, older and British-course names, names that
// give the central atom's oxidation number). A writing that names another real species is never in it.
// Offers ionNames, looseNamesOf, ionsLooselyNamed, formulaWritings, compoundNames, nearName and
// the table ANION_ELEMENTS. The lookups are built on first use, not at load.
import { readName, looseName } from './reader.js';

// Other condensed formulas of an ion: [catalogue formula, charge, other writings]
export const ALT_FORMULAS = [
  ['CH3COO', -1, ['C2H3O2', 'CH3CO2']],
  ['HCOO', -1, ['HCO2']],
  ['C6H5COO', -1, ['C6H5CO2']],
  ['ClO', -1, ['OCl']],
  ['BrO', -1, ['OBr']],
  ['IO', -1, ['OI']],
  ['OH', -1, ['HO']],
  ['HS', -1, ['SH']],
  ['OCN', -1, ['NCO']],
  ['SCN', -1, ['NCS']],
  ['HO2', -1, ['OOH', 'HOO']],
  ['Fe(SCN)', 2, ['FeSCN', 'FeNCS', 'Fe(NCS)']],
];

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

// Common names in wide use that the catalogue does not list: [name, catalogue formula, charge]
export const ALT_NAMES = [
  ['hydrosulfide', 'HS', -1], ['hydroxonium', 'H3O', 1], ['dimercury(2+)', 'Hg2', 2],
];

// Whole names of compounds that are not made of their ions' names: [cation formula, anion formula, name]
export const COMPOUND_NAMES = [['Li', 'AlH4', 'lithium aluminum hydride']];

// The element named in place of its monatomic anion
export const ANION_ELEMENTS = { fluoride: 'fluorine', chloride: 'chlorine', bromide: 'bromine', iodide: 'iodine',
  oxide: 'oxygen', sulfide: 'sulfur', nitride: 'nitrogen', phosphide: 'phosphorus', carbide: 'carbon',
  selenide: 'selenium', telluride: 'tellurium', arsenide: 'arsenic' };
// Names of other species that a misspelling must never be read as: elements, and real ions outside the catalogue
const OTHER_SPECIES = [...Object.values(ANION_ELEMENTS), 'boron', 'silicon', 'hydrogen', 'chromite', 'tellurite',
  'tellurate', 'stannite', 'imide', 'ferrate', 'ferrite', 'manganite', 'bismuthate', 'vanadate', 'cuprate',
  'plumbate', 'antimonate', 'germanate', 'perrhenate', 'silicide', 'boride', 'hypophosphate', 'fulminate',
  'isocyanate', 'azanide', 'sulfanide', 'nitrosonium', 'aluminum hydride'];

const catalogueIon = (f, q) => IONS.find(i => i.f === f && i.q === q);

// The compared forms of the names an ion answers to: today's name (also without " ion" and what follows it,
// as in "(acetylide)"), older names and British ones ("(UK)") apart. Cached per ion.
const namesCache = new Map();
export function ionNames(i) {
  if (namesCache.has(i)) return namesCache.get(i);
  const r = { now: [i.n, i.n.replace(/ ion.*/, ''), i.n.replace(' ion', '')].map(readName), old: [], uk: [] };
  for (const o of (i.old || '').split('; ')) {
    if (o && !o.startsWith('also ')) {
      r[o.endsWith('(UK)') ? 'uk' : 'old'].push(readName(o.replace(/^systematic: /, '').replace(/ \([^()]*\)$/, '')));
    }
  }
  namesCache.set(i, r);
  return r;
}

// Every loose name form (see looseName) to the ions it names, and each ion's own set; built on first use
let looseIndex = null;
function looseTables() {
  if (looseIndex) return looseIndex;
  looseIndex = { byName: new Map(), byIon: new Map() };
  const add = (i, name) => {
    const w = looseName(name);
    if (!w) return;
    looseIndex.byName.set(w, [...new Set([...(looseIndex.byName.get(w) || []), i])]);
    looseIndex.byIon.get(i).add(w);
  };
  for (const i of IONS) {
    looseIndex.byIon.set(i, new Set());
    const N = ionNames(i);
    for (const n of [...N.now, ...N.old, ...N.uk]) add(i, n);
    // The IUPAC charge number of a metal's ion: iron(3+) for iron(III)
    if (i.k === 'tm' && i.f !== 'Hg2') add(i, `${N.now[1].replace(/\(.*/, '')}(${i.q}+)`);
  }
  for (const [name, f, q] of [...OX_NAMES, ...ALT_NAMES]) add(catalogueIon(f, q), name);
  return looseIndex;
}
export const looseNamesOf = i => looseTables().byIon.get(i);
export const ionsLooselyNamed = w => looseTables().byName.get(w) || [];

// Each ion's other writings of its formula; built on first use
let writingIndex = null;
export function formulaWritings(i) {
  writingIndex = writingIndex || new Map(ALT_FORMULAS.map(([f, q, others]) => [catalogueIon(f, q), others]));
  return writingIndex.get(i) || [];
}
// Loose forms of whole compound names that are not their ions' names put together
export const compoundNames = (c, a) => COMPOUND_NAMES.filter(([cf, af]) => cf === c.f && af === a.f).map(x => looseName(x[2]));

// Edit distance of a and b (insertions, deletions, substitutions), or limit + 1 once it is larger
function editDistance(a, b, limit) {
  if (Math.abs(a.length - b.length) > limit) return limit + 1;
  let row = Array.from({ length: b.length + 1 }, (_, k) => k);
  for (let x = 1; x <= a.length; x++) {
    const next = [x];
    for (let y = 1; y <= b.length; y++) {
      next[y] = Math.min(row[y] + 1, next[y - 1] + 1, row[y - 1] + (a[x - 1] === b[y - 1] ? 0 : 1));
    }
    if (Math.min(...next) > limit) return limit + 1;
    row = next;
  }
  return row[b.length];
}

// Whether the loose name w is a misspelling of one of ion i's names: at most one letter off a short name or two
// off a longer one, with any Roman numeral exact, strictly nearer to i's names than to any other ion's or
// species' name, and itself no name of any of them. When in doubt, not.
const OTHER_LOOSE = new Set();
export function nearName(i, w) {
  if (!/^[a-z]{3}/.test(w) || ionsLooselyNamed(w).length) return false;
  if (!OTHER_LOOSE.size) for (const n of OTHER_SPECIES) OTHER_LOOSE.add(looseName(n));
  if (OTHER_LOOSE.has(w)) return false;
  const numeral = s => /\(.*\)/.exec(s)?.[0] || '';
  let best = 3;
  for (const n of looseNamesOf(i)) {
    const limit = n.replace(/\(.*/, '').length < 7 ? 1 : 2;
    const d = numeral(n) === numeral(w) ? editDistance(w, n, limit) : 3;
    if (d <= limit) best = Math.min(best, d);
  }
  if (best > 2) return false;
  for (const [n, ions] of looseTables().byName) {
    if (!ions.includes(i) && editDistance(w, n, best) <= best) return false;
  }
  for (const n of OTHER_LOOSE) if (editDistance(w, n, best) <= best) return false;
  return true;
}
