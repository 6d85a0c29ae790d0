// "Practise this" in the mistake profile: leads from a skill to a learn round of flashcards or to a run of the
// builder's practice. One listener serves the profile's buttons in both panes, wherever they are added later.
import { $ } from '../shell/dom.js';
import { profilePractise } from './profile.js';
import { startRound } from './cards.js';
import { nextCompound } from './practice.js';

function practise(key) {
  const run = profilePractise(key);
  if (run.ions) {
    $('.tab[data-tab=cards]').click();
    startRound(run.ions);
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
