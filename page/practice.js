// Compound practice: judging a typed formula or name of the compound of cation c and anion a.
//   judgeFormula(c, a, text), judgeName(c, a, text) -> { verdict, why, say }: verdict "right", "close" or
//   "wrong"; why the key of the first fault that fits, in this order of priority,
//     formulas: exact, case, extra-parens, charge-written, parens, unreduced, split, expanded, metal-charge,
//               other-ion, unbalanced, order, unknown;
//     names:    exact, old-name, spelling, numeral-missing, numeral-extra, numeral-wrong, prefix, other-ion,
//               order, unknown;
//   say the sentence for the learner, naming the fault with this compound's numbers.
/* global IONS -- data.js */
/* global sub, ionTxt, chgLbl -- notation.js */
/* global gcd, cationName, combine -- rules.js */
/* global readName, readFormula, atomsOf -- reader.js */
/* exported cap, judgeFormula, judgeName */
const RIGHT_KEYS = ['exact', 'old-name', 'spelling'];
const NAME_KEYS = [...RIGHT_KEYS, 'numeral-missing', 'numeral-extra', 'numeral-wrong', 'prefix', 'other-ion'];
const judged = (why, say) => ({ verdict: RIGHT_KEYS.includes(why) ? 'right' : /^(case|extra-parens)$/.test(why) ? 'close' : 'wrong', why, say });
// "1 × (+1) + 2 × (−1) = −1": the charges of nc cations c and na anions a, added up
const chargeSum = (c, a, nc, na, s = nc * c.q + na * a.q) => `${nc} × (${chgLbl(c.q)}) + ${na} × (${chgLbl(a.q)}) = ${s ? chgLbl(s) : 0}`;
const cap = s => s[0].toUpperCase() + s.slice(1);
const bare = i => cationName(i).replace(/\(.*/, '');
const single = i => /^[A-Z][a-z]?$/.test(i.f);

// ---- formulas ----

// Each way some units of ion i stand at position at of f: the formula bare, in ( ) or in [ ], then a count
const unitsAt = (f, at, i) => [i.f, `(${i.f})`, `[${i.f}]`].filter(w => f.substr(at, w.length) === w).map(w => {
  const d = /^\d*/.exec(f.slice(at + w.length))[0];
  return { end: at + w.length + d.length, n: +d || 1, d, br: w[0] === i.f[0] ? '' : w[0] };
});
// Every reading of the whole of f as units of x followed by units of y: [[u, v], ...]
const readPair = (f, x, y) => unitsAt(f, 0, x).flatMap(u => unitsAt(f, u.end, y).filter(v => v.end === f.length).map(v => [u, v]));
const balanced = (x, y, [u, v]) => u.n * x.q + v.n * y.q === 0 && gcd(u.n, v.n) === 1;
// A unit as the page writes it; a complex ion may stand bare once and in ( ) several times
function wellWritten(i, u) {
  if (u.d === '1') return false;
  if (i.k === 'cx' || i.f.includes('(')) return u.n > 1 ? u.br !== '' : u.br !== '(';
  return u.br ? u.n > 1 && !single(i) && u.br === '(' : u.n === 1 || single(i);
}
const unbracketed = (i, u) => !u.br && u.n > 1 && !single(i);
// The factor k when the element counts m are k times r, else 0
function proportion(m, r) {
  const es = Object.keys(r), k = m[es[0]] / r[es[0]];
  return Object.keys(m).length === es.length && es.every(e => m[e] === r[e] * k) ? k : 0;
}

function judgeFormula(c, a, text) {
  const r = combine(c, a), t = readFormula(text), f = t.f, F = sub(r.f), mine = readPair(f, c, a);
  const sum = chargeSum(c, a, r.nc, r.na), made = `${cap(r.name)} is made of ${ionTxt(c)} and ${ionTxt(a)}.`;
  const fits = (rs, x, y, also = () => true) => rs.some(p => balanced(x, y, p) && also(p));
  const tidy = ([u, v]) => wellWritten(c, u) && wellWritten(a, v);
  if (t.charged) return t.atoms ? judged('charge-written', `A compound shows no charges: they cancel, ${sum}.`)
    : judged('unknown', made);
  if (f === r.f || fits(mine, c, a, tidy)) return judged('exact', `${F}: ${sum}.`);
  if (f.toLowerCase() === r.f.toLowerCase()) return judged('case', `Mind the capitals: ${F}.`);
  if (fits(mine, c, a, ([u, v]) => !unbracketed(c, u) && !unbracketed(a, v)))
    return judged('extra-parens', `No count 1 or needless brackets: ${F}.`);
  if (fits(mine, c, a)) {
    const i = mine.some(([u]) => unbracketed(c, u)) ? c : a, n = i === c ? r.nc : r.na;
    return judged('parens', `${n} × ${ionTxt(i)} is written (${sub(i.f)})${sub('' + n)}.`);
  }
  const many = mine.find(([u, v]) => u.n * c.q + v.n * a.q === 0);
  if (many) {
    return judged('unreduced', `Divide ${many[0].n} : ${many[1].n} by their common factor ${gcd(many[0].n, many[1].n)}: ${r.nc} : ${r.na}.`);
  }
  const k = t.atoms ? proportion(t.atoms, atomsOf(r.f)) : 0, unit = c.f === 'Hg2' ? c : a;
  if (k && (unit === c || (a.f === 'O2' && a.q === -2))) {
    return judged('split', `${ionTxt(unit)} stays one unit: ${sum}.`);
  }
  if (k === 1 && !readPair(f, a, c).length) {
    const [i, n] = single(a) ? [c, r.nc] : [a, r.na];
    return judged('expanded', `Keep ${ionTxt(i)} whole: ${n} × ${sub(i.f)}.`);
  }
  // Another ion of the catalogue in place of x whose compound with the other asked ion f writes right
  const swap = (x, list) => list.find(o => o !== x && o.t === x.t && f.includes(o.f)
    && fits(...(x === c ? [readPair(f, o, a), o, a] : [readPair(f, c, o), c, o])));
  const sib = c.k === 'tm' && swap(c, IONS.filter(o => o.k === 'tm' && o.f.replace(/\d/, '') === c.f.replace(/\d/, '')));
  if (sib) {
    const s = combine(sib, a);
    return judged('metal-charge', `${sub(s.f)} is for ${ionTxt(sib)}: ${chargeSum(sib, a, s.nc, s.na)}; here it is ${ionTxt(c)}.`);
  }
  const o = swap(a, IONS) || swap(c, IONS);
  if (o) return judged('other-ion', `${sub(o.f)} is ${ionTxt(o)}, ${cationName(o)}, not ${ionTxt(o.t === c.t ? c : a)}.`);
  if (mine.length) return judged('unbalanced', `The charges do not cancel: ${chargeSum(c, a, mine[0][0].n, mine[0][1].n)}.`);
  if (readPair(f, a, c).length) return judged('order', `The cation ${ionTxt(c)} comes first.`);
  return judged('unknown', made);
}

// ---- names ----

const BRITISH = w => w.replace(/sulph/g, 'sulf').replace(/aluminium/g, 'aluminum').replace(/caesium/g, 'cesium');
// The element named in place of its monatomic anion
const ELEMENTS = { fluoride: 'fluorine', chloride: 'chlorine', bromide: 'bromine', iodide: 'iodine', oxide: 'oxygen',
  sulfide: 'sulfur', nitride: 'nitrogen', phosphide: 'phosphorus', carbide: 'carbon' };
const GREEK = /^(mono?|di|tri|tetra?|penta?|hexa?|hepta?|octa?)/;
// An ion's own names as compared, also without a closing older name in parentheses
const ownCache = new Map();
const ownNames = i => ownCache.get(i) || ownCache.set(i, [cationName(i), cationName(i).replace(/ \(.*\)$/, '')].map(readName)).get(i);
const oldNames = i => (i.old || '').split('; ').map(s => readName(s.replace(/^systematic: | \([^)]*\)$/g, '')));
// Every name and older name of the catalogue, to the ions it names; made on first use
let nameIndex = null;
function ionsNamed(w) {
  if (!nameIndex) {
    nameIndex = new Map();
    for (const i of IONS) for (const n of [...ownNames(i), ...oldNames(i)]) nameIndex.set(n, [...(nameIndex.get(n) || []), i]);
  }
  return nameIndex.get(w) || [];
}

