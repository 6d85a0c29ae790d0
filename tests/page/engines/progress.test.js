// Progress over three visits on three days, each a fresh page whose clock the test sets: a review of new cards
// with a miss, saved (the downloaded file read back); the next day opened again, the card missed due first, and
// saved; two days later opened, reviewed, the same file opened over this visit's answers (merged, the later
// review kept) and a bad file refused. After every visit no storage of any kind holds anything, and leaving with
// answers unsaved asks first (in Chromium, the browser's own prompt). Run in Chromium and Firefox here and
// compared; webkit.test.js runs the journey in WebKit too.
'use strict';
const assert = require('node:assert/strict');

const text = (t, sel) => t.evaluate(s => document.querySelector(s)?.textContent ?? null, sel);

// The page's clock stopped at a local time: every new Date() and Date.now() in the page gives it
const setClock = (t, [y, m, d, h]) => t.evaluate(([y, m, d, h]) => {
  const Real = window.RealDate || (window.RealDate = Date);
  const at = new Real(y, m - 1, d, h).getTime();
  window.Date = class extends Real {
    constructor(...a) { super(...(a.length ? a : [at])); }
    static now() { return at; }
  };
}, [y, m, d, h]);

// Every kind of browser storage the page could reach, as counts (Cache Storage exists only on secure pages)
const storage = t => t.evaluate(async () => ({
  local: localStorage.length, session: sessionStorage.length, cookies: document.cookie,
  indexedDB: indexedDB.databases ? (await indexedDB.databases()).length : 0,
  caches: typeof caches === 'undefined' ? 0 : (await caches.keys()).length,
}));
const EMPTY = { local: 0, session: 0, cookies: '', indexedDB: 0, caches: 0 };

// Whether leaving now would ask first: a beforeunload event the page cancels
const asksFirst = t => t.evaluate(() => {
  const e = new Event('beforeunload', { cancelable: true });
  dispatchEvent(e);
  return e.defaultPrevented;
});

// Answers a round to its end from the answer box: the cards named in miss wrong the first time they come
// (turned before an answer), every other answer the card's name. Gives the formulas in the order asked.
async function answerRound(t, miss = []) {
  const asked = [];
  for (let n = 0; await t.evaluate(() => document.querySelector('#fcSum').hidden); n++) {
    assert.ok(n < 40, 'the round ends');
    const i = await t.evaluate(() => {
      const r = IO._t.IONS[+document.querySelector('#fc').dataset.id];
      return { f: r.f, q: r.q, n: r.n };
    });
    const key = `${i.f} ${Math.abs(i.q) === 1 ? '' : Math.abs(i.q)}${i.q > 0 ? '+' : '-'}`;
    const first = !asked.includes(key);
    asked.push(key);
    await t.type('#fcAns', first && miss.includes(key) ? '' : i.n);
    await t.press('Enter');
    if (await t.evaluate(() => document.querySelector('#fcSum').hidden)) await t.press('Enter');
  }
  return asked;
}

// Saves and reads the file back
async function save(t) {
  const { name, bytes } = await t.save('#progSave');
  return { name, file: JSON.parse(bytes.toString('utf8')), bytes };
}

// The file's cards as "ion dir due reps"
const cards = f => f.cards.map(c => `${c.ion} ${c.dir} ${c.due} ${c.reps}`);
const dueOn = (f, day) => f.cards.filter(c => c.dir === 'f2n' && c.due <= day).length;

async function visit(open, clock) {
  const t = await open({ hash: '#cards' });
  await setClock(t, clock);
  assert.deepEqual(await storage(t), EMPTY);
  assert.equal(await asksFirst(t), false, 'never at load');
  return t;
}

async function openFile(t, name, bytes) {
  await t.evaluate(() => { document.querySelector('#progNote').textContent = ''; });
  await t.setFile('#progOpen', name, bytes);
  await t.waitFor(() => document.querySelector('#progNote').textContent !== '');
  return text(t, '#progNote');
}

