// Worksheet section at the end of the builder pane: choices, a preview, and a sheet or its answer key printed
// by the browser's own print through a print-only container. Its controls are built when it is first opened.
import { $ } from '../shell/dom.js';
import { say } from '../notation.js';
import { wsSheet } from '../worksheet.js';
import { cats, ans } from './builder.js';
import { SETS } from './cards.js';

// The page's version, written in by the build: a sheet and its key name the version that made them.
const WS_VERSION = '@QUARNEL_VERSION@';
const WS_KINDS = {
  cf: ['Write the formula of the compound', 'Write the formula of each compound.'],
  cn: ['Write the name of the compound', 'Write the name of each compound.'],
  if: ['Write the formula of the ion', 'Write the formula of each ion, with its charge.'],
  in: ['Write the name of the ion', 'Write the name of each ion.'],
  mix: ['Mixed', 'Write the formula or the name asked for; an ion\'s formula with its charge.'],
};
const WS_SETS = { core: 'Must-know ions', all: 'All ions', poly: 'Polyatomic ions', tm: 'Variable-charge metals',
  cx: 'Complex ions' };
// What each question of a mixed sheet asks, before what it gives
const WS_ASKS = { cf: 'Formula: ', cn: 'Name: ', if: 'Formula with charge: ', in: 'Name: ' };
const WS_COUNTS = { 10: 10, 20: 20, 30: 30, 40: 40 };
const WS_PREVIEW = 6;

const wsOptions = (table, label = v => v) =>
  Object.entries(table).map(([value, text]) => `<option value="${value}">${label(text)}</option>`).join('');

// The builder pane's first showing adds the section, closed: its controls wait until it is first opened
export function wsShow() {
  if ($('#ws')) return;
  $('#pane-builder > .sec').insertAdjacentHTML('beforeend', '<details id="ws"><summary>Worksheet</summary></details>');
  $('#ws').addEventListener('toggle', wsOpen, { once: true });
}

function wsOpen() {
  $('#ws').insertAdjacentHTML('beforeend', '<div class="ctl">'
    + `<label>Questions <select id="wsKind" autocomplete="off">${wsOptions(WS_KINDS, k => k[0])}</select></label>`
    + `<label>Ions <select id="wsSet" autocomplete="off">${wsOptions(WS_SETS)}</select></label>`
    + `<label>How many <select id="wsCount" autocomplete="off">${wsOptions(WS_COUNTS)}</select></label>`
    + '<label>Sheet number <input id="wsNo" type="number" min="1" max="9999" autocomplete="off"></label></div>'
    + '<div class="ctl"><button class="btn pri" id="wsPrint">Print worksheet</button>'
    + '<button class="btn" id="wsKey">Print answer key</button></div>'
    + '<p id="wsNote" role="status"></p><div id="wsPreview"></div>');
  document.body.insertAdjacentHTML('beforeend', '<div id="wsOut"></div>');
  $('#wsCount').value = '20';
  $('#wsNo').value = 1 + Math.floor(Math.random() * 9999);
  for (const id of ['#wsKind', '#wsSet', '#wsCount']) $(id).addEventListener('change', wsPreview);
  $('#wsNo').addEventListener('input', wsPreview);
  $('#wsPrint').addEventListener('click', () => wsPrint(wsSheetHTML));
  $('#wsKey').addEventListener('click', () => wsPrint(wsKeyHTML));
  // the rest of the page prints as before once the sheet has gone to the printer
  addEventListener('afterprint', () => document.documentElement.classList.remove('wsPrinting'));
  wsPreview();
}

// The chosen sheet, or null while the number is not a whole number from 1 to 9999
function wsChoice() {
  const no = $('#wsNo').value.trim();
  if (!/^[1-9]\d{0,3}$/.test(no)) return null;
  return { no: +no, kind: $('#wsKind').value, set: $('#wsSet').value, count: +$('#wsCount').value };
}

const wsMake = choice => wsSheet(choice, { cats, ans, sets: SETS });

// The line that lets a teacher make the same sheet again: number, choices, version
const wsAbout = choice => `Sheet ${choice.no} · ${WS_KINDS[choice.kind][0]} · ${WS_SETS[choice.set]}`
  + ` · ${choice.count} questions · Quarnel ${WS_VERSION}`;

const wsAsked = (choice, item) => (choice.kind === 'mix' ? WS_ASKS[item.ask] : '') + item.given;

function wsHead(title, choice, sheet) {
  return `<h2>${title}</h2><p class="wsId">${wsAbout(choice)}</p>`
    + (sheet.note ? `<p class="wsId">${sheet.note}.</p>` : '');
}

function wsSheetHTML(choice, sheet) {
  return wsHead(`Worksheet ${choice.no}`, choice, sheet)
    + '<p class="wsWho"><span>Name</span><span>Date</span></p>'
    + `<p><b>${WS_KINDS[choice.kind][1]}</b></p><ol class="wsQs">`
    + sheet.items.map(item => `<li>${wsAsked(choice, item)}<span class="wsLine"></span></li>`).join('') + '</ol>';
}

function wsKeyHTML(choice, sheet) {
  return wsHead(`Answer key · worksheet ${choice.no}`, choice, sheet)
    + `<p><b>${WS_KINDS[choice.kind][1]}</b></p><ol class="wsQs wsKeyQs">`
    + sheet.items.map(item => `<li>${wsAsked(choice, item)} → <b>${item.answer}</b>`
      + (item.parts ? ` <span class="wsParts">(from ${item.parts.join(' and ')})</span>` : '') + '</li>').join('')
    + '</ol>';
}

// The note (a short set, or a number out of range) and the first questions of the sheet as it would print
function wsPreview() {
  const choice = wsChoice();
  if (!choice) {
    $('#wsNote').textContent = 'The sheet number is a whole number from 1 to 9999.';
    $('#wsPreview').innerHTML = '';
    return;
  }
  const sheet = wsMake(choice), first = sheet.items.slice(0, WS_PREVIEW);
  $('#wsNote').textContent = sheet.note && sheet.note + '.';
  const asked = first.map(item => wsAsked(choice, item));
  $('#wsPreview').innerHTML = `<p class="muted small">Preview: the first ${first.length} of ${sheet.items.length}`
    + ` questions on sheet ${choice.no}</p><ol>${asked.map(q => `<li aria-label="${say(q)}">${q}</li>`).join('')}</ol>`;
}

// Fills the print-only container, marks the page so that only it prints, and hands over to the browser
function wsPrint(markup) {
  const choice = wsChoice();
  if (!choice) {
    $('#wsNo').focus();
    return;
  }
  $('#wsOut').innerHTML = markup(choice, wsMake(choice));
  document.documentElement.classList.add('wsPrinting');
  window.print();
}
