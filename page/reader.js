// Reading what a learner types: the one place where typed chemistry text becomes values. Pure functions.
//   withoutIgnorable(text) -> the text without what a teacher ignores: invisible characters that phones paste
//                        and quotation marks round it (every reader below starts with it).
//   plainDigits(text) -> formula text made plain: Unicode subscript digits as ASCII digits, white space
//                        trimmed and collapsed to single blanks, no blank inside ( ) [ ], before ( [
//                        or between ) and its count.
//                        Superscripts and signs are left alone (a charge reader decides what they mean).
//   readIon(text)     -> every reading { f, q, alt } of a typed ion: f the formula with ASCII digits and no
//                        square brackets, letter case as typed; q the signed integer charge; alt true when
//                        the text was written in another standard way (see below). Charges may be written
//                        2-, -2, ^2-, (2-), {2-}, a bare + or -, in superscripts, with U+2212 or U+2013 for
//                        minus, after an optional blank or ^. A digit glued to a trailing sign ("N3-") is
//                        ambiguous and gives both readings (N -3 and N3 -1). No charge, or no formula before
//                        it: no reading, an empty array.
//                        Other standard writings: repeated signs (Fe+++, SO4--), a blank between the charge's
//                        digit and its sign (SO4 2 -), the formula in round brackets ((SO4)2-), a trailing
//                        full stop, comma, ! or ?, full-width characters, an em dash for two hyphens,
//                        LaTeX subscripts (SO_4^{2-}). Blanks between element symbols ("Cr O4 2-") are ignored.
//   readName(text)    -> a name in the form names are compared in: lower case, blanks trimmed and single,
//                        no leading article ("the", "a", "an"), no trailing " ion",
//                        no blank before "(", apostrophes as the catalogue's U+2019,
//                        U+2212/U+2013 as "-", kappa as k.
//   looseName(text)   -> a compared name with every difference a teacher would not mark taken out: no blanks
//                        or hyphens (but the minus of a charge number), no trailing "ion"/"ions" or full stop,
//                        American spelling, Unicode Roman numerals as letters, no kappa locants. (Older ligand
//                        names are forms of the catalogue's names, computed in nomenclature.js.)
//   readFormula(text) -> a neutral compound formula (below).
//   atomsOf(f)        -> the element counts of a formula, the one atom counter of the page.
// Every reader gives no reading for a text longer than READ_MAX characters (the answer boxes hold no more),
// so that a pasted page of text is answered at once.
import { SUB } from './notation.js';
export const READ_MAX = 100;
const SUPER = '⁰¹²³⁴⁵⁶⁷⁸⁹';

// Text a teacher ignores: characters phones paste that show nothing (zero-width spaces and joiners, the word
// joiner, the byte-order mark, the soft hyphen), and quotation marks, straight or curly, round the whole answer
const INVISIBLE = /[\u200B-\u200D\u2060\uFEFF\u00AD]/g;
const QUOTED = /^\s*["'“”‘’„«»]+|["'“”‘’„«»]+\s*$/g;
export const withoutIgnorable = text => String(text).replace(INVISIBLE, '').replace(QUOTED, '').trim();

export const plainDigits = text => withoutIgnorable(text).replace(/[₀-₉]/g, d => SUB.indexOf(d))
  .replace(/\s+/g, ' ').trim().replace(/ ?([([]) ?/g, '$1').replace(/ ([)\]])/g, '$1')
  .replace(/\) (?=\d)/g, ')');

// Keyboard variants that change no meaning, made plain: { s, alt }, alt true when anything changed.
// Full-width characters (East Asian keyboards) as ASCII, an em dash as the two hyphens a phone replaced,
// a LaTeX subscript (_4 or _{4}) as its digits, a closing full stop, comma, ! or ? dropped.
export function tidyTyped(text) {
  const raw = withoutIgnorable(text);
  const s = raw.replace(/[\uFF01-\uFF5E]/g, c => String.fromCharCode(c.charCodeAt(0) - 0xFEE0))
    .replace(/\u2014/g, '--').replace(/_\{(\d+)\}|_(\d+)/g, '$1$2').replace(/\s*[.,!?]+$/, '');
  return { s, alt: s !== raw };
}

