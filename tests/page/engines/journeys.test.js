// The learner's main journeys, written once and run in every engine of engines.js (Chromium and Firefox);
// webkit.test.js runs them in WebKit too.
// Each journey checks what the learner sees and returns what must come out the same in both engines;
// the last block compares those results between the engines, the offline copies byte for byte.
'use strict';
const { before } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { pathToFileURL } = require('node:url');
const { PAGE_URL } = require('./engines');
// The page's own ion text, imported from its module
let ionTxt;
before(async () => { ({ ionTxt } = await (await import('../unit/load.js')).loadModules('notation.js')); });

// ---- reading the page ------------------------------------------------------------------------------

// Everything a reload must put back: each control as the learner sees it, and each view.
// The flashcard deck is shuffled on every load, so the card is read as its position and side only.
const seen = t => t.evaluate(() => {
  const $ = s => document.querySelector(s);
  return {
    controls: [...document.querySelectorAll('input, select')].map(c => [c.id,
      c.type === 'checkbox' ? c.checked : c.tagName === 'SELECT' ? c.selectedOptions[0]?.textContent : c.value]),
    count: $('#ionCount').textContent,
    table: $('#ionTbl').innerHTML,
    builder: $('#bOut').innerHTML,
    panes: [...document.querySelectorAll('.pane')].filter(p => !p.hidden).map(p => p.id),
    tabs: [...document.querySelectorAll('.tab.on')].map(b => b.dataset.tab),
    card: [$('#fcPos').textContent, $('#fc').className, !!$('#fc .big'), !!$('#fc .fcname')],
    quiz: $('#quizBody').innerHTML,
    dialog: $('#dlg').hidden,
    menu: $('#dlMenu').hidden,
  };
});

// The table's rows: class, text, and for an ion row the record's id, name and charge.
const rows = t => t.evaluate(() => [...document.querySelectorAll('#ionTbl tr')].map(r => {
  const i = r.dataset.id === undefined ? null : IO._t.IONS[r.dataset.id];
  return { cls: r.className, text: r.textContent, id: i && i.id, name: i && i.n, q: i && i.q };
}));
const count = t => t.evaluate(() => document.querySelector('#ionCount').textContent);
const groupSizes = rs => rs.filter(r => r.cls === 'vgrp').map(r => +r.text.match(/\((\d+)\)$/)[1]);
const ionRows = rs => rs.filter(r => r.id !== null);
const html = (t, sel) => t.evaluate(s => document.querySelector(s).innerHTML, sel);
const text = (t, sel) => t.evaluate(s => document.querySelector(s).textContent, sel);
const hidden = (t, sel) => t.evaluate(s => document.querySelector(s).hidden, sel);

// (the builder's practice, an addition, makes its controls when the builder pane is first shown)
const LOAD_CONTROLS = [
  ['f_q', ''], ['f_type', 'Cations and anions'], ['f_kind', 'All kinds'], ['f_charge', 'Any charge'],
  ['f_sort', 'Arrange: by valency'], ['f_core', false], ['bC', 'Fe³⁺ — iron(III) ion'], ['bA', 'SO₄²⁻ — sulfate ion'],
  ['fcSet', 'Must-know ions'], ['fcDir', 'Formula → name'], ['fcType', false], ['fcAns', ''],
];
const FIRST_CARD = 'Card 1 of 56 — click the card to flip';

// Sets the six table controls, each to the given value or to its load value.
async function filter(t, f) {
  await t.type('#f_q', f.q ?? '');
  for (const k of ['type', 'kind', 'charge', 'sort']) await t.select('#f_' + k, f[k] ?? (k === 'sort' ? 'valency' : 'all'));
  await t.check('#f_core', !!f.core);
}

const tabTo = (t, key) => t.click(`.tab[data-tab=${key}]`);
const optionValue = (t, sel, label) => t.evaluate(([s, l]) =>
  [...document.querySelector(s).options].find(o => o.textContent.endsWith(' — ' + l)).value, [sel, label]);

// Moves every control away from its load value and uses every view; ends on the given pane.
async function useEverything(t, endOn) {
  await filter(t, { q: 'sulfate', type: 'anion', kind: 'poly', charge: '-2', sort: 'name', core: true });
  await t.click('#ionTbl tr[data-id]');
  await t.press('Escape');
  await tabTo(t, 'builder');
  await t.select('#bC', await optionValue(t, '#bC', 'calcium ion'));
  await t.select('#bA', await optionValue(t, '#bA', 'oxide ion'));
  await t.select('#prMode', 'n');
  await t.check('#prCore', false);
  await t.type('#prAns', 'sodium chloride');
  await tabTo(t, 'cards');
  await t.select('#fcSet', 'all');
  await t.select('#fcDir', 'n2f');
  await t.click('#fcNext');
  await t.click('#fc');
  await t.check('#fcType', true);
  await t.type('#fcAns', 'sulfate');
  await tabTo(t, 'quiz');
  await t.click('.qo');
  await tabTo(t, endOn);
}

