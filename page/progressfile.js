// The progress file the learner saves and opens again: the schedule and last answers of every card studied, the
// mistake profile and the flashcard settings, as JSON text with one card to a line. Reading checks every value
// and refuses a file whole, with what is wrong, before anything of it is used; a card of an ion this catalogue
// does not know is held as it was read and written again. Merging keeps, card by card, the later review.
import { SKILLS } from './skills.js';
import { DIRECTIONS, LOG_KEEP, NEW_PER_DAY_MAX, COUNTED_RIGHT, cardKey, ionKey, ionOfKey, localDay }
  from './schedule.js';

export const PROGRESS_FORMAT = 'quarnel-progress';
export const PROGRESS_VERSION = 1;
// The largest file read (1 MB); a file of every card in both directions is far smaller
const PROGRESS_MAX_BYTES = 1024 * 1024;
const SET_VALUES = ['core', 'poly', 'tm', 'cx', 'all'];
const VERDICTS = ['right', 'close', 'wrong'];
// The fields of a card in the file, in their order
const CARD_FIELDS = ['ion', 'dir', 'first', 'due', 's', 'd', 'reps', 'lapses', 'state', 'last', 'log'];
const MONTHS = ['Jan', 'Feb', 'Mar', 'Apr', 'May', 'Jun', 'Jul', 'Aug', 'Sep', 'Oct', 'Nov', 'Dec'];

const pad = n => String(Math.abs(n)).padStart(2, '0');
// A time as ISO 8601 in the learner's local time with its offset: 2025-12-16T18:04:11+01:00
export function localTime(t) {
  const off = -t.getTimezoneOffset();
  return `${localDay(t)}T${pad(t.getHours())}:${pad(t.getMinutes())}:${pad(t.getSeconds())}`
    + `${off < 0 ? '-' : '+'}${pad(Math.trunc(off / 60))}:${pad(off % 60)}`;
}
export const progressFileName = t => `quarnel-progress-${localDay(t)}.json`;
// "16 Dec" from a date YYYY-MM-DD
export const shortDate = day => `${Number(day.slice(8, 10))} ${MONTHS[Number(day.slice(5, 7)) - 1]}`;

// ---- writing ----

const cardLine = e => JSON.stringify(Object.fromEntries(CARD_FIELDS.map(f => [f, e[f]])));

// The profile with its ions as text (null when nothing was missed)
function profileOut(pf) {
  if (!pf || !pf.skills.length) return null;
  const right = r => (r.ion ? { ion: ionKey(r.ion) } : r.f !== undefined ? { f: r.f } : { name: r.name });
  return { at: pf.at, skills: pf.skills.map(e => ({ key: e.key, misses: e.misses, row: e.row, cleared: e.cleared,
    at: e.at, typed: e.typed, right: right(e.right), ions: e.ions.map(ionKey) })) };
}

// The file's text: the cards of the catalogue's ions in catalogue order and direction, then the held cards
export function writeProgress(p, pageVersion, now) {
  const order = e => ionOfKey(e.ion).id * 2 + DIRECTIONS.indexOf(e.dir);
  const cards = [...[...p.cards.values()].sort((a, b) => order(a) - order(b)), ...p.held];
  const head = { format: PROGRESS_FORMAT, version: PROGRESS_VERSION, page: pageVersion, saved: localTime(now),
    settings: p.settings, profile: profileOut(p.profile) };
  return `${JSON.stringify(head).slice(0, -1)},\n"cards":[\n${cards.map(cardLine).join(',\n')}\n]}\n`;
}

// ---- reading ----

// A file refused: the message says what is wrong
const refuse = message => { throw { refused: message }; };
const need = (ok, message) => ok || refuse(message);
const show = v => (typeof v === 'string' ? `"${v.slice(0, 40)}"` : JSON.stringify(v) === undefined ? String(v)
  : JSON.stringify(v).slice(0, 40));
const isObject = v => typeof v === 'object' && v !== null && !Array.isArray(v);
const isInt = (v, lo, hi) => Number.isInteger(v) && v >= lo && v <= hi;
const isDay = v => typeof v === 'string' && /^\d{4}-\d\d-\d\d$/.test(v) && !Number.isNaN(Date.parse(v))
  && new Date(Date.parse(v)).toISOString().startsWith(v);
