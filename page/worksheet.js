// Worksheets: the questions of a numbered sheet and their answers, drawn by a seeded generator of the
// page's own over the catalogue in its fixed order, so that one number gives one sheet in every browser.
import { ionHTML } from './notation.js';
import { combine } from './rules.js';
import { settable, compoundName } from './compounds.js';

// mulberry32: 32-bit integer steps only (Math.imul, shifts), so every engine draws the same numbers.
// wsRandom(seed)(n) gives a whole number from 0 to n - 1.
function wsRandom(seed) {
  let state = seed >>> 0;
  return n => {
    state = (state + 0x6d2b79f5) | 0;
    let t = Math.imul(state ^ (state >>> 15), 1 | state);
    t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
    return Math.floor(((t ^ (t >>> 14)) >>> 0) / 2 ** 32 * n);
  };
}

// Draws the items of a list one at a time, each at most once (a Fisher–Yates shuffle carried out as far
// as it is drawn); null once the list is used up.
function wsDrawer(list, rand) {
  const left = [...list];
  let k = 0;
  return () => {
    if (k === left.length) return null;
    const j = k + rand(left.length - k);
    [left[k], left[j]] = [left[j], left[k]];
    return left[k++];
  };
}

// Where a set applies to a compound: inSet is the set's test of one ion.
const WS_PAIRS = {
  core: (inSet, c, a) => inSet(c) && inSet(a),
  poly: (inSet, c, a) => inSet(a),
  tm: (inSet, c) => inSet(c),
  cx: (inSet, c, a) => inSet(c) || inSet(a),
  all: () => true,
};

// One question: what it asks (c/i: compound or ion, f/n: write the formula or the name), what it gives,
// its answer, and for a compound the ions it is made of.
function wsItem(ask, pick) {
  const ion = ask[0] === 'i', r = ion ? null : combine(...pick);
  const [name, formula] = ion ? [pick.n, ionHTML(pick)] : [compoundName(...pick), r.html];
  const [given, answer] = ask[1] === 'f' ? [name, formula] : [formula, name];
  if (ion) return { ask, ion: pick, given, answer };
  return { ask, c: pick[0], a: pick[1], given, answer, parts: pick.map(ionHTML) };
}

// The kinds of sheet; the seed of a sheet's draw is its number and its kind, so that two kinds of one number
// are two different sheets
const WS_KINDS = ['cf', 'cn', 'if', 'in', 'mix'];

// The questions of sheet no: kind is cf, cn, if, in (compound or ion, formula or name) or mix; set a key of
// sets (the flashcard sets: one test per ion); cats and ans the builder's cation and anion lists. A mixed
// sheet takes compounds and ions by turns, each in a direction of its own, so that no compound or ion is
// asked twice. Only pairs that make a compound are asked (compounds.js), named without a bracketed older name.
// Fewer questions than count when the set holds fewer, and a note that says so; pool is how many questions the
// set holds.
export function wsSheet({ no, kind, set, count }, { cats, ans, sets }) {
  const rand = wsRandom(no * WS_KINDS.length + WS_KINDS.indexOf(kind)), inSet = sets[set];
  const pairs = kind[0] === 'i' ? [] : cats.flatMap(c => ans.filter(a => WS_PAIRS[set](inSet, c, a) && settable(c, a))
    .map(a => [c, a]));
  const ions = kind[0] === 'c' ? [] : IONS.filter(inSet);
  const draw = { c: wsDrawer(pairs, rand), i: wsDrawer(ions, rand) };
  const items = [];
  for (let k = 0; k < count; k++) {
    let ask = kind === 'mix' ? (k % 2 ? 'i' : 'c') + 'fn'[rand(2)] : kind;
    let pick = draw[ask[0]]();
    // a mixed sheet whose ions are used up goes on with compounds
    if (!pick && kind === 'mix' && ask[0] === 'i') {
      ask = 'c' + ask[1];
      pick = draw.c();
    }
    if (!pick) break;
    items.push(wsItem(ask, pick));
  }
  const pool = pairs.length + ions.length;
  const unit = { c: 'compounds', i: 'ions', m: 'compounds and ions' }[kind[0]];
  return { items, pool, note: items.length < count ? `${items.length} questions: the set has ${pool} ${unit}` : '' };
}
