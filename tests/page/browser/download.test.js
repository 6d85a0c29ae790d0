// Download menu and offline copy: menu toggling, the saved copy's content, its stability
// across everything the learner does, and the copy working on its own from a file address.
'use strict';
const { describe, it, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { pathToFileURL } = require('node:url');
const { launch, open, PAGE } = require('./support');

let browser, dir;
before(async () => {
  browser = await launch();
  dir = fs.mkdtempSync(path.join(os.tmpdir(), 'quarnel-copy-'));
});
after(async () => {
  await browser?.close();
  fs.rmSync(dir, { recursive: true, force: true });
});

const menuHidden = page => page.$eval('#dlMenu', m => m.hidden);

// Opens the menu, chooses the offline entry and returns the saved text; the menu must close again.
async function saveCopy(page) {
  await page.click('#dlBtn');
  assert.equal(await menuHidden(page), false);
  const [dl] = await Promise.all([page.waitForEvent('download'), page.click('#dlOffline')]);
  assert.equal(dl.suggestedFilename(), 'VLQ_Quarnel_Offline.html');
  assert.equal(await menuHidden(page), true);
  return fs.readFileSync(await dl.path(), 'utf8');
}

// What the page's views show right after loading (the flashcard deck is shuffled, so only its size).
const loadView = page => page.evaluate(() => ({
  table: document.querySelector('#ionTbl').innerHTML,
  count: document.querySelector('#ionCount').textContent,
  builder: document.querySelector('#bOut').innerHTML,
  shown: [...document.querySelectorAll('.pane')].filter(p => !p.hidden).map(p => p.id),
  tab: document.querySelector('.tab.on')?.dataset.tab,
  quiz: document.querySelector('#quizBody').innerHTML,
  cards: document.querySelector('#fcPos').textContent,
}));

describe('offline copy', () => {
  let copy;
  before(async () => {
    const { context, page, problems } = await open(browser, { acceptDownloads: true });
    copy = await saveCopy(page);
    assert.deepEqual(problems, []);
    await context.close();
  });

  it('is the doctype line and the untouched document, without a final line break', () => {
    assert.ok(copy.startsWith('<!DOCTYPE html>\n<html lang="en">'));
    assert.ok(copy.endsWith('</html>'));
    assert.ok(!copy.endsWith('\n'));
    // markup only: a script's text is copied as written, whatever markup it holds in its strings
    assert.ok(!/ hidden>/.test(copy.replace(/<script>[\s\S]*?<\/script>/g, '')));
    for (const id of ['dlMenu', 'dlg', 'pane-families', 'pane-charges', 'pane-aids', 'pane-builder', 'pane-cards', 'pane-quiz'])
      assert.match(copy, new RegExp(`id="${id}" hidden=""`));
  });

  it('equals the page file as the browser reparses it up to the application script', () => {
    // The parser drops the line break after the html start tag and has read nothing after the
    // application script when the snapshot is taken; valueless attributes come out as ="".
    const file = fs.readFileSync(PAGE, 'utf8');
    const parsed = file.replace('<html lang="en">\n', '<html lang="en">')
      .replace(/<script>[\s\S]*?<\/script>|( hidden>)/g, (m, attr) => (attr ? ' hidden="">' : m));
    const end = parsed.lastIndexOf('</script>') + '</script>'.length;
    assert.equal(copy, parsed.slice(0, end) + '</body></html>');
  });

  it('stays identical after every pane has been used', async () => {
    const { context, page, problems } = await open(browser, { acceptDownloads: true });
    await page.fill('#f_q', 's');
    for (const [sel, v] of [['#f_type', 'anion'], ['#f_kind', 'poly'], ['#f_charge', '-2'], ['#f_sort', 'name']])
      await page.selectOption(sel, v);
    await page.check('#f_core');
    await page.click('#ionTbl tr[data-id]');
    assert.equal(await page.$eval('#dlg', d => d.hidden), false);
    await page.keyboard.press('Escape');
    await page.click('.tab[data-tab=builder]');
    await page.selectOption('#bC', { index: 0 });
    await page.selectOption('#bA', { index: 3 });
    await page.click('.tab[data-tab=cards]');
    await page.selectOption('#fcSet', 'all');
    await page.click('#fc');
    await page.click('#fcNext');
    await page.click('.tab[data-tab=quiz]');
    await page.click('.qo');
    assert.equal(await saveCopy(page), copy);
    assert.equal(await saveCopy(page), copy, 'a second copy in the same visit');
    assert.deepEqual(problems, []);
    await context.close();
  });

  it('is the same when the page was opened on the quiz', async () => {
    const { context, page, problems } = await open(browser, { hash: '#quiz', acceptDownloads: true });
    assert.notEqual(await page.$eval('#quizBody', b => b.innerHTML), '');
    assert.equal(await saveCopy(page), copy);
    assert.deepEqual(problems, []);
    await context.close();
  });

  it('opened from a file address without a network starts as the page does and copies itself', async () => {
    const file = path.join(dir, 'VLQ_Quarnel_Offline.html');
    fs.writeFileSync(file, copy);
    const orig = await open(browser);
    const want = await loadView(orig.page);
    await orig.context.close();

    const { context, page, problems } = await open(browser, { url: pathToFileURL(file).href, acceptDownloads: true });
    const got = await loadView(page);
    assert.deepEqual(got, want);
    assert.deepEqual(got.shown, ['pane-table']);
    assert.equal(got.tab, 'table');
    assert.equal(got.quiz, '');
    assert.match(got.cards, /^Card 1 of \d+/);
    assert.equal(await saveCopy(page), copy);
    assert.deepEqual(problems, []);
    await context.close();
  });
});

describe('Download menu', () => {
  let context, page, problems;
  before(async () => ({ context, page, problems } = await open(browser)));
  after(() => context.close());

  it('starts hidden and the button toggles it', async () => {
    assert.equal(await menuHidden(page), true);
    await page.click('#dlBtn');
    assert.equal(await menuHidden(page), false);
    await page.click('#dlBtn');
    assert.equal(await menuHidden(page), true);
  });

  it('stays open on Escape', async () => {
    await page.click('#dlBtn');
    await page.keyboard.press('Escape');
    assert.equal(await menuHidden(page), false);
    await page.click('h1');
    assert.equal(await menuHidden(page), true);
  });

  // Every click other than on the button closes the menu, wherever it lands.
  const elsewhere = [
    ['the page heading', 'h1'],
    ['a pane heading', '#pane-table h2'],
    ['another tab', '.tab[data-tab=aids]'],
    ['the menu background', '#dlMenu', { position: { x: 3, y: 3 } }],
    ['the footer', 'footer'],
    ['an ion row', '#pane-table tr[data-id]'],
  ];
  for (const [what, sel, opts] of elsewhere) {
    it(`closes on a click on ${what}`, async () => {
      await page.click('#dlBtn');
      assert.equal(await menuHidden(page), false);
      await page.click(sel, opts);
      assert.equal(await menuHidden(page), true);
      await page.keyboard.press('Escape');
      await page.evaluate(() => IO.open('table'));
    });
  }

  it('caused no errors or outside requests', () => assert.deepEqual(problems, []));
});