// ---- the journeys --------------------------------------------------------------------------------
// run(open) gets a function that opens the page (options: hash, url) and returns the result to compare.

const SEARCHES = [
  // query typed, names shown (sorted, without the final " ion")
  ['sulfate', 'hydrogen sulfate|peroxodisulfate|sulfate|thiosulfate'],
  ['NO3', 'nitrate|nitrosyl'],
  ['ferric', 'hexacyanidoferrate(III)|iron(III)'],
  ['fe3+', 'iron(III)'],
  ['SO₄²⁻', 'sulfate'],
  ['NO3-', 'nitrate'],
  ['SO42-', 'sulfate'],
  ['Cl-', 'chloride'],
  [' Ferric ', 'hexacyanidoferrate(III)|iron(III)'],
  ['SO4 2-', 'sulfate'],
  ['N3-', 'azide|nitride'],
];

const FILTERS = [
  // settings, count, valency group sizes (null in the sorted modes), check of the ion rows
  [{ core: true }, 56, [8, 13, 3, 1, 18, 11, 2]],
  [{ type: 'anion' }, 104, [51, 37, 12, 4], (rs, all) => assert.equal(all[0].text, 'Negative radicals (anions)')],
  [{ type: 'cation' }, 67, [16, 27, 17, 7]],
  [{ kind: 'cx' }, 27, [1, 5, 3, 4, 9, 4, 1]],
  [{ kind: 'mono', type: 'cation', charge: '3' }, 4, [4]],
  [{ charge: '-4' }, 4, [4], rs => assert.deepEqual(rs.map(r => r.name),
    ['carbide ion', 'orthosilicate ion', 'diphosphate ion', 'hexacyanidoferrate(II) ion'])],
  [{ type: 'cation', charge: '-1' }, 0, [], (rs, all) => assert.deepEqual(all.map(r => r.text), ['No ions match.'])],
  [{ sort: 'type' }, 171, null, rs => assert.deepEqual(rs.map(r => r.id), [...Array(171).keys()])],
  [{ sort: 'name' }, 171, null, rs => {
    assert.deepEqual([rs[0].name, rs.at(-1).name], ['acetate ion', 'zirconium(IV) ion']);
    assert.deepEqual(rs.map(r => r.name), rs.map(r => r.name).sort());
  }],
  [{ sort: 'charge', core: true }, 56, null, rs => assert.ok(rs.every((r, k) => k === 0 || r.q <= rs[k - 1].q))],
  [{ sort: 'name', type: 'cation', charge: '-1' }, 0, null, (rs, all) => assert.equal(all.length, 1)],
];

const PAIRS = [
  // cation, anion, formula as text, step 2 as text
  ['sodium ion', 'chloride ion', 'NaCl', 'Criss-cross the charge numbers: 1 cation and 1 anion.'],
  ['calcium ion', 'sulfate ion', 'CaSO4', 'Criss-cross the charge numbers: 2 cations and 2 anions, then divide by 2 → 1 : 1.'],
  ['mercury(I) ion', 'phosphate ion', '(Hg2)3(PO4)2', 'Criss-cross the charge numbers: 3 Hg₂²⁺ units and 2 anions.'],
  ['aluminum ion', 'peroxide ion', 'Al2(O2)3', 'Criss-cross the charge numbers: 2 cations and 3 anions.'],
];

