// Checking a typed flashcard answer, and the telling of a verdict that both judges share. Pure functions.
//   checkAnswer(ion, text, dir) -> { verdict, why, say, html, other }: dir "f2n" asks for the name, "n2f" for the
//     formula; verdict "right", "close" or "wrong"; why the key of the first reading that fits, in this order:
//     exact, old-name, spelling, other-writing (right); case, slip, numeral-extra (close); numeral, other-ion
//     (another catalogue ion, an element, a species of chemistry or an isomer), charge, unknown (wrong).
//     A formula is read by its atoms and charge (identity.js); a name is a slip only as nearName allows. say is
//     the sentence for the learner: it begins with the verdict in words and ends with the asked ion and its
//     answer together ("Wrong. Na⁺ is the sodium ion."). other is the catalogue ion the answer named, if any.
//   tellVerdict(verdict, why, text) -> the verdict record with its sentence: say the plain text, html the same
//     with the first word in bold and each formula marked by asFormula() given its spoken form ("S O 4, charge 2
//     minus"), as a screen reader hears every formula of the page.
//   asFormula(formula) -> a formula marked for tellVerdict(); withSpokenFormulas(text) -> asFormula() around each
//     formula written in sub- and superscripts in a fixed text, such as a catalogue note.
//   ionRelation(j, i) -> how ion j differs from a related ion i; SLIP_SAY, what a slip's sentence asks to change.
import { ionTxt, chgLbl, say } from './notation.js';
import {
  READ_MAX, plainDigits, tidyTyped, readIon, readName, usSpelling, ROMAN, looseName, numeralSlip, zeroSlip, atomsOf
} from './reader.js';
import { ionNames, looseNamesOf, ionsLooselyNamed, nameKindOf, speciesNamed, nearName } from './writings.js';
import { isomerOf, ionOfAtoms, sameAtoms } from './identity.js';

// A formula inside a sentence is marked by two private-use characters until tellVerdict() writes the sentence out
export const asFormula = formula => `\uE000${formula}\uE001`;
const FORMULA_MARK = /\uE000([^\uE001]*)\uE001/g;
export const withSpokenFormulas = text => text.replace(/(?:[A-Z][a-z]?|[()[\]₀-₉])+[⁰¹²³⁴-⁹]*[⁺⁻]/g, asFormula);

export function tellVerdict(verdict, why, text) {
  const word = verdict[0].toUpperCase() + verdict.slice(1) + '.';
  // the shown formula is hidden from assistive technology, which reads the spoken form beside it instead (a
  // live region's announcement reads the text of what changed, not the names of images in it)
  const html = text.replace(FORMULA_MARK,
    (m, f) => `<span aria-hidden="true">${f}</span><span data-say="${say(f)}"></span>`);
  return { verdict, why, say: `${word} ${text.replace(FORMULA_MARK, '$1')}`, html: `<b>${word}</b> ${html}` };
}

const COUNT_WORDS = ['no', 'one', 'two', 'three', 'four', 'five', 'six', 'seven', 'eight', 'nine', 'ten'];
// How ion j differs from ion i ("one O fewer", "Se in place of S", "charge −1 in place of −2") when the two are
// related: the same family, the same elements, or one element in place of another, all else equal. '' otherwise.
export function ionRelation(j, i) {
  const a = atomsOf(j.f), b = atomsOf(i.f), out = [];
  const onlyJ = Object.keys(a).filter(e => !b[e]), onlyI = Object.keys(b).filter(e => !a[e]);
  const shared = Object.keys(a).filter(e => b[e]);
  const swapped = onlyJ.length === 1 && onlyI.length === 1 && a[onlyJ[0]] === b[onlyI[0]]
    && shared.every(e => a[e] === b[e]);
  if (!(j.fam && j.fam === i.fam) && !swapped && (onlyJ.length || onlyI.length)) return '';
  if (swapped) out.push(`${onlyJ[0]} in place of ${onlyI[0]}`);
  else {
    for (const e of new Set([...Object.keys(b), ...Object.keys(a)])) {
      const d = (a[e] || 0) - (b[e] || 0);
      if (d) out.push(`${COUNT_WORDS[Math.abs(d)] || Math.abs(d)} ${e} ${d > 0 ? 'more' : 'fewer'}`);
    }
  }
  if (j.q !== i.q) out.push(`charge ${chgLbl(j.q)} in place of ${chgLbl(i.q)}`);
  return out.join(', ');
}

