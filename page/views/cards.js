// Flashcards: a shuffled deck of one set, one card at a time
import { $ } from '../shell/dom.js';
import { keepInView, clearOfHeader } from '../shell/inview.js';
import { ionHTML, ionSay } from '../notation.js';
import { tellVerdict, ionAnswer, checkAnswer } from '../verdict.js';
import { profileNoteCard, profileForgive, profileRoundGroups } from './profile.js';

let deck = [], di = 0, flip = false;
// Typed answers: the verdict of the card shown once checked; the learn round while one runs; a round left
// by a control that ended it, with what it showed, while Undo can bring it back
let answered = null, round = null, fcLeft = null;
// What follows the answers from outside this view (views/progress.js, once the pane has been shown): told of
// each judged answer, each answer the learner counted right and each round's end
let follower = null;
export const followCards = f => { follower = f; };
// Random order: sort a copy with a random comparison (the quiz shuffles with it too)
export const shuf = l => [...l].sort(() => Math.random() - 0.5);
export const SETS = { core: i => i.core, poly: i => i.k === 'poly', tm: i => i.k === 'tm', cx: i => i.k === 'cx', all: () => true };

function newDeck() {
  leaveRound();
  deck = shuf(IONS.filter(SETS[$('#fcSet').value]));
  di = 0;
  flip = false;
  showCard();
}

function showCard() {
  const i = deck[di], fc = $('#fc');
  const big = `<div class="big">${ionHTML(i)}</div>`, name = `<div class="fcname">${i.n}</div>`;
  const old = i.old ? `<div class="muted">${i.old}</div>` : '';
  fc.innerHTML = $('#fcDir').value === 'f2n' ? (flip ? name + old : big) : (flip ? big : name);
  fc.classList.toggle('back', flip);
  // A formula face is described by its spoken form ("S O 4, charge 2 minus"); the card's name stays its text
  if (flip === ($('#fcDir').value === 'f2n')) fc.removeAttribute('aria-description');
  else fc.setAttribute('aria-description', ionSay(i));
  fc.dataset.id = i.id;
  fcHint();
}

// The line under the card: its place, and what turning it does. With typed answers it asks for the answer,
// and in a round it says that turning counts as a miss; "tap" under a finger, "click" without typed answers.
function fcHint() {
  // the pointer is asked only when typed answers need the word (not for the first deal at load)
  const turn = () => (matchMedia('(pointer: coarse)').matches ? 'tap' : 'click');
  const how = $('#fcType').checked ? `type your answer, or ${turn()}` : 'click';
  $('#fcPos').textContent = round
    ? `Card ${round.step + 1} of this round — type your answer; turning the card counts as a miss`
    : `Card ${di + 1} of ${deck.length} — ${how} the card to flip`;
}

// A new card to answer: empty box and verdict, the label asking for the card's back
function clearAnswer() {
  const v = $('#fcVerdict');
  answered = null;
  $('#fcAns').value = v.textContent = '';
  v.removeAttribute('data-verdict');
  v.removeAttribute('data-why');
  v.removeAttribute('data-override');
  $('#fcAnsL').textContent = $('#fcDir').value === 'f2n' ? 'Name' : 'Formula with charge (e.g. SO4 2-)';
  $('#fcAns').classList.toggle('asksFormula', $('#fcDir').value === 'n2f'); // a narrower box (style.css)
  fcButtons();
}

// Typed answers set up on first use: the verdict line moves above the box (where a phone's keyboard leaves
// it in sight) with room for "I was right", and the box gets a button that checks, then goes on.
function fcTypedSetUp() {
  if ($('#fcCheck')) return;
  $('#fcAnsRow').insertAdjacentHTML('afterbegin', '<div id="fcSaid"></div>');
  $('#fcSaid').append($('#fcVerdict'));
  $('#fcSaid').insertAdjacentHTML('beforeend', '<button class="btn" id="fcOverride" hidden>I was right</button>');
  $('#fcAns').insertAdjacentHTML('afterend', '<button class="btn pri" id="fcCheck">Check</button>');
  $('#fcCheck').addEventListener('click', () => fcTyped(answer));
  $('#fcOverride').addEventListener('click', () => fcTyped(fcOverride));
  fcButtons();
}

