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
// The catalogue never changes after load, so each ion's row markup is built once and every render reuses it,
// and so is each display mode's order of the whole catalogue: a render keeps the records of that order that pass
// the filters, as a stable sort of the filtered records would order them.
let rows = [];
const orders = {};
// valency: cations then anions, each by valency 1 to 4, inside a group by kind; then catalogue order. The keys are
// small whole numbers, so a bucket per key, each filled in catalogue order, gives a stable sort's order without
// the comparator calls of a sort, which the first render at load would pay for.
const valencyKey = i => (i.t === 'cation' ? 0 : 100) + 10 * Math.abs(i.q) + KORD[i.k];
function byValency() {
  const buckets = [];
  for (const i of IONS) (buckets[valencyKey(i)] ||= []).push(i);
  return buckets.flat();
}
// Orders other than the catalogue's own (type mode), stable
const ORDERS = { valency: byValency, name: () => [...IONS].sort((a, b) => a.n.localeCompare(b.n)),
  charge: () => [...IONS].sort((a, b) => b.q - a.q) };
const orderOf = mode => (orders[mode] ||= ORDERS[mode] ? ORDERS[mode]() : IONS);
const rowsHTML = L => L.map(i => rows[i.id]).join('');

// The valency arrangement of records already in its order: a heading for each type, then each valency group
// with its heading, its column header row and its rows.
function valencyHTML(L) {
  let out = '';
  for (let start = 0, end; start < L.length; start = end) {
    const i = L[start], pos = i.t === 'cation', v = Math.abs(i.q);
    for (end = start + 1; end < L.length && L[end].t === i.t && Math.abs(L[end].q) === v;) end++;
    if (!start || L[start - 1].t !== i.t) {
      const heading = pos ? 'Positive radicals (cations)' : 'Negative radicals (anions)';
      out += `<tr class="tgrp"><td colspan="6">${heading}</td></tr>`;
    }
    out += `<tr class="vgrp"><td colspan="6">${VAL[v]} ${pos ? 'positive' : 'negative'} radicals · charge `
      + `${chgLbl(pos ? v : -v)} <span class="muted small">(${end - start})</span></td></tr>`
      + HEAD + rowsHTML(L.slice(start, end));
  }
  return out || '<tr><td class="muted">No ions match.</td></tr>';
}

// The first ion row becomes the table's one Tab stop (see tablekeys.js), written into the markup
function withTabStop(markup) {
  const row = markup.indexOf('<tr data-id='), end = markup.indexOf('">', row) + 1;
  return row < 0 ? markup : markup.slice(0, end) + ' tabindex="0"' + markup.slice(end);
}

// One handler function serves every ion row's own click listener, so a render creates no closure per row.
const openRow = e => openIon(+e.currentTarget.dataset.id);

// The table's markup and match count in the current display mode
function tableOf(mode) {
  const q = st.q.trim().toLowerCase();
  // an empty query reads as no ion: the reader is not needed for the first render
  const s = q.replace(STRIP, ''), R = q ? readIon(q) : [];
  const L = orderOf(mode).filter(i => passes(i, q, s, R));
  return { markup: withTabStop(mode === 'valency' ? valencyHTML(L) : HEAD + rowsHTML(L)), count: L.length };
}

// Each display mode's table for the filters last rendered: switching modes back and forth reuses the markup
// text (and the browser's own copy of it) instead of building it again; a change of filter starts afresh.
let made = { filters: '', byMode: {} };

function renderTable() {
  const filters = JSON.stringify([st.q, st.type, st.kind, st.charge, st.core]);
  if (filters !== made.filters) made = { filters, byMode: {} };
  const { markup, count } = made.byMode[st.sort] ||= tableOf(st.sort);
  const tbl = $('#ionTbl');
  tbl.innerHTML = markup;
  $('#ionCount').textContent = `${count} of ${IONS.length} ions`;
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
