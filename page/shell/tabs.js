// Tabs and deep links
// The current tab is also described as such: some screen readers (Orca 43) do not announce aria-current.
const markCurrent = b => (b.classList.contains('on') ? b.setAttribute('aria-description', 'current page')
  : b.removeAttribute('aria-description'));
$$('.tab').forEach(markCurrent);
function openTab(t) {
  for (const b of $$('.tab')) {
    b.classList.toggle('on', b.dataset.tab === t);
    b.setAttribute('aria-current', b.dataset.tab === t ? 'page' : 'false');
    markCurrent(b);
  }
  for (const p of $$('.pane')) p.hidden = p.id !== 'pane-' + t;
  if (t === 'quiz') openQuizFirstTime();
}

function fromHash() {
  let key;
  try { key = decodeURIComponent(location.hash.slice(1)); } catch (e) { return; }
  if (key && document.getElementById('pane-' + key)) openTab(key);
}

for (const b of $$('.tab')) b.addEventListener('click', () => {
  openTab(b.dataset.tab);
  history.replaceState(null, '', '#' + b.dataset.tab);
  scrollTo(scrollX, 0);
});
addEventListener('hashchange', fromHash);
fromHash();
