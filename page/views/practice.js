// Compound practice under the builder: a random compound of the builder's lists, a typed answer, a verdict
import { $ } from '../shell/dom.js';
import { keepInView } from '../shell/inview.js';
import { combine } from '../rules.js';
import { settable, compoundName } from '../compounds.js';
import { judgeFormula, judgeName } from '../practice.js';
import { cats, ans, buildPair } from './builder.js';
import { profileNotePractice, profileDraw, profileJoinPractice } from './profile.js';

const PRACTICE_HTML = '<div id="pr"><h3>Practice</h3><div class="ctl">'
  + '<select id="prMode" autocomplete="off" aria-label="Practice mode"><option value="f">Write the formula</option>'
  + '<option value="n">Write the name</option></select>'
  + '<label><input type="checkbox" id="prCore" autocomplete="off"> Must-know ions only</label></div>'
  + '<p id="prAsk"></p><p id="prVerdict" role="status"></p><div class="ctl"><label for="prAns">Your answer</label>'
  + '<input id="prAns" maxlength="100" autocomplete="off" spellcheck="false" aria-describedby="prAsk">'
  + '<button class="btn pri" id="prCheck">Check</button><button class="btn" id="prNext">Next compound</button>'
  + '<button class="btn" id="prShow">Show the steps</button></div></div>';
// The asked pair; whether the box's text has its verdict (Check then reads Next and Enter goes on)
let prPair = null, prJudged = false;

// The next pair after prev: aim() gives an aimed pair or null, else a cation and an anion of the builder's lists
// (must-know ions only with core) drawn by rand; never a pair that makes no compound (compounds.js), never
// prev again
export function drawCompound(prev, core, aim, rand) {
  const pick = l => (l = l.filter(i => !core || i.core))[Math.floor(rand() * l.length)];
  let c, a;
  do [c, a] = aim() || [pick(cats), pick(ans)];
  while (!settable(c, a) || (prev && c === prev[0] && a === prev[1]));
  return [c, a];
}

export function nextCompound() {
  const core = $('#prCore').checked;
  // Aimed at a weak skill of the mistake profile (views/profile.js), within the same choice of ions
  prPair = drawCompound(prPair, core, () => profileDraw(prPair, core), Math.random);
  const [c, a] = prPair;
  const r = combine(c, a), askName = $('#prMode').value === 'f';
  $('#prAsk').innerHTML = `Write the ${askName ? 'formula' : 'name'} of <b id="prQ" data-c="${c.id}" data-a="${a.id}">`
    + `${askName ? compoundName(c, a) : r.html}</b>`;
  $('#prAns').value = '';
  $('#prAns').classList.toggle('asksFormula', askName); // a narrower box (style.css)
  showVerdict('');
  if (prJudged) prStep(false);
}

// Check before a verdict, Next after it; a change to the judged text makes it Check again
function prStep(judgedNow) {
  prJudged = judgedNow;
  $('#prCheck').textContent = judgedNow ? 'Next' : 'Check';
}
const prEdited = () => { if (prJudged) prStep(false); };

// The verdict's text, and its verdict and key as data attributes (none while nothing is judged)
function showVerdict(html, v = {}) {
  const prVerdict = $('#prVerdict');
  prVerdict.innerHTML = html;
  for (const k of ['verdict', 'why']) if (v[k]) prVerdict.dataset[k] = v[k]; else delete prVerdict.dataset[k];
}

// Check, or once judged, the next compound; the box keeps the focus and its place on the screen (and the button
// beside it under the learner's thumb), and stays in sight with the verdict above it once judged, the new
// question on a new compound (a phone's keyboard leaves only the top of the screen)
function checkPractice() {
  const prAns = $('#prAns'), was = prAns.getBoundingClientRect().top, goingOn = prJudged;
  if (goingOn) nextCompound();
  else {
    const v = prAns.value.trim() && ($('#prMode').value === 'f' ? judgeFormula : judgeName)(...prPair, prAns.value);
    showVerdict(v ? v.html : 'Type your answer first.', v || {});
    if (v) {
      prAns.addEventListener('input', prEdited);
      // The mistake profile notes the judged answer (views/profile.js)
      profileNotePractice(...prPair, prAns.value, $('#prMode').value, v);
    }
    prStep(!!v);
  }
  prAns.focus({ preventScroll: true });
  keepInView(prAns, goingOn ? $('#prAsk') : $('#prVerdict'), was, $('#prCheck'));
}

// The builder pane's first showing adds the section after the builder's result, its listeners and the first
// compound (nothing of it is built at load)
export function practiceShow() {
  if ($('#pr')) return;
  $('#bOut').insertAdjacentHTML('afterend', PRACTICE_HTML);
  const prAns = $('#prAns');
  // On at first, as a state rather than a ticked box in the markup
  $('#prCore').checked = true;
  profileJoinPractice();
  $('#prCheck').addEventListener('click', checkPractice);
  prAns.addEventListener('keydown', e => { if (e.key === 'Enter') checkPractice(); });
  for (const s of ['#prMode', '#prCore']) $(s).addEventListener('change', nextCompound);
  $('#prNext').addEventListener('click', () => { nextCompound(); prAns.focus(); });
  // Shows the pair in the builder above, with its formula, name and steps
  $('#prShow').addEventListener('click', () => {
    buildPair(...prPair);
    $('#bOut').scrollIntoView({ block: 'nearest' });
  });
  nextCompound();
}