const JOURNEYS = [
  ['load', async open => {
    const t = await open();
    const s = await seen(t);
    assert.deepEqual(s.controls, LOAD_CONTROLS);
    assert.equal(s.count, '171 of 171 ions');
    assert.deepEqual(s.panes, ['pane-table']);
    assert.deepEqual(s.tabs, ['table']);
    assert.deepEqual(s.card, [FIRST_CARD, '', true, false]);
    assert.deepEqual([s.quiz, s.dialog, s.menu], ['', true, true]);
    const rs = await rows(t);
    assert.equal(rs.length, 189);
    assert.deepEqual(groupSizes(rs), [16, 27, 17, 7, 51, 37, 12, 4]);
    assert.equal(await text(t, '#bOut .cfg'), 'Fe2(SO4)3');
    return s;
  }],

  ['search worked examples', async open => {
    const t = await open();
    const out = [];
    for (const [q, want] of SEARCHES) {
      await t.type('#f_q', q);
      assert.equal(await t.evaluate(() => document.querySelector('#f_q').value), q);
      const names = ionRows(await rows(t)).map(r => r.name.replace(/ ion$/, '')).sort();
      assert.equal(names.join('|'), want, q);
      assert.equal(await count(t), `${names.length} of 171 ions`, q);
      out.push(await html(t, '#ionTbl'));
    }
    return out;
  }],

  ['each filter and display mode', async open => {
    const t = await open();
    const out = [];
    for (const [f, n, sizes, check] of FILTERS) {
      await filter(t, f);
      const all = await rows(t), rs = ionRows(all);
      const what = JSON.stringify(f);
      assert.equal(await count(t), `${n} of 171 ions`, what);
      assert.equal(rs.length, n, what);
      if (sizes) assert.deepEqual(groupSizes(all), sizes, what);
      else assert.equal(all.length - rs.length, 1, `${what}: one column header row`);
      check?.(rs, all);
      out.push(await html(t, '#ionTbl'));
    }
    return out;
  }],

  ['detail dialog opens from a row and closes by ×, backdrop and Escape', async open => {
    const t = await open();
    await t.type('#f_q', 'ferrous');
    const closers = [
      ['×', () => t.click('#dlgClose')],
      ['backdrop', () => t.click('#dlg', { x: 5, y: 5 })],
      ['Escape', () => t.press('Escape')],
    ];
    for (const [how, close] of closers) {
      await t.click('#ionTbl tr[data-id]');
      assert.equal(await hidden(t, '#dlg'), false, how);
      assert.equal(await text(t, '#dlgBody h2'), 'iron(II) ion');
      assert.match(await text(t, '#dlgBody'), /Also called: ferrous ion.*Example compoundFeCl2 — iron\(II\) chloride/);
      await t.click('#dlgBody h2');
      assert.equal(await hidden(t, '#dlg'), false, 'a click inside the panel keeps it open');
      await close();
      assert.equal(await hidden(t, '#dlg'), true, how);
    }
    await t.press('Escape');
    assert.equal(await hidden(t, '#dlg'), true);
    // Every row of the table opens its own dialog; the contents are compared between the engines.
    await t.type('#f_q', '');
    const bodies = await t.evaluate(() => [...document.querySelectorAll('#ionTbl tr[data-id]')].map(r => {
      r.click();
      return [+r.dataset.id, document.querySelector('#dlgBody').innerHTML];
    }).sort((a, b) => a[0] - b[0]));
    await t.press('Escape');
    assert.deepEqual(bodies.map(b => b[0]), [...Array(171).keys()]);
    assert.ok(bodies.every(b => b[1].includes('<th>Example compound</th>')));
    return bodies;
  }],

  ['formula builder pairs', async open => {
    const t = await open({ hash: '#builder' });
    for (const [c, a, f, step2] of PAIRS) {
      await t.select('#bC', await optionValue(t, '#bC', c));
      await t.select('#bA', await optionValue(t, '#bA', a));
      assert.equal(await text(t, '#bOut .cfg'), f);
      assert.equal(await text(t, '#bOut .steps li:nth-child(2)'), step2);
    }
    // Every pair of the two lists, through the lists' change events; compared between the engines.
    const all = await t.evaluate(() => {
      const bC = document.querySelector('#bC'), bA = document.querySelector('#bA'), out = [];
      for (const c of bC.options) for (const a of bA.options) {
        bC.value = c.value;
        bC.dispatchEvent(new Event('change'));
        bA.value = a.value;
        bA.dispatchEvent(new Event('change'));
        out.push(document.querySelector('#bOut').innerHTML);
      }
      return out;
    });
    assert.equal(all.length, 65 * 103);
    assert.ok(all.every(o => /^<div class="cfg">.*<ol class="steps">(<li>.*?<\/li>){3,5}<\/ol>$/.test(o)));
    return all;
  }],

  ['compound practice: both modes, right, close and wrong answers, Show the steps, Next compound', async open => {
    const t = await open({ hash: '#builder' });
    // The asked pair, its compound as the builder makes it, and what the practice shows
    const state = () => t.evaluate(() => {
      const q = document.querySelector('#prQ'), v = document.querySelector('#prVerdict');
      const [c, a] = [IO._t.IONS[q.dataset.c], IO._t.IONS[q.dataset.a]], r = IO._t.combine(c, a);
      return { c: c.id, a: a.id, core: !!(c.core && a.core), f: r.f, html: r.html, name: r.name, q: q.innerHTML,
        verdict: [v.dataset.verdict ?? null, v.dataset.why ?? null], said: v.textContent,
        focus: document.activeElement.id, answer: document.querySelector('#prAns').value };
    });
    const out = [];
    const answer = async (text, how) => {
      await t.type('#prAns', text);
      if (how === 'Enter') await t.press('Enter');
      else await t.click('#prCheck');
      const s = await state();
      assert.equal(s.focus, 'prAns', 'the focus stays in the answer box');
      assert.match(s.said, /^(Right|Close|Wrong)\. \S/);
      out.push(s.verdict);
      return s;
    };
    let s = await state();
    assert.equal(s.q, s.name, 'formula mode asks by name');
    assert.equal(s.core, true, 'must-know ions at first');
    assert.deepEqual((await answer(s.f, 'Enter')).verdict, ['right', 'exact']);
    assert.deepEqual((await answer(s.f.toLowerCase(), 'click')).verdict, ['close', 'case']);
    assert.deepEqual((await answer(s.f + '+', 'Enter')).verdict, ['wrong', 'charge-written']);

    // Show the steps: the builder above shows this pair's result, in view
    await t.click('#prShow');
    const shown = await t.evaluate(() => ({
      pair: [+document.querySelector('#bC').value, +document.querySelector('#bA').value],
      f: document.querySelector('#bOut .cfg').textContent,
      steps: document.querySelectorAll('#bOut .steps li').length,
      top: document.querySelector('#bOut').getBoundingClientRect().top,
      header: document.querySelector('header').getBoundingClientRect().bottom,
      height: innerHeight,
    }));
    assert.deepEqual([shown.pair, shown.f], [[s.c, s.a], s.f]);
    assert.ok(shown.steps >= 3);
    assert.ok(shown.top >= shown.header - 1 && shown.top < shown.height, `#bOut in view: ${JSON.stringify(shown)}`);

    // Next compound: another pair, a clear box and verdict, the focus in the box
    await t.click('#prNext');
    let next = await state();
    assert.notDeepEqual([next.c, next.a], [s.c, s.a]);
    assert.deepEqual([next.verdict, next.said, next.answer, next.focus], [[null, null], '', '', 'prAns']);
    for (let k = 0; k < 15; k++) {
      const before = next;
      await t.press('Tab');
      await t.press('Tab');
      assert.equal(await t.evaluate(() => document.activeElement.id), 'prNext');
      await t.press('Enter');
      next = await state();
      assert.notDeepEqual([next.c, next.a], [before.c, before.a], 'never the same pair twice in a row');
      assert.equal(next.core, true);
    }

    // Name mode: the question is the formula as the page writes it
    await t.select('#prMode', 'n');
    s = await state();
    assert.equal(s.q, s.html);
    assert.deepEqual((await answer(s.name.toUpperCase(), 'Enter')).verdict, ['right', 'exact']);
    assert.deepEqual((await answer(`${s.name.split(' ').slice(1).join(' ')} ${s.name.split(' ')[0]}`, 'click')).verdict, ['wrong', 'order']);
    assert.deepEqual((await answer('table salt', 'Enter')).verdict, ['wrong', 'unknown']);
    // Every ion of the lists once the must-know box is cleared
    await t.check('#prCore', false);
    const seenAll = new Set();
    for (let k = 0; k < 40; k++) {
      await t.click('#prNext');
      seenAll.add((await state()).core);
    }
    assert.ok(seenAll.has(false), 'ions beyond the must-know set are asked');
    return out;
  }],

  ['the three reference panes', async open => {
    const t = await open();
    const out = [];
    for (const [key, box, check] of [
      ['families', '#famBox', s => {
        assert.equal(s.match(/<div class="fam"[^>]*>/g).length, 7);
        assert.equal(s.match(/<tr>/g).length, 7 + 25);
        assert.match(s, /^<div class="fam"[^>]*><h3>Chlorine oxyanions<\/h3>.*perchlorate ion<\/td><td>\+7</);
      }],
      ['charges', '#chgBox', s => assert.equal(s.match(/<tr>/g).length, 1 + 9)],
      ['aids', '#aidBox', s => assert.equal(s.match(/<div class="rule">/g).length, 9)],
    ]) {
      await tabTo(t, key);
      assert.deepEqual((await seen(t)).panes, [`pane-${key}`]);
      const s = await html(t, box);
      check(s);
      out.push(s);
    }
    return out;
  }],

  ['flashcards', async open => {
    const t = await open();
    await tabTo(t, 'cards');
    const card = async () => (await seen(t)).card;
    assert.deepEqual(await card(), [FIRST_CARD, '', true, false]);
    await t.click('#fc');
    assert.deepEqual(await card(), [FIRST_CARD, 'back', false, true]);
    await t.click('#fc');
    assert.deepEqual(await card(), [FIRST_CARD, '', true, false]);
    await t.click('#fcPrev');
    assert.equal((await card())[0], 'Card 56 of 56 — click the card to flip');
    await t.click('#fcNext');
    assert.equal((await card())[0], FIRST_CARD);
    await t.click('#fcNext');
    await t.select('#fcDir', 'n2f');
    assert.deepEqual(await card(), ['Card 2 of 56 — click the card to flip', '', false, true]);
    await t.click('#fc');
    assert.deepEqual(await card(), ['Card 2 of 56 — click the card to flip', 'back', true, false]);
    const sizes = [];
    for (const set of ['poly', 'tm', 'cx', 'all', 'core']) {
      await t.select('#fcSet', set);
      sizes.push([set, (await card())[0]]);
    }
    assert.deepEqual(sizes.map(([s, p]) => [s, p.match(/^Card 1 of (\d+)/)?.[1]]),
      [['poly', '80'], ['tm', '33'], ['cx', '27'], ['all', '171'], ['core', '56']]);
    await t.click('#fcNext');
    await t.click('#fcShuffle');
    assert.equal((await card())[0], FIRST_CARD);
    return sizes;
  }],

  ['typed answers in both directions', async open => {
    const t = await open();
    await tabTo(t, 'cards');
    const shown = () => t.evaluate(() => IO._t.IONS[+document.querySelector('#fc').dataset.id]);
    const verdict = () => t.evaluate(() => {
      const v = document.querySelector('#fcVerdict');
      return [v.dataset.verdict, v.dataset.why, v.textContent, document.querySelector('#fc').className, document.activeElement.id];
    });
    assert.equal(await hidden(t, '#fcAnsRow'), true);
    await t.check('#fcType', true);
    assert.equal(await hidden(t, '#fcAnsRow'), false);
    assert.equal(await text(t, '#fcAnsL'), 'Name');
    const out = [];
    // Formula → name: the name in capitals with blanks, then something unknown
    let i = await shown();
    await t.type('#fcAns', `  ${i.n.toUpperCase()} `);
    await t.press('Enter');
    assert.deepEqual(await verdict(), ['right', 'exact', `Right. ${ionTxt(i)} is the ${i.n}.`, 'back', 'fcAns']);
    out.push((await verdict()).slice(0, 2));
    await t.press('Enter');
    assert.deepEqual([await text(t, '#fcPos'), ...(await verdict()).slice(2)], ['Card 2 of 56 — type your answer, or click the card to flip', '', '', 'fcAns']);
    i = await shown();
    await t.type('#fcAns', 'zzz');
    await t.press('Enter');
    assert.deepEqual(await verdict(), ['wrong', 'unknown', `Wrong. ${ionTxt(i)} is the ${i.n}.`, 'back', 'fcAns']);
    out.push((await verdict()).slice(0, 2));
    // Name → formula: the formula in lower case, then in glued digits, then with another charge
    await t.select('#fcDir', 'n2f');
    assert.equal(await text(t, '#fcAnsL'), 'Formula with charge (e.g. SO4 2-)');
    assert.equal(await t.evaluate(() => document.querySelector('#fcVerdict').textContent), '');
    const typed = (j, f = j.f, q = j.q) => `${f}${Math.abs(q) === 1 ? '' : Math.abs(q)}${q > 0 ? '+' : '-'}`;
    i = await shown();
    await t.type('#fcAns', typed(i, i.f.toLowerCase()));
    await t.press('Enter');
    assert.deepEqual((await verdict()).slice(0, 2), ['close', 'case']);
    out.push((await verdict()).slice(0, 2));
    await t.click('#fcNext');
    i = await shown();
    await t.type('#fcAns', typed(i));
    await t.press('Enter');
    assert.deepEqual((await verdict()).slice(0, 2), ['right', 'exact']);
    out.push((await verdict()).slice(0, 2));
    // A fixed card: the variable-charge metals by name, iron(III) typed as iron(II)
    await t.select('#fcSet', 'tm');
    await t.select('#fcDir', 'f2n');
    for (let n = 0; n < 40 && (await shown()).n !== 'iron(III) ion'; n++) await t.click('#fcNext');
    await t.type('#fcAns', 'iron(II)');
    await t.press('Enter');
    out.push(await verdict());
    assert.deepEqual(out.at(-1), ['wrong', 'numeral',
      'Wrong. The Roman numeral gives the charge, and (III) means a charge of +3. Fe³⁺ is the iron(III) ion.', 'back', 'fcAns']);
    return out;
  }],

  ['a learn round: misses come back after 3 to 7 other cards, the summary, leaving the round', async open => {
    const t = await open();
    await tabTo(t, 'cards');
    await t.select('#fcSet', 'cx');
    await t.select('#fcDir', 'n2f');
    await t.click('#fcLearn');
    const state = () => t.evaluate(() => ({
      id: +document.querySelector('#fc').dataset.id, progress: document.querySelector('#fcProgress').textContent,
      focus: document.activeElement.id, why: document.querySelector('#fcVerdict').dataset.why,
      sum: document.querySelector('#fcSum').hidden,
    }));
    let s = await state();
    assert.deepEqual([s.progress, s.focus, s.sum, await t.evaluate(() => document.querySelector('#fcType').checked)],
      ['0 of 27 learned', 'fcAns', true, true]);
    // The first five new cards are missed (a wrong formula, then Enter on an empty box), the rest typed right.
    const steps = [], misses = [];
    for (let n = 0; s.progress !== '27 of 27 learned'; n++) {
      assert.ok(n < 60, 'the round ends');
      const i = await t.evaluate(id => IO._t.IONS[id], s.id), miss = misses.length < 5 && !steps.includes(s.id);
      steps.push(s.id);
      if (miss) misses.push(s.id);
      if (miss && misses.length % 2) await t.type('#fcAns', 'Xq 5+');
      else if (!miss) await t.type('#fcAns', `[${i.f}]${Math.abs(i.q)}${i.q > 0 ? '+' : '-'}`);
      await t.press('Enter');
      s = await state();
      assert.equal(s.why, miss ? 'unknown' : 'exact');
      assert.equal(s.focus, 'fcAns');
      if (s.progress !== '27 of 27 learned') {
        await t.press('Enter');
        s = await state();
      }
    }
    assert.equal(steps.length, 32);
    for (const id of misses) {
      const p = steps.indexOf(id), q = steps.indexOf(id, p + 1), others = q - p - 1;
      const left = new Set(steps.slice(p + 1).filter(x => x !== id)).size; // cards still to learn at the miss
      assert.ok(q > p + 1, `card ${id} never comes back at once`);
      assert.ok((others >= 3 && others <= 7) || left < 3, `card ${id} came back after ${others} others`);
    }
    const sum = await t.evaluate(() => [...document.querySelectorAll('#fcSum li')].map(l => l.textContent));
    assert.deepEqual(sum, await t.evaluate(ids => ids.map(k => IO._t.ionTxt(IO._t.IONS[k]).replace(/[₀-₉]/g,
      d => d.charCodeAt(0) - 0x2080).replace(/[⁰-⁹¹²³]/g, d => '⁰¹²³⁴⁵⁶⁷⁸⁹'.indexOf(d)).replace('⁺', '+').replace('⁻', '−')
      + ' ' + IO._t.IONS[k].n), misses));
    assert.equal(await text(t, '#fcAgain'), 'Learn the 5 missed');
    await t.press('Enter'); // the end of a round stays
    assert.equal((await state()).sum, false);
    await t.click('#fcAgain');
    s = await state();
    assert.deepEqual([s.progress, s.focus, misses.includes(s.id)], ['0 of 5 learned', 'fcAns', true]);
    // Leaving: direction, Shuffle and set each deal an ordinary deck
    const left = [];
    for (const leave of [() => t.select('#fcDir', 'f2n'), () => t.click('#fcShuffle'), () => t.select('#fcSet', 'tm')]) {
      await t.click('#fcLearn');
      assert.match(await text(t, '#fcProgress'), /^0 of \d+ learned$/);
      await leave();
      left.push([await text(t, '#fcProgress'), await text(t, '#fcPos'), (await state()).sum,
        await t.evaluate(() => document.querySelector('#fcPrev').disabled)]);
    }
    assert.deepEqual(left, [['', 'Card 1 of 27 — type your answer, or click the card to flip', true, false],
      ['', 'Card 1 of 27 — type your answer, or click the card to flip', true, false], ['', 'Card 1 of 33 — type your answer, or click the card to flip', true, false]]);
    return { steps: steps.length, sum: sum.length, left };
  }],

  ['a whole quiz', async open => {
    const t = await open();
    await tabTo(t, 'quiz');
    let score = 0;
    for (let k = 1; k <= 10; k++) {
      assert.equal(await text(t, '#quizBody p.muted'), `Question ${k} of 10 · Score ${score}`);
      await t.click('#quizBody .qo');
      const fb = await t.evaluate(() => ({
        verdict: document.querySelector('.qfb p').className,
        said: document.querySelector('.qfb p b').textContent,
        disabled: [...document.querySelectorAll('.qo')].every(b => b.disabled),
        right: document.querySelectorAll('.qo.ok').length,
        next: document.querySelector('.qfb button').textContent,
      }));
      if (fb.verdict === 'okt') score++;
      assert.deepEqual(fb, {
        verdict: fb.verdict, said: fb.verdict === 'okt' ? 'Correct.' : 'Not quite.',
        disabled: true, right: 1, next: k < 10 ? 'Next question →' : 'See score',
      });
      await t.click('.qfb button');
    }
    assert.equal(await text(t, '#quizBody h3'), `Score: ${score} / 10`);
    await t.click('#qAgain');
    assert.equal(await text(t, '#quizBody p.muted'), 'Question 1 of 10 · Score 0');
  }],

  ['deep links and history', async open => {
    const out = [];
    for (const [hash, pane] of [['#builder', 'builder'], ['#%62uilder', 'builder'], ['#Quiz', 'table'], ['#', 'table'], ['#quiz', 'quiz']]) {
      const s = await seen(await open({ hash }));
      assert.deepEqual([s.panes, s.tabs], [[`pane-${pane}`], [pane]], hash);
      assert.equal(s.quiz !== '', pane === 'quiz', `${hash}: a quiz is dealt exactly when the quiz opens`);
      out.push([hash, s.panes]);
    }
    const t = await open();
    const shown = async () => { const s = await seen(t); return [await t.evaluate(() => location.hash), s.panes[0]]; };
    const entries = () => t.evaluate(() => history.length);
    const start = await entries();
    await t.goto(PAGE_URL + '#families'); // the fragment edited in the address bar
    assert.deepEqual(await shown(), ['#families', 'pane-families']);
    await tabTo(t, 'aids');
    assert.deepEqual(await shown(), ['#aids', 'pane-aids']);
    assert.equal(await entries(), start + 1, 'a tab click adds no history entry');
    await t.back();
    assert.deepEqual(await shown(), ['', 'pane-aids'], 'an entry without a fragment leaves the pane');
    await tabTo(t, 'cards');
    await t.forward();
    assert.deepEqual(await shown(), ['#aids', 'pane-aids']);
    await t.back();
    assert.deepEqual(await shown(), ['#cards', 'pane-cards']);
    return out;
  }],

  ['offline copy', async open => {
    const t = await open();
    await useEverything(t, 'builder');
    await t.click('#dlBtn');
    assert.equal(await hidden(t, '#dlMenu'), false);
    const saved = await t.save('#dlOffline');
    assert.equal(await hidden(t, '#dlMenu'), true);
    assert.equal(saved.name, 'VLQ_Quarnel_Offline.html');
    const copy = saved.bytes.toString('utf8');
    assert.ok(copy.startsWith('<!DOCTYPE html>\n<html lang="en"><head>'));
    assert.ok(copy.endsWith('</script></body></html>'));
    assert.match(copy, /<div class="dlmenu" id="dlMenu" hidden="">/);
    // The copy, opened from its own file, starts as the page does and saves the same copy again.
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'quarnel-copy-'));
    try {
      const file = path.join(dir, saved.name);
      fs.writeFileSync(file, saved.bytes);
      const want = await seen(await open());
      const c = await open({ url: pathToFileURL(file).href });
      assert.deepEqual(await seen(c), want);
      await c.click('#dlBtn');
      assert.ok((await c.save('#dlOffline')).bytes.equals(saved.bytes), 'a copy of the copy');
    } finally {
      fs.rmSync(dir, { recursive: true, force: true });
    }
    return saved.bytes;
  }],

  ['keyboard alone: an ion dialog, a flashcard, a quiz answer, the offline copy', async open => {
    const t = await open();
    const focus = () => t.evaluate(() => {
      const e = document.activeElement;
      if (e.dataset.tab) return 'tab:' + e.dataset.tab;
      if (e.id) return '#' + e.id; // before data-id: the flashcard #fc carries the id of its ion too
      return e.dataset.id ? 'row:' + e.dataset.id : [e.tagName.toLowerCase(), ...e.classList].join('.');
    });
    // Presses Tab (or Shift+Tab) until the focus is where the learner wants it, and says how many times.
    // Going back up the page never leaves the document for the browser's own controls.
    const tabUntil = async (want, key = 'Tab') => {
      for (let n = 1; n <= 40; n++) {
        await t.press(key);
        if (await focus() === want) return n;
      }
      assert.fail(`Tab never reached ${want}`);
    };
    const trail = [];
    const step = async (what, keys) => { for (const k of keys) await t.press(k); trail.push([what, await focus()]); };

    trail.push(['to the table', await tabUntil('row:0')]);
    await step('down two rows', ['ArrowDown', 'ArrowDown']);
    await step('open the dialog', ['Enter']);
    assert.equal(await hidden(t, '#dlg'), false);
    assert.equal(await text(t, '#dlgTitle'), 'sodium ion');
    await step('Tab stays in the dialog', ['Tab', 'Tab', 'Tab']);
    await step('close by Escape', ['Escape']);
    assert.equal(await hidden(t, '#dlg'), true);
    await step('reopen by Space, close by ×', [' ', 'Tab', 'Enter']);
    assert.equal(await hidden(t, '#dlg'), true);

    trail.push(['to the Flashcards tab', await tabUntil('tab:cards', 'Shift+Tab')]);
    await step('open it', ['Enter']);
    trail.push(['to the card', await tabUntil('#fc')]);
    await step('flip by Space', [' ']);
    assert.equal(await t.evaluate(() => document.querySelector('#fc').className), 'back');
    await step('flip back by Enter', ['Enter']);

    trail.push(['to the Quiz tab', await tabUntil('tab:quiz', 'Shift+Tab')]);
    await step('open it', ['Enter']);
    trail.push(['to the first option', await tabUntil('button.qo')]);
    await step('answer', ['Enter']);
    assert.match(await text(t, '.qfb'), /^(Correct\.|Not quite\.) /);
    await step('next question', ['Enter']);
    assert.match(await text(t, '#quizBody .muted'), /^Question 2 of 10/);

    trail.push(['to Download', await tabUntil('#dlBtn', 'Shift+Tab')]);
    await step('open the menu', ['Enter']);
    assert.equal(await hidden(t, '#dlMenu'), false);
    await t.press('Tab');
    assert.equal(await focus(), '#dlOffline');
    const saved = await t.save({ key: 'Enter' });
    assert.equal(saved.name, 'VLQ_Quarnel_Offline.html');
    trail.push(['save the copy', await focus()]);
    assert.deepEqual(trail, [
      ['to the table', trail[0][1]], ['down two rows', 'row:2'], ['open the dialog', 'div.dlgc'],
      ['Tab stays in the dialog', '#dlgClose'], ['close by Escape', 'row:2'], ['reopen by Space, close by ×', 'row:2'],
      ['to the Flashcards tab', trail[6][1]], ['open it', 'tab:cards'], ['to the card', trail[8][1]],
      ['flip by Space', '#fc'], ['flip back by Enter', '#fc'],
      ['to the Quiz tab', trail[11][1]], ['open it', 'tab:quiz'], ['to the first option', trail[13][1]],
      ['answer', 'button.btn.pri'], ['next question', 'h3.qq'],
      ['to Download', trail[16][1]], ['open the menu', '#dlBtn'], ['save the copy', '#dlBtn'],
    ]);
    return trail;
  }],

  ['reload starts everything afresh', async open => {
    const t = await open();
    const load = await seen(t);
    await useEverything(t, 'table');
    await t.click('#dlBtn');
    const used = await seen(t);
    // (the controls of the flashcards' progress, made when that pane was first shown, are not among them)
    for (const [id, value] of used.controls.filter(([id]) => LOAD_CONTROLS.some(c => c[0] === id))) {
      assert.notDeepEqual(value, LOAD_CONTROLS.find(c => c[0] === id)[1], `${id} was moved away from its load value`);
    }
    await t.reload();
    assert.deepEqual(await seen(t), load);
    // The restored controls and the views agree: one more letter filters by the query alone.
    await t.type('#f_q', 'sulfat');
    assert.equal(await count(t), '5 of 171 ions');
    assert.deepEqual(groupSizes(await rows(t)), [1, 3, 1]);
  }],
];

// Other suites run these journeys in other engines (webkit.test.js); run by itself, this file runs them here.
module.exports = { JOURNEYS };
if (require.main !== module) return;

// ---- running them in every engine ------------------------------------------------------------------

require('./journeyrun').runJourneys(JOURNEYS);
