// Compound practice: judging a typed formula or name of the compound of cation c and anion a.
//   judgeFormula(c, a, text), judgeName(c, a, text) -> { verdict, why, say, html } (see tellVerdict in
//   verdict.js): verdict "right", "close" or "wrong"; why the key of the first fault that fits, in this order,
//     formulas: charge-written, exact, other-writing, case, slip, extra-parens, parens, unreduced, order (the
//               anion's units written first), split, expanded, metal-charge, other-ion, unbalanced, unknown;
//     names:    exact, old-name, spelling, other-writing, slip, numeral-missing, numeral-extra, numeral-wrong,
//               prefix, other-ion, order, unknown;
//   say the sentence for the learner: the verdict in words, the fault with this compound's own numbers, then
//   the compound's formula and name together.
import { sub, ionTxt, chgLbl } from './notation.js';
import { gcd, unit, cationName, combine } from './rules.js';
import {
  READ_MAX, readName, usSpelling, ROMAN, looseName, numeralSlip, zeroSlip, readFormula, atomsOf
} from './reader.js';
import {
  ANION_ELEMENTS, ionNames, looseNamesOf, ionsLooselyNamed, compoundNames, nearName
} from './writings.js';
import { ionOfAtoms } from './identity.js';
import { asFormula, withSpokenFormulas, tellVerdict, ionRelation, SLIP_SAY, cap } from './verdict.js';

const RIGHT_KEYS = ['exact', 'old-name', 'spelling', 'other-writing'];
const CLOSE_KEYS = ['case', 'extra-parens', 'slip', 'numeral-extra'];
const NAME_KEYS = [...RIGHT_KEYS, 'slip', 'numeral-missing', 'numeral-extra', 'numeral-wrong', 'prefix', 'other-ion'];
const verdictOf = why => (RIGHT_KEYS.includes(why) ? 'right' : CLOSE_KEYS.includes(why) ? 'close' : 'wrong');
const judged = (why, text, verdict = verdictOf(why)) => tellVerdict(verdict, why, text);
// "1 × (+1) + 2 × (−1) = −1": the charges of nc cations c and na anions a, added up
const chargeSum = (c, a, nc, na, s = nc * c.q + na * a.q) =>
  `${nc} × (${chgLbl(c.q)}) + ${na} × (${chgLbl(a.q)}) = ${s ? chgLbl(s) : 0}`;
