// Reading what a learner types: the one place where typed chemistry text becomes values. Pure functions.
//   plainDigits(text) -> formula text made plain: Unicode subscript digits as ASCII digits, white space
//                        trimmed and collapsed to single blanks, no blank inside ( ) [ ], before ( [
//                        or between ) and its count.
//                        Superscripts and signs are left alone (a charge reader decides what they mean).
//   readIon(text)     -> every reading { f, q } of a typed ion: f the formula with ASCII digits and no
//                        square brackets, letter case as typed; q the signed integer charge. Charges may be
//                        written 2-, -2, ^2-, (2-), {2-}, a bare + or -, in superscripts, with U+2212 or
//                        U+2013 for minus, after an optional blank or ^. A digit glued to a trailing sign
//                        ("N3-") is ambiguous and gives both readings (N -3 and N3 -1). No charge, or no
//                        formula before it: no reading, an empty array.
//   readName(text)    -> a name in the form names are compared in: lower case, blanks trimmed and single,
//                        no trailing " ion", no blank before "(", apostrophes as the catalogue's U+2019,
//                        U+2212/U+2013 as "-", kappa as k.
// Readers of other typed text (such as neutral compound formulas) follow below, built on plainDigits.
/* global SUB -- notation.js */
/* exported plainDigits, readIon, readName, readFormula, atomsOf */
const SUPER = '⁰¹²³⁴⁵⁶⁷⁸⁹';

const plainDigits = text => String(text).replace(/[₀-₉]/g, d => SUB.indexOf(d))
  .replace(/\s+/g, ' ').trim().replace(/ ?([([]) ?/g, '$1').replace(/ ([)\]])/g, '$1')
  .replace(/\) (?=\d)/g, ')');

// Formula, separator, then a charge: wrapped ((2-) or {2-}), sign first (-2, -^2) or digit first (2-, -)
const ION_RE = /^(.+?)([ ^]*)(?:[({]([1-9]?[+-]|[+-][1-9]?)[)}]|([+-]\^?[1-9])|([1-9]?)([+-]))$/;
const FORMULA_RE = /^\[?[A-Za-z(][A-Za-z0-9()]*\]?$/;
// Magnitude and sign of a charge token such as "2-", "-2" or "+"
const chargeOf = t => (t.includes('-') ? -1 : 1) * (+t.replace(/\D/g, '') || 1);

function readIon(text) {
  // a subscript count just before the sign belongs to the formula: "N₃⁻" is azide only
  const s = plainDigits(String(text).replace(/([₀-₉])(?=[+⁺⁻−–-]\s*$)/, '$1 ')).replace(/[−–⁻]/g, '-').replace(/⁺/g, '+')
    .replace(/[⁰¹²³⁴⁵⁶⁷⁸⁹]+/g, m => '^' + [...m].map(c => SUPER.indexOf(c)).join('')); // a superscript is charge
  const m = ION_RE.exec(s);
  if (!m || !FORMULA_RE.test(m[1])) return [];
  const f = m[1].replace(/^\[(.*)\]$/, '$1'), token = m[3] || m[4] || m[5] + m[6];
  if (/[[\]]/.test(f)) return [];
  const out = [{ f, q: chargeOf(token) }];
  // "SO42-": the digit may also be the formula's last count, with a charge of one
  if (!m[2] && m[5] && !m[1].endsWith(']')) out.push({ f: f + m[5], q: chargeOf(m[6]) });
  return out;
}

const readName = text => plainDigits(text).toLowerCase().replace(/[‘'`]/g, '’').replace(/[−–]/g, '-')
  .replace(/κ/g, 'k').replace(/ ion$/, '');

// ---- Neutral compound formulas ----
//   readFormula(text) -> { f, charged, atoms }: f the formula as typed with ASCII digits and no blanks (letter
//                        case kept, a written charge taken out); charged whether a charge sign or superscript
//                        was written; atoms the element counts read through ( ) and [ ], or null when f is no
//                        formula.
function readFormula(text) {
  const s = plainDigits(text).replace(/ /g, '');
  const charged = /[-+−–⁺⁻]/.test(s);
  const f = charged ? s.replace(/[-+−–⁺⁻⁰¹²³⁴⁵⁶⁷⁸⁹^{}]/g, '').replace(/\(\d*\)/g, '') : s;
  return { f, charged, atoms: atomsOf(f) };
}

// Element counts of a formula; null for any text that is not symbols, counts and balanced brackets.
function atomsOf(f) {
  const stack = [{}];
  for (const [, tok, n] of f.matchAll(/([A-Z][a-z]?|[^\d])(\d*)/g)) {
    const top = stack[stack.length - 1], k = n ? +n : 1;
    if (/[A-Z]/.test(tok[0])) top[tok] = (top[tok] || 0) + k;
    else if ('(['.includes(tok) && !n) stack.push({});
    else if (')]'.includes(tok) && stack.length > 1) {
      stack.pop();
      for (const e in top) stack[stack.length - 1][e] = (stack[stack.length - 1][e] || 0) + top[e] * k;
    } else return null;
  }
  return stack.length === 1 && /^[A-Z([][A-Za-z\d()[\]]*$/.test(f) ? stack[0] : null;
}
