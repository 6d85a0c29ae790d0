// What ion a written formula is: its atoms and its charge decide, whatever the order the atoms are written in
// (H₂N⁻, OCl⁻, CHO₂⁻, FHF⁻, (COO)₂²⁻, [Cu(OH₂)₆]²⁺), except for a writing that is the usual one of another real
// species with the same atoms (one short table of such isomers) and a writing that keeps an acid group whole.
// Offers ISOMERS, isomerOf, sameAtoms and ionOfAtoms.
import { atomsOf } from './reader.js';

// Writings of other real species that have the atoms and charge of a catalogue ion: [writing, charge, what it is]
export const ISOMERS = [
  ['CNO', -1, 'the fulminate ion'], ['ONC', -1, 'the fulminate ion'],
  ['ONOO', -1, 'the peroxynitrite ion'], ['OONO', -1, 'the peroxynitrite ion'],
  ['CH3OCO', -1, 'the methoxycarbonyl anion'],
];
// An acid group written whole keeps its H: such a writing is no anion that lost this H
const ACID_GROUP = /COOH|CO2H|HOOC|HO2C/;

// What the writing f of charge q is by the isomer table ("the fulminate ion"), or ''
export const isomerOf = (f, q) => ISOMERS.find(([w, c]) => w === f && c === q)?.[2] || '';

export function sameAtoms(a, b) {
  if (!a || !b) return false;
  const ka = Object.keys(a);
  return ka.length === Object.keys(b).length && ka.every(e => a[e] === b[e]);
}

// The element counts a as one text, the same for every order of the elements
const atomsKey = (a, q) => Object.keys(a).sort().map(e => e + a[e]).join(' ') + ` ${q}`;
let atomsIndex = null;
// The catalogue ion with the atoms and charge of the writing f (letter case as written), or null; null too for
// a writing of another species (see isomerOf) and one that keeps an acid group whole
export function ionOfAtoms(f, q) {
  const atoms = atomsOf(f);
  // a count starting with 0, or a count of 1, is never written: "N03" is a slip, "Na1" a needless count
  if (!atoms || /(^|\D)(0|1(?!\d))/.test(f) || isomerOf(f, q) || (q < 0 && ACID_GROUP.test(f))) return null;
  atomsIndex = atomsIndex || new Map(IONS.map(i => [atomsKey(atomsOf(i.f), i.q), i]));
  return atomsIndex.get(atomsKey(atoms, q)) || null;
}
