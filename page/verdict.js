// Checking a typed flashcard answer. Pure: checkAnswer(ion, text, dir) gives { verdict, why, say }:
// verdict "right", "close" or "wrong"; why one of exact, old-name, spelling, case, charge, other-ion,
// numeral, unknown; say a sentence for the learner. dir "f2n" asks for the name, "n2f" for the formula.
/* global IONS -- data.js */
/* global ionTxt, chgLbl -- notation.js */
/* global plainDigits, readIon, readName -- reader.js */
/* exported checkAnswer */
const usSpelling = s => s.replace(/sulph/g, 'sulf').replace(/aluminium/g, 'aluminum').replace(/caesium/g, 'cesium');
const ROMAN = { i: 1, ii: 2, iii: 3, iv: 4, v: 5, vi: 6, vii: 7, viii: 8 };

// The compared forms of the names each ion answers to, built on the first check: today's name (also
// without " ion" and what follows it, as in "(acetylide)"), older names and British ones ("(UK)") apart.
let answerNames;
function namesOf(k) {
  answerNames = answerNames || IONS.map(i => {
    const r = { now: [i.n, i.n.replace(/ ion.*/, ''), i.n.replace(' ion', '')].map(readName), old: [], uk: [] };
    for (const o of (i.old || '').split('; ')) if (o && !o.startsWith('also '))
      r[o.endsWith('(UK)') ? 'uk' : 'old'].push(readName(o.replace(/^systematic: /, '').replace(/ \([^()]*\)$/, '')));
    return r;
  });
  return answerNames[k];
}

// Atom counts of a catalogue formula, groups in parentheses multiplied out
function atoms(f) {
  const st = [{}];
  for (const [, el, n, open, m] of f.matchAll(/([A-Z][a-z]?)(\d*)|(\()|\)(\d*)/g)) {
    const top = st[st.length - 1];
    if (el) top[el] = (top[el] || 0) + (+n || 1);
    else if (open) st.push({});
    else { st.pop(); for (const e in top) st[st.length - 1][e] = (st[st.length - 1][e] || 0) + top[e] * (+m || 1); }
  }
  return st[0];
}

// How ion j differs from ion i: "one O fewer", "Se in place of S", "charge −1 in place of −2"
function ionDiff(j, i) {
  const a = atoms(j.f), b = atoms(i.f), out = [];
  const onlyJ = Object.keys(a).filter(e => !b[e]), onlyI = Object.keys(b).filter(e => !a[e]);
  if (onlyJ.length === 1 && onlyI.length === 1 && a[onlyJ] === b[onlyI]) out.push(`${onlyJ} in place of ${onlyI}`);
  else for (const e of new Set([...Object.keys(b), ...Object.keys(a)])) {
    const d = (a[e] || 0) - (b[e] || 0), n = Math.abs(d);
    if (d) out.push(`${n < 3 ? ['', 'one', 'two'][n] : n} ${e} ${d > 0 ? 'more' : 'fewer'}`);
  }
  if (j.q !== i.q) out.push(`charge ${chgLbl(j.q)} in place of ${chgLbl(i.q)}`);
  return out.join(', ');
}

function checkAnswer(i, text, dir) {
  const answer = dir === 'f2n' ? i.n : ionTxt(i);
  const res = (verdict, why, say) => ({ verdict, why, say });
  const other = j => res('wrong', 'other-ion', `${ionTxt(j)} is the ${j.n}: ${ionDiff(j, i)}. The answer: ${answer}.`);
  if (dir === 'f2n') {
    const c = readName(text), us = usSpelling(c), N = namesOf(i.id);
    if (!c) return res('wrong', 'unknown', `The answer: ${answer}.`);
    if (N.now.includes(c)) return res('right', 'exact', `Right: ${answer}.`);
    if (N.old.includes(c) || N.old.includes(us)) return res('right', 'old-name', `Right, by an older name; today: ${answer}.`);
    if (N.uk.includes(c) || N.now.includes(us)) return res('right', 'spelling', `Right, in British spelling; here: ${answer}.`);
    const metal = i.n.replace(/\(.*/, ''), num = /\(([IVX]+)\)/.exec(i.n), typed = /^([a-z]+)(?:\(([ivx]+)\))?$/.exec(us);
    if (i.k === 'tm' && num && typed && typed[1] === metal) {
      const v = ROMAN[num[1].toLowerCase()], each = v !== i.q ? ` on each ${metal} atom` : '';
      return res('wrong', 'numeral', `${typed[2] ? 'Wrong' : 'Missing'} Roman numeral: ${metal} forms more than one ion; (${num[1]}) means a charge of +${v}${each}: ${answer}.`);
    }
    for (const j of IONS) {
      const M = namesOf(j.id);
      if (j !== i && [c, us].some(x => M.now.includes(x) || M.old.includes(x) || M.uk.includes(x))) return other(j);
    }
    return res('wrong', 'unknown', `The answer: ${answer}.`);
  }
  const R = readIon(text), lo = s => s.toLowerCase(), same = (r, j, f = x => x) => f(r.f) === f(j.f) && r.q === j.q;
  if (R.some(r => same(r, i))) return res('right', 'exact', `Right: ${answer}.`);
  let j = IONS.find(k => R.some(r => same(r, k)));
  if (j) return other(j);
  if (R.some(r => same(r, i, lo))) return res('close', 'case', `Nearly: check the capital letters, ${answer}.`);
  j = IONS.find(k => R.some(r => same(r, k, lo)));
  if (j) return other(j);
  const bare = R.length ? R.map(r => r.f) : [plainDigits(text).replace(/^\[(.*)\]$/, '$1')];
  if (bare.some(f => lo(f) === lo(i.f)))
    return res('wrong', 'charge', `${R.length ? 'Wrong' : 'Missing'} charge: ${answer} carries ${chgLbl(i.q)}.`);
  return res('wrong', 'unknown', `The answer: ${answer}.`);
}