const ISO_TIME = /^(\d{4}-\d\d-\d\d)T\d\d:\d\d(:\d\d(\.\d+)?)?(Z|[+-]\d\d:\d\d)$/;
const ION_TEXT = /^[A-Za-z0-9()[\]]{1,30} [1-9]?[+-]$/;
const LOG_ENTRY = new RegExp(`^(\\S+) (${VERDICTS.join('|')}) [a-z][a-z0-9-]{0,39}( ${COUNTED_RIGHT})?$`);

// One value checked against its rule, named for the message
function check(v, ok, what, rule) {
  need(ok(v), `${what} is ${v === undefined ? 'missing' : `${show(v)}, not ${rule}`}`);
  return v;
}

function readSettings(s) {
  need(isObject(s), 'the flashcard settings are missing');
  return { set: check(s.set, v => SET_VALUES.includes(v), 'the card set', `one of ${SET_VALUES.join(', ')}`),
    dir: check(s.dir, v => DIRECTIONS.includes(v), 'the direction', `one of ${DIRECTIONS.join(', ')}`),
    typed: check(s.typed, v => typeof v === 'boolean', '"typed answers"', 'true or false'),
    newPerDay: check(s.newPerDay, v => isInt(v, 0, NEW_PER_DAY_MAX), 'the new cards a day',
      `a whole number from 0 to ${NEW_PER_DAY_MAX}`) };
}

function readCard(c, n) {
  const where = `card ${n}`;
  need(isObject(c), `${where} is not a record of a card`);
  const ion = check(c.ion, v => typeof v === 'string' && ION_TEXT.test(v), `${where}'s ion`,
    'a formula and a charge such as "SO4 2-"');
  const of = `${where} (${ion} ${c.dir})`;
  const e = { ion, dir: check(c.dir, v => DIRECTIONS.includes(v), `${where}'s direction`, 'f2n or n2f') };
  for (const f of ['first', 'due', 'last']) e[f] = check(c[f], isDay, `${of}'s date "${f}"`, 'a date YYYY-MM-DD');
  need(e.first <= e.last && e.last <= e.due, `${of} has its dates out of order (first ${e.first}, last ${e.last}, `
    + `due ${e.due})`);
  e.s = check(c.s, v => typeof v === 'number' && v >= 0.001 && v <= 36500, `${of}'s stability`,
    'a number from 0.001 to 36500');
  e.d = check(c.d, v => typeof v === 'number' && v >= 1 && v <= 10, `${of}'s difficulty`, 'a number from 1 to 10');
  e.reps = check(c.reps, v => isInt(v, 1, 1e6), `${of}'s count of reviews`, 'a whole number from 1');
  e.lapses = check(c.lapses, v => isInt(v, 0, e.reps), `${of}'s count of lapses`,
    `a whole number from 0 to its ${e.reps} reviews`);
  e.state = check(c.state, v => isInt(v, 0, 3), `${of}'s state`, 'a whole number from 0 to 3');
  e.log = check(c.log, v => Array.isArray(v) && v.length <= LOG_KEEP, `${of}'s answers`,
    `a list of at most ${LOG_KEEP}`);
  e.log.forEach((l, k) => check(l, v => typeof v === 'string' && LOG_ENTRY.test(v) && isDay(v.slice(0, 10)),
    `${of}'s answer ${k + 1}`, 'a date, a verdict (right, close or wrong) and its key'));
  return e;
}

function readProfile(pf, ions) {
  if (pf === null) return null;
  need(isObject(pf) && Array.isArray(pf.skills), 'the mistake profile is not a record with a list of skills');
  const keys = SKILLS.map(s => s.key);
  const skills = pf.skills.map((e, n) => {
    const where = `skill ${n + 1} of the mistake profile`;
    need(isObject(e), `${where} is not a record`);
    const right = check(e.right, v => isObject(v) && ['ion', 'f', 'name'].some(k => typeof v[k] === 'string'),
      `${where}'s right answer`, 'an ion, a formula or a name');
    const ionsOf = check(e.ions, v => Array.isArray(v) && v.every(k => typeof k === 'string'), `${where}'s ions`,
      'a list of ions');
    return { key: check(e.key, v => keys.includes(v), `${where}'s key`, `one of ${keys.join(', ')}`),
      name: SKILLS.find(s => s.key === e.key).name,
      misses: check(e.misses, v => isInt(v, 1, 1e6), `${where}'s count of misses`, 'a whole number from 1'),
      row: check(e.row, v => isInt(v, 0, 1e6), `${where}'s row of right answers`, 'a whole number from 0'),
      cleared: check(e.cleared, v => typeof v === 'boolean', `${where}'s "cleared"`, 'true or false'),
      at: check(e.at, v => isInt(v, 0, 1e9), `${where}'s order`, 'a whole number from 0'),
      typed: check(e.typed, v => typeof v === 'string' && v.length <= 200, `${where}'s last answer`, 'a text'),
      // an ion this catalogue does not know leaves the profile's list; as the right answer it stays as text
      right: right.ion ? (ions(right.ion) ? { ion: ions(right.ion) } : { name: right.ion })
        : right.f !== undefined ? { f: right.f } : { name: right.name },
      ions: ionsOf.map(ions).filter(Boolean) };
  });
  return { skills, at: check(pf.at, v => isInt(v, 0, 1e9), 'the mistake profile\'s count', 'a whole number'),
    undo: null };
}

