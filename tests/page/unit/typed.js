// Random and adversarial typed text from a seeded generator, the same strings on every run: long runs of
// blanks, carets, brackets, digits and signs, Greek prefixes, words and names of the catalogue, formulas with
// Unicode sub- and superscripts, full-width and other odd characters, pasted pages of text.

// A small seeded generator of numbers in [0, 1) (mulberry32); the tests' one seeded random source
export function seeded(seed) {
  let a = seed >>> 0;
  return () => {
    a = (a + 0x6D2B79F5) >>> 0;
    let t = Math.imul(a ^ (a >>> 15), 1 | a);
    t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

const PIECES = [' ', '  ', '^', '(', ')', '[', ']', '{', '}', '+', '-', '−', '–', '—', '2', '3', '0', '4', '⁺', '⁻', '²', '₄',
  '.', ',', '!', '?', '_', '＋', '－', '２', 'Ⅲ', 'κ', "'", '"', '<', '>', '&', '\n', '\t', '\u00a0',
  'di', 'tri', 'tetra', 'hexa', 'mono', 'bis', 'ion', 'ions', 'ate', 'ite', 'hypo', 'per', 'hydrogen', 'ammine',
  'Fe', 'SO4', 'NO3', 'Cl', 'Na', 'Hg2', 'O2', 'CH3COO', 'C2H3O2', 'OCl', '(OH)', '[Fe(CN)6]', 'Al(OH)4',
  'iron', '(III)', '(iii)', '(3+)', '(ll)', ' III', 'sulfate', 'sulphate', 'chlorate(I)', 'manganate(VII)',
  'sodium', 'chloride', 'flouride', 'amonium', 'cyano', 'hydroxo', 'κN', '-kS-'];
// Runs of one character repeated, the costliest inputs for a backtracking reader
const RUNS = [' ', '^', '(', ')', '[', '2', '-', '+', 'di', 'O', 'a', 'ion ', '((', '2-'];

export function typedStrings(count, seed = 25) {
  const random = seeded(seed), pick = list => list[Math.floor(random() * list.length)];
  const out = [];
  for (let k = 0; k < count; k++) {
    const kind = k % 5;
    let s = '';
    if (kind === 0) { // random pieces
      for (let n = Math.floor(random() * 12); n >= 0; n--) s += pick(PIECES);
    } else if (kind === 1) { // a long run, with something before and after
      s = pick(PIECES) + pick(RUNS).repeat(1 + Math.floor(random() * (random() < 0.1 ? 20000 : 120))) + pick(PIECES);
    } else if (kind === 2) { // random characters from the whole Basic Multilingual Plane
      for (let n = Math.floor(random() * 30); n >= 0; n--) s += String.fromCharCode(1 + Math.floor(random() * 0xFFFD));
    } else if (kind === 3) { // a plausible answer with a slip somewhere
      s = pick(['Fe', 'SO4', 'Na', 'iron', 'sodium ', 'NH4', 'Ca']) + pick(PIECES) + pick(PIECES) + pick(['2-', '+', ' chloride', '']);
    } else { // many pieces, near and beyond the answer box's length
      for (let n = 20 + Math.floor(random() * 40); n >= 0; n--) s += pick(PIECES);
    }
    out.push(s);
  }
  return out;
}

