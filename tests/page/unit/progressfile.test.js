// The progress file: saved and opened again it gives the same progress; a file of every card in both directions
// stays small; merging keeps each card's later review; a card of an ion the catalogue does not know is held and
// written again; and every kind of bad file is refused whole, with a message that says what is wrong.
import { describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { loadModules } from './load.js';

const S = await loadModules('schedule.js', 'progressfile.js', 'skills.js');
const ion = f => IONS.find(i => S.ionKey(i) === f);
const SO4 = ion('SO4 2-'), NO3 = ion('NO3 -'), FE3 = ion('Fe 3+');
const at = (day, h = 10) => new Date(`${day}T${String(h).padStart(2, '0')}:00:00`);
const read = text => {
  const r = S.readProgress(text);
  assert.ok(r.progress, r.error);
  return r.progress;
};
// A progress as the file holds it: the day's own notes (which "I was right" uses) are not saved
const saved = p => ({ ...p, cards: new Map([...p.cards].map(([k, { today, ...e }]) => [k, e])) });

// A short visit: three cards answered, one counted right, a miss in the mistake profile
function visit() {
  const p = S.newProgress();
  S.noteAnswer(p, SO4, 'f2n', 'right', 'exact', at('2025-12-16'));
  S.noteAnswer(p, NO3, 'n2f', 'wrong', 'other-ion', at('2025-12-16'));
  S.countRight(p, NO3, 'n2f', at('2025-12-16'));
  S.noteAnswer(p, FE3, 'n2f', 'close', 'numeral-extra', at('2025-12-16'));
  p.profile = S.newProfile();
  S.profileAnswer(p.profile, S.cardAnswer(NO3, 'NO2-', 'n2f', { verdict: 'wrong', why: 'other-ion' }));
  p.settings = { set: 'poly', dir: 'n2f', typed: true, newPerDay: 12 };
  return p;
}

describe('a progress file', () => {
  it('opened again gives the progress that was saved', () => {
    const p = visit(), text = S.writeProgress(p, '1.2.3', at('2025-12-16', 18));
    const f = JSON.parse(text);
    assert.equal(f.format, 'quarnel-progress');
    assert.equal(f.version, 1);
    assert.equal(f.page, '1.2.3');
    assert.match(f.saved, /^2025-12-16T18:00:00[+-]\d\d:\d\d$/);
    assert.deepEqual(f.cards.map(c => `${c.ion} ${c.dir}`), ['Fe 3+ n2f', 'NO3 - n2f', 'SO4 2- f2n']);
    assert.equal(S.progressFileName(at('2025-12-16', 23)), 'quarnel-progress-2025-12-16.json');
    const r = S.readProgress(text);
    assert.equal(r.saved, f.saved);
    const { undo, ...profile } = p.profile;
    assert.deepEqual({ ...r.progress, profile: { ...r.progress.profile, undo: null } },
      { ...saved(p), profile: { ...profile, undo: null } });
    assert.equal(S.writeProgress(r.progress, '1.2.3', at('2025-12-16', 18)), text);
  });

  it('of every card in both directions with ten answers each stays under 200 KB', () => {
    const p = S.newProgress();
    for (let d = 0; d < 10; d++) {
      const day = new Date(Date.UTC(2025, 0, 1 + d * 40)).toISOString().slice(0, 10);
      for (const i of IONS) for (const dir of S.DIRECTIONS) S.noteAnswer(p, i, dir, 'wrong', 'numeral-missing', at(day));
    }
    const text = S.writeProgress(p, '1.2.3', at('2026-02-01'));
    assert.equal(JSON.parse(text).cards.length, IONS.length * 2);
    assert.ok(Buffer.byteLength(text) <= 200 * 1024, `${Buffer.byteLength(text)} bytes`);
    assert.equal(read(text).cards.size, IONS.length * 2);
  });
});

describe('merging a file into this visit', () => {
  // which side reviewed the card later: the visit's last day and reviews against the file's
  const CASES = [
    ['the visit reviewed it on a later day', ['2025-12-16', '2025-12-18'], ['2025-12-16'], 'visit'],
    ['the file reviewed it on a later day', ['2025-12-16'], ['2025-12-16', '2025-12-19'], 'file'],
    ['the file has more reviews up to the same day', ['2025-12-18'], ['2025-12-16', '2025-12-18'], 'file'],
    ['both reviewed it as often up to the same day', ['2025-12-16'], ['2025-12-16'], 'visit'],
  ];
  for (const [what, visitDays, fileDays, winner] of CASES) {
    it(`keeps the later review: ${what}`, () => {
      const mine = S.newProgress(), theirs = S.newProgress();
      visitDays.forEach(d => S.noteAnswer(mine, SO4, 'f2n', 'wrong', 'unknown', at(d)));
      fileDays.forEach(d => S.noteAnswer(theirs, SO4, 'f2n', 'right', 'exact', at(d)));
      S.noteAnswer(theirs, NO3, 'f2n', 'right', 'exact', at('2025-12-10'));
      const file = read(S.writeProgress(theirs, '1', at('2025-12-19', 20)));
      const m = S.mergeProgress(mine, file), e = m.cards.get('SO4 2- f2n');
      assert.equal(e.log.at(-1).split(' ')[1], winner === 'visit' ? 'wrong' : 'right');
      assert.equal(e.first, [...visitDays, ...fileDays].sort()[0]);
      assert.ok(m.cards.has('NO3 - f2n'), 'a card only the file has joins');
      assert.equal(mine.cards.get('SO4 2- f2n').log.length, visitDays.length, 'the visit itself is not changed');
    });
  }

  it('adds the file\'s mistakes to the visit\'s, the visit\'s own kept', () => {
    const p = visit(), file = read(S.writeProgress(p, '1', at('2025-12-16')));
    const mine = S.newProgress();
    mine.profile = S.newProfile();
    S.profileAnswer(mine.profile, S.cardAnswer(FE3, 'Fe 3+', 'f2n', { verdict: 'wrong', why: 'case' }));
    const m = S.mergeProgress(mine, file);
    assert.deepEqual(m.profile.skills.map(e => e.key), [...file.profile.skills, ...mine.profile.skills].map(e => e.key));
  });
});

describe('a card of an ion this catalogue does not know', () => {
  it('is held, counted apart, and written again into the next file', () => {
    const f = JSON.parse(S.writeProgress(visit(), '9.0.0', at('2025-12-16')));
    const stranger = { ...f.cards[0], ion: 'Xy2O7 4-' };
    f.cards.push(stranger);
    const p = read(JSON.stringify(f));
    assert.equal(p.cards.size, 3);
    assert.deepEqual(p.held, [stranger]);
    const again = S.mergeProgress(S.newProgress(), p);
    S.noteAnswer(again, SO4, 'n2f', 'right', 'exact', at('2025-12-17'));
    assert.deepEqual(JSON.parse(S.writeProgress(again, '1', at('2025-12-17'))).cards.at(-1), stranger);
  });
});

describe('a bad file', () => {
  const good = () => JSON.parse(S.writeProgress(visit(), '1.2.3', at('2025-12-16', 18)));
  const edit = change => {
    const f = good();
    change(f);
    return JSON.stringify(f);
  };
  // what is wrong with the file, and what the message must say
  const BAD = [
    ['not JSON', '{"format": "quarnel-progress", ', /not JSON/],
    ['empty', '', /not JSON/],
    ['another program\'s JSON', '{"name": "my-app", "version": "1.0.0"}', /another program/],
    ['JSON that is a list', '[1, 2]', /another program/],
    ['a newer version', edit(f => { f.version = 2; }), /newer Quarnel \(progress file version 2\)/],
    ['a version as text', edit(f => { f.version = '1'; }), /version is "1", not 1/],
    ['more than 1 MB', edit(f => { f.page = 'x'.repeat(1024 * 1024); }), /larger than 1 MB/],
    ['no time saved', edit(f => { delete f.saved; }), /time saved is missing/],
    ['a time saved that is no time', edit(f => { f.saved = 'yesterday'; }), /time saved is "yesterday"/],
    ['a set the page lacks', edit(f => { f.settings.set = 'gas'; }), /card set is "gas", not one of core/],
    ['too many new cards a day', edit(f => { f.settings.newPerDay = 500; }), /new cards a day is 500/],
    ['no list of cards', edit(f => { f.cards = {}; }), /list of cards is \{\}, not a list/],
    ['a card that is a number', edit(f => { f.cards[1] = 7; }), /card 2 is not a record/],
    ['an ion without its charge', edit(f => { f.cards[0].ion = 'SO4'; }), /card 1's ion is "SO4"/],
    ['a direction the page lacks', edit(f => { f.cards[0].dir = 'both'; }), /card 1's direction is "both"/],
    ['a date that is no date', edit(f => { f.cards[0].due = '2025-02-30'; }), /date "due" is "2025-02-30"/],
    ['dates out of order', edit(f => { f.cards[0].due = '2025-01-01'; }), /dates out of order/],
    ['a stability of the wrong type', edit(f => { f.cards[2].s = '2.3'; }), /card 3 \(SO4 2- f2n\)'s stability/],
    ['a difficulty out of range', edit(f => { f.cards[0].d = 11; }), /difficulty is 11, not a number from 1 to 10/],
    ['more lapses than reviews', edit(f => { f.cards[0].lapses = 5; }), /count of lapses is 5/],
    ['eleven answers', edit(f => { f.cards[0].log = Array(11).fill(f.cards[0].log[0]); }), /at most 10/],
    ['an answer in another form', edit(f => { f.cards[0].log[0] = 'right'; }), /answer 1 is "right"/],
    ['a card twice', edit(f => { f.cards.push(f.cards[0]); }), /card 4 \(Fe 3\+ n2f\) is in the file twice/],
    ['a skill the page lacks', edit(f => { f.profile.skills[0].key = 'luck'; }), /skill 1 .*key is "luck"/],
  ];
  for (const [what, text, message] of BAD) {
    it(`is refused whole: ${what}`, () => {
      const r = S.readProgress(text);
      assert.equal(r.progress, undefined);
      assert.match(r.error, message);
    });
  }
});
