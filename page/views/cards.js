// Flashcards: a shuffled deck of one set, one card at a time
/* global IONS -- data.js */
/* global $ -- shell/dom.js */
/* global ionHTML, ionSay -- notation.js */
/* global checkAnswer -- verdict.js */
/* global profileNoteCard, profileRoundSummary -- views/profile.js */
/* exported shuf, SETS, startRound */
let deck = [], di = 0, flip = false;
// Typed answers: the verdict of the card shown once checked; the learn round while one runs
let answered = null, round = null;
// Random order: sort a copy with a random comparison (the quiz shuffles with it too)
const shuf = l => [...l].sort(() => Math.random() - 0.5);
const SETS = { core: i => i.core, poly: i => i.k === 'poly', tm: i => i.k === 'tm', cx: i => i.k === 'cx', all: () => true };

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
  $('#fcPos').textContent = round ? `Card ${round.step + 1} of this round — click the card to flip`
    : `Card ${di + 1} of ${deck.length} — click the card to flip`;
}

// A new card to answer: empty box and verdict, the label asking for the card's back
function clearAnswer() {
  const v = $('#fcVerdict');
  answered = null;
  $('#fcAns').value = v.textContent = '';
  v.removeAttribute('data-verdict');
  v.removeAttribute('data-why');
  $('#fcAnsL').textContent = $('#fcDir').value === 'f2n' ? 'Name' : 'Formula with charge (e.g. SO4 2-)';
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
  const i = deck[di], v = $('#fcVerdict');
  answered = checkAnswer(i, $('#fcAns').value, $('#fcDir').value);
  v.dataset.verdict = answered.verdict;
  v.dataset.why = answered.why;
  v.innerHTML = answered.html;
  flip = true;
  showCard();
  // The mistake profile notes the answer (views/profile.js); another ion it named joins a learn round
  const named = profileNoteCard(i, $('#fcAns').value, $('#fcDir').value, answered);
  if (round && named && !round.ions.has(named)) { round.ions.add(named); round.fresh.push(named); round.N++; }
  if (round) scoreRound(i, answered.verdict === 'right');
}

const goOn = () => (round ? nextInRound() : step(1));

// A learn round: every card of the list until each is answered right after its last miss. A missed card
// is due again after 3 to 7 other cards, at a step no other missed card holds (at most four others can
// hold one of those five steps); with no fresh card left a due card may come sooner, never at once.
function startRound(list) {
  leaveRound();
  $('#fcType').checked = true;
  $('#fcAnsRow').hidden = false;
  round = { fresh: shuf(list), due: [], n: 0, N: list.length, step: -1, left: list.length, missed: [] };
  round.ions = new Set(list); // the round's ions, which another ion named in an answer joins
  $('#fcPrev').disabled = true;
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
  if (right) r.n++;
  else {
    if (!r.missed.includes(i)) r.missed.push(i);
    const free = [4, 5, 6, 7, 8].map(g => r.step + g).filter(at => !r.due.some(d => d.at === at));
    r.due.push({ i, from: r.step, at: free[Math.floor(Math.random() * free.length)] });
  }
  r.left = r.fresh.length + r.due.length;
  progress();
  if (!r.left) {
    const m = r.missed, sum = $('#fcSum');
    sum.innerHTML = `<p>Round done. ${m.length ? `Missed at least once (${m.length}):` : 'No card missed.'}</p>`
      + (m.length ? `<ul>${m.map(j => `<li>${ionHTML(j)} ${j.n}</li>`).join('')}</ul>`
        + `<button class="btn" id="fcAgain">Learn the ${m.length} missed</button>` : '');
    sum.hidden = false;
    profileRoundSummary(r); // the misses grouped by skill (views/profile.js)
    if (m.length) $('#fcAgain').addEventListener('click', () => startRound(m));
  }
}

const progress = () => { $('#fcProgress').textContent = round ? `${round.n} of ${round.N} learned` : ''; };

function leaveRound() {
  round = null;
  $('#fcPrev').disabled = false;
  $('#fcSum').hidden = true;
  clearAnswer();
  progress();
}

$('#fc').addEventListener('click', () => { flip = !flip; showCard(); });
// The card is a button to the keyboard too: Enter and Space turn it (it announces its new face itself).
$('#fc').addEventListener('keydown', e => {
  if (e.key === 'Enter' || e.key === ' ') { e.preventDefault(); $('#fc').click(); }
});
$('#fcNext').addEventListener('click', () => step(1));
$('#fcPrev').addEventListener('click', () => step(-1));
$('#fcSet').addEventListener('change', newDeck);
$('#fcDir').addEventListener('change', () => { if (round) return newDeck(); flip = false; clearAnswer(); showCard(); });
$('#fcShuffle').addEventListener('click', newDeck);
$('#fcType').addEventListener('change', e => { $('#fcAnsRow').hidden = !e.target.checked; if (round) newDeck(); });
$('#fcAns').addEventListener('keydown', e => { if (e.key === 'Enter') { e.preventDefault(); answer(); } });
$('#fcLearn').addEventListener('click', () => startRound(IONS.filter(SETS[$('#fcSet').value])));
newDeck();
