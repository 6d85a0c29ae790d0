// Tabs and deep links
import { $, $$ } from './dom.js';
import { practiceShow } from '../views/practice.js';
import { wsShow } from '../views/worksheet.js';
import { openQuizFirstTime } from '../views/quiz.js';
import { progressShow } from '../views/progress.js';

// The current tab is also described as such: some screen readers (Orca 43) do not announce aria-current.
const markCurrent = b => (b.classList.contains('on') ? b.setAttribute('aria-description', 'current page')
  : b.removeAttribute('aria-description'));

export function openTab(t) {
  for (const b of $$('.tab')) {
    b.classList.toggle('on', b.dataset.tab === t);
    b.setAttribute('aria-current', b.dataset.tab === t ? 'page' : 'false');
    if (b.dataset.tab === t) showTab(b);
    markCurrent(b);
  }
  for (const p of $$('.pane')) p.hidden = p.id !== 'pane-' + t;
  if (t === 'quiz') openQuizFirstTime();
  if (t === 'builder') {
    practiceShow();
    wsShow();
  }
  if (t === 'cards') progressShow();
}

// A tab strip that scrolls (narrow screens, large text) brings the current tab fully into view, clear of
// the fade at its edges. Only a strip that overflows is measured.
function showTab(b) {
  const nav = b.parentElement;
  if (nav.scrollWidth <= nav.clientWidth) return;
  const n = nav.getBoundingClientRect(), r = b.getBoundingClientRect();
  const edge = r.width > n.width - 48 ? 0 : 24; // a tab wider than the strip (large text) shows from its start
  if (!edge || r.left < n.left + edge) nav.scrollLeft += r.left - n.left - edge;
  else if (r.right > n.right - edge) nav.scrollLeft += r.right - n.right + edge;
}

function fromHash() {
  let key;
  try { key = decodeURIComponent(location.hash.slice(1)); } catch { return; }
  if (key && document.getElementById('pane-' + key)) openTab(key);
}

// The tab and hashchange listeners, then the address's fragment applied
export function initTabs() {
  $$('.tab').forEach(markCurrent);
  for (const b of $$('.tab')) b.addEventListener('click', () => {
    openTab(b.dataset.tab);
    history.replaceState(null, '', '#' + b.dataset.tab);
    scrollTo(scrollX, 0);
  });
  // A tab reached by the Tab key comes clear of the strip's edges too.
  $('nav.tabs').addEventListener('focusin', e => showTab(e.target));
  addEventListener('hashchange', fromHash);
  fromHash();
}
