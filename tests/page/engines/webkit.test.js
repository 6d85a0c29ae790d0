// The learner's journeys in WebKit (WebKitGTK through WebKitWebDriver, see webkit.js) and in Chromium, compared
// with each other as journeys.test.js compares Chromium and Firefox: texts, ids shown, verdicts, and the
// offline copies byte for byte. The journeys are those of journeys.test.js that WebDriver classic can drive;
// a journey of its own is written here in the same form.
'use strict';
const { describe, it, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { pathToFileURL } = require('node:url');
const { webkit, watchedCopy } = require('./webkit');
const { chromium, PAGE } = require('./engines');
const shared = require('./journeys.test').JOURNEYS;
const phone = require('./phone.test');
const { makeSheets } = require('./worksheet.test');
const progress = require('./progress.test');

const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'quarnel-webkit-suite-'));
process.on('exit', () => fs.rmSync(dir, { recursive: true, force: true }));
// The page with a watch for errors that runs before the page's own scripts (WebDriver classic hears no
// console), for the journey that checks the load itself.
const WATCHED = pathToFileURL(watchedCopy(PAGE, dir)).href;

// The journey of journeys.test.js whose name starts with the given words.
function journey(start) {
  const found = shared.filter(([name]) => name.startsWith(start));
  if (found.length !== 1) throw new Error(`journeys.test.js has ${found.length} journeys named "${start}…"`);
  return found[0][1];
}

// The phone journey of phone.test.js with the visible height cut as a phone's keyboard cuts it, at widths
// MiniBrowser's window allows (447 px and more) and with a mouse: a short learn round of right, wrong and peeked
// cards to its summary, then a practice run. Returns each step's verdict and what was out of sight.
const CUT = [[447, 300], [480, 500]];
async function verdictInView(open) {
  const out = [];
  for (const size of CUT) {
    const t = await open({ viewport: { width: size[0], height: phone.FULL_HEIGHT } });
    const name = size.join('x'), mouse = { tapOn: (tab, sel) => tab.click(sel) };
    out.push(await phone.learnRound(t, size, name, { ...mouse, steps: phone.ROUND.slice(0, 5) }),
      await phone.practiceRun(t, size, name, mouse));
  }
  return out;
}

// Each journey: its name, run(open) as in journeys.test.js (returning what must come out the same in both
// engines), and the options every open() of it starts from. A journey is added by one line: journey('its first
// words') for one of journeys.test.js, or an async open => { … } of its own, written as those are.
const JOURNEYS = [
  ['load with no error', journey('load'), { url: WATCHED }],
  ['search with a typed charge', journey('search worked examples')],
  ['filters and display modes', journey('each filter and display mode')],
  ['detail dialog by click: ×, backdrop, Escape', journey('detail dialog opens from a row')],
  ['formula builder', journey('formula builder pairs')],
  ['compound practice: right, close and wrong answers', journey('compound practice')],
  ['reference panes', journey('the three reference panes')],
  ['flashcards', journey('flashcards')],
  ['typed flashcard answers', journey('typed answers in both directions')],
  ['a learn round', journey('a learn round')],
  ['quiz: answer, feedback, next', journey('a whole quiz')],
  ['deep links and history', journey('deep links and history')],
  ['Download menu: the offline copy, caught at its Blob', journey('offline copy')],
  ['keyboard alone: dialog and focus back on the row, card, quiz, offline copy', journey('keyboard alone')],
  ['reload starts afresh', journey('reload starts everything afresh')],
  ['verdict in view at a phone\'s visible height', verdictInView],
  ['worksheet preview, sheet and key', async open => makeSheets(await open())],
  ['progress over three visits, saved and opened again', progress.JOURNEYS[0][1]],
];

const ENGINES = [chromium, webkit];
const results = new Map();

for (const engine of ENGINES) {
  describe(engine.name, () => {
    let browser;
    before(async () => {
      browser = await engine.launch();
      if (browser.version) console.log(`# ${engine.name} ${browser.version}`);
    }, { timeout: 300000 });
    after(() => browser?.close());

    for (const [name, run, defaults] of JOURNEYS) {
      it(name, { timeout: 600000 }, async () => {
        const tabs = [];
        const open = async options => {
          const t = await browser.open({ ...defaults, ...options });
          tabs.push(t);
          return t;
        };
        try {
          const result = await run(open);
          for (const t of tabs) await t.drain?.();
          for (const t of tabs) assert.deepEqual(t.problems, [], 'no errors and no outside requests');
          results.set(`${engine.name}: ${name}`, result);
        } finally {
          for (const t of tabs) await t.close();
        }
      });
    }
  });
}

describe('WebKit gives what Chromium gives', () => {
  for (const [name] of JOURNEYS) {
    it(name, () => {
      const [a, b] = ENGINES.map(e => results.get(`${e.name}: ${name}`));
      assert.ok(ENGINES.every(e => results.has(`${e.name}: ${name}`)), 'both engines ran the journey');
      if (Buffer.isBuffer(a)) assert.ok(a.equals(b), `byte for byte (${a.length} and ${b.length} bytes)`);
      else assert.deepEqual(b, a);
    });
  }
});
