// Mistake profile of one visit: the skills a teacher names, each grouping verdict keys of the flashcards
// (checkAnswer) and of the compound practice (judgeFormula, judgeName); the profile record and its updates;
// which questions train which skill, from the catalogue and combine; and the aimed draw of the next compound,
// never a pair that makes no compound (compounds.js).
// Pure: the random source is passed in, so that a test can seed it.
import { gcd, combine } from './rules.js';
import { readName, readFormula } from './reader.js';
import { single, judgeFormula, readCompoundName } from './practice.js';
import { settable, compoundName } from './compounds.js';

// The chance that the next compound is drawn from the pairs that train the most recent uncleared skill
const AIM_CHANCE = 3 / 4;
const ANY = () => true;
// Some units of a polyatomic ion (not one atom) taken n times stand in brackets; combine takes the cation
// -a.q / g times and the anion c.q / g times, g the common factor of the charges
const takenMany = (i, n) => n > 1 && !single(i);
const sameMetal = (i, j) => i.k === 'tm' && j.k === 'tm' && i.f.replace(/\d/, '') === j.f.replace(/\d/, '');
const inFamily = (e, i) => !!i.fam && e.ions.some(j => j.fam === i.fam);
const confused = (e, i) => e.ions.includes(i);

// One table for both panes. keys: the verdict keys it groups (other-ion is sorted by family in skillOfMiss);
// pair(e, c, a): whether the compound of c and a trains it, e the profile's entry; ion(e, i), only for a skill
// of single ions: whether the flashcard of ion i trains it; mode: the practice mode its mistakes are made in.
export const SKILLS = [
  { key: 'charge', name: 'Charges of ions', keys: ['charge', 'metal-charge'],
    pair: (e, c) => c.k === 'tm', ion: (e, i) => i.k === 'tm' || confused(e, i) },
  { key: 'family', name: '-ite / -ate, hypo- / per-', keys: [],
    pair: (e, c, a) => inFamily(e, a), ion: inFamily },
  { key: 'which', name: 'Which ion is which', keys: [],
    pair: (e, c, a) => confused(e, c) || confused(e, a), ion: confused },
  { key: 'numeral', name: 'Roman numerals', keys: ['numeral', 'numeral-missing', 'numeral-wrong', 'numeral-extra'],
    mode: 'n', pair: (e, c) => c.k === 'tm', ion: (e, i) => i.k === 'tm' },
  { key: 'balance', name: 'Balancing charges', keys: ['unbalanced'], mode: 'f', pair: (e, c, a) => c.q !== -a.q },
  { key: 'parens', name: 'Parentheses', keys: ['parens', 'extra-parens'], mode: 'f',
    pair: (e, c, a) => takenMany(c, -a.q / gcd(c.q, -a.q)) || takenMany(a, c.q / gcd(c.q, -a.q)) },
  { key: 'ratio', name: 'Lowest ratio', keys: ['unreduced'], mode: 'f', pair: (e, c, a) => gcd(c.q, -a.q) > 1 },
  { key: 'whole', name: 'Polyatomic ions stay whole', keys: ['expanded', 'split'], mode: 'f',
    pair: (e, c, a) => c.k !== 'mono' && !single(c) || a.k !== 'mono' && !single(a) },
  { key: 'order', name: 'Cation first', keys: ['order'], pair: ANY },
  { key: 'nocharge', name: 'No charges in a compound', keys: ['charge-written'], mode: 'f', pair: ANY },
  { key: 'prefix', name: 'No Greek prefixes', keys: ['prefix'], mode: 'n', pair: ANY },
  { key: 'notation', name: 'Capitals, spelling and notation', keys: ['case', 'slip'], pair: ANY, ion: ANY },
];

// The skill a missed answer shows, or null (unknown, shown and the right keys train none). Another ion of the
// same oxyanion family is a slip of -ite / -ate, hypo- / per-; any other is a mix-up of which ion is which.
export function skillOfMiss(why, asked, other) {
  if (why === 'other-ion') return asked && other && asked.fam && asked.fam === other.fam ? 'family' : 'which';
  const s = SKILLS.find(x => x.keys.includes(why));
  return s ? s.key : null;
}

// An answered flashcard as the profile takes it: the question, the ions behind a miss, the ion it named instead
// (any catalogue ion the typed text is right or nearly right for), what was typed and the right answer.
export function cardAnswer(i, text, dir, v) {
  // the catalogue ion the answer named, as the judge found it (none for an element or another species)
  const other = v.why === 'other-ion' ? v.other || null : null;
  return { verdict: v.verdict, why: v.why, q: { ion: i }, ions: [i], other, typed: text.trim(),
    right: dir === 'f2n' ? { name: i.n } : { ion: i } };
}

