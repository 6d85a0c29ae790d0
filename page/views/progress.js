// Progress that lasts, in the flashcard pane: the due line, "Review" (a learn round of the cards due today, then
// new cards up to the daily limit), the new cards a day, "Save progress" and "Open progress" (the progress file of
// progressfile.js), the note that says what was saved or opened, and the browser's "leave page?" prompt while
// answers are not saved. Set up when the pane is first shown; every typed flashcard answer is noted in the
// schedule (schedule.js), with the time of the clock when it is given. Nothing is stored: the file is the learner's.
import { $, saveFile } from '../shell/dom.js';
import { SETS, startRound, followCards } from './cards.js';
import { profileRecord, profileRestore } from './profile.js';
import { NEW_PER_DAY_MAX, newProgress, noteAnswer, countRight, reviewIons, dueSummary, localDay }
  from '../schedule.js';
import { refusedBySize, writeProgress, readProgress, mergeProgress, progressFileName, shortDate }
  from '../progressfile.js';

const PAGE_VERSION = '@QUARNEL_VERSION@';

// This visit's progress (made on first use); whether it holds answers no saved file holds; whether answers have
// changed the due line since it was shown
let progress = null, unsaved = false, dueLate = false;
const visit = () => progress || (progress = newProgress());

const plural = (n, one) => `${n} ${one}${n === 1 ? '' : 's'}`;
const setIons = () => IONS.filter(SETS[$('#fcSet').value]);
const today = () => localDay(new Date());

// The block under the flashcards, made when the pane is first shown (a deep link or "Practise this" included)
export function progressShow() {
  if (!$('#prog')) {
    $('#pane-cards .sec').insertAdjacentHTML('beforeend', '<div id="prog"><h3>Your progress</h3>'
      + '<p id="fcDue" role="status"></p>'
      + '<div class="ctl"><button class="btn pri" id="fcReview">Review</button><label>New cards a day '
      + `<input type="number" id="fcNewDay" min="0" max="${NEW_PER_DAY_MAX}" step="1" autocomplete="off">`
      + '</label></div>'
      + '<div class="ctl"><button class="btn" id="progSave">Save progress</button>'
      + '<button class="btn" id="progOpenBtn" aria-controls="progOpen">Open progress</button>'
      + '<input type="file" id="progOpen" accept=".json,application/json" aria-label="Open progress" hidden></div>'
      + '<p id="progNote" role="status"></p></div>');
    $('#fcNewDay').value = visit().settings.newPerDay;
    $('#fcReview').addEventListener('click', review);
    $('#fcNewDay').addEventListener('change', newPerDay);
    $('#progSave').addEventListener('click', save);
    $('#progOpenBtn').addEventListener('click', () => $('#progOpen').click());
    $('#progOpen').addEventListener('change', e => { if (e.target.files.length) openFile(e.target.files[0]); });
    for (const sel of ['#fcSet', '#fcDir']) $(sel).addEventListener('change', () => showDue());
    $('#pane-cards').addEventListener('focusin', e => { if (dueLate && !e.target.closest('#fcAnsRow')) showDue(); });
    followCards({ judged, countedRight, roundEnd });
  }
  showDue();
}

// "Due today: 12 · New today: 10 · Next review: tomorrow, 5 cards", and "Not saved yet" while answers are unsaved.
// The line is announced as it changes; what answers change in it waits (dueLate) until the focus leaves the answer
// row or the round ends, so that each verdict is heard at once and alone.
function showDue() {
  dueLate = false;
  const s = dueSummary(visit(), setIons(), $('#fcDir').value, today()), line = $('#fcDue');
  const text = [`Due today: ${s.due}`, `New today: ${s.fresh}`,
    ...s.next ? [`Next review: ${nextDay(s.next)}`] : [], ...unsaved ? ['Not saved yet'] : []].join(' · ');
  if (line.textContent !== text) line.textContent = text;
}
const nextDay = n => `${n.days === 1 ? 'tomorrow' : `in ${n.days} days`}, ${plural(n.count, 'card')}`;

const note = text => { $('#progNote').textContent = text; };

// Leaving asks first while answers are unsaved; the listener is there only then
const askFirst = e => {
  e.preventDefault();
  e.returnValue = '';
};
function unsavedAnswers(on) {
  unsaved = on;
  if (on) addEventListener('beforeunload', askFirst);
  else removeEventListener('beforeunload', askFirst);
}