// How the part w of a typed name stands to ion i: [key, the other ion or element it names]
function namePart(i, w) {
  const own = ownNames(i), uk = BRITISH(w), stem = own[0].replace(/\([ivx]+\)$/, '');
  if (own.includes(w)) return ['exact'];
  if (own.includes(uk)) return ['spelling'];
  if (oldNames(i).includes(uk)) return ['old-name'];
  const numeral = w.startsWith(stem) && /^\([ivx]+\)$/.test(w.slice(stem.length));
  const o = ionsNamed(uk).find(x => x !== i && x.t === i.t);
  if (stem !== own[0]) {
    if (w === stem) return ['numeral-missing'];
    if (numeral || (o && ownNames(o)[0].startsWith(stem + '('))) return ['numeral-wrong'];
  } else if (numeral) return ['numeral-extra'];
  if (o || ELEMENTS[own[0]] === uk) return ['other-ion', o || uk];
  const rest = w.replace(GREEK, '');
  // "monoxide" drops "mon", "monochloride" "mono"; the rest must name the asked ion, numeral mistakes aside
  const fair = x => (n => n >= 0 && n < 6)(NAME_KEYS.indexOf(namePart(i, x)[0]));
  return rest !== w && (fair(rest) || fair(w.slice(3))) ? ['prefix'] : [];
}