// An answered compound: mode "f" asks for the formula, "n" for the name. The ions behind a miss are the metal
// for its charge or numeral, else both; for other-ion the ion written in place of c or a and that ion: in a
// formula the catalogue ion with which the whole formula balances, in a name the ion its part reads as.
export function practiceAnswer(c, a, text, mode, v) {
  let asked = v.why === 'metal-charge' || /^numeral/.test(v.why) ? [c] : [c, a], other = null;
  if (v.why === 'other-ion' && mode === 'f') {
    const f = readFormula(text).f;
    other = IONS.find(o => o !== c && o !== a && f.includes(o.f)
      && /^(exact|extra-parens|parens)$/.test(judgeFormula(...(o.t === 'cation' ? [o, a] : [c, o]), text).why));
    asked = [other && other.t === 'cation' ? c : a];
  } else if (v.why === 'other-ion') {
    const [, pc, pa] = readCompoundName(c, a, readName(text).replace(/ ion(?= )/g, '')), cation = pc[0] === 'other-ion';
    other = (cation ? pc : pa)[1].t ? (cation ? pc : pa)[1] : null; // an element's name is no ion
    asked = [cation ? c : a];
  }
  const r = combine(c, a);
  return { verdict: v.verdict, why: v.why, q: { pair: [c, a] }, ions: asked, other, typed: text.trim(),
    right: mode === 'f' ? { f: r.f } : { name: compoundName(c, a) } };
}

// ---- the profile: one entry per skill missed, in the order first missed ----

export const newProfile = () => ({ skills: [], at: 0, undo: null });
const copyEntry = e => ({ ...e, ions: [...e.ions] });

// Whether a question ({ pair: [c, a] } or { ion }) trains the skill of entry e
function skillTrains(e, q) {
  const s = SKILLS.find(x => x.key === e.key);
  return q.pair ? s.pair(e, ...q.pair) : !!s.ion && s.ion(e, q.ion);
}

// Takes one judged answer (from cardAnswer or practiceAnswer). Every uncleared skill the question trains counts
// a right answer towards its row of three, which clears it; any other answer breaks the row. A miss of a skill
// adds to its count, keeps the example and the ions behind it. Gives what changed: { missed, added, cleared },
// the entry of the skill missed, the same if listed afresh (or again after being cleared), those just cleared.
export function profileAnswer(p, ans) {
  p.undo = { skills: p.skills.map(copyEntry), at: p.at };
  const change = { missed: null, added: null, cleared: [] };
  for (const e of p.skills) {
    if (e.cleared || !skillTrains(e, ans.q)) continue;
    e.row = ans.verdict === 'right' ? e.row + 1 : 0;
    if (e.row >= 3) { e.cleared = true; change.cleared.push(e); }
  }
  const key = ans.verdict !== 'right' && skillOfMiss(ans.why, ans.ions[0], ans.other);
  if (!key) return change;
  let e = p.skills.find(x => x.key === key);
  if (!e) {
    e = { key, name: SKILLS.find(s => s.key === key).name, misses: 0, row: 0, cleared: true, ions: [] };
    p.skills.push(e);
  }
  change.missed = e;
  if (e.cleared) change.added = e;
  Object.assign(e, { misses: e.misses + 1, row: 0, cleared: false, at: ++p.at, typed: ans.typed, right: ans.right });
  for (const i of [...ans.ions, ans.other]) if (i && !e.ions.includes(i)) e.ions.push(i);
  return change;
}

// Takes back the last answer's effect (an answer the learner counted right after all): false if none
export function profileUndo(p) {
  if (!p.undo) return false;
  [p.skills, p.at, p.undo] = [p.undo.skills, p.undo.at, null];
  return true;
}

// ---- aiming ----

// Every pair of the cation and anion lists that trains the skill of entry e; kept for the skill and its ions,
// since the lists never change while the page lives
const pairCache = new Map();
export function skillPairs(e, cats, ans) {
  const k = [e.key, cats.length, ans.length, ...e.ions.map(i => i.id)].join();
  if (!pairCache.has(k)) {
    const s = SKILLS.find(x => x.key === e.key);
    pairCache.set(k, cats.flatMap(c => ans.filter(a => s.pair(e, c, a) && settable(c, a)).map(a => [c, a])));
  }
  return pairCache.get(k);
}

// The next compound aimed at a weak skill, or null for the ordinary draw. In a run ("Practise this" on the
// skill with key run) always from that skill's pairs; otherwise, with chance AIM_CHANCE, from the pairs of
// the most recent uncleared skill that has any. The previous pair prev is not drawn again. A skill that every
// pair trains is left to the ordinary draw, which keeps to the must-know ions when asked. With no other
// uncleared skill and no run the random source is not called at all: the ordinary draw goes on as before.
export function aimedPair(p, cats, ans, prev, rand, run) {
  const open = openSkills(p, run);
  if (!open.length || (!run && rand() >= AIM_CHANCE)) return null;
  for (const e of open) {
    const pairs = skillPairs(e, cats, ans).filter(q => !prev || q[0] !== prev[0] || q[1] !== prev[1]);
    if (pairs.length) return pairs[Math.floor(rand() * pairs.length)];
  }
  return null;
}

// The uncleared skills (in a run, the run's skill) that aiming serves, the most recent first
function openSkills(p, run) {
  const own = e => SKILLS.find(s => s.key === e.key).pair !== ANY;
  return p.skills.filter(e => (run ? e.key === run : !e.cleared) && own(e)).sort((x, y) => y.at - x.at);
}

// The skills aimedPair may aim at that some compound of the cation and anion lists trains
export const aimedSkills = (p, cats, ans, run) => openSkills(p, run).filter(e => skillPairs(e, cats, ans).length);

// The ions behind a skill's misses with their relatives: the same oxyanion family, the other ions of one metal
export const skillRelatives = e => IONS.filter(j => e.ions.some(i => i === j || (i.fam && i.fam === j.fam)
  || sameMetal(i, j)));