async function threeVisits(open) {
  const out = {};
  // Day 1: four new cards a day, a review of them, hydrogen missed once
  let t = await visit(open, [2025, 12, 16, 18]);
  assert.equal(await text(t, '#fcDue'), 'Due today: 0 · New today: 10');
  await t.type('#fcNewDay', '4');
  await t.press('Tab');
  assert.equal(await text(t, '#fcDue'), 'Due today: 0 · New today: 4');
  await t.click('#fcReview');
  assert.equal(await t.evaluate(() => document.activeElement.id), 'fcAns');
  out.day1 = await answerRound(t, ['H +']);
  assert.deepEqual(out.day1, ['H +', 'Li +', 'Na +', 'K +', 'H +']);
  assert.match(await text(t, '#fcSum'), /Next review: tomorrow, 1 card\. Save your progress to keep it\.$/);
  assert.equal(await text(t, '#fcDue'), 'Due today: 0 · New today: 0 · Next review: tomorrow, 1 card · Not saved yet');
  assert.equal(await asksFirst(t), true);
  const s1 = await save(t);
  assert.equal(s1.name, 'quarnel-progress-2025-12-16.json');
  assert.equal(s1.file.format, 'quarnel-progress');
  assert.match(s1.file.saved, /^2025-12-16T18:00:00[+-]\d\d:\d\d$/);
  assert.equal(s1.file.settings.newPerDay, 4);
  assert.equal(cards(s1.file)[0], 'H + f2n 2025-12-17 1');
  assert.ok(s1.file.cards.slice(1).every(c => c.due >= '2025-12-18'), 'right the first time: two days or more');
  assert.deepEqual(s1.file.cards[0].log, ['2025-12-16 wrong unknown', '2025-12-16 right exact']);
  assert.equal(await text(t, '#progNote'), 'Progress saved: 4 cards in quarnel-progress-2025-12-16.json.');
  assert.equal(await text(t, '#fcDue'), 'Due today: 0 · New today: 0 · Next review: tomorrow, 1 card');
  assert.equal(await asksFirst(t), false, 'disarmed once saved');
  out.file1 = cards(s1.file);
  out.due1 = await text(t, '#fcDue');
  assert.deepEqual(await storage(t), EMPTY);

  // Day 2: the file opened, the missed card due first, then four new ones
  t = await visit(open, [2025, 12, 17, 9]);
  assert.equal(await openFile(t, s1.name, s1.bytes), 'Progress of 16 Dec opened: 4 cards, 1 due today.');
  assert.equal(await t.evaluate(() => document.querySelector('#fcNewDay').value), '4');
  out.due2 = await text(t, '#fcDue');
  assert.match(out.due2, /^Due today: 1 · New today: 4 · Next review: in \d days, 3 cards$/);
  assert.equal(await asksFirst(t), false, 'opening a file is no answer');
  await t.click('#fcReview');
  out.day2 = await answerRound(t);
  assert.deepEqual(out.day2, ['H +', 'Ag +', 'Mg 2+', 'Ca 2+', 'Ba 2+']);
  const s2 = await save(t);
  assert.equal(s2.name, 'quarnel-progress-2025-12-17.json');
  assert.equal(s2.file.cards.length, 8);
  assert.equal(cards(s2.file)[0].split(' ').at(-1), '2', 'hydrogen reviewed twice');
  out.file2 = cards(s2.file);
  assert.deepEqual(await storage(t), EMPTY);

  // Day 4: opened and reviewed; the same file opened again over the answers keeps today's reviews
  t = await visit(open, [2025, 12, 19, 20]);
  const due = dueOn(s2.file, '2025-12-19');
  assert.equal(await openFile(t, s2.name, s2.bytes), `Progress of 17 Dec opened: 8 cards, ${due} due today.`);
  await t.click('#fcReview');
  // (lithium, missed, comes back at a random step: the cards asked are compared, not their order)
  out.day4 = (await answerRound(t, ['Li +'])).sort();
  const reviewed = await text(t, '#fcDue');
  // due tomorrow: lithium, missed today, and the cards the file had due tomorrow
  const tomorrow = s2.file.cards.filter(c => c.due === '2025-12-20').length + 1;
  assert.equal(reviewed, `Due today: 0 · New today: 0 · Next review: tomorrow, ${tomorrow} cards · Not saved yet`);
  assert.equal(await openFile(t, s2.name, s2.bytes),
    `Progress of 17 Dec merged with this visit: ${8 + out.day4.length - due - 1} cards, 0 due today.`);
  assert.equal(await text(t, '#fcDue'), reviewed, 'the later reviews kept');
  const bad = Buffer.from('{"format": "quarnel-progress", "version": 7}');
  assert.equal(await openFile(t, 'newer.json', bad), 'Not opened: the file comes from a newer Quarnel '
    + '(progress file version 7); this page reads version 1. Nothing of this visit has changed.');
  assert.equal(await text(t, '#fcDue'), reviewed);
  assert.equal(await asksFirst(t), true, 'still unsaved');
  out.day4due = reviewed;
  assert.deepEqual(await storage(t), EMPTY);
  if (t.leaveAsks) assert.equal(await t.leaveAsks(), true, 'the browser\'s own prompt');
  return out;
}

const JOURNEYS = [['three visits on three days, saved and opened again', threeVisits]];
module.exports = { JOURNEYS };
if (require.main !== module) return;

require('./journeyrun').runJourneys(JOURNEYS);