// The typed answer's buttons follow the card: Check, then Next once answered (none at a round's end);
// "I was right" after a judged miss that the learner has not yet counted right.
function fcButtons() {
  const check = $('#fcCheck'), a = answered;
  if (!check) return;
  check.textContent = a ? 'Next' : 'Check';
  check.disabled = !!round && !round.left;
  $('#fcOverride').hidden = !a || a.verdict === 'right' || a.why === 'shown' || !!a.override;
}

// A step taken from the answer row (Enter, Check or Next, "I was right"): the focus goes back to the box,
// which keeps its place on the screen (and the button beside it under the learner's thumb). Once answered, the
// verdict above the box comes into sight; on a new card, its question, as far as the box stays in sight.
// At a round's end its summary's first line and button come into sight instead.
function fcTyped(act) {
  const box = $('#fcAns'), was = box.getBoundingClientRect().top;
  act();
  if ($('#fcAnsRow').hidden) return;
  box.focus({ preventScroll: true });
  keepInView(box, answered ? $('#fcSaid') : $('#fc').firstChild, was, $('#fcCheck'));
  // The summary's button stands above its list, so that its first line and button fit together
  if (!$('#fcSum').hidden) keepInView($('#fcAgain') || $('#fcSum').firstChild, $('#fcSum').firstChild);
}

// Next and Previous wrap around and always show the front; in a round Next answers or goes on
function step(d) {
  if (round) return d > 0 && (!round.left ? newDeck() : answered ? goOn() : answer());
  di = (di + d + deck.length) % deck.length;
  flip = false;
  clearAnswer();
  showCard();
}

// Enter in the answer box: check the answer and turn the card, or, once checked, go on (a round's end stays)
function answer() {
  if (answered) return round && !round.left || goOn();
  fcJudged(checkAnswer(deck[di], $('#fcAns').value, $('#fcDir').value));
}

// A verdict on the card shown: said, the card turned, counted in a round. Answering ends the Undo of a
// round left before.
function fcJudged(verdict) {
  const i = deck[di], v = $('#fcVerdict');
  answered = verdict;
  v.dataset.verdict = answered.verdict;
  v.dataset.why = answered.why;
  v.innerHTML = answered.html;
  flip = true;
  fcLeft = null;
  showCard();
  // The mistake profile notes the answer (views/profile.js); another ion it named joins a learn round
  const named = profileNoteCard(i, $('#fcAns').value, $('#fcDir').value, answered);
  follower?.judged(i, $('#fcDir').value, answered);
  if (round && named && !round.ions.has(named)) { round.ions.add(named); round.fresh.push(named); round.N++; }
  if (round) scoreRound(i, answered.verdict === 'right');
  else progress();
  fcButtons();
}

// Turning a round's card before answering shows the answer: the card counts as missed and comes back.
function fcPeeked() {
  fcJudged(tellVerdict('wrong', 'shown', `The card was turned before an answer. ${ionAnswer(deck[di])}`));
}

// "I was right": the learner overrules a miss of the checker. The judge's verdict stays on the verdict line
// (data-verdict and its words) with the learner's word added; in a round the card counts as learned and
// does not come back, and the summary lists it apart.
function fcOverride() {
  const r = round, i = deck[di], v = $('#fcVerdict');
  answered.override = true;
  v.dataset.override = 'right';
  v.insertAdjacentText('beforeend', ' You counted it right.');
  profileForgive(); // the miss leaves the mistake profile (views/profile.js)
  follower?.countedRight(i, $('#fcDir').value);
  if (r) {
    r.n++;
    r.due = r.due.filter(d => d.i !== i || d.from !== r.step);
    if (r.firstMiss === i) r.missed = r.missed.filter(j => j !== i);
    r.mine.push(i);
    r.left = r.fresh.length + r.due.length;
    progress();
    if (!r.left) fcSummary();
  }
  fcButtons();
}

const goOn = () => (round ? nextInRound() : step(1));

