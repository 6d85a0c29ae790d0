// What makes a typed name a misspelling rather than another name: the edit distance a typing slip is measured
// by, the morphemes of chemical names whose exchange names another species, and the words of chemistry a learner
// meets that name no catalogue ion (each with what it names, for the verdict's sentence).
// Offers editDistance, exchangesMorpheme, CHEMISTRY_WORDS and chemistryWord.

// Edit distance of a and b, or limit + 1 once it is larger: insertions, deletions, substitutions, and a swap of
// two neighbouring letters, the commonest typing slip, counted as one edit (optimal string alignment).
export function editDistance(a, b, limit) {
  if (Math.abs(a.length - b.length) > limit) return limit + 1;
  let before = null, row = Array.from({ length: b.length + 1 }, (_, k) => k);
  for (let x = 1; x <= a.length; x++) {
    const next = [x];
    let least = x;
    for (let y = 1; y <= b.length; y++) {
      let d = Math.min(row[y] + 1, next[y - 1] + 1, row[y - 1] + (a[x - 1] === b[y - 1] ? 0 : 1));
      const swapped = before && x > 1 && y > 1 && a[x - 1] === b[y - 2] && a[x - 2] === b[y - 1];
      if (swapped) d = Math.min(d, before[y - 2] + 1);
      next[y] = d;
      least = Math.min(least, d);
    }
    if (least > limit) return limit + 1;
    [before, row] = [row, next];
  }
  return row[b.length];
}

// The morphemes of inorganic names: suffixes, prefixes, count prefixes, ligand names. Exchanging one for another,
// or putting one in or taking one out, makes the name of another species or of nothing a teacher accepts.
const MORPHEMES = [
  'ide', 'ite', 'ate', 'ium', 'ia', 'ine', 'yl', 'ous', 'ic', 'uide', 'ane',
  'hypo', 'per', 'thio', 'pyro', 'meta', 'ortho', 'bi', 'hydrogen', 'dihydrogen',
  'mono', 'di', 'tri', 'tetra', 'penta', 'hexa', 'bis', 'tris',
  'cyanido', 'cyanato', 'cyano', 'hydrido', 'hydroxido', 'hydroxo', 'oxido', 'oxo', 'peroxido', 'peroxo',
  'nitrito', 'nitrato', 'nitro', 'ammine', 'amine', 'amido', 'aqua', 'chlorido', 'fluorido', 'bromido', 'iodido',
  'thiocyanato', 'thiosulfato', 'sulfato',
];

// Whether a is b with one morpheme taken out, put in or exchanged for another at the same place
export function exchangesMorpheme(a, b) {
  const without = (s, m, at) => s.slice(0, at) + s.slice(at + m.length);
  for (const [x, y] of [[a, b], [b, a]]) {
    for (const m of MORPHEMES) {
      for (let at = y.indexOf(m); at >= 0; at = y.indexOf(m, at + 1)) {
        const rest = without(y, m, at);
        if (rest === x) return true;
        if (x.startsWith(rest.slice(0, at)) && x.endsWith(rest.slice(at))) {
          const put = x.slice(at, x.length - (rest.length - at));
          if (put !== m && MORPHEMES.includes(put)) return true;
        }
      }
    }
  }
  return false;
}

// Words of chemistry that name no catalogue ion: [word, what it names, its formula or ''], for the sentence
// "Ammonia is the molecule NH₃; …"
export const CHEMISTRY_WORDS = [
  ['ammonia', 'the molecule', 'NH₃'], ['amine', 'an organic compound made from ammonia', ''],
  ['ammine', 'ammonia bound to a metal ion as a ligand', ''], ['amino', 'the group', 'NH₂'],
  ['imide', 'the ion', 'NH²⁻'], ['imine', 'an organic compound with a C=N double bond', ''],
  ['hydrate', 'a compound that holds water of crystallization', ''], ['hydroxyl', 'the group', 'OH'],
  ['water', 'the molecule', 'H₂O'], ['phosphine', 'the molecule', 'PH₃'], ['arsine', 'the molecule', 'AsH₃'],
  ['hydrazine', 'the molecule', 'N₂H₄'], ['methane', 'the molecule', 'CH₄'], ['ozone', 'the molecule', 'O₃'],
  ['ozonide', 'the ion', 'O₃⁻'], ['azane', 'the molecule', 'NH₃'], ['oxidane', 'the molecule', 'H₂O'],
  ['sulfane', 'the molecule', 'H₂S'], ['phosphane', 'the molecule', 'PH₃'], ['borane', 'the molecule', 'BH₃'],
  ['alumane', 'the molecule', 'AlH₃'], ['nitrile', 'an organic compound with a C≡N group', ''],
  ['cyanogen', 'the molecule', 'C₂N₂'], ['carbonyl', 'the group', 'CO'], ['carboxyl', 'the group', 'COOH'],
  ['fulminate', 'the ion', 'CNO⁻'], ['isocyanate', 'an organic compound with an N=C=O group', ''],
  ['chromite', 'the mineral', 'FeCr₂O₄'], ['tellurite', 'the ion', 'TeO₃²⁻'], ['tellurate', 'the ion', 'TeO₄²⁻'],
  ['stannite', 'the ion', 'SnO₂²⁻'], ['ferrate', 'the ion', 'FeO₄²⁻'], ['ferrite', 'an iron oxide ceramic', ''],
  ['manganite', 'a manganese oxide mineral', ''], ['bismuthate', 'the ion', 'BiO₃⁻'],
  ['vanadate', 'the ion', 'VO₄³⁻'], ['cuprate', 'a copper oxide compound', ''], ['plumbate', 'the ion', 'PbO₃²⁻'],
  ['antimonate', 'the ion', 'SbO₄³⁻'], ['germanate', 'the ion', 'GeO₃²⁻'], ['perrhenate', 'the ion', 'ReO₄⁻'],
  ['silicide', 'a compound of silicon with a metal', ''], ['boride', 'a compound of boron with a metal', ''],
  ['hypophosphate', 'the ion', 'P₂O₆⁴⁻'], ['aluminum hydride', 'the compound', 'AlH₃'],
  ['hydrogen peroxide', 'the molecule', 'H₂O₂'], ['hydroxylamine', 'the molecule', 'NH₂OH'],
];

let wordIndex = null;
// The entry of CHEMISTRY_WORDS whose word, in the compared form keyOf gives, is the compared text w; or null
export function chemistryWord(w, keyOf) {
  wordIndex = wordIndex || new Map(CHEMISTRY_WORDS.map(e => [keyOf(e[0]), e]));
  return wordIndex.get(w) || null;
}

// Whether the compared text w is a misspelling of one of the asked ion's names own (a Set of compared names):
// at most one edit from a name under 7 letters (its Roman numeral or charge number aside) or two from a longer
// one, with any numeral exact and no morpheme exchanged, itself no real name, and strictly nearer to the asked
// ion's names than to any other real name in names (every compared name of the catalogue, the elements and the
// words of chemistry). When in doubt, not.
export function isSlip(w, own, names) {
  if (!/^[a-z]{3}/.test(w) || names.has(w)) return false;
  const numeral = s => /\(.*\)/.exec(s)?.[0] || '';
  let best = 3;
  for (const n of own) {
    const limit = n.replace(/\(.*/, '').length < 7 ? 1 : 2;
    const d = numeral(n) === numeral(w) ? editDistance(w, n, limit) : 3;
    if (d <= limit && d < best && !exchangesMorpheme(w, n)) best = d;
  }
  if (best > 2) return false;
  for (const n of names) if (!own.has(n) && editDistance(w, n, best) <= best) return false;
  return true;
}
