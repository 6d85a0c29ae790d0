// "Practise this" in the mistake profile: leads from a skill to a learn round of flashcards or to a run of the
// builder's practice. One listener serves the profile's buttons in both panes, wherever they are added later.
import { $ } from '../shell/dom.js';
import { profilePractise, profileSay } from './profile.js';
import { startRound } from './cards.js';
import { nextCompound } from './practice.js';

// An ion skill's round says, in the status it announces and in a line over the card, what it holds (the set
// list beside it keeps the chosen set)
function practise(key) {
  const run = profilePractise(key);
  if (run.ions) {
    const what = `the ${run.ions.length} ions behind ${run.name}`;
    $('.tab[data-tab=cards]').click();
    startRound(run.ions, { what });
    profileSay(`Flashcards: a round of ${what}.`);
    return;
  }
  $('.tab[data-tab=builder]').click();
  if (run.mode) $('#prMode').value = run.mode;
  nextCompound();
  $('#prAns').focus();
}

export function initCoach() {
  document.addEventListener('click', e => {
    const button = e.target.closest('.pf [data-skill]');
    if (button) practise(button.dataset.skill);
  });
}