const bare = i => cationName(i).replace(/\(.*/, '');
export const single = i => /^[A-Z][a-z]?$/.test(i.f);

// ---- formulas ----

// An ion named as a central atom with its ligands (a complex, or a hydrido- or fluorido- anion such as AlH₄⁻):
// square brackets round one unit of it are right
const complexLike = i => i.k === 'cx' || i.f.includes('(') || /ido/.test(i.n);
// Whether w writes ion i as one unit: its formula, or its atoms and charge in another order (see ionOfAtoms); an
// ion with groups in brackets keeps them, else its groups are spelled out
const writes = (w, i) => w === i.f || (ionOfAtoms(w, i.q) === i && (!i.f.includes('(') || w.includes('(')));
// Each way some units of ion i stand at position at of f: a writing of i bare, in ( ) or in [ ], then a count;
// own when the writing is the catalogue's formula. A writing is at most a few characters longer than that.
function unitsAt(f, at, i) {
  const out = [], last = Math.min(f.length, at + i.f.length + 6);
  for (let end = at + 1; end <= last; end++) {
    const s = f.slice(at, end), br = '(['.includes(s[0]) ? s[0] : '';
    const inner = !br ? s : s.endsWith(br === '(' ? ')' : ']') ? s.slice(1, -1) : '';
    if (!inner || !writes(inner, i)) continue;
    const d = /^\d*/.exec(f.slice(end))[0];
    out.push({ end: end + d.length, n: +d || 1, d, br, own: inner === i.f });
  }
  return out;
}
// Every reading of the whole of f as units of x followed by units of y: [[u, v], ...]
const readPair = (f, x, y) => unitsAt(f, 0, x)
  .flatMap(u => unitsAt(f, u.end, y).filter(v => v.end === f.length).map(v => [u, v]));
const balanced = (x, y, [u, v]) => u.n * x.q + v.n * y.q === 0 && gcd(u.n, v.n) === 1;
const fitsPair = (readings, x, y, also = () => true) => readings.some(p => balanced(x, y, p) && also(p));
// A unit as the page writes it; a complex ion may stand bare or in [ ] once and in ( ) or [ ] several times
function wellWritten(i, u) {
  if (u.d === '1') return false;
  if (complexLike(i)) return u.n > 1 ? u.br !== '' : u.br !== '(';
  return u.br ? u.n > 1 && !single(i) && u.br === '(' : u.n === 1 || single(i);
}
const unbracketed = (i, u) => !u.br && u.n > 1 && !single(i);
// Whether f writes x then y, balanced and as the page writes its units
const writesPair = (f, x, y) => fitsPair(readPair(f, x, y), x, y, ([u, v]) => wellWritten(x, u) && wellWritten(y, v));
// The factor k when the element counts m are k times r, else 0
function proportion(m, r) {
  const es = Object.keys(r), k = m[es[0]] / r[es[0]];
  return Object.keys(m).length === es.length && es.every(e => m[e] === r[e] * k) ? k : 0;
}
const CARBOXYLATE = /CO(O|2)$/;
// Whether f is the compound of c and a in another standard writing: its ions in another arrangement of their
// atoms (read by unitsAt), or the organic order of a carboxylate's salt (CH3COONa)
const otherWriting = (f, c, a) => writesPair(f, c, a) || (CARBOXYLATE.test(a.f) && writesPair(f, a, c));
// What is needless about the brackets or the count of the unit u of ion i, or ''
function needless(i, u) {
  const ion = asFormula(ionTxt(i));
  if (u.d === '1') return 'Leave out the count 1';
  if (!u.br) return '';
  if (single(i)) return `${ion} is one atom and needs no brackets`;
  if (u.n === 1) return complexLike(i) ? `One ${ion} takes square brackets or none` : `One ${ion} needs no brackets`;
  return '';
}
// Whether the unit ion (Hg₂²⁺ or O₂²⁻) is written whole somewhere in f
const keptWhole = (unit, f) => new RegExp(`(^|[^A-Z])${unit.f}(?!\\d)|\\(${unit.f}\\)`).test(f);

export function judgeFormula(c, a, text) {
  const r = combine(c, a), t = readFormula(text), f = t.f, F = asFormula(sub(r.f)), mine = readPair(f, c, a);
  const sum = chargeSum(c, a, r.nc, r.na), pair = `${F} is ${r.name}.`;
  const first = `The cation ${asFormula(ionTxt(c))} comes first`;
  const tidy = ([u, v]) => wellWritten(c, u) && wellWritten(a, v) && u.own && v.own;
  const formulaOf = (nc, na) => asFormula(sub(unit(c, nc) + unit(a, na)));
  if (t.charged) {
    const cancel = `A compound shows no charges, since they cancel. ${F} is ${r.name}: ${sum}.`;
    return t.atoms ? judged('charge-written', cancel)
      : judged('unknown', `${pair} It is made of ${asFormula(ionTxt(c))} and ${asFormula(ionTxt(a))}.`);
  }
  if ((f === r.f || fitsPair(mine, c, a, tidy)) && !t.alt) return judged('exact', `${F} is ${r.name}: ${sum}.`);
  if (f === r.f || fitsPair(mine, c, a, tidy) || otherWriting(f, c, a)) {
    return judged('other-writing', `Written here as ${F}, ${r.name}.`);
  }
  if (f.toLowerCase() === r.f.toLowerCase()) return judged('case', `Mind the capital letters: ${pair}`);
  const zero = zeroSlip(f), round = f.replace(/\[/g, '(').replace(/]/g, ')');
  const rightAs = g => g === r.f || writesPair(g, c, a) || otherWriting(g, c, a);
  if (zero && rightAs(zero)) return judged('slip', `${SLIP_SAY.zero}: ${pair}`);
  if (round !== f && !/\[/.test(r.f) && rightAs(round)) return judged('slip', `${SLIP_SAY.brackets}: ${pair}`);
  const needlessly = mine.find(p => balanced(c, a, p) && !unbracketed(c, p[0]) && !unbracketed(a, p[1]));
  if (needlessly) {
    const faults = [needless(c, needlessly[0]), needless(a, needlessly[1])].filter(Boolean);
    const said = faults.length ? cap(faults.join('; ')) : 'Leave out brackets that hold no group';
    return judged('extra-parens', `${said}: ${pair}`);
  }
  if (fitsPair(mine, c, a)) {
    const i = mine.some(([u]) => unbracketed(c, u)) ? c : a, n = i === c ? r.nc : r.na;
    const written = asFormula(`(${sub(i.f)})${sub('' + n)}`);
    return judged('parens', `${n} × ${asFormula(ionTxt(i))} is written ${written}: ${pair}`);
  }
  const many = mine.find(([u, v]) => u.n * c.q + v.n * a.q === 0);
  if (many) {
    const [m, n] = [many[0].n, many[1].n];
    return judged('unreduced',
      `Divide ${m} : ${n} by their common factor ${gcd(m, n)}, which gives ${r.nc} : ${r.na}. ${pair}`);
  }
  if (fitsPair(readPair(f, a, c), a, c)) return judged('order', `${first}: ${pair}`);
  const k = t.atoms ? proportion(t.atoms, atomsOf(r.f)) : 0, whole = c.f === 'Hg2' ? c : a;
  if (k && (whole === c || (a.f === 'O2' && a.q === -2)) && !keptWhole(whole, f)) {
    return judged('split', `${asFormula(ionTxt(whole))} stays one unit: ${pair}`);
  }
  // Spelled out: the atoms of several units, or of a complex ion's groups, written one by one
  const i = [a, c].find(x => !single(x) && !f.includes(x.f)) || a, n = i === c ? r.nc : r.na;
  if (k === 1 && !readPair(f, a, c).length && (n > 1 || i.f.includes('('))) {
    return judged('expanded', `Keep ${asFormula(ionTxt(i))} whole: write ${asFormula(sub(unit(i, n)))}. ${pair}`);
  }
  // Another ion of the catalogue in place of x whose compound with the other asked ion f writes right
  const swap = (x, list) => list.find(o => o !== x && o.t === x.t && f.includes(o.f)
    && fitsPair(...(x === c ? [readPair(f, o, a), o, a] : [readPair(f, c, o), c, o])));
  const metal = x => x.f.replace(/\d/, '');
  const sib = c.k === 'tm' && swap(c, IONS.filter(o => o.k === 'tm' && metal(o) === metal(c)));
  if (sib) {
    const s = combine(sib, a);
    return judged('metal-charge', `${asFormula(sub(s.f))} is for ${asFormula(ionTxt(sib))} `
      + `(${chargeSum(sib, a, s.nc, s.na)}). ${pair}`);
  }
  const o = swap(a, IONS) || swap(c, IONS);
  if (o) {
    const x = o.t === c.t ? c : a, how = ionRelation(o, x);
    return judged('other-ion', `${asFormula(ionTxt(o))} is the ${o.n}${how ? ': ' + how : ''}. ${pair}`);
  }
  if (mine.length) {
    const [u, v] = mine[0];
    return judged('unbalanced',
      `The charges do not cancel in ${formulaOf(u.n, v.n)}: ${chargeSum(c, a, u.n, v.n)}. ${pair}`);
  }
  if (readPair(f, a, c).length) return judged('order', `${first}: ${pair}`);
  return judged('unknown', `${pair} It is made of ${asFormula(ionTxt(c))} and ${asFormula(ionTxt(a))}.`);
}

// ---- names ----

const GREEK = /^(mono?|di|tri|tetra?|penta?|hexa?|hepta?|octa?)/;
const GREEK_COUNT = { mon: 1, mono: 1, di: 2, tri: 3, tetr: 4, tetra: 4, pent: 5, penta: 5, hex: 6, hexa: 6 };
// How the part w of a typed name stands to ion i: [key, the other ion or element it names]
function namePart(i, w) {
  // today's names as compared (see ionNames); the third is the name a compound takes
  const N = ionNames(i), own = N.now, us = usSpelling(w), stem = own[2].replace(/\([ivx]+\)$/, '');
  if (own.includes(w)) return ['exact'];
  if (own.includes(us)) return ['spelling'];
  if (N.old.includes(us)) return ['old-name'];
  const loose = looseName(w);
  if (looseNamesOf(i).has(loose)) return ['other-writing'];
  const numeral = w.startsWith(stem) && /^\([ivx]+\)$/.test(w.slice(stem.length));
  const o = ionsLooselyNamed(loose).find(x => x !== i && x.t === i.t);
  if (stem !== own[2]) {
    if (w === stem) return ['numeral-missing'];
    if (numeral || (o && ionNames(o).now[2].startsWith(stem + '('))) return ['numeral-wrong'];
  } else if (numeral && !o && i.t === 'cation') return ['numeral-extra'];
  if (o || ANION_ELEMENTS[own[2]] === us) return ['other-ion', o || us];
  const rest = w.replace(GREEK, '');
  // "monoxide" drops "mon", "monochloride" "mono"; the rest must name the asked ion, numeral mistakes aside
  const fair = x => (n => n >= 0 && n < NAME_KEYS.indexOf('prefix'))(NAME_KEYS.indexOf(namePart(i, x)[0]));
  if (rest !== w && (fair(rest) || fair(w.slice(3)))) return ['prefix'];
  return nearName(i, loose) ? ['slip'] : [];
}

// The best reading of the typed name w as cation c, then anion a: [key, cation part, anion part, cation words]
// or null
export function readCompoundName(c, a, w, rank = x => NAME_KEYS.indexOf(x)) {
  const words = w.split(' ');
  let best = null;
  for (let k = 1; k < words.length; k++) {
    const first = words.slice(0, k).join(' '), pc = namePart(c, first), pa = namePart(a, words.slice(k).join(' '));
    if (!pc[0] || !pa[0]) continue;
    const both = [pc[0], pa[0]].sort((x, y) => rank(x) - rank(y));
    const key = both.find(x => !RIGHT_KEYS.includes(x)) || both[1];
    if (!best || rank(key) < rank(best[0])) best = [key, pc, pa, first];
  }
  return best;
}

// Whether the loose form of the typed name (blanks, hyphens and the like taken out) is a name of the compound
function looselyNamed(c, a, text) {
  const whole = looseName(text), cs = looseNamesOf(c), as = looseNamesOf(a);
  if (!whole) return false;
  if (compoundNames(c, a).includes(whole)) return true;
  for (let k = 1; k < whole.length; k++) if (cs.has(whole.slice(0, k)) && as.has(whole.slice(k))) return true;
  return false;
}

export function judgeName(c, a, text) {
  const r = combine(c, a), F = asFormula(sub(r.f)), sum = chargeSum(c, a, r.nc, r.na);
  const w = String(text).length > READ_MAX ? '' : readName(text).replace(/ ion(?= )/g, '');
  const right = g => g && RIGHT_KEYS.includes(g[0]);
  let got = w && readCompoundName(c, a, w), name = r.name;
  // A formula that two pairs share (CuO2: copper(I) superoxide, copper(II) peroxide) has both names right
  for (const s of right(got) || !w ? [] : IONS.filter(i => i.t === 'cation' && i.f === c.f)) {
    for (const x of IONS.filter(i => i.t === 'anion' && i !== a && r.f.includes(i.f) && combine(s, i).f === r.f)) {
      const other = readCompoundName(s, x, w);
      if (right(other)) [got, name] = [other, `${combine(s, x).name} (also ${r.name})`];
    }
  }
  const pair = `${F} is ${name}.`;
  if (!right(got) && w && looselyNamed(c, a, text)) return judged('other-writing', `Written here as ${name}, ${F}.`);
  const slip = !right(got) && w && numeralSlip(w);
  if (slip && (right(readCompoundName(c, a, slip.text)) || looselyNamed(c, a, slip.text))) {
    return judged('slip', `${SLIP_SAY[slip.how]}: ${pair}`);
  }
  if (!got) {
    return w && readCompoundName(a, c, w) ? judged('order', `Name the cation first: ${pair}`)
      : judged('unknown', `${pair} It is made of ${asFormula(ionTxt(c))} and ${asFormula(ionTxt(a))}.`);
  }
  const [why, pc, pa, cationWords] = got, [i, o] = pc[0] === 'other-ion' ? [c, pc[1]] : [a, pa[1]];
  const holds = `${F} holds ${asFormula(ionTxt(c))} (${sum}), so it is ${name}.`;
  if (why === 'numeral-extra') {
    const typed = ROMAN.indexOf(/\(([ivx]+)\)/.exec(cationWords)[1]);
    const note = c.note && /Roman numeral/.test(c.note) ? withSpokenFormulas(c.note)
      : `${cap(bare(c))} forms only one ion, so its name needs no Roman numeral.`;
    return judged(why, `${note} ${pair}`, typed === c.q ? 'close' : 'wrong');
  }
  if (why === 'prefix') {
    const count = GREEK_COUNT[GREEK.exec(cationWords)?.[1]], hydrogenAnion = /^(di)?hydrogen /.test(cationName(a));
    const onBottle = pc[0] === 'prefix' && RIGHT_KEYS.includes(pa[0]) && hydrogenAnion && count === r.nc;
    return onBottle
      ? judged(why, `Reagent bottles print the count, but the name needs no Greek prefix: ${pair}`, 'close')
      : judged(why, `The charges fix the counts, so the name takes no Greek prefixes. ${F} is ${name}: ${sum}.`);
  }
  const how = o && o.f ? ionRelation(o, i) : '';
  return judged(why, {
    exact: pair,
    'old-name': `An older name. Today ${pair}`,
    spelling: `The page spells it the American way: ${pair}`,
    'other-writing': `Written here as ${name}, ${F}.`,
    slip: `${SLIP_SAY.spelling}: ${pair}`,
    'numeral-missing': `Give the metal's charge as a Roman numeral. ${holds}`,
    'numeral-wrong': `The numeral is the metal's charge${c.f === 'Hg2' ? ' per atom' : ''}. ${holds}`,
    'other-ion': o && (o.f ? `${cap(cationName(o))} is ${asFormula(ionTxt(o))}${how ? ': ' + how : ''}`
      : `${cap(o)} is the element`) + `. ${pair}`,
  }[why]);
}