// A learn round: every card of the list until each is answered right after its last miss. A missed card
// is due again after 3 to 7 other cards, at a step no other missed card holds (at most four others can
// hold one of those five steps); with no fresh card left a due card may come sooner, never at once.
// Every control that starts a round comes here, with what the round holds when that is not the chosen set; a
// round that was running can come back by Undo. A review (views/progress.js) asks its cards in the order of its
// list.
export function startRound(list, { what, review = false } = {}) {
  if (!leaveRound()) fcLeft = null;
  fcTypedSetUp();
  $('#fcType').checked = true;
  $('#fcAnsRow').hidden = false;
  round = { fresh: review ? [...list].reverse() : shuf(list), due: [], n: 0, N: list.length, step: -1,
    left: list.length, missed: [], mine: [], set: $('#fcSet').value, dir: $('#fcDir').value, what, review };
  round.ions = new Set(list); // the round's ions, which another ion named in an answer joins
  $('#fcPrev').disabled = true;
  roundLabel();
  nextInRound();
  $('#fcAns').focus();
}

function nextInRound() {
  const r = round, due = r.due.sort((a, b) => a.at - b.at);
  r.step++;
  let k = due.findIndex(d => d.at === r.step);
  // No fresh card: the earliest due card that has waited 3 others, else the one waiting longest
  if (k < 0 && !r.fresh.length) {
    k = due.findIndex(d => r.step - d.from > 3);
    if (k < 0) k = due.reduce((b, d, j) => (d.from < due[b].from ? j : b), 0);
  }
  deck = [k < 0 ? r.fresh.pop() : due.splice(k, 1)[0].i];
  di = 0;
  flip = false;
  clearAnswer();
  showCard();
  progress();
}

function scoreRound(i, right) {
  const r = round;
  r.firstMiss = null;
  if (right) r.n++;
  else {
    if (!r.missed.includes(i)) r.missed.push(r.firstMiss = i);
    const free = [4, 5, 6, 7, 8].map(g => r.step + g).filter(at => !r.due.some(d => d.at === at));
    r.due.push({ i, from: r.step, at: free[Math.floor(Math.random() * free.length)] });
  }
  r.left = r.fresh.length + r.due.length;
  progress();
  if (!r.left) fcSummary();
}

// The end of a round: the button to learn the cards missed, then those cards, each once, under the skill of the
// mistake profile its misses show (views/profile.js), then those the learner counted right
const fcIonList = l => `<ul>${l.map(j => `<li>${ionHTML(j)} ${j.n}</li>`).join('')}</ul>`;
function fcMissedList(m) {
  const groups = profileRoundGroups(m), rest = m.filter(i => !groups.some(g => g.ions.includes(i)));
  if (!groups.length) return fcIonList(m);
  if (rest.length) groups.push({ name: 'Other cards', ions: rest });
  return groups.map(g => `<p class="pfBy"><b>${g.name}</b> (${g.ions.length}):</p>${fcIonList(g.ions)}`).join('');
}
function fcSummary() {
  const m = round.missed, mine = round.mine, sum = $('#fcSum');
  sum.innerHTML = `<p>Round done. ${m.length ? `Missed at least once (${m.length}):` : 'No card missed.'}</p>`
    + (m.length ? `<button class="btn" id="fcAgain">Learn the ${m.length} missed</button>${fcMissedList(m)}` : '')
    + (mine.length ? `<p>Counted right by you (${mine.length}):</p>${fcIonList(mine)}` : '');
  sum.hidden = false;
  follower?.roundEnd(round);
  const again = { what: `the ${m.length} cards you missed` };
  if (m.length) $('#fcAgain').addEventListener('click', () => startRound(m, again));
}

