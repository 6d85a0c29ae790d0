// Formula builder view
import { $ } from '../shell/dom.js';
import { ionHTML, ionTxt, fSay, say } from '../notation.js';
import { combine } from '../rules.js';
import { whyNotCompound } from '../compounds.js';

// Cation and anion lists; the quiz, the practice and the worksheets draw from them too.
export const cats = IONS.filter(i => i.t === 'cation' && i.f !== 'H' && i.f !== 'H3O');
export const ans = IONS.filter(i => i.t === 'anion' && i.f !== 'H');

const many = (n, w) => `${n} ${w}${n > 1 ? 's' : ''}`;

// The explanation list: three fixed steps, then the notes that apply to this pair.
function steps(c, a, r) {
  const qa = Math.abs(a.q);
  return [
    `Charges: ${ionHTML(c)} (+${c.q}) and ${ionHTML(a)} (${a.q}).`,
    `Criss-cross the charge numbers: ${many(qa, c.f === 'Hg2' ? 'Hg₂²⁺ unit' : 'cation')} and ${many(c.q, 'anion')}` +
      (r.g > 1 ? `, then divide by ${r.g} → ${r.nc} : ${r.na}` : '') + '.',
    `Check: total positive ${r.nc} × ${c.q} = ${r.nc * c.q}; total negative ${r.na} × ${a.q} = ${r.na * a.q} → sum 0 ✓.`,
    a.k === 'poly' && r.na > 1 && a.f !== 'O2' && 'A polyatomic ion that appears more than once goes in parentheses.',
    c.k === 'tm' && 'The metal can have more than one charge, so the name shows it with a Roman numeral.',
    a.f === 'O2' && a.q === -2 && 'Peroxide O₂²⁻ is one unit, so its subscript is never reduced (Na₂O₂, not NaO).',
  ].filter(Boolean);
}

// The chosen pair's result; with judge false (the first result at load, iron(III) sulfate) the pair classes are
// not consulted, so that they are built on first use
function build(judge = true) {
  const c = IONS[$('#bC').value], a = IONS[$('#bA').value], r = combine(c, a);
  const out = $('#bOut');
  // The result's markup is fixed, so its spoken formula and name go on the container, a named group
  out.setAttribute('aria-label', `${fSay(r.f)}, ${r.name}`);
  out.innerHTML = `<div class="cfg">${r.html}</div><p><b>Name:</b> ${r.name}</p>` +
    `<ol class="steps">${steps(c, a, r).map(s => `<li>${s}</li>`).join('')}</ol>`;
  if (judge) showWhyNot(c, a);
}

// The line after the result that says why a pair makes no compound: a live region, set up when a list first
// takes the focus (or first shows such a pair), whose paragraph is hidden and empty for every other pair. The
// sentence is shown as written and heard with its formulas spoken.
function setUpWhyNot() {
  if (!$('#bWhy')) $('#bOut').insertAdjacentHTML('afterend', '<div id="bWhy" role="status"><p hidden></p></div>');
  return $('#bWhy p');
}

function showWhyNot(c, a) {
  const why = whyNotCompound(c, a);
  if (!why && !$('#bWhy')) return;
  const line = setUpWhyNot(), quoted = t => t.replace(/"/g, '&quot;');
  // each formula spoken, those without digits too (CuI is "Cu I")
  const spoken = say(why).replace(/(?<![A-Za-z(])[A-Z][a-z]?(?:[A-Z][a-z]?)+/g, fSay);
  line.hidden = !why;
  line.innerHTML = why && `<span aria-hidden="true">${why}</span><span data-say="${quoted(spoken)}"></span>`;
}

// Shows the compound of cation c and anion a, as if chosen in the two lists
export function buildPair(c, a, judge = true) {
  [$('#bC').value, $('#bA').value] = [c.id, a.id];
  build(judge);
}

const ionOptions = list => list.map(i => `<option value="${i.id}">${ionTxt(i)} — ${i.n}</option>`).join('');

// The two lists filled, iron(III) and sulfate chosen, the result shown
export function initBuilder() {
  const bC = $('#bC'), bA = $('#bA');
  $('#bOut').setAttribute('role', 'group');
  bC.innerHTML = ionOptions(cats);
  bA.innerHTML = ionOptions(ans);
  for (const s of [bC, bA]) {
    s.addEventListener('change', () => build());
    s.addEventListener('focus', setUpWhyNot, { once: true });
  }
  buildPair(cats.find(i => i.n === 'iron(III) ion'), ans.find(i => i.n === 'sulfate ion'), false);
}