// The best reading of the typed name w as cation c, then anion a: [key, cation part, anion part] or null
function readCompoundName(c, a, w, rank = x => NAME_KEYS.indexOf(x)) {
  const words = w.split(' ');
  let best = null;
  for (let k = 1; k < words.length; k++) {
    const pc = namePart(c, words.slice(0, k).join(' ')), pa = namePart(a, words.slice(k).join(' '));
    if (!pc[0] || !pa[0]) continue;
    const both = [pc[0], pa[0]].sort((x, y) => rank(x) - rank(y)), key = both.find(x => !RIGHT_KEYS.includes(x)) || both[1];
    if (!best || rank(key) < rank(best[0])) best = [key, pc, pa];
  }
  return best;
}

function judgeName(c, a, text) {
  const r = combine(c, a), w = readName(text).replace(/ ion(?= )/g, ''), F = sub(r.f), sum = chargeSum(c, a, r.nc, r.na);
  let got = readCompoundName(c, a, w), name = r.name;
  // A formula that two pairs share (CuO2: copper(I) superoxide, copper(II) peroxide) has both names right
  const right = g => g && RIGHT_KEYS.includes(g[0]);
  for (const s of right(got) ? [] : IONS.filter(i => i.t === 'cation' && i.f === c.f)) {
    for (const x of IONS.filter(i => i.t === 'anion' && i !== a && r.f.includes(i.f) && combine(s, i).f === r.f)) {
      const other = readCompoundName(s, x, w);
      if (right(other)) [got, name] = [other, `${combine(s, x).name} (also ${r.name})`];
    }
  }
  if (!got) {
    return readCompoundName(a, c, w) ? judged('order', `Name the cation first: ${r.name}.`)
      : judged('unknown', `${F} is made of ${ionTxt(c)} and ${ionTxt(a)}.`);
  }
  const metal = `${ionTxt(c)} (${sum}), ${cationName(c)}`, [why, pc, pa] = got, [i, o] = pc[0] === 'other-ion' ? [c, pc[1]] : [a, pa[1]];
  return judged(why, {
    exact: `${F} is ${name}.`,
    'old-name': `Today's name is ${name}.`,
    spelling: `The spelling used here is ${name}.`,
    'numeral-missing': `Give the metal's charge as a Roman numeral: ${metal}.`,
    'numeral-extra': `${ionTxt(c)} is the only ${bare(c)} ion: no numeral.`,
    'numeral-wrong': `The numeral is the metal's charge${c.f === 'Hg2' ? ' per atom' : ''}: ${metal}.`,
    prefix: `No Greek prefixes: the charges fix the counts, ${sum}.`,
    'other-ion': o && (o.f ? `${cap(cationName(o))} is ${ionTxt(o)}` : `${cap(o)} is the element`) + `; here the ${i.t} is ${ionTxt(i)}, ${cationName(i)}.`,
  }[why]);
}
