// The mistake profile of this visit, shown in the flashcard pane and under the builder's practice: each skill
// missed with its count, the last example and "Practise this"; the "Aim at my mistakes" box and the aimed draw
// of the next compound; a learn round of the ions behind an ion skill, or a run of compounds until the skill is
// cleared. Uses page/skills.js for the record. Set up on the first miss of a skill: nothing is built at load.
import { $, $$ } from '../shell/dom.js';
import { fHTML, ionHTML } from '../notation.js';
import {
  SKILLS, cardAnswer, practiceAnswer, newProfile, profileAnswer, profileUndo, aimedPair, aimedSkills, skillRelatives
} from '../skills.js';
import { cats, ans } from './builder.js';

// The record (made on the first judged answer), the skill of a "Practise this" run of compounds, and the
// skill the last answer missed (which "I was right" takes back)
let pfProfile = null, pfRun = null, pfLastMissed = null;
// The skills already told to have no compound of must-know ions, each told once
const pfToldCore = new Set();

const pfEsc = s => s.replace(/[&<>"]/g, ch => `&#${ch.charCodeAt(0)};`);
const pfRight = r => (r.f ? fHTML(r.f) : r.ion ? ionHTML(r.ion) : r.name);

const PF_REGION = '<div class="pf"><h3>Your mistakes this visit</h3><ul></ul><p role="status"></p></div>';

// The two copies of the region (one list, shown in both panes) and the "Aim at my mistakes" box
function pfSetUp() {
  if ($('.pf')) return;
  $('#fcSum').insertAdjacentHTML('afterend', PF_REGION);
  pfPracticeSetUp();
}

// The practice's copy of the region and its "Aim at my mistakes" box, once there are both a practice (set up
// when the builder pane is first shown) and a mistake
function pfPracticeSetUp() {
  if (!$('#pr') || $('#pr .pf')) return;
  $('#pr').insertAdjacentHTML('beforeend', PF_REGION);
  $('#prCore').parentElement.insertAdjacentHTML('afterend',
    '<label><input type="checkbox" id="prAim" autocomplete="off"> Aim at my mistakes</label>');
  $('#prAim').checked = true;
}

// The practice has just been set up (views/practice.js): it takes its copy of a profile that already has mistakes
export function profileJoinPractice() {
  if (!$('.pf')) return;
  pfPracticeSetUp();
  pfRender();
}

// A skill's line in plain sentences: "Parentheses — missed 4 times, now cleared ✓. Last time you wrote PtCrO42;
// the answer is Pt(CrO₄)₂." (the answer's formula in its spoken form)
const pfTimes = n => (n === 1 ? 'once' : n === 2 ? 'twice' : `${n} times`);
const pfLine = e => `<b>${e.name}</b> — missed ${pfTimes(e.misses)}${e.cleared ? ', now cleared ✓' : ''}.`
  + ` Last time you wrote <span class="pfEx">${pfEsc(e.typed)}</span>; the answer is ${pfRight(e.right)}.`;

// The list afresh; news goes to the status line of both copies (the hidden pane's copy stays silent), so that
// it says what last happened to the list: a skill added, cleared or taken back is announced once; a further
// miss of a listed skill empties it, and an ordinary answer leaves it
function pfRender(news) {
  const items = pfProfile.skills.map(e => `<li>${pfLine(e)}`
    + ` <button class="btn" data-skill="${e.key}" aria-label="Practise this: ${e.name.toLowerCase()}">`
    + 'Practise this</button></li>').join('');
  for (const r of $$('.pf')) {
    $('ul', r).innerHTML = items;
    if (news !== undefined) $('p', r).textContent = news;
    r.hidden = !items && !$('p', r).textContent; // a skill taken back from an empty list still says so
  }
}

// Says one thing in the status line of the profile's copies (views/coach.js, after "Practise this")
export function profileSay(news) {
  if ($('.pf')) pfRender(news);
}

// Notes one answer; the list and the announcement follow when it changed (a skill missed or cleared). Gives
// what profileAnswer gives.
function pfNote(a) {
  pfProfile = pfProfile || newProfile();
  const change = profileAnswer(pfProfile, a), ended = change.cleared.some(e => e.key === pfRun);
  pfLastMissed = change.missed;
  if (!change.missed && !change.cleared.length) return change;
  if (ended) pfRun = null;
  pfSetUp();
  const names = l => l.map(e => e.name).join(', ');
  pfRender(change.added ? `Added to your mistakes: ${change.added.name}.`
    : change.cleared.length ? `Cleared, three right in a row: ${names(change.cleared)}.`
      + (ended ? ' Back to the usual mix of compounds.' : '') : change.missed ? '' : undefined);
  return change;
}

// A checked flashcard answer (cards.js). Gives the other catalogue ion the answer named, so that a learn
// round can take it in.
export function profileNoteCard(i, text, dir, v) {
  const a = cardAnswer(i, text, dir, v);
  pfNote(a);
  return a.other;
}

// A judged compound of the builder's practice (practice.js); mode "f" or "n"
export const profileNotePractice = (c, a, text, mode, v) => { pfNote(practiceAnswer(c, a, text, mode, v)); };

// The next compound of the practice aimed at a weak skill, or null for the ordinary draw: in a run always,
// otherwise while "Aim at my mistakes" is ticked; no miss, no call of Math.random. With core ("Must-know ions
// only") it aims within the must-know ions; a skill that no such compound trains is told once, and the
// ordinary draw goes on.
export function profileDraw(prev, core) {
  if (!pfProfile || !(pfRun || ($('#prAim') && $('#prAim').checked))) return null;
  const lists = core ? [cats.filter(i => i.core), ans.filter(i => i.core)] : [cats, ans];
  const untrained = core ? aimedSkills(pfProfile, cats, ans, pfRun).filter(e => !pfToldCore.has(e.key)
    && !aimedSkills(pfProfile, ...lists, pfRun).includes(e)) : [];
  if (untrained.length) {
    for (const e of untrained) pfToldCore.add(e.key);
    pfRender(`No compound of must-know ions trains ${untrained.map(e => e.name.toLowerCase()).join(', ')}:`
      + ' the usual mix goes on.');
  }
  return aimedPair(pfProfile, ...lists, prev, Math.random, pfRun);
}

// "I was right": the last answer counted right after all; its miss leaves the profile and it counts towards
// no clearing. The caller then shows the verdict as right.
export function profileForgive() {
  if (!pfProfile || !profileUndo(pfProfile) || !$('.pf')) return;
  pfRender(pfLastMissed ? `Taken back: ${pfLastMissed.name}.` : undefined);
  pfLastMissed = null;
}

// A finished round's missed cards (cards.js) grouped by the skills of the profile their misses show, in the
// profile's order, each card once, under the first of its skills: [{ name, ions }], the skills with a card
export function profileRoundGroups(missed) {
  if (!pfProfile) return [];
  const placed = new Set();
  return pfProfile.skills.filter(e => SKILLS.find(s => s.key === e.key).ion).map(e => {
    const ions = missed.filter(i => e.ions.includes(i) && !placed.has(i));
    ions.forEach(i => placed.add(i));
    return { name: e.name, ions };
  }).filter(g => g.ions.length);
}

// "Practise this" on a skill (views/coach.js acts on what it gives): an ion skill gives the ions of a learn round,
// those behind its misses and their relatives; a skill of compounds starts a run of the builder's practice on it
// until cleared, and gives the mode its mistakes are made in.
export function profilePractise(key) {
  const e = pfProfile.skills.find(x => x.key === key), s = SKILLS.find(x => x.key === key);
  if (s.ion) return { ions: skillRelatives(e), name: e.name };
  Object.assign(e, { cleared: false, row: 0 });
  pfRun = key;
  pfRender(`Practising ${e.name.toLowerCase()} until three are right in a row.`);
  return { mode: s.mode };
}

// The record as it stands, for the progress file (views/progress.js); null before any miss
export const profileRecord = () => pfProfile;

// A record read from a progress file takes the place of this visit's (views/progress.js)
export function profileRestore(p) {
  pfProfile = p;
  if (p && p.skills.length) {
    pfSetUp();
    pfRender();
  }
}
