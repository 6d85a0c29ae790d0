// Ion detail dialog: one overlay, refilled for each ion
import { $, $$ } from '../shell/dom.js';
import { KIND, ionHTML, chgLbl, fSay, ionSay } from '../notation.js';
import { combine, centralOx } from '../rules.js';

// The "Must know" pill of the table's rows and the dialog
export const PILL = '<span class="pill2 okb">Must know</span>';
const findIon = (f, q) => IONS.find(i => i.f === f && i.q === q);
// Example compound: a cation with chloride, sodium with an anion
const example = i => (i.t === 'cation' ? combine(i, findIon('Cl', -1)) : combine(findIon('Na', 1), i));

const oxTxt = o => (o.ox > 0 ? '+' : '') + (Number.isInteger(o.ox) ? o.ox : o.ox.toFixed(2))
  + (o.n > 1 ? ' (average)' : '') + ' <span class="muted small">(O = −2, H = +1)</span>';
// A value cell holding a formula carries its spoken form as its name
const kv = (k, v, s) => `<tr><th>${k}</th><td${s ? ` aria-label="${s}"` : ''}>${v}</td></tr>`;

export function openIon(id) {
  const i = IONS[id], o = centralOx(i), ex = example(i);
  const fam = i.fam ? IONS.filter(j => j.fam === i.fam) : [];
  $('#dlgBody').innerHTML = `<div class="big" role="img" aria-label="${ionSay(i)}">${ionHTML(i)}</div><h2 id="dlgTitle">${i.n}</h2>`
    + (i.old ? `<p class="muted">Also called: ${i.old}</p>` : '')
    + '<table class="kvt">' + kv('Formula', ionHTML(i), ionSay(i)) + kv('Charge', chgLbl(i.q))
    + kv('Type', (i.t === 'cation' ? 'Cation (positive ion)' : 'Anion (negative ion)') + ' · ' + KIND[i.k])
    + (o ? kv('Oxidation number of ' + o.el, oxTxt(o)) : '')
    + kv('Example compound', `${ex.html} — ${ex.name}`, `${fSay(ex.f)} — ${ex.name}`) + (i.core ? kv('Priority', PILL) : '') + '</table>'
    + (i.note ? `<p class="note2">${i.note}</p>` : '')
    + (fam.length > 1 ? '<h3>Same family</h3><p>' + fam.map(j => ionHTML(j) + ' ' + j.n).join(' · ') + '</p>' : '');
  $('#dlg').hidden = false;
}

// The closing listeners, and the dialog kept modal
export function initDialog() {
  const dlg = $('#dlg'), dlgClose = $('#dlgClose');
  dlgClose.addEventListener('click', () => { dlg.hidden = true; });
  dlg.addEventListener('click', e => { if (e.target === dlg) dlg.hidden = true; });
  document.addEventListener('keydown', e => { if (e.key === 'Escape') dlg.hidden = true; });
  keepModal(dlg, dlgClose);
}

// Modal: while the overlay shows, the page behind is inert, the focus is in the panel and Tab cycles
// between panel and ×. Once hidden (in any way), the focus returns to where it was, or, after a mouse
// click, to the row that opened it. Escape sets hidden even when closed: only real changes count.
function keepModal(dlg, dlgClose) {
  const dlgc = $('.dlgc');
  let dlgFrom = null, dlgOpen = false;
  new MutationObserver(() => {
    if (dlgOpen === !dlg.hidden) return;
    dlgOpen = !dlg.hidden;
    for (const el of $$('body > header, body > main, body > footer')) el.inert = dlgOpen;
    if (dlgOpen) {
      dlgFrom = document.activeElement;
      dlgc.focus();
      return;
    }
    const back = dlgFrom?.isConnected && dlgFrom !== document.body ? dlgFrom : $('#ionTbl tr[tabindex="0"]');
    back?.focus();
  }).observe(dlg, { attributes: true, attributeFilter: ['hidden'] });
  dlgc.addEventListener('keydown', e => {
    if (e.key !== 'Tab') return;
    e.preventDefault();
    (document.activeElement === dlgClose ? dlgc : dlgClose).focus();
  });
}