// The round's count, and after a round was left, the offer to bring it back. The offer stands right after
// Shuffle in the control row (set up the first time a round is left), the next Tab stop after the control
// that left the round, a short way from the set and direction lists; empty while there is none.
function progress() {
  $('#fcProgress').textContent = round ? `${round.n} of ${round.N} learned` : '';
  const offer = '<span id="fcLeftAt" role="status"></span>';
  if (fcLeft && !$('#fcLeftAt')) $('#fcShuffle').insertAdjacentHTML('afterend', offer);
  if (!$('#fcLeftAt')) return;
  $('#fcLeftAt').innerHTML = fcLeft ? `Round left at ${fcLeft.round.n} of ${fcLeft.round.N} learned. `
    + '<button class="btn" id="fcUndo">Undo</button>' : '';
  if (fcLeft) $('#fcUndo').addEventListener('click', fcUndoLeave);
}

// What a round holds when it is not the set chosen in the list (a "Practise this" round, the cards missed):
// a line over the card while it runs (set up on first use); the set list keeps its options and value
function roundLabel() {
  const what = round && round.what;
  if (what && !$('#fcRoundOf')) $('#fc').insertAdjacentHTML('beforebegin', '<p id="fcRoundOf"></p>');
  if ($('#fcRoundOf')) $('#fcRoundOf').textContent = what ? `This round: ${what}.` : '';
}

// Ends the round, if one runs. A round with an answer in it is kept as it stands (card, verdict, typed
// text, order of the cards to come) for Undo; says whether it was.
function leaveRound() {
  const v = $('#fcVerdict'), kept = !!round && round.left > 0 && (round.step > 0 || !!answered);
  if (kept) fcLeft = { round, deck, di, flip, answered, typed: $('#fcAns').value, say: v.innerHTML, data: { ...v.dataset } };
  round = null;
  $('#fcPrev').disabled = false;
  $('#fcSum').hidden = true;
  clearAnswer();
  progress();
  roundLabel();
  if (kept) $('#fcLeftAt').scrollIntoView({ block: 'nearest' });
  return kept;
}

// Undo: the round left comes back exactly as it was, with its set and direction
function fcUndoLeave() {
  const s = fcLeft, v = $('#fcVerdict');
  fcLeft = null;
  [$('#fcSet').value, $('#fcDir').value] = [s.round.set, s.round.dir];
  ({ round, deck, di, flip } = s);
  clearAnswer();
  answered = s.answered;
  $('#fcAns').value = s.typed;
  v.innerHTML = s.say;
  Object.assign(v.dataset, s.data);
  $('#fcType').checked = true;
  $('#fcAnsRow').hidden = false;
  $('#fcPrev').disabled = true;
  showCard();
  progress();
  roundLabel();
  $('#fcLeftAt').textContent = 'Round brought back.';
  fcButtons();
  $('#fcAns').focus({ preventScroll: true });
  keepInView($('#fcAns'), $('#fc'));
}

// The card's, the controls' and the answer box's listeners, and the first deck
export function initCards() {
  $('#fc').addEventListener('click', () => {
    if (round && round.left && !answered) return fcTyped(fcPeeked);
    flip = !flip;
    showCard();
  });
  // The card is a button to the keyboard too: Enter and Space turn it (it announces its new face itself).
  $('#fc').addEventListener('keydown', e => {
    if (e.key === 'Enter' || e.key === ' ') { e.preventDefault(); $('#fc').click(); }
  });
  // reached by the keyboard (Shift+Tab from a round's summary), the card comes out from under the sticky header
  $('#fc').addEventListener('focus', () => { if ($('#fc').matches(':focus-visible')) clearOfHeader($('#fc')); });
  $('#fcNext').addEventListener('click', () => step(1));
  $('#fcPrev').addEventListener('click', () => step(-1));
  $('#fcSet').addEventListener('change', newDeck);
  $('#fcDir').addEventListener('change', () => { if (round) return newDeck(); flip = false; clearAnswer(); showCard(); });
  $('#fcShuffle').addEventListener('click', newDeck);
  $('#fcType').addEventListener('change', e => {
    fcTypedSetUp();
    $('#fcAnsRow').hidden = !e.target.checked;
    if (round) newDeck();
    else fcHint();
  });
  $('#fcAns').addEventListener('keydown', e => { if (e.key === 'Enter') { e.preventDefault(); fcTyped(answer); } });
  $('#fcLearn').addEventListener('click', () => startRound(IONS.filter(SETS[$('#fcSet').value])));
  newDeck();
}
