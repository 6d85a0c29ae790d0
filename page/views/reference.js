// Reference views: oxyanion families, charges by group, memory aids; filled once at load
import { $ } from '../shell/dom.js';
import { ionHTML, ionSay, say } from '../notation.js';
import { centralOx } from '../rules.js';

const F = [['Cl', 'Chlorine oxyanions'], ['Br', 'Bromine oxyanions'], ['I', 'Iodine oxyanions'],
  ['N', 'Nitrogen oxyanions'], ['S', 'Sulfur oxyanions'], ['P', 'Phosphorus oxyanions'], ['C', 'Carbon oxyanions']];

// A cell whose text holds a formula carries the spoken form as its name
const kvRow = (cells, tag = 'td') => `<tr>${cells.map(x => `<${tag}${/<su|[⁺⁻]/.test(x) ? ` aria-label="${say(x)}"` : ''}>${x}</${tag}>`).join('')}</tr>`;
const kvt = (head, rows) => `<table class="kvt">${kvRow(head, 'th')}${rows.join('')}</table>`;

// Members without an oxidation number (ox null) sort as 0 and show a dash.
const oxCell = ox => (ox ? (ox.ox > 0 ? '+' : '') + ox.ox : '—');

// A member's row: the ion cell's spoken form is the ion's own, the same text say() gives for its markup
const memberRow = ({ i, ox }) =>
  `<tr><td aria-label="${ionSay(i)}">${ionHTML(i)}</td><td>${i.n}</td><td>${oxCell(ox)}</td></tr>`;

function famBlock([k, title], members) {
  // each member's oxidation number worked out once, highest first
  const rows = members.map(i => ({ i, ox: centralOx(i) })).sort((x, y) => (y.ox?.ox ?? 0) - (x.ox?.ox ?? 0));
  // A named region and a Tab stop, so that a table scrolled inside a narrow card can be scrolled by keyboard
  return `<div class="fam" role="region" aria-label="${title}" tabindex="0"><h3>${title}</h3>` +
    kvt(['Ion', 'Name', 'Oxidation no. of ' + k], rows.map(memberRow)) + '</div>';
}

export function initReference() {
  // the families' members in catalogue order, gathered in one pass over the catalogue
  const members = Object.fromEntries(F.map(([k]) => [k, []]));
  for (const i of IONS) members[i.fam]?.push(i);
  $('#famBox').innerHTML = F.map(f => famBlock(f, members[f[0]])).join('');
  $('#chgBox').innerHTML = kvt(['Group', 'Typical ion charge', 'Examples'],
    PERIODIC_CHARGES.map(p => kvRow([p.g, `<b>${p.c}</b>`, p.ex])));
  $('#aidBox').innerHTML = AIDS.map(a => `<div class="rule"><h3>${a.h}</h3><p>${a.t}</p></div>`).join('');
}
