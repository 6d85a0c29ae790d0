// Compound practice: judging a typed formula or name of the compound of a cation and an anion.
//   judgeFormula(c, a, text), judgeName(c, a, text) -> { verdict, why, say }: verdict "right", "close" or
//   "wrong"; why the key of the fault, the first that fits in the order of FORMULA_KEYS or NAME_KEYS;
//   say the sentence for the learner, with this compound's numbers.
const FORMULA_KEYS = ['exact', 'case', 'extra-parens', 'charge-written', 'parens', 'unreduced', 'split', 'expanded',
  'metal-charge', 'other-ion', 'unbalanced', 'order', 'unknown'];
const NAME_KEYS = ['exact', 'old-name', 'spelling', 'numeral-missing', 'numeral-extra', 'numeral-wrong', 'prefix',
  'other-ion', 'order', 'unknown'];
const RIGHT_KEYS = ['exact', 'old-name', 'spelling'], CLOSE_KEYS = ['case', 'extra-parens'];
const verdict = (why, say) => ({ verdict: RIGHT_KEYS.includes(why) ? 'right' : CLOSE_KEYS.includes(why) ? 'close' : 'wrong', why, say });

// "1 × (+1) + 2 × (−1) = −1": the charge sum of nc cations c and na anions a
function chargeSum(c, a, nc, na) {
  const s = nc * c.q + na * a.q;
  return `${nc} × (${chgLbl(c.q)}) + ${na} × (${chgLbl(a.q)}) = ${s ? chgLbl(s) : 0}`;
}
const bare = i => cationName(i).replace(/\(.*$/, '');
const cap = s => s[0].toUpperCase() + s.slice(1);
const single = i => /^[A-Z][a-z]?$/.test(i.f);
const peroxide = i => i.f === 'O2' && i.q === -2;

// ---- formulas ----

// Each way n of ion i is written at position at of f: the formula bare, in ( ) or in [ ], then its count.
function unitsAt(f, at, i, fold) {
  const out = [], same = fold ? (x, y) => x.toLowerCase() === y.toLowerCase() : (x, y) => x === y;
  for (const w of [i.f, `(${i.f})`, `[${i.f}]`]) {
    if (!same(f.substr(at, w.length), w)) continue;
    const d = /^\d*/.exec(f.slice(at + w.length))[0];
    out.push({ end: at + w.length + d.length, n: d ? +d : 1, d, br: w[0] === i.f[0] ? '' : w[0] });
  }
  return out;
}
// Every reading of the whole of f as some units of x followed by some units of y
function readPair(f, x, y, fold) {
  const out = [];
  for (const u of unitsAt(f, 0, x, fold)) for (const v of unitsAt(f, u.end, y, fold)) if (v.end === f.length) out.push([u, v]);
  return out;
}
const balanced = (x, y, [u, v]) => u.n * x.q + v.n * y.q === 0 && gcd(u.n, v.n) === 1;
// A unit written as the page writes it (square brackets or parentheses both serve a complex ion)
function wellWritten(i, u) {
  if (u.d === '1') return false;
  if (i.k === 'cx' || i.f.includes('(')) return u.n > 1 ? u.br !== '' : u.br !== '(';
  return u.br === '' ? u.n === 1 || single(i) : u.n > 1 && !single(i) && u.br === '(';
}
const unbracketed = (i, u) => u.br === '' && u.n > 1 && !single(i);
// Same elements in the same proportion, k the factor (1: the same atoms)
function proportion(m, r) {
  const es = Object.keys(r), k = m[es[0]] / r[es[0]];
  return Object.keys(m).length === es.length && es.every(e => m[e] === r[e] * k) ? k : 0;
}

function judgeFormula(c, a, text) {
  const r = combine(c, a), t = readFormula(text), F = sub(r.f), mine = readPair(t.f, c, a);
  const sum = chargeSum(c, a, r.nc, r.na), ions = `${ionTxt(c)} and ${ionTxt(a)}`;
  const fits = (rs, x, y, also = () => true) => rs.some(p => balanced(x, y, p) && also(p));
  const tidy = (x, y) => ([u, v]) => wellWritten(x, u) && wellWritten(y, v);
  const say = (why, s) => verdict(why, s);
  if (!t.charged) {
    if (t.f === r.f || fits(mine, c, a, tidy(c, a))) return say('exact', `Right: ${F}, ${sum}.`);
    if (fits(readPair(t.f, c, a, true), c, a, tidy(c, a)))
      return say('case', `Check the capital letters: ${F}. A symbol is one capital, then at most one small letter.`);
    if (fits(mine, c, a, ([u, v]) => !unbracketed(c, u) && !unbracketed(a, v)))
      return say('extra-parens', `Right ions and counts; now drop what is not needed: ${F}. A count of 1 is not written, and parentheses go only round a polyatomic ion taken more than once.`);
  } else if (t.atoms) {
    return say('charge-written', `A compound is neutral, so its formula shows no charges: the charges of ${ions} cancel, ${sum}.`);
  }
  if (t.charged) return say('unknown', `That is not a formula of ${r.name}, made of ${ions}.`);
  if (fits(mine, c, a)) {
    const i = mine.some(([u]) => unbracketed(c, u)) ? c : a, n = i === c ? r.nc : r.na;
    return say('parens', `A polyatomic ion taken more than once goes in parentheses: ${n} × ${sub(i.f)} is written (${sub(i.f)})${sub(String(n))}, otherwise the count reads as part of the ion.`);
  }
  const many = mine.find(([u, v]) => u.n * c.q + v.n * a.q === 0);
  if (many) {
    const g = gcd(many[0].n, many[1].n);
    return say('unreduced', `Right ions and ratio, but divide the counts by their common factor ${g}: ${many[0].n} : ${many[1].n} becomes ${r.nc} : ${r.na}.`);
  }
  const atoms = atomsOf(r.f), k = t.atoms ? proportion(t.atoms, atoms) : 0;
  if (k && (c.f === 'Hg2' || peroxide(a))) {
    const i = c.f === 'Hg2' ? c : a;
    return say('split', `${ionTxt(i)} is one unit, never split or reduced: ${r.nc} × ${c.f === 'Hg2' ? 'Hg₂' : ionTxt(c)} and ${r.na} × ${c.f === 'Hg2' ? ionTxt(a) : 'O₂'}, ${sum}.`);
  }
  if (k === 1 && !readPair(t.f, a, c).length) {
    const i = single(a) ? c : a;
    return say('expanded', `Right atoms, but keep ${ionTxt(i)} whole as ${sub(i.f)}, in brackets when it is taken more than once.`);
  }
  const others = (x, y, list) => list.find(o => o !== x && o.t === x.t && t.f.includes(o.f) && fits(readPair(t.f, ...(x === c ? [o, y] : [y, o])), ...(x === c ? [o, y] : [y, o])));
  const sib = c.k === 'tm' && others(c, a, IONS.filter(o => o.k === 'tm' && o.f.replace(/\d/, '') === c.f.replace(/\d/, '')));
  if (sib) {
    const s = combine(sib, a);
    return say('metal-charge', `${sub(s.f)} balances for ${ionTxt(sib)}, ${cationName(sib)}: ${chargeSum(sib, a, s.nc, s.na)}. Here the metal is ${ionTxt(c)}, ${cationName(c)}.`);
  }
  const otherIon = (o, x) => say('other-ion', `${sub(o.f)} is ${ionTxt(o)}, the ${o.n}; ${r.name} has ${ionTxt(x)}, the ${x.n}.`);
  let o = others(a, c, IONS) || others(c, a, IONS);
  if (o) return otherIon(o, o.t === 'anion' ? a : c);
  if (mine.length) {
    const [u, v] = mine[0];
    return say('unbalanced', `The charges of ${ions} must cancel, but ${chargeSum(c, a, u.n, v.n)}.`);
  }
  if (readPair(t.f, a, c).length) return say('order', `The cation comes first: ${ionTxt(c)}, then ${ionTxt(a)}.`);
  const inside = IONS.filter(i => i !== a && i !== c && t.f.includes(i.f));
  o = inside.find(i => i.t === 'anion' && readPair(t.f, c, i).length) || inside.find(i => i.t === 'cation' && readPair(t.f, i, a).length);
  if (o) return otherIon(o, o.t === 'anion' ? a : c);
  return say('unknown', `${cap(r.name)} is made of ${ions}; Show the steps to work out its formula.`);
}

// ---- names ----

const BRITISH = w => w.replace(/sulph/g, 'sulf').replace(/aluminium/g, 'aluminum').replace(/caesium/g, 'cesium');
const ELEMENTS = { fluoride: 'fluorine', chloride: 'chlorine', bromide: 'bromine', iodide: 'iodine', oxide: 'oxygen',
  sulfide: 'sulfur', selenide: 'selenium', telluride: 'tellurium', nitride: 'nitrogen', phosphide: 'phosphorus',
  arsenide: 'arsenic', carbide: 'carbon' };
const GREEK = ['mono', 'mon', 'di', 'tri', 'tetra', 'tetr', 'penta', 'pent', 'hexa', 'hex', 'hepta', 'hept', 'octa', 'oct'];
// An ion's names as compared: its own, without a closing older name in parentheses, and its older names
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

// How a part w of a typed name stands to ion i: [status, the other ion or element it names]
function namePart(i, w) {
  const own = ownNames(i)[0], uk = BRITISH(w);
  if (ownNames(i).includes(w)) return ['exact'];
  if (ownNames(i).includes(uk)) return ['spelling'];
  if (oldNames(i).includes(uk)) return ['old-name'];
  const stem = own.replace(/\([ivx]+\)$/, ''), numeral = /^\([ivx]+\)$/.test(w.slice(stem.length)) && w.startsWith(stem);
  const o = ionsNamed(uk).find(x => x !== i && x.t === i.t);
  if (stem !== own) {
    if (w === stem) return ['numeral-missing'];
    if (numeral || (o && ownNames(o)[0].startsWith(stem + '('))) return ['numeral-wrong'];
  } else if (numeral) return ['numeral-extra'];
  if (o) return ['other-ion', o];
  if (i.t === 'anion' && ELEMENTS[own] === uk) return ['other-ion', uk];
  if (GREEK.some(p => w.startsWith(p) && !['other-ion', 'prefix', undefined].includes(namePart(i, w.slice(p.length))[0]))) return ['prefix'];
  return [];
}

// The best reading of the typed name w as cation c then anion a: [key, the two parts' readings]
function readCompoundName(c, a, w) {
  const words = w.split(' ');
  let best = null;
  for (let k = 1; k < words.length; k++) {
    const pc = namePart(c, words.slice(0, k).join(' ')), pa = namePart(a, words.slice(k).join(' '));
    if (!pc[0] || !pa[0]) continue;
    const rank = x => NAME_KEYS.indexOf(x), both = [pc[0], pa[0]].sort((x, y) => rank(x) - rank(y));
    const errors = both.filter(x => !RIGHT_KEYS.includes(x));
    const key = errors[0] || both[1];
    if (!best || rank(key) < rank(best[0])) best = [key, pc, pa];
  }
  return best;
}

function judgeName(c, a, text) {
  const r = combine(c, a), w = readName(text).replace(/ ion(?= )/g, ''), F = sub(r.f);
  const sum = chargeSum(c, a, r.nc, r.na), say = (why, s) => verdict(why, s);
  let got = readCompoundName(c, a, w), name = r.name;
  // A formula shared by two pairs (CuO2: copper(I) superoxide, copper(II) peroxide) has both names right
  if (!got || !RIGHT_KEYS.includes(got[0])) {
    for (const s of IONS.filter(i => i.t === 'cation' && i.f === c.f)) for (const x of IONS) {
      if (x.t !== 'anion' || !r.f.includes(x.f) || (s === c && x === a) || combine(s, x).f !== r.f) continue;
      const other = readCompoundName(s, x, w);
      if (other && RIGHT_KEYS.includes(other[0])) [got, name] = [other, `${combine(s, x).name}, and also ${r.name}`];
    }
  }
  if (!got) {
    const words = w.split(' ');
    for (let k = 1; k < words.length; k++) {
      if (namePart(a, words.slice(0, k).join(' '))[0] && namePart(c, words.slice(k).join(' '))[0])
        return say('order', `Name the cation first, then the anion: ${cationName(c)}, then ${anionName(a)}.`);
    }
    return say('unknown', `${F} is made of ${ionTxt(c)} and ${ionTxt(a)}; Show the steps to see its name.`);
  }
  const [why, pc, pa] = got;
  const metal = `${ionTxt(c)} (${sum})`;
  const SAY = {
    exact: () => `Right: ${F} is ${name}.`,
    'old-name': () => `Right; today's name is ${name}.`,
    spelling: () => `Right; the spelling used here is ${name}.`,
    'numeral-missing': () => `${cap(bare(c))} forms more than one ion, so the name gives its charge in Roman numerals: here ${metal}, so ${cationName(c)}.`,
    'numeral-extra': () => `${cap(cationName(c))} forms only ${ionTxt(c)}, so its name takes no Roman numeral.`,
    'numeral-wrong': () => c.k === 'tm'
      ? `The numeral is the metal's charge${c.f === 'Hg2' ? ' per atom' : ''}: here ${metal}, so ${cationName(c)}.`
      : `${ionTxt(c)} is ${cationName(c)}.`,
    prefix: () => `Ionic compounds take no Greek prefixes, since the charges fix the counts (${sum}): ${r.name}.`,
    'other-ion': () => {
      const [i, o] = pc[0] === 'other-ion' ? [c, pc[1]] : [a, pa[1]];
      return (typeof o === 'string' ? `${cap(o)} is the element; its ion` : `${cap(cationName(o))} is ${ionTxt(o)}; the ${i.t}`)
        + ` here is ${ionTxt(i)}, ${cationName(i)}.`;
    },
  };
  return say(why, SAY[why]());
}
