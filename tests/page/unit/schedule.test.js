// Reviews spaced over days, with the clock set by the test: intervals that grow while a card is answered right,
// a miss due the next day, the first answer of a day setting the grade, the daily limit of new cards, the order
// of a review, and the day's boundary at local midnight in two time zones.
import { describe, it, afterEach } from 'node:test';
import assert from 'node:assert/strict';
import { loadModules } from './load.js';

const S = await loadModules('schedule.js');
const ion = f => IONS.find(i => S.ionKey(i) === f);
const SO4 = ion('SO4 2-'), NO3 = ion('NO3 -'), FE3 = ion('Fe 3+');
// A local time on a local date: at(day, hh, mm)
const at = (day, h = 10, m = 0) => new Date(`${day}T${String(h).padStart(2, '0')}:${String(m).padStart(2, '0')}:00`);
const plus = (day, n) => new Date(Date.parse(day) + n * 864e5).toISOString().slice(0, 10);
const entry = (p, i, dir = 'f2n') => p.cards.get(S.cardKey(S.ionKey(i), dir));
const TZ = process.env.TZ;
afterEach(() => { if (TZ === undefined) delete process.env.TZ; else process.env.TZ = TZ; });

describe('the schedule of one card over days', () => {
  it('answered right on each day it falls due, comes back after ever longer gaps', () => {
    const p = S.newProgress(), gaps = [];
    let day = '2025-12-16';
    for (let k = 0; k < 5; k++) {
      const e = S.noteAnswer(p, SO4, 'f2n', 'right', 'exact', at(day));
      gaps.push(S.daysBetween(day, e.due));
      assert.equal(S.dueSummary(p, [], 'f2n', plus(e.due, -1)).due, 0, 'not due the day before');
      assert.equal(S.dueSummary(p, [], 'f2n', e.due).due, 1, 'due on its day');
      day = e.due;
    }
    assert.ok(gaps[0] >= 2, `first gap ${gaps[0]}`);
    gaps.slice(1).forEach((g, k) => assert.ok(g > gaps[k], `gaps ${gaps}`));
  });

  // verdicts of one day, in order: the first sets the schedule; the gap to the due date
  const DAYS = [
    [['wrong'], 1], [['right'], '>=2'], [['close'], '>=1'],
    [['wrong', 'right', 'right'], 1], [['right', 'wrong'], '>=2'],
  ];
  for (const [verdicts, gap] of DAYS) {
    it(`answers ${verdicts.join(', ')} on a new card's first day: due after ${gap} day(s)`, () => {
      const p = S.newProgress();
      verdicts.forEach((v, k) => S.noteAnswer(p, NO3, 'f2n', v, 'exact', at('2025-12-16', 9 + k)));
      const e = entry(p, NO3), g = S.daysBetween('2025-12-16', e.due);
      assert.equal(e.reps, 1, 'one review a day');
      assert.ok(gap === 1 ? g === 1 : g >= Number(gap.slice(2)), `gap ${g}`);
      assert.equal(e.log.length, verdicts.length);
    });
  }

  it('"I was right" grades the day\'s first answer Good, a later answer of the day not at all', () => {
    const missed = S.newProgress(), right = S.newProgress();
    S.noteAnswer(missed, FE3, 'n2f', 'wrong', 'other-ion', at('2025-12-16'));
    S.countRight(missed, FE3, 'n2f', at('2025-12-16', 10, 1));
    S.noteAnswer(right, FE3, 'n2f', 'right', 'exact', at('2025-12-16'));
    const { log, ...schedule } = entry(missed, FE3, 'n2f');
    assert.deepEqual(log, ['2025-12-16 wrong other-ion counted-right']);
    const { log: l2, ...rightSchedule } = entry(right, FE3, 'n2f');
    assert.deepEqual({ ...schedule, today: null }, { ...rightSchedule, today: null });
    assert.equal(l2.length, 1);

    const later = S.newProgress();
    S.noteAnswer(later, FE3, 'n2f', 'wrong', 'other-ion', at('2025-12-16'));
    S.noteAnswer(later, FE3, 'n2f', 'wrong', 'other-ion', at('2025-12-16', 11));
    S.countRight(later, FE3, 'n2f', at('2025-12-16', 11));
    assert.equal(entry(later, FE3, 'n2f').due, '2025-12-17');
  });
});

