// Quiz: ten mixed questions from six generators, scored one answer at a time
import { $, $$ } from '../shell/dom.js';
import { chgHTML, fHTML, ionHTML, chgLbl, say } from '../notation.js';
import { unit, combine } from '../rules.js';
import { cats, ans } from './builder.js';
import { shuf } from './cards.js';

let QZ = [], qi = 0, sc = 0;
const rnd = l => l[Math.floor(Math.random() * l.length)];
const CORE = IONS.filter(i => i.core);
const TM = IONS.filter(i => i.k === 'tm');
const PAIRS = 'nitrate nitrite,sulfate sulfite,chlorate chlorite,perchlorate chlorate,chlorite hypochlorite,bromate bromite,iodate iodite'
  .split(',').map(p => p.split(' '));

// The answer and up to three other distinct texts of the pool, in random order
function opt(a, pool) {
  const o = [a];
  for (const p of shuf(pool)) if (o.length < 4 && !o.includes(p)) o.push(p);
  return shuf(o);
}

const ask = (q, a, pool, why) => ({ q, o: opt(a, pool), a, why });
// Other non-complex ions of i's type
const peers = i => IONS.filter(j => j !== i && j.t === i.t && j.k !== 'cx');
const named = x => IONS.find(i => i.n === x + ' ion');

export const QG = [
  () => {
    const i = rnd(CORE);
    return ask(`What is the formula of the ${i.n}?`, ionHTML(i), peers(i).map(ionHTML),
      `${i.n} = ${ionHTML(i)}.${i.note ? ' ' + i.note : ''}`);
  },
  () => {
    const i = rnd(CORE);
    return ask(`Name this ion: ${ionHTML(i)}`, i.n, peers(i).map(j => j.n),
      `${ionHTML(i)} is the ${i.n}${i.old ? ' (' + i.old + ')' : ''}.`);
  },
  () => {
    const i = rnd(CORE.filter(j => j.k === 'poly'));
    return ask(`What is the charge of the ${i.n.replace(' ion', '')} ion?`, chgLbl(i.q),
      ['−1', '−2', '−3', '+1'], `${ionHTML(i)}.`);
  },
  () => {
    const c = rnd(cats.filter(i => i.core)), a = rnd(ans.filter(i => i.core)), r = combine(c, a);
    const m = Math.abs(c.q), n = Math.abs(a.q);
    // Slips: no balancing, one side only, each ion by its own charge
    const wrong = [c.f + a.f, unit(c, n) + a.f, c.f + unit(a, m), unit(c, m) + unit(a, n)].map(fHTML);
    return ask(`What is the formula of ${r.name}?`, r.html, wrong,
      `${ionHTML(c)} + ${ionHTML(a)}: ${r.nc} : ${r.na} makes the charges cancel → ${r.html}.`);
  },
  () => {
    const i = rnd(TM.filter(j => j.old));
    return ask(`The old name "${i.old}" refers to which ion?`, ionHTML(i), TM.filter(j => j !== i).map(ionHTML),
      `${i.old} = ${i.n} = ${ionHTML(i)} (-ous = lower charge, -ic = higher).`);
  },
  () => {
    const [x, y] = rnd(PAIRS), X = named(x), Y = named(y);
    const pool = IONS.filter(i => i.fam === X.fam && i !== Y).map(ionHTML);
    return ask(`The ${x} ion is ${ionHTML(X)}. What is the ${y} ion?`, ionHTML(Y), [...pool, fHTML(X.f) + chgHTML(X.q - 1)],
      `${y} has one oxygen fewer than ${x}; the charge is the same.`);
  },
];

function newQuiz() {
  QZ = shuf(Array.from({ length: 10 }, (_, k) => QG[k % 6]()));
  qi = sc = 0;
  showQ();
}

function showQ() {
  const body = $('#quizBody'), x = QZ[qi];
  if (!x) {
    body.innerHTML = `<h3 tabindex="-1">Score: ${sc} / ${QZ.length}</h3><button class="btn pri" id="qAgain">New quiz</button>`;
    $('#qAgain').addEventListener('click', () => { newQuiz(); focusQ(); });
    return;
  }
  body.innerHTML = `<p class="muted" id="qProg">Question ${qi + 1} of ${QZ.length} · Score ${sc}</p>`
    + `<h3 class="qq" tabindex="-1" aria-describedby="qProg" aria-label="${say(x.q).replace(/"/g, '&quot;')}">${x.q}</h3>`
    + `<div class="qopts">${x.o.map(o => `<button class="qo"${say(o) !== o ? ` aria-description="${say(o)}"` : ''}>${o}</button>`).join('')}</div><div class="qfb"></div>`;
  const bs = $$('.qo', body), fb = $('.qfb', body);
  for (const b of bs) b.addEventListener('click', () => {
    if (b.disabled) return;
    // Right when the choice reads back as the answer's markup
    const ok = b.innerHTML === x.a;
    if (ok) sc++;
    for (const o of bs) { o.disabled = true; o.classList.toggle('ok', o.innerHTML === x.a); }
    if (!ok) b.classList.add('bad');
    // The feedback is named by what it reads out: the verdict, the right answer and the explanation, formulas spoken
    fb.innerHTML = `<p class="${ok ? 'okt' : 'badt'}" id="qWhy" role="note" aria-label="${ok ? 'Correct.' : 'Not quite.'} `
      + `Right answer: ${say(x.a)}. ${say(x.why)}"><b>${ok ? 'Correct.' : 'Not quite.'}</b> ${x.why}</p>`
      + `<button class="btn pri" aria-describedby="qWhy">${qi + 1 < QZ.length ? 'Next question →' : 'See score'}</button>`;
    tellMarks(bs);
    const next = $('button', fb);
    next.addEventListener('click', () => { qi++; showQ(); focusQ(); });
    next.focus();
  });
}

// Right and wrong told without colour: the marked options are described by hidden texts outside their
// content (the content is what an answer is compared with).
function tellMarks(bs) {
  for (const o of bs) {
    const d = o.classList.contains('bad') ? 'qBadT' : o.classList.contains('ok') ? 'qOkT' : null;
    if (d) o.setAttribute('aria-describedby', d);
  }
}
// After Next, See score or the score screen's New quiz, the focus goes to the new heading.
const focusQ = () => $('#quizBody h3').focus();

// The first opening of the pane deals the first quiz
export function openQuizFirstTime() {
  if (!QZ.length) newQuiz();
}

export function initQuiz() {
  $('#quizNew').addEventListener('click', newQuiz);
}
