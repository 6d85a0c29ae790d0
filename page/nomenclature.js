// Names computed where nomenclature has a rule, so that no systematic name of a catalogue ion has to be listed:
// additive names of one-centre oxoanions and oxocations (oxido and hydroxido ligands round the central atom),
// parent-hydride names (azanium, sulfanide, boranuide), compositional names of homoatomic ions with their charge
// number (dioxide(2−), dimercury(2+)), and for every complex name the charge number, the central atom's oxidation
// state where the name leaves it out, and the older names of its ligands.
// Offers computedNames(ion) -> [{ name, kind }], kind "systematic" (a name of a nomenclature system), "old" (one
// with the ligand names before 2005) or "other" (the page's own name in another standard form), and LIGANDS.
import { atomsOf } from './reader.js';
import { elementNames } from './elements.js';

const COUNTS = ['', '', 'di', 'tri', 'tetra', 'penta', 'hexa'];
const ROMAN_UPPER = ['', 'I', 'II', 'III', 'IV', 'V', 'VI', 'VII', 'VIII'];
const chargeNumber = q => `(${Math.abs(q)}${q > 0 ? '+' : '−'})`;

// Stems of anion names: "-ate" after a central atom, "-ide" of a homoatomic anion
const ATE_STEMS = { C: ['carbon'], N: ['nitr'], S: ['sulf'], P: ['phosph'], Cl: ['chlor'], Br: ['brom'], I: ['iod'],
  Mn: ['mangan'], Cr: ['chrom'], Si: ['silic'], B: ['bor'], As: ['arsen'], Se: ['selen'], Te: ['tellur'],
  Mo: ['molybd'], W: ['tungst', 'wolfram'], U: ['uran'], V: ['vanad'], Al: ['alumin'], Ge: ['german'] };
const IDE_STEMS = { H: 'hydr', F: 'fluor', Cl: 'chlor', Br: 'brom', I: 'iod', O: 'ox', S: 'sulf', Se: 'selen',
  Te: 'tellur', N: 'nitr', P: 'phosph', As: 'arsen', C: 'carb', B: 'bor', Si: 'silic' };

// Ions whose hydrogen sits on the central atom, or with more than one centre: no oxido/hydroxido rule applies
const NOT_ONE_CENTRE = new Set(['HPO3 -2', 'H2PO2 -1']);

// Additive name of an ion made of one central atom, O atoms and H atoms on O: [name with charge number,
// name with the central atom's oxidation state], or none
function oxoNames(i, atoms) {
  const centre = Object.keys(atoms).filter(e => e !== 'O' && e !== 'H');
  const h = atoms.H || 0, o = atoms.O || 0, e = centre[0];
  if (i.noox || centre.length !== 1 || atoms[e] !== 1 || !o || h > o || NOT_ONE_CENTRE.has(`${i.f} ${i.q}`)) return [];
  if (i.q < 0 && !ATE_STEMS[e]) return [];
  const ligands = (h ? COUNTS[h] + 'hydroxido' : '') + (o > h ? COUNTS[o - h] + 'oxido' : '');
  const ox = i.q + h + 2 * (o - h);
  const centres = i.q < 0 ? ATE_STEMS[e].map(s => s + 'ate') : [elementNames()[e][0]];
  return centres.flatMap(c => [ligands + c + chargeNumber(i.q),
    ...(ox > 0 ? [`${ligands}${c}(${ROMAN_UPPER[ox]})`] : [])]);
}

// Parent hydrides: [formula, name]. An ion with one H more and charge +1 is the parent's -ium, one H fewer and
// charge −1 its -ide, one H more and charge −1 (a hydride ion added) its -uide.
const PARENT_HYDRIDES = [['NH3', 'azane'], ['H2O', 'oxidane'], ['H2S', 'sulfane'], ['PH3', 'phosphane'],
  ['AsH3', 'arsane'], ['BH3', 'borane'], ['AlH3', 'alumane'], ['CH4', 'methane'], ['H2Se', 'selane'],
  ['SiH4', 'silane'], ['H2O2', 'dioxidane']];