// A judged flashcard answer (cards.js): its card's schedule, the due line, the prompt armed
function judged(i, dir, verdict) {
  noteAnswer(visit(), i, dir, verdict.verdict, verdict.why, new Date());
  unsavedAnswers(true);
  dueLate = true;
}

// "I was right" on the card just answered (cards.js)
function countedRight(i, dir) {
  countRight(visit(), i, dir, new Date());
  unsavedAnswers(true);
  dueLate = true;
}

// The end of a review round (cards.js): when the next review is, and the reminder to save
function roundEnd(r) {
  showDue();
  if (!r.review) return;
  const s = dueSummary(visit(), setIons(), r.dir, today());
  const next = s.next ? `Next review: ${nextDay(s.next)}.` : 'No card is scheduled for a later day yet.';
  $('#fcSum').insertAdjacentHTML('beforeend', `<p>${next}${unsaved ? ' Save your progress to keep it.' : ''}</p>`);
}

// "Review": the cards of the chosen direction due today across all sets, most overdue first, then new cards of
// the chosen set up to the day's limit, as a learn round in that order
function review() {
  const list = reviewIons(visit(), setIons(), $('#fcDir').value, today());
  if (!list.length) return note('Nothing to review today: no card is due and no new card is left for today.');
  note('');
  startRound(list, { review: true });
}

function newPerDay() {
  const box = $('#fcNewDay'), n = Math.round(Number(box.value));
  visit().settings.newPerDay = box.value !== '' && n >= 0 ? Math.min(n, NEW_PER_DAY_MAX) : visit().settings.newPerDay;
  box.value = visit().settings.newPerDay;
  showDue();
}

// The visit's progress with the profile and the settings as they are now
function current() {
  const p = visit();
  p.profile = profileRecord();
  p.settings = { set: $('#fcSet').value, dir: $('#fcDir').value, typed: $('#fcType').checked,
    newPerDay: p.settings.newPerDay };
  return p;
}

function save() {
  const now = new Date(), p = current(), name = progressFileName(now);
  saveFile(writeProgress(p, PAGE_VERSION, now), name, 'application/json');
  unsavedAnswers(false);
  note(`Progress saved: ${plural(p.cards.size + p.held.length, 'card')} in ${name}.`);
  showDue();
}

// A file chosen: read whole, then taken in (merged when this visit has answers of its own) or refused with
// what is wrong, nothing of the visit changed
async function openFile(file) {
  $('#progOpen').value = '';
  let r = refusedBySize(file.size), text = '';
  if (!r) {
    try {
      text = await file.text();
    } catch {
      r = { error: 'the browser could not read the file' };
    }
  }
  r = r || readProgress(text);
  if (r.error) return note(`Not opened: ${r.error}. Nothing of this visit has changed.`);
  // with no flashcard answer of its own, the visit takes the file's settings too
  const mine = current(), merged = mine.cards.size > 0;
  progress = mergeProgress(mine, r.progress);
  profileRestore(progress.profile);
  if (!merged) takeSettings(progress.settings = r.progress.settings);
  $('#fcNewDay').value = progress.settings.newPerDay;
  const day = today(), due = ['f2n', 'n2f'].reduce((n, d) => n + dueSummary(progress, [], d, day).due, 0);
  const held = progress.held.length ? ` ${plural(progress.held.length, 'card')} of ions this page does not know `
    + `(${[...new Set(progress.held.map(e => e.ion))].join(', ')}) kept as they are, and saved again.` : '';
  note(`Progress of ${shortDate(r.saved.slice(0, 10))} ${merged ? 'merged with this visit' : 'opened'}: `
    + `${plural(progress.cards.size + progress.held.length, 'card')}, ${due} due today.${held}`);
  showDue();
}

// The file's set, direction and typed answers, each changed as the learner would change it
function takeSettings(s) {
  for (const [sel, value] of [['#fcSet', s.set], ['#fcDir', s.dir]]) {
    if ($(sel).value !== value) {
      $(sel).value = value;
      $(sel).dispatchEvent(new Event('change'));
    }
  }
  if ($('#fcType').checked !== s.typed) $('#fcType').click();
}
