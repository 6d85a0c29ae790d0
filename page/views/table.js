// Ion table: filter state, search, four display modes, one markup text per render
import { $ } from '../shell/dom.js';
import { KIND, ionHTML, ionTxt, chgLbl, ionSay } from '../notation.js';
import { readIon } from '../reader.js';
import { PILL, openIon } from './dialog.js';

const st = { q: '', type: 'all', kind: 'all', charge: 'all', core: false, sort: 'valency' };
const VAL = ['', 'Monovalent', 'Bivalent (divalent)', 'Trivalent', 'Tetravalent'];
const KORD = { mono: 0, tm: 1, poly: 2, cx: 3 };
// Characters dropped from the query before it is compared with a bare formula
const STRIP = /[⁺⁻+\-−0-9²³⁴]/g;
const HEAD = '<tr><th>Ion</th><th>Name (other names)</th><th>Charge</th><th>Type</th><th>Kind</th><th></th></tr>';
const SORTS = { name: (a, b) => a.n.localeCompare(b.n), charge: (a, b) => b.q - a.q };

// The query is only compared with the record's texts, never put into markup. A query that reads as an ion
// with a charge (R, its readings) finds the records of that formula and charge instead of the formula tests.
const found = (i, q, s, R) => !q || i.n.toLowerCase().includes(q) || (i.old || '').toLowerCase().includes(q)
  || (R.length ? R.some(r => r.q === i.q && r.f === i.f.toLowerCase())
    : i.f.toLowerCase() === s || ionTxt(i).toLowerCase().includes(q) || i.f.toLowerCase().includes(q));

const passes = (i, q, s, R) => (st.type === 'all' || st.type === i.t) && (st.kind === 'all' || st.kind === i.k)
  && (st.charge === 'all' || st.charge === String(i.q)) && (!st.core || i.core) && found(i, q, s, R);

// The row's name for assistive technology: the spoken ion, then what its cells say
const rowSay = i => `${ionSay(i)}, ${i.n}${i.old ? ', also called ' + i.old : ''}, ${i.t}, ${KIND[i.k]}${i.core ? ', must know' : ''}`;
const rowHTML = i => `<tr data-id="${i.id}" aria-label="${rowSay(i)}"><td>${ionHTML(i)}</td><td><b>${i.n}</b>`
  + (i.old ? `<div class="muted small">${i.old}</div>` : '')
  + `</td><td>${chgLbl(i.q)}</td><td>${i.t === 'cation' ? 'Cation' : 'Anion'}</td><td>${KIND[i.k]}</td><td>${i.core ? PILL : ''}</td></tr>`;
// The catalogue never changes after load, so each ion's row markup is built once and every render reuses it.
let rows = [];
const rowOf = i => rows[i.id];

// Cations then anions, each by valency 1 to 4; inside a group by kind, then catalogue order (the sort is stable).
function valencyHTML(L) {
  const groups = {};
  for (const i of L) (groups[i.t + Math.abs(i.q)] ||= []).push(i);
  let out = '', last;
  for (const t of ['cation', 'anion']) for (let v = 1; v < 5; v++) {
    const g = groups[t + v];
    if (!g) continue;
    g.sort((a, b) => KORD[a.k] - KORD[b.k]);
    const pos = t === 'cation';
    if (t !== last) out += `<tr class="tgrp"><td colspan="6">${pos ? 'Positive radicals (cations)' : 'Negative radicals (anions)'}</td></tr>`;
    last = t;
    out += `<tr class="vgrp"><td colspan="6">${VAL[v]} ${pos ? 'positive' : 'negative'} radicals · charge ${chgLbl(pos ? v : -v)}`
      + ` <span class="muted small">(${g.length})</span></td></tr>` + HEAD + g.map(rowOf).join('');
  }
  return out || '<tr><td class="muted">No ions match.</td></tr>';
}

// One handler function serves every ion row's own click listener, so a render creates no closure per row.
const openRow = e => openIon(+e.currentTarget.dataset.id);

function renderTable() {
  const q = st.q.trim().toLowerCase();
  // an empty query reads as no ion: the reader is not needed for the first render
  const s = q.replace(STRIP, ''), R = q ? readIon(q) : [];
  const L = IONS.filter(i => passes(i, q, s, R));
  const tbl = $('#ionTbl');
  tbl.innerHTML = st.sort === 'valency' ? valencyHTML(L)
    : HEAD + (SORTS[st.sort] ? L.sort(SORTS[st.sort]) : L).map(rowOf).join('');
  $('#ionCount').textContent = `${L.length} of ${IONS.length} ions`;
  $('tr[data-id]', tbl)?.setAttribute('tabindex', '0'); // the table's one Tab stop (see tablekeys.js)
  // The table's own row list is quicker to walk than a selector query over all of its cells.
  for (const r of tbl.rows) if (r.hasAttribute('data-id')) r.addEventListener('click', openRow);
}

// Filter listeners, the charge filter's options, the first render
export function initTable() {
  for (const k of ['q', 'type', 'kind', 'charge', 'sort'])
    $('#f_' + k).addEventListener('input', e => { st[k] = e.target.value; renderTable(); });
  $('#f_core').addEventListener('change', e => { st.core = e.target.checked; renderTable(); });
  $('#f_charge').innerHTML = '<option value="all">Any charge</option>' + [...new Set(IONS.map(i => i.q))]
    .sort((a, b) => b - a).map(q => `<option value="${q}">${chgLbl(q)}</option>`).join('');
  rows = IONS.map(rowHTML);
  renderTable();
}