function parentHydrideNames(i, atoms) {
  const out = [];
  for (const [f, name] of PARENT_HYDRIDES) {
    const p = atomsOf(f), keys = new Set([...Object.keys(p), ...Object.keys(atoms)]);
    if ([...keys].some(e => e !== 'H' && p[e] !== atoms[e])) continue;
    const dh = (atoms.H || 0) - p.H, stem = name.slice(0, -1);
    if (dh === 1 && i.q === 1) out.push(stem + 'ium');
    if (dh === -1 && i.q === -1) out.push(stem + 'ide');
    if (dh === 1 && i.q === -1) out.push(stem + 'uide');
  }
  return out;
}

// Compositional name of an ion of one element: count, element (cation) or its -ide (anion), charge number
function homoatomicNames(i, atoms) {
  const es = Object.keys(atoms), n = atoms[es[0]];
  if (es.length !== 1 || n > 6) return [];
  if (i.q > 0) return [COUNTS[n] + elementNames()[es[0]][0] + chargeNumber(i.q)];
  return IDE_STEMS[es[0]] ? [COUNTS[n] + IDE_STEMS[es[0]] + 'ide' + chargeNumber(i.q)] : [];
}

// Ligands of complex names: [today's name, charge, older names]
export const LIGANDS = [
  ['cyanido', -1, ['cyano']], ['hydroxido', -1, ['hydroxo']], ['chlorido', -1, ['chloro']],
  ['fluorido', -1, ['fluoro']], ['bromido', -1, ['bromo']], ['iodido', -1, ['iodo']], ['hydrido', -1, ['hydro']],
  ['oxido', -2, ['oxo']], ['aqua', 0, ['aquo']], ['ammine', 0, []], ['nitrito-κN', -1, ['nitro']],
  ['thiocyanato-κN', -1, ['isothiocyanato']], ['thiosulfato-κS', -2, []],
];
const LIGAND_RE = new RegExp(`(di|tri|tetra|penta|hexa|bis\\(|tris\\()?(${LIGANDS.map(l => l[0])
  .sort((a, b) => b.length - a.length).join('|')})`, 'g');
const MULTIPLIER = { di: 2, tri: 3, tetra: 4, penta: 5, hexa: 6, 'bis(': 2, 'tris(': 3 };

// A complex name's other standard forms: its charge number in place of the oxidation state, the oxidation
// state where the name leaves it out, the older ligand names, and the vowel of tetra-/hexa- elided before
// ammine and aqua
function complexNames(i) {
  const name = i.n.replace(/ ion$/, ''), numeral = /\(([IVX]+)\)$/.exec(name);
  const base = numeral ? name.slice(0, numeral.index) : name;
  let charge = 0, found = false;
  for (const [, count, ligand] of base.matchAll(LIGAND_RE)) {
    found = true;
    charge += (MULTIPLIER[count] || 1) * LIGANDS.find(l => l[0] === ligand)[1];
  }
  if (!found) return [];
  let bases = [base];
  for (const [today, , older] of LIGANDS) {
    if (base.includes(today)) bases = bases.flatMap(b => [b, ...older.map(o => b.replace(today, o))]);
  }
  bases = bases.flatMap(b => [b, b.replace(/(tetr|pent|hex)a(?=a)/g, '$1')]);
  const ox = i.q - charge, state = `(${ROMAN_UPPER[ox]})`;
  const own = numeral ? numeral[0] : '';
  return [...new Set(bases.flatMap(b => [b + chargeNumber(i.q), b + state, b + own]))].filter(n => n !== name);
}

const computedCache = new Map();
// Every computed name of catalogue ion i (see above), without the catalogue's own name
export function computedNames(i) {
  if (computedCache.has(i)) return computedCache.get(i);
  const atoms = atomsOf(i.f) || {}, complex = complexNames(i);
  const names = [
    ...oxoNames(i, atoms).flatMap(name => [{ name, kind: 'systematic' },
      // the ligand names before 2005, still taught in many courses: tetraoxosulfate(VI)
      { name: name.replace(/oxido/g, 'oxo'), kind: 'old' }]),
    ...parentHydrideNames(i, atoms).map(name => ({ name, kind: 'systematic' })),
    ...homoatomicNames(i, atoms).map(name => ({ name, kind: 'systematic' })),
    ...complex.map(name => ({ name, kind: 'other' })),
  ];
  computedCache.set(i, names);
  return names;
}
