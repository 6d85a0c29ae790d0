// Ion table by keyboard: the table is one Tab stop, the ion row holding tabindex 0 (a roving tab index).
// Up, Down, Home and End move it and the focus between ion rows; Enter and Space open the row's dialog
// as a click does. One listener on the table serves every render, since only the rows are replaced.
import { $, $$ } from '../shell/dom.js';

// Where each key moves, from row k of n
const ROW_KEYS = {
  ArrowDown: (k, n) => Math.min(k + 1, n - 1), ArrowUp: k => Math.max(k - 1, 0), Home: () => 0, End: (k, n) => n - 1,
};

function rove(ionTbl, row) {
  const cur = $('tr[tabindex="0"]', ionTbl);
  if (cur && cur !== row) cur.tabIndex = -1;
  row.tabIndex = 0;
}

export function initTableKeys() {
  const ionTbl = $('#ionTbl');
  // A grid to assistive technology, so that a screen reader hands the arrow keys to it (focus mode).
  ionTbl.setAttribute('role', 'grid');
  ionTbl.addEventListener('keydown', e => onKey(e, ionTbl));
  // A row clicked with the mouse becomes the Tab stop, so closing its dialog brings the focus back to it.
  ionTbl.addEventListener('click', e => {
    const row = e.target.closest('tr[data-id]');
    if (row) rove(ionTbl, row);
  });
}

function onKey(e, ionTbl) {
  const row = e.target.closest('tr[data-id]'), move = ROW_KEYS[e.key];
  if (!row || e.altKey || e.ctrlKey || e.metaKey || !(move || e.key === 'Enter' || e.key === ' ')) return;
  e.preventDefault();
  if (!move) {
    row.click();
    return;
  }
  const rows = $$('tr[data-id]', ionTbl), next = rows[move(rows.indexOf(row), rows.length)];
  rove(ionTbl, next);
  next.focus();
}
