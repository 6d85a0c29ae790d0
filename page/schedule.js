// Reviews spaced over days: each flashcard (an ion in one direction) keeps an FSRS memory state from the
// ts-fsrs library, whose intervals are whole days. A day is the learner's local calendar date: the library is
// given noon (UTC) of that date, so that its day arithmetic, done in UTC, counts the learner's own days. The
// first answer of a day to a card sets its schedule; later answers that day are only logged. Pure: the time
// of each answer is passed in, and the progress record (cards, held cards, profile, settings) is plain data.
/*! ts-fsrs 5.2.3 (https://github.com/open-spaced-repetition/ts-fsrs), bundled into this page:
 * MIT License
 *
 * Copyright (c) 2025 Open Spaced Repetition
 *
 * Permission is hereby granted, free of charge, to any person obtaining a copy
 * of this software and associated documentation files (the "Software"), to deal
 * in the Software without restriction, including without limitation the rights
 * to use, copy, modify, merge, publish, distribute, sublicense, and/or sell
 * copies of the Software, and to permit persons to whom the Software is
 * furnished to do so, subject to the following conditions:
 *
 * The above copyright notice and this permission notice shall be included in all
 * copies or substantial portions of the Software.
 *
 * THE SOFTWARE IS PROVIDED "AS IS", WITHOUT WARRANTY OF ANY KIND, EXPRESS OR
 * IMPLIED, INCLUDING BUT NOT LIMITED TO THE WARRANTIES OF MERCHANTABILITY,
 * FITNESS FOR A PARTICULAR PURPOSE AND NONINFRINGEMENT. IN NO EVENT SHALL THE
 * AUTHORS OR COPYRIGHT HOLDERS BE LIABLE FOR ANY CLAIM, DAMAGES OR OTHER
 * LIABILITY, WHETHER IN AN ACTION OF CONTRACT, TORT OR OTHERWISE, ARISING FROM,
 * OUT OF OR IN CONNECTION WITH THE SOFTWARE OR THE USE OR OTHER DEALINGS IN THE
 * SOFTWARE.
 */
import { fsrs, generatorParameters, createEmptyCard, Rating } from 'ts-fsrs';

// New cards a day by default, and the range the setting may take
export const NEW_PER_DAY = 10;
export const NEW_PER_DAY_MAX = 100;
// Answers kept per card, the latest last
export const LOG_KEEP = 10;
// The directions of a card, as the values of #fcDir
export const DIRECTIONS = ['f2n', 'n2f'];
const DAY_MS = 864e5;
// A judged verdict's grade; "I was right" grades Good in its place
const GRADES = { right: Rating.Good, close: Rating.Hard, wrong: Rating.Again };
// The token a log entry ends with when the learner counted the answer right
export const COUNTED_RIGHT = 'counted-right';

// The library's scheduler, made on the first answer: default parameters, desired retention 0.9, no fuzz, and
// no same-day learning steps (a learn round brings its misses back itself)
let scheduler = null;
const theScheduler = () => scheduler
  || (scheduler = fsrs(generatorParameters({ request_retention: 0.9, enable_fuzz: false, enable_short_term: false })));

const pad = n => String(n).padStart(2, '0');
// The local calendar date of a time, as YYYY-MM-DD
export const localDay = t => `${t.getFullYear()}-${pad(t.getMonth() + 1)}-${pad(t.getDate())}`;
// Whole days from one date (YYYY-MM-DD) to another
export const daysBetween = (a, b) => Math.round((Date.parse(b) - Date.parse(a)) / DAY_MS);
const noonOf = day => new Date(`${day}T12:00:00Z`);
const dayOfNoon = t => t.toISOString().slice(0, 10);
const round4 = x => Math.round(x * 1e4) / 1e4;

// An ion named as text, formula and charge: "SO4 2-", "NO3 -", "Fe 3+"
export const ionKey = i => `${i.f} ${Math.abs(i.q) === 1 ? '' : Math.abs(i.q)}${i.q > 0 ? '+' : '-'}`;
export const cardKey = (ion, dir) => `${ion} ${dir}`;

// The catalogue's ions by their text, built on first use
let ionsByKey = null;
export const ionOfKey = k => (ionsByKey || (ionsByKey = new Map(IONS.map(i => [ionKey(i), i])))).get(k);

// A visit's progress before any answer: the flashcard settings are the pane's own at load
export const newProgress = () => ({ cards: new Map(), held: [], profile: null,
  settings: { set: 'core', dir: 'f2n', typed: false, newPerDay: NEW_PER_DAY } });