describe('a review', () => {
  const CORE = () => IONS.filter(i => i.core);

  it('takes at most the daily limit of new cards, counting those begun earlier that day in either direction', () => {
    const p = S.newProgress(), day = '2025-12-16';
    assert.deepEqual(S.reviewIons(p, CORE(), 'f2n', day), CORE().slice(0, S.NEW_PER_DAY));
    CORE().slice(0, 4).forEach(i => S.noteAnswer(p, i, 'f2n', 'right', 'exact', at(day)));
    S.noteAnswer(p, CORE()[5], 'n2f', 'right', 'exact', at(day));
    assert.deepEqual(S.reviewIons(p, CORE(), 'f2n', day), CORE().slice(4, 9));
    assert.equal(S.dueSummary(p, CORE(), 'f2n', day).fresh, 5);
    assert.equal(S.dueSummary(p, CORE(), 'f2n', plus(day, 1)).fresh, S.NEW_PER_DAY, 'a new day, a new limit');
    p.settings.newPerDay = 2;
    assert.deepEqual(S.reviewIons(p, CORE(), 'f2n', plus(day, 1)), CORE().slice(4, 6));
  });

  it('puts the due cards of its direction from every set first, most overdue first, then new cards of the set', () => {
    const p = S.newProgress(), cx = IONS.find(i => i.k === 'cx');
    S.noteAnswer(p, cx, 'f2n', 'wrong', 'unknown', at('2025-12-10'));       // due 12-11
    S.noteAnswer(p, NO3, 'f2n', 'wrong', 'unknown', at('2025-12-14'));      // due 12-15
    S.noteAnswer(p, SO4, 'f2n', 'wrong', 'unknown', at('2025-12-12'));      // due 12-13
    S.noteAnswer(p, FE3, 'n2f', 'wrong', 'unknown', at('2025-12-12'));      // the other direction
    S.noteAnswer(p, IONS[0], 'f2n', 'right', 'exact', at('2025-12-15'));   // not due yet
    p.settings.newPerDay = 2;
    const core = IONS.filter(i => i.core), list = S.reviewIons(p, core, 'f2n', '2025-12-16');
    const unseen = core.filter(i => ![IONS[0], SO4, NO3].includes(i));
    assert.deepEqual(list, [cx, SO4, NO3, ...unseen.slice(0, 2)]);
  });

  it('says when the next review is and how many cards it holds', () => {
    const p = S.newProgress();
    [SO4, NO3].forEach(i => S.noteAnswer(p, i, 'f2n', 'wrong', 'unknown', at('2025-12-16')));
    S.noteAnswer(p, FE3, 'f2n', 'right', 'exact', at('2025-12-16'));
    assert.deepEqual(S.dueSummary(p, [], 'f2n', '2025-12-16'), { due: 0, fresh: 0, next: { days: 1, count: 2 } });
    assert.deepEqual(S.dueSummary(p, [], 'n2f', '2025-12-16'), { due: 0, fresh: 0, next: 0 });
  });
});

describe('a day is the learner\'s local calendar date', () => {
  for (const zone of ['America/Los_Angeles', 'Asia/Tokyo']) {
    it(`in ${zone}, a miss at 23:59 is due one minute later, after midnight`, () => {
      process.env.TZ = zone;
      const p = S.newProgress();
      S.noteAnswer(p, SO4, 'f2n', 'wrong', 'unknown', at('2025-12-16', 23, 59));
      assert.equal(S.localDay(at('2025-12-16', 23, 59)), '2025-12-16');
      assert.equal(S.dueSummary(p, [], 'f2n', S.localDay(at('2025-12-16', 23, 59))).due, 0);
      assert.equal(S.dueSummary(p, [], 'f2n', S.localDay(new Date(at('2025-12-16', 23, 59).getTime() + 60e3))).due, 1);
      // an answer at 00:01 and one at 23:59 fall on the same day: the second does not review the card again
      S.noteAnswer(p, NO3, 'f2n', 'right', 'exact', at('2025-12-17', 0, 1));
      S.noteAnswer(p, NO3, 'f2n', 'wrong', 'unknown', at('2025-12-17', 23, 59));
      assert.equal(entry(p, NO3).reps, 1);
    });

    it(`in ${zone}, the schedule counts local days whatever the hour of the answers`, () => {
      process.env.TZ = zone;
      const days = ['2025-12-16', '2025-12-19', '2025-12-30'];
      const run = hours => {
        const p = S.newProgress();
        days.forEach((d, k) => S.noteAnswer(p, SO4, 'f2n', k ? 'right' : 'close', 'exact', at(d, ...hours[k])));
        const { today, ...e } = entry(p, SO4);
        return e;
      };
      const noon = run([[12, 0], [12, 0], [12, 0]]);
      assert.deepEqual(run([[23, 50], [0, 10], [23, 59]]), noon);
      assert.deepEqual(run([[0, 5], [23, 55], [0, 1]]), noon);
    });
  }
});