// A file refused for its size alone, before it is read ({ error }), or null
export const refusedBySize = bytes => (bytes > PROGRESS_MAX_BYTES
  ? { error: 'the file is larger than 1 MB, too large to be a progress file' } : null);

// Reads a file's text: { progress, saved, page } or { error } with what is wrong. Nothing is kept of a file
// refused. progress holds the cards of known ions (by card key) and, in held, those of unknown ions.
export function readProgress(text) {
  try {
    const tooLarge = refusedBySize(new TextEncoder().encode(text).length);
    if (tooLarge) return tooLarge;
    let f;
    try { f = JSON.parse(text); } catch { refuse('the file is not a progress file: it is not JSON text'); }
    need(isObject(f) && f.format === PROGRESS_FORMAT,
      'the file is not a Quarnel progress file: it holds another program\'s data');
    need(!(Number.isInteger(f.version) && f.version > PROGRESS_VERSION), `the file comes from a newer Quarnel `
      + `(progress file version ${f.version}); this page reads version ${PROGRESS_VERSION}`);
    check(f.version, v => v === PROGRESS_VERSION, 'the file\'s version', `${PROGRESS_VERSION}`);
    const page = check(f.page, v => typeof v === 'string' && v.length <= 40, 'the page version', 'a text');
    const saved = check(f.saved, v => typeof v === 'string' && ISO_TIME.test(v) && !Number.isNaN(Date.parse(v))
      && isDay(v.slice(0, 10)), 'the time saved', 'a date and time such as 2025-12-16T18:04:11+01:00');
    const settings = readSettings(f.settings);
    const profile = readProfile(f.profile === undefined ? null : f.profile, ionOfKey);
    check(f.cards, Array.isArray, 'the list of cards', 'a list');
    const progress = { cards: new Map(), held: [], profile, settings };
    f.cards.forEach((c, n) => {
      const e = readCard(c, n + 1), key = cardKey(e.ion, e.dir);
      need(!progress.cards.has(key) && !progress.held.some(h => cardKey(h.ion, h.dir) === key),
        `card ${n + 1} (${key}) is in the file twice`);
      if (ionOfKey(e.ion)) progress.cards.set(key, e);
      else progress.held.push(e);
    });
    return { progress, saved, page };
  } catch (x) {
    if (x && x.refused) return { error: x.refused };
    throw x;
  }
}

// ---- merging ----

// The later review of two entries of one card: the later last day, then more reviews; b wins a tie. The first
// day studied is the earlier of the two.
function later(a, b) {
  const win = a.last > b.last || (a.last === b.last && a.reps > b.reps) ? a : b;
  return { ...win, first: a.first < b.first ? a.first : b.first };
}

function mergeCards(into, from) {
  const out = new Map(into);
  for (const [k, e] of from) out.set(k, out.has(k) ? later(e, out.get(k)) : e);
  return out;
}

// This visit's progress with a file's: card by card the later review, held cards likewise; the profile keeps
// this visit's skills and adds those only the file has (before them, as older); the visit's settings stay.
export function mergeProgress(visit, file) {
  const held = mergeCards(new Map(visit.held.map(e => [cardKey(e.ion, e.dir), e])),
    new Map(file.held.map(e => [cardKey(e.ion, e.dir), e])));
  let profile = visit.profile || file.profile;
  if (visit.profile && file.profile) {
    const mine = new Set(visit.profile.skills.map(e => e.key));
    const older = file.profile.skills.filter(e => !mine.has(e.key)).map(e => ({ ...e, at: e.at - file.profile.at }));
    const skills = [...older, ...visit.profile.skills].sort((a, b) => a.at - b.at);
    profile = { ...visit.profile, skills, undo: null };
  }
  return { cards: mergeCards(visit.cards, file.cards), held: [...held.values()], profile, settings: visit.settings };
}