// The schedule fields of an entry as the library's card, and the library's card back as those fields
function libraryCard(e) {
  return { due: noonOf(e.due), stability: e.s, difficulty: e.d, elapsed_days: 0,
    scheduled_days: daysBetween(e.last, e.due), learning_steps: 0, reps: e.reps, lapses: e.lapses, state: e.state,
    last_review: noonOf(e.last) };
}
const SCHEDULE_FIELDS = ['due', 's', 'd', 'reps', 'lapses', 'state', 'last'];
const scheduleOf = e => Object.fromEntries(SCHEDULE_FIELDS.map(f => [f, e[f]]));

// The schedule after a grade on a day, from the schedule before it (null for a new card)
function graded(before, day, grade) {
  const c = theScheduler().next(before ? libraryCard(before) : createEmptyCard(noonOf(day)), noonOf(day), grade).card;
  return { due: dayOfNoon(c.due), s: round4(c.stability), d: round4(c.difficulty), reps: c.reps, lapses: c.lapses,
    state: c.state, last: day };
}

// Takes one judged answer to ion i in direction dir at time now: logged, and the first of its day to this card
// sets the card's schedule (right Good, close Hard, wrong or turned Again). Gives the card's entry.
export function noteAnswer(p, i, dir, verdict, why, now) {
  const day = localDay(now), key = cardKey(ionKey(i), dir);
  let e = p.cards.get(key);
  if (!e) p.cards.set(key, e = { ion: ionKey(i), dir, first: day, log: [] });
  if (e.last !== day) {
    // kept for the day, not saved: the schedule before its first answer, which "I was right" grades again,
    // and how many answers the card has had that day
    e.today = { day, before: e.last ? scheduleOf(e) : null, answers: 0 };
    Object.assign(e, graded(e.today.before, day, GRADES[verdict]));
  }
  if (e.today && e.today.day === day) e.today.answers++;
  e.log = [...e.log, `${day} ${verdict} ${why}`].slice(-LOG_KEEP);
  return e;
}

// "I was right" on the last answer to ion i in direction dir: logged as counted right, and when that answer
// was the card's first of the day, the schedule is set by Good in place of the judged grade
export function countRight(p, i, dir, now) {
  const day = localDay(now), e = p.cards.get(cardKey(ionKey(i), dir));
  if (!e || !e.log.length || e.log.at(-1).endsWith(COUNTED_RIGHT)) return;
  e.log = [...e.log.slice(0, -1), `${e.log.at(-1)} ${COUNTED_RIGHT}`];
  const first = e.today && e.today.day === day && e.today.answers === 1;
  if (first) Object.assign(e, graded(e.today.before, day, Rating.Good));
}

// The entries of the catalogue's ions in direction dir that are due on day or before, most overdue first (then
// in catalogue order)
export function dueEntries(p, dir, day) {
  return [...p.cards.values()].filter(e => e.dir === dir && e.due <= day)
    .sort((a, b) => a.due.localeCompare(b.due) || ionOfKey(a.ion).id - ionOfKey(b.ion).id);
}

// How many new cards may still start on day: the daily limit less the cards first answered that day
export const newLeft = (p, day) => Math.max(0, p.settings.newPerDay
  - [...p.cards.values()].filter(e => e.first === day).length);

// The ions of a set (in catalogue order) never answered in direction dir, as many as may still start on day
export const newIons = (p, ions, dir, day) => ions.filter(i => !p.cards.has(cardKey(ionKey(i), dir)))
  .slice(0, newLeft(p, day));

// A review on day: the ions due in direction dir across all sets, most overdue first, then new ions of the set
export const reviewIons = (p, ions, dir, day) => [...dueEntries(p, dir, day).map(e => ionOfKey(e.ion)),
  ...newIons(p, ions, dir, day)];

// What the due line says for direction dir on day: the due count, the new count and the next day after it with
// cards due ({ days, count }, or 0 when no card is scheduled later)
export function dueSummary(p, ions, dir, day) {
  const later = [...p.cards.values()].filter(e => e.dir === dir && e.due > day).map(e => e.due).sort();
  const next = later.length && { days: daysBetween(day, later[0]), count: later.filter(d => d === later[0]).length };
  return { due: dueEntries(p, dir, day).length, fresh: newIons(p, ions, dir, day).length, next };
}