// What the sentence of a slip tells the learner to change
export const SLIP_SAY = {
  parens: 'Put the Roman numeral in parentheses',
  arabic: 'Write the charge as a Roman numeral',
  letter: 'Write the Roman numeral with the letter I, not l',
  zero: 'Write the letter O, not the digit zero',
  spelling: 'Check the spelling',
  brackets: 'Square brackets mark complex ions, so write round ones',
};

export const cap = s => s[0].toUpperCase() + s.slice(1);
// The asked ion and its answer together, the end of every flashcard sentence
export const ionAnswer = i => `${asFormula(ionTxt(i))} is the ${i.n}.`;

export function checkAnswer(i, text, dir) {
  if (String(text).length > READ_MAX) return tellVerdict('wrong', 'unknown', ionAnswer(i));
  return dir === 'f2n' ? checkName(i, text) : checkFormula(i, text);
}

// The verdict of an answer for ion i: a lead that says what to change, if any, then the ion and its answer
const tellAbout = (i, verdict, why, lead) => tellVerdict(verdict, why,
  lead ? `${lead}: ${ionAnswer(i)}` : ionAnswer(i));
// Another ion j typed for ion i, compared with it when the two are related; the verdict names j as other, so
// that the mistake profile need not look for it again
function otherIon(i, j) {
  const how = ionRelation(j, i);
  const said = `${asFormula(ionTxt(j))} is the ${j.n}${how ? ': ' + how : ''}.`;
  return { ...tellVerdict('wrong', 'other-ion', `${said} ${ionAnswer(i)}`), other: j };
}

// The formula asked for the name of ion i
function checkFormula(i, text) {
  const R = readIon(text), lower = s => s.toLowerCase();
  // The ion a reading names: by its atoms and charge (see ionOfAtoms); in any letter case with caseless
  const named = (r, caseless) => (caseless ? IONS.find(k => k.q === r.q && lower(k.f) === lower(r.f))
    : ionOfAtoms(r.f, r.q));
  if (R.some(r => r.f === i.f && r.q === i.q && !r.alt)) return tellAbout(i, 'right', 'exact');
  if (R.some(r => named(r) === i)) {
    return tellVerdict('right', 'other-writing', `Written here as ${asFormula(ionTxt(i))}, the ${i.n}.`);
  }
  let j = R.map(r => named(r)).find(Boolean);
  if (j) return otherIon(i, j);
  const isomer = R.find(r => isomerOf(r.f, r.q));
  if (isomer) {
    const written = asFormula(ionTxt({ f: isomer.f, q: isomer.q }));
    return tellVerdict('wrong', 'other-ion', `${written} is ${isomerOf(isomer.f, isomer.q)}; ${ionAnswer(i)}`);
  }
  if (R.some(r => named(r, true) === i)) return tellAbout(i, 'close', 'case', 'Mind the capital letters');
  j = R.map(r => named(r, true)).find(Boolean);
  if (j) return otherIon(i, j);
  const zero = zeroSlip(plainDigits(text));
  if (zero && readIon(zero).some(r => named(r) === i)) return tellAbout(i, 'close', 'slip', SLIP_SAY.zero);
  const bare = R.length ? R.map(r => r.f) : [plainDigits(tidyTyped(text).s).replace(/^\[(.*)\]$/, '$1')];
  const sameButCharge = R.some(r => r.q !== i.q && sameAtoms(atomsOf(r.f), atomsOf(i.f)));
  if (sameButCharge || bare.some(f => lower(f) === lower(i.f) || (!R.length && sameAtoms(atomsOf(f), atomsOf(i.f))))) {
    return tellAbout(i, 'wrong', 'charge', R.length ? `The charge is ${chgLbl(i.q)}` : 'Write the charge too');
  }
  return tellAbout(i, 'wrong', 'unknown');
}