// Formula, separator, then a charge: wrapped ((2-) or {2-}), sign first (-2, -^2) or digit first (2-, -)
const ION_RE = /^(.+?)([ ^]*)(?:[({]([1-9]?[+-]|[+-][1-9]?)[)}]|([+-]\^?[1-9])|([1-9]?)([+-]))$/;
// Other writings of the charge: repeated signs ("Fe+++") or a blank between digit and sign ("SO4 2 -")
const REPEATED_RE = /^(.*?[^ +-]) ?(\++|-+)$/;
const SPACED_RE = /^(.+?) ([1-9]) ([+-])$/;
const FORMULA_RE = /^\[?[A-Za-z(][A-Za-z0-9()]*\]?$/;
// Magnitude and sign of a charge token such as "2-", "-2" or "+"
const chargeOf = t => (t.includes('-') ? -1 : 1) * (+t.replace(/\D/g, '') || 1);
// Whether the round and square brackets of s pair up
function bracketsPair(s) {
  const open = [];
  for (const ch of s) {
    if ('(['.includes(ch)) open.push(ch);
    else if (')]'.includes(ch) && open.pop() !== (ch === ')' ? '(' : '[')) return false;
  }
  return !open.length;
}
// "(SO4)" or "[Fe(CN)6]" around a whole formula: the formula inside, when the brackets pair up
const unwrapFormula = (f, open, close) => (f[0] === open && f.endsWith(close) && bracketsPair(f.slice(1, -1))
  ? f.slice(1, -1) : f);

export function readIon(text) {
  if (String(text).length > READ_MAX) return [];
  const tidy = tidyTyped(text);
  // a subscript count just before the sign belongs to the formula: "N₃⁻" is azide only
  const s = plainDigits(tidy.s.replace(/([₀-₉])(?=[+⁺⁻−–-]\s*$)/, '$1 '))
    .replace(/(?<=[A-Za-z\d)\]]) (?=[A-Z])/g, '').replace(/[−–⁻]/g, '-').replace(/⁺/g, '+')
    .replace(/[⁰¹²³⁴⁵⁶⁷⁸⁹]+/g, m => '^' + [...m].map(c => SUPER.indexOf(c)).join('')); // a superscript is charge
  const out = [];
  const add = (formula, q, alt) => {
    const inner = unwrapFormula(formula, '(', ')'), f = inner === formula ? unwrapFormula(formula, '[', ']') : inner;
    if (FORMULA_RE.test(formula) && bracketsPair(formula) && !/[[\]]/.test(f)) {
      out.push({ f, q, alt: alt || tidy.alt || inner !== formula });
    }
  };
  const m = ION_RE.exec(s), twice = REPEATED_RE.exec(s), spaced = SPACED_RE.exec(s);
  if (twice && twice[2].length > 1) add(twice[1], (twice[2][0] === '-' ? -1 : 1) * twice[2].length, true);
  else if (spaced) add(spaced[1], chargeOf(spaced[2] + spaced[3]), true);
  else if (m) {
    add(m[1], chargeOf(m[3] || m[4] || m[5] + m[6]), false);
    // "SO42-": the digit may also be the formula's last count, with a charge of one
    if (out.length && !m[2] && m[5] && !m[1].endsWith(']')) add(m[1] + m[5], chargeOf(m[6]), false);
  }
  return out;
}

