// The in-page walk of the screens suite: renders every flashcard face of every set and direction, opens
// every ion's detail dialog, and looks at the header, the Download menu, the ion table, the oxyanion
// families and the other panes, all inside the page
// in one call, and returns every place where text leaves its box or the screen. It is handed to the
// engine's evaluate as it stands, so it uses nothing from outside its own body.
'use strict';

function fitWalk() {
  const $ = s => document.querySelector(s), $$ = (s, r = document) => [...r.querySelectorAll(s)];
  const W = innerWidth, SLACK = 0.5, found = [];
  const where = el => el.id ? '#' + el.id : el.tagName.toLowerCase() + (el.className ? '.' + el.className : '');
  // The boxes of every text of el (one per line), through ranges, so that inline text that spills is found.
  function textRects(el) {
    const out = [], walker = document.createTreeWalker(el, NodeFilter.SHOW_TEXT);
    for (let n = walker.nextNode(); n; n = walker.nextNode()) {
      if (!n.data.trim()) continue;
      const r = document.createRange();
      r.selectNodeContents(n);
      for (const b of r.getClientRects()) if (b.width) out.push([b, n.data.trim().slice(0, 30)]);
    }
    return out;
  }
  const outside = (b, box, across) => b.left < box.left - SLACK || b.right > box.right + SLACK
    || !across && (b.top < box.top - SLACK || b.bottom > box.bottom + SLACK);
  // Text of el outside the box (an element; only across it for a box that scrolls up and down, such as
  // the dialog's panel) and outside the screen's width.
  function check(what, el, box, across = false) {
    const bb = box.getBoundingClientRect();
    for (const [b, t] of textRects(el)) {
      if (outside(b, bb, across)) found.push(`${what}: "${t}" outside ${where(box)}`);
      if (b.left < -SLACK || b.right > W + SLACK) found.push(`${what}: "${t}" off the screen`);
    }
  }
  // Header: title and Download on the screen; the tabs inside their strip unless the strip scrolls.
  const nav = $('nav.tabs');
  for (const part of ['h1', '.dl']) check('header', $(part), document.documentElement, true);
  if (nav.scrollWidth <= nav.clientWidth) check('tabs', nav, nav);
  $('#dlBtn').click();
  check('menu', $('#dlMenu'), document.documentElement, true);
  $('#dlBtn').click();

  const change = (el, v) => { el.value = v; el.dispatchEvent(new Event('change', { bubbles: true })); };

  // Flashcards: both directions, every card, both faces. A face shows only its ion, direction and side,
  // so the set of all ions holds every face of every set.
  IO.open('cards');
  const fc = $('#fc'), fcSet = $('#fcSet'), fcDir = $('#fcDir');
  const set0 = fcSet.value, dir0 = fcDir.value;
  let faces = 0;
  for (const s of ['all']) {
    change(fcSet, s);
    for (const d of [...fcDir.options].map(o => o.value)) {
      change(fcDir, d);
      const n = +$('#fcPos').textContent.match(/of (\d+)/)[1];
      for (let k = 0; k < n; k++) {
        for (let side = 0; side < 2; side++) {
          check(`card ${s} ${d} ${k + 1}${side ? ' back' : ''}`, fc, fc);
          faces++;
          fc.click();
        }
        $('#fcNext').click();
      }
    }
  }
  change(fcSet, set0);
  change(fcDir, dir0);

  // Detail dialogs: every ion row of the unfiltered table, by a click as the learner opens it.
  IO.open('table');
  const dlg = $('#dlg'), panel = $('.dlgc'), close = $('#dlgClose');
  let dialogs = 0;
  for (const row of $$('#ionTbl tr[data-id]')) {
    row.click();
    dialogs++;
    const name = 'dialog ' + row.dataset.id;
    const p = panel.getBoundingClientRect();
    if (p.left < -SLACK || p.right > W + SLACK) found.push(`${name}: panel ${p.left}..${p.right} wider than the screen`);
    if (panel.scrollWidth > panel.clientWidth + 1) found.push(`${name}: scrolls sideways (${panel.scrollWidth} > ${panel.clientWidth})`);
    check(name, $('#dlgBody'), panel, true);
    const x = close.getBoundingClientRect();
    for (const [b, t] of textRects($('#dlgBody .big')))
      if (b.left < x.right && b.right > x.left && b.top < x.bottom && b.bottom > x.top) found.push(`${name}: × over "${t}"`);
    dlg.hidden = true;
  }

  // Ion table: no sideways scroll, and every cell's text inside the screen.
  const scroller = $('#pane-table .scroller');
  if (scroller.scrollWidth > scroller.clientWidth + 1)
    found.push(`table: scrolls sideways (${scroller.scrollWidth} > ${scroller.clientWidth})`);
  for (const row of $$('#ionTbl tr')) check('table row ' + (row.dataset.id ?? row.className), row, scroller);

  // Oxyanion families: no card scrolls sideways, no text outside its card.
  IO.open('families');
  for (const f of $$('#famBox .fam')) {
    if (f.scrollWidth > f.clientWidth + 1) found.push(`family ${f.getAttribute('aria-label')}: scrolls sideways (${f.scrollWidth} > ${f.clientWidth})`);
    check('family ' + f.getAttribute('aria-label'), f, f);
  }
  // Every other pane: no text outside its card.
  for (const t of ['charges', 'aids', 'builder', 'quiz']) {
    IO.open(t);
    for (const s of $$(`#pane-${t} .sec`)) check(t, s, s);
  }
  IO.open('table');
  return { found, faces, dialogs };
}

module.exports = { fitWalk };