// A name that is no catalogue ion's: the element or the species of chemistry it names, said before the answer
function otherSpecies(i, s) {
  const what = s.element ? `the element ${s.element}` : s.what + (s.formula ? ' ' + asFormula(s.formula) : '');
  return tellVerdict('wrong', 'other-ion', `${cap(s.name)} is ${what}; ${ionAnswer(i)}`);
}

// The name asked for the formula of ion i
function checkName(i, text) {
  const c = readName(text), us = usSpelling(c), N = ionNames(i), loose = looseName(text);
  if (!c) return tellAbout(i, 'wrong', 'unknown');
  // "cation" or "anion" in place of "ion": right when it is the ion's own type
  const type = / (cation|anion)s?$/.exec(c);
  if (type) {
    return type[1] === i.t ? checkName(i, c.slice(0, type.index))
      : tellAbout(i, 'wrong', 'unknown', `The ${i.n} is ${i.t === 'anion' ? 'an anion' : 'a cation'}`);
  }
  if (N.now.includes(c)) return tellAbout(i, 'right', 'exact');
  if (N.old.includes(c) || N.old.includes(us)) {
    return tellVerdict('right', 'old-name', `An older name. Today ${ionAnswer(i)}`);
  }
  if (N.uk.includes(c) || N.now.includes(us)) {
    return tellAbout(i, 'right', 'spelling', 'The page spells it the American way');
  }
  if (looseNamesOf(i).has(loose)) {
    const kind = nameKindOf(i, loose);
    if (kind && kind.kind === 'old') return tellVerdict('right', 'old-name', `An older name. Today ${ionAnswer(i)}`);
    return tellVerdict('right', 'other-writing', kind && kind.kind === 'systematic'
      ? `${cap(kind.name)} is the systematic name; written here as the ${i.n}, ${asFormula(ionTxt(i))}.`
      : `Written here as the ${i.n}, ${asFormula(ionTxt(i))}.`);
  }
  const slip = numeralSlip(us);
  if (slip && looseNamesOf(i).has(looseName(slip.text))) return tellAbout(i, 'close', 'slip', SLIP_SAY[slip.how]);
  const metalNumeral = metalNumeralOf(i, us);
  if (metalNumeral) return metalNumeral;
  const j = IONS.find(k => k !== i && [c, us].some(x => Object.values(ionNames(k)).some(l => l.includes(x))))
    || ionsLooselyNamed(loose).find(k => k !== i);
  if (j) return otherIon(i, j);
  const species = speciesNamed(loose);
  if (species) return otherSpecies(i, species);
  if (nearName(i, loose)) return tellAbout(i, 'close', 'slip', SLIP_SAY.spelling);
  return tellAbout(i, 'wrong', 'unknown');
}

// A metal's name typed for the metal ion i with a wrong, missing or needless Roman numeral: the verdict, or null
function metalNumeralOf(i, typed) {
  const metal = ionNames(i).now[1].replace(/\(.*/, ''), numeral = /\(([IVX]+)\)/.exec(i.n);
  const m = /^([a-z]+)(?: ?\(([a-z0-9]+)\)| ([ivx]+))?$/.exec(typed), said = m && (m[2] || m[3]);
  if (i.t !== 'cation' || !/tm|mono/.test(i.k) || !m || m[1] !== metal) return null;
  if (numeral) {
    const v = ROMAN.indexOf(numeral[1].toLowerCase()), each = v !== i.q ? ` on each ${metal} atom` : '';
    const means = `(${numeral[1]}) means a charge of +${v}${each}.`;
    return tellVerdict('wrong', 'numeral', (said ? `The Roman numeral gives the charge, and ${means}`
      : `The Roman numeral is missing: ${metal} forms more than one ion, and ${means}`) + ' ' + ionAnswer(i));
  }
  if (!said || ROMAN.indexOf(said) !== i.q) return null;
  // The catalogue's own note where it has one: "Silver forms only Ag⁺ …"
  return tellVerdict('close', 'numeral-extra', i.note && /Roman numeral/.test(i.note)
    ? `${withSpokenFormulas(i.note)} ${ionAnswer(i)}`
    : `${cap(metal)} forms only one ion, so its name needs no Roman numeral: ${ionAnswer(i)}`);
}
