// Printing: each pane printed to PDF by Chromium stays within its page budget, and in print media
// the screen chrome is gone while the pane's title and content stay; an open dialog prints alone.
'use strict';
const { describe, it, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { launch, scenario: openScenario, finishRound } = require('./support');

let browser;
before(async () => { browser = await launch(); });
after(() => browser?.close());

const scenario = fn => openScenario(browser, fn);
const show = (page, tab) => page.evaluate(t => IO.open(t), tab);
const openDialog = (page, name) => page.evaluate(n => {
  const id = IO._t.IONS.findIndex(i => i.n === n);
  document.querySelector(`#ionTbl tr[data-id="${id}"]`).click();
}, name);

// Chromium writes one page object per printed page.
const MARGIN = { top: '10mm', right: '10mm', bottom: '10mm', left: '10mm' };
async function printedPages(page, format) {
  const pdf = await page.pdf({ format, margin: MARGIN });
  return pdf.toString('latin1').match(/\/Type\s*\/Page\b/g).length;
}

// Which of the selectors are rendered (laid out with a box) in the current media.
const rendered = (page, sels) => page.evaluate(sels => Object.fromEntries(sels.map(s => {
  const els = [...document.querySelectorAll(s)];
  if (!els.length) return [s, 'missing'];
  return [s, els.some(e => e.checkVisibility())];
})), sels);

async function expectRendered(page, shown, gone) {
  const got = await rendered(page, [...shown, ...gone]);
  const want = Object.fromEntries([...shown.map(s => [s, true]), ...gone.map(s => [s, false])]);
  assert.deepEqual(got, want);
}

describe('page budgets (Chromium PDF, 10 mm margins)', () => {
  const BUDGETS = [
    ['unfiltered ion table, valency arrangement', 'A4', 4, () => {}],
    ['must-know only', 'A4', 2, p => p.check('#f_core')],
    ['oxyanion families', 'A4', 1, p => show(p, 'families')],
    ['oxyanion families', 'Letter', 1, p => show(p, 'families')],
    ['charges by group', 'A4', 1, p => show(p, 'charges')],
    ['charges by group', 'Letter', 1, p => show(p, 'charges')],
    ['memory aids', 'A4', 1, p => show(p, 'aids')],
    ['memory aids', 'Letter', 1, p => show(p, 'aids')],
    ['formula builder', 'A4', 1, p => show(p, 'builder')],
    ['flashcard', 'A4', 1, p => show(p, 'cards')],
    ['flashcard at the end of a learn round', 'A4', 1, async p => {
      await show(p, 'cards');
      await p.selectOption('#fcSet', 'cx');
      await p.click('#fcLearn');
      await finishRound(p);
    }],
    ['quiz question', 'A4', 1, p => show(p, 'quiz')],
    ['detail dialog over the full table', 'A4', 1, p => openDialog(p, 'sulfate ion')],
  ];
  for (const [what, format, most, setUp] of BUDGETS) {
    it(`${what}: at most ${most} page${most > 1 ? 's' : ''} on ${format}`, () => scenario(async page => {
      await setUp(page);
      const n = await printedPages(page, format);
      assert.ok(n >= 1 && n <= most, `${n} pages`);
    }));
  }
});

describe('print media', () => {
  const CHROME = ['header.top', 'nav.tabs', '#dlBtn', '#dlMenu'];

  it('drops header, tabs, the open Download menu and every control, keeping the title of the pane shown', () => scenario(async page => {
    await page.click('#dlBtn');
    await page.emulateMedia({ media: 'print' });
    const PANES = [
      ['table', '#f_q, #f_type, #f_kind, #f_charge, #f_sort, #f_core'],
      ['families', null], ['charges', null], ['aids', null],
      ['builder', '#bC, #bA, #pr, #prMode, #prCore, #prAns, #prCheck, #prNext, #prShow, #prVerdict'],
      ['cards', '#fcSet, #fcDir, #fcShuffle, #fcPrev, #fcNext, #fcPos'],
      ['quiz', '#quizNew'],
    ];
    for (const [tab, controls] of PANES) {
      await show(page, tab);
      const title = `#pane-${tab} h2`;
      await expectRendered(page, [title], [...CHROME, ...(controls ? [controls] : []), '#dlg']);
    }
  }));

  it('drops typed answers, the verdict and a learn round\'s progress and summary, keeping the card', () => scenario(async page => {
    await show(page, 'cards');
    await page.selectOption('#fcSet', 'cx');
    await page.click('#fcLearn');
    await page.keyboard.press('Enter');
    await expectRendered(page, ['#fcAns', '#fcVerdict', '#fcProgress'], []);
    await page.emulateMedia({ media: 'print' });
    await expectRendered(page, ['#pane-cards h2', '#fc'], ['#fcType', '#fcLearn', '#fcAns', '#fcVerdict', '#fcProgress']);
    await page.emulateMedia({ media: 'screen' });
    await finishRound(page);
    await expectRendered(page, ['#fcSum', '#fcAgain'], []);
    await page.emulateMedia({ media: 'print' });
    await expectRendered(page, ['#fc'], ['#fcSum', '#fcAgain', '#fcAns']);
  }));

  it('drops the mistake profile in both panes', () => scenario(async page => {
    await show(page, 'cards');
    await page.check('#fcType');
    await page.selectOption('#fcDir', 'n2f');
    // the card's formula in lower case: a miss of capitals and notation
    const right = await page.evaluate(() => IO._t.IONS[+document.querySelector('#fc').dataset.id]);
    await page.fill('#fcAns', `${right.f.toLowerCase()} ${Math.abs(right.q)}${right.q > 0 ? '+' : '-'}`);
    await page.press('#fcAns', 'Enter');
    await expectRendered(page, ['#pane-cards .pf li'], []);
    await page.emulateMedia({ media: 'print' });
    await expectRendered(page, ['#fc'], ['#pane-cards .pf', '#pane-cards .pf li']);
    await page.emulateMedia({ media: 'screen' });
    await show(page, 'builder');
    await expectRendered(page, ['#pr .pf li'], []);
    await page.emulateMedia({ media: 'print' });
    await expectRendered(page, ['#bOut'], ['#pr .pf li']);
  }));

  it('leaves the screen as it was', () => scenario(async page => {
    await page.click('#dlBtn');
    await page.emulateMedia({ media: 'print' });
    await page.emulateMedia({ media: 'screen' });
    await expectRendered(page, [...CHROME, '#f_q', '.ctl select'], []);
  }));

  // A filter makes the printout a selection: the match count becomes a line under the title.
  const SELECTIONS = [
    ['nothing chosen', () => {}, null],
    ['another arrangement only', p => p.selectOption('#f_sort', 'name'), null],
    ['a search', p => p.fill('#f_q', 'sulfate'), '4 of 171 ions'],
    ['must-know only', p => p.check('#f_core'), '56 of 171 ions'],
    ['a type', p => p.selectOption('#f_type', 'cation'), '67 of 171 ions'],
    ['a kind', p => p.selectOption('#f_kind', 'cx'), '27 of 171 ions'],
    ['a charge', p => p.selectOption('#f_charge', '-4'), '4 of 171 ions'],
  ];
  for (const [what, setUp, count] of SELECTIONS) {
    it(`prints the match count ${count ? 'under the title' : 'not at all'} with ${what}`, () => scenario(async page => {
      await setUp(page);
      await page.emulateMedia({ media: 'print' });
      const got = await page.evaluate(() => {
        const c = document.getElementById('ionCount'), r = e => e.getBoundingClientRect();
        return { shown: c.checkVisibility(), text: c.textContent,
          below: r(c).top >= r(document.querySelector('#pane-table h2')).bottom && r(c).bottom <= r(document.getElementById('ionTbl')).top };
      });
      if (count) assert.deepEqual(got, { shown: true, text: count, below: true });
      else assert.equal(got.shown, false);
    }));
  }

  it('prints the ion table compact, legible, with group colours and headings kept with their rows', () => scenario(async page => {
    await page.emulateMedia({ media: 'print' });
    const t = await page.evaluate(() => {
      const tbl = document.getElementById('ionTbl'), cs = e => getComputedStyle(e);
      const texts = [...tbl.querySelectorAll('*')].filter(e => !e.closest('sub, sup')
        && [...e.childNodes].some(n => n.nodeType === 3 && n.textContent.trim()));
      const heads = [...tbl.querySelectorAll('tr.tgrp, tr.vgrp, tr:has(> th)')];
      const pills = [...tbl.querySelectorAll('.pill2')];
      return {
        smallest: Math.min(...texts.map(e => parseFloat(cs(e).fontSize))),
        headsAvoid: [...new Set(heads.map(r => cs(r).breakAfter))],
        rowsWhole: [...new Set([...tbl.querySelectorAll('tr')].map(r => cs(r).breakInside))],
        exact: [...new Set([...tbl.querySelectorAll('tr.tgrp > td, tr.vgrp > td'), ...pills].map(e => cs(e).printColorAdjust))],
        pillLines: Math.max(...pills.map(p => p.getBoundingClientRect().height / parseFloat(cs(p).fontSize))),
        scrolls: cs(tbl.parentElement).overflowX,
      };
    });
    assert.ok(t.smallest >= 12, `smallest text ${t.smallest}px (9 pt is 12px)`);
    assert.deepEqual(t.headsAvoid, ['avoid']);
    assert.deepEqual(t.rowsWhole, ['avoid']);
    assert.deepEqual(t.exact, ['exact']);
    assert.ok(t.pillLines < 2, 'the Must know pill on one line');
    assert.equal(t.scrolls, 'visible');
  }));

  it('prints the builder\'s compound and steps without its lists', () => scenario(async page => {
    await show(page, 'builder');
    await page.emulateMedia({ media: 'print' });
    await expectRendered(page, ['#bOut .cfg', '#bOut .steps li'], ['#bC', '#bA']);
  }));

  it('prints the current flashcard without buttons', () => scenario(async page => {
    await show(page, 'cards');
    await page.click('#fc');
    await page.emulateMedia({ media: 'print' });
    await expectRendered(page, ['#fc .fcname'], ['#fcPrev', '#fcNext', '#fcShuffle', '#fcSet', '#fcDir']);
  }));

  it('prints the current question, then the answered one and the score, without buttons', () => scenario(async page => {
    await show(page, 'quiz');
    await page.emulateMedia({ media: 'print' });
    await expectRendered(page, ['.qq', '.qo'], ['#quizNew']);
    await page.click('.qo');
    await expectRendered(page, ['.qq', '.qo', '.qfb p'], ['#quizNew', '.qfb button']);
    await page.evaluate(() => { for (let k = 0; k < 10; k++) { document.querySelector('.qo:enabled')?.click(); document.querySelector('.qfb button').click(); } });
    await expectRendered(page, ['#quizBody h3'], ['#quizNew', '#qAgain']);
  }));

  it('prints an open detail dialog alone, without its backdrop or close button', () => scenario(async page => {
    await openDialog(page, 'hypochlorite ion');
    await page.emulateMedia({ media: 'print' });
    await expectRendered(page, ['#dlgBody .big', '#dlgBody h2', '#dlgBody table.kvt', '#dlgBody .note2', '#dlgBody h3'],
      ['header.top', 'main', 'footer', '#dlgClose']);
    const dlg = await page.$eval('#dlg', d => [getComputedStyle(d).position, getComputedStyle(d).backgroundColor]);
    assert.deepEqual(dlg, ['static', 'rgba(0, 0, 0, 0)']);
    await page.keyboard.press('Escape');
    await expectRendered(page, ['#pane-table h2', '#ionTbl'], ['#dlg']);
  }));
});
