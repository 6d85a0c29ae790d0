// Flashcards: a shuffled deck of one set, one card at a time
let deck = [], di = 0, flip = false;
// Random order: sort a copy with a random comparison (the quiz shuffles with it too)
const shuf = l => [...l].sort(() => Math.random() - 0.5);
const SETS = { core: i => i.core, poly: i => i.k === 'poly', tm: i => i.k === 'tm', cx: i => i.k === 'cx', all: () => true };

function newDeck() {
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
  $('#fcPos').textContent = `Card ${di + 1} of ${deck.length} — click the card to flip`;
}

// Next and Previous wrap around and always show the front
function step(d) {
  di = (di + d + deck.length) % deck.length;
  flip = false;
  showCard();
}

$('#fc').addEventListener('click', () => { flip = !flip; showCard(); });
// The card is a button to the keyboard too: Enter and Space turn it (it announces its new face itself).
$('#fc').addEventListener('keydown', e => {
  if (e.key === 'Enter' || e.key === ' ') { e.preventDefault(); $('#fc').click(); }
});
$('#fcNext').addEventListener('click', () => step(1));
$('#fcPrev').addEventListener('click', () => step(-1));
$('#fcSet').addEventListener('change', newDeck);
$('#fcDir').addEventListener('change', () => { flip = false; showCard(); });
$('#fcShuffle').addEventListener('click', newDeck);
newDeck();