export const readName = text => plainDigits(text).toLowerCase().replace(/[‘'`]/g, '’').replace(/[−–]/g, '-')
  .replace(/κ/g, 'k').replace(/^(the|an?) (?=\S)/, '').replace(/ ion$/, '');

export const usSpelling = s => s.replace(/sulph/g, 'sulf').replace(/aluminium/g, 'aluminum').replace(/caesium/g, 'cesium');
export const ROMAN = ['', 'i', 'ii', 'iii', 'iv', 'v', 'vi', 'vii', 'viii', 'ix', 'x', 'xi', 'xii'];
export function looseName(text) {
  if (String(text).length > READ_MAX) return '';
  const s = readName(tidyTyped(text).s)
    .replace(/[ⅰ-ⅻ]/g, c => ROMAN[c.charCodeAt(0) - 0x216F]).replace(/[Ⅰ-Ⅻ]/g, c => ROMAN[c.charCodeAt(0) - 0x215F])
    .replace(/-k[a-z](?=[-)]|$)/g, '').replace(/ |-(?!\))/g, '');
  return usSpelling(s).replace(/ions?$/, '');
}

// ---- Slips a teacher corrects without failing the answer ----
//   numeralSlip(name) -> { text, how } with the name's Roman numeral written right, or null: a numeral without
//                        its parentheses ("iron III", how "parens"), an Arabic numeral ("iron(3)", "arabic") or
//                        one typed with lower-case L ("cobalt(ll)", "letter").
//   zeroSlip(formula) -> the formula with the digit zero typed for the letter O ("N03-", "CaC03") made an O,
//                        or null when there is none.
const NUMERAL_SLIPS = [
  ['parens', /\b([a-z]+) (i{1,3}|iv|vi{0,3})(?= |$)/, (m, metal, n) => `${metal}(${n})`],
  ['arabic', /\(([1-8])\)/, (m, d) => `(${ROMAN[d]})`],
  ['letter', /\(([iv]*l[ilv]*)\)/, (m, n) => `(${n.replace(/l/g, 'i')})`],
];
export function numeralSlip(name) {
  const s = readName(name);
  for (const [how, re, fix] of NUMERAL_SLIPS) if (re.test(s)) return { text: s.replace(re, fix), how };
  return null;
}
export const zeroSlip = f => (/(^|\D)0/.test(f) ? f.replace(/(^|\D)0/g, '$1O') : null);

// ---- Neutral compound formulas ----
//   readFormula(text) -> { f, charged, atoms, alt }: f the formula as typed with ASCII digits and no blanks
//                        (letter case kept, a written charge taken out); charged whether a charge sign or
//                        superscript was written; atoms the element counts read through ( ) and [ ], or null
//                        when f is no formula; alt true when a keyboard variant was made plain (see tidyTyped).
export function readFormula(text) {
  if (String(text).length > READ_MAX) return { f: '', charged: false, atoms: null, alt: false };
  const tidy = tidyTyped(text), s = plainDigits(tidy.s).replace(/ /g, '');
  const charged = /[-+−–⁺⁻]/.test(s);
  const f = charged ? s.replace(/[-+−–⁺⁻⁰¹²³⁴⁵⁶⁷⁸⁹^{}]/g, '').replace(/\(\d*\)/g, '') : s;
  return { f, charged, atoms: atomsOf(f), alt: tidy.alt };
}

// Element counts of a formula; null for any text that is not symbols, counts and balanced brackets.
export function atomsOf(f) {
  if (!/^[A-Z([][A-Za-z\d()[\]]*$/.test(f) || !bracketsPair(f)) return null;
  const stack = [{}];
  for (const [, tok, n] of f.matchAll(/([A-Z][a-z]?|[^\d])(\d*)/g)) {
    const top = stack[stack.length - 1], k = n ? +n : 1;
    if (/[A-Z]/.test(tok[0])) top[tok] = (top[tok] || 0) + k;
    else if ('(['.includes(tok) && !n) stack.push({});
    else if (')]'.includes(tok) && stack.length > 1) {
      stack.pop();
      const under = stack[stack.length - 1];
      for (const e in top) under[e] = (under[e] || 0) + top[e] * k;
    } else return null;
  }
  return stack.length === 1 ? stack[0] : null;
}
