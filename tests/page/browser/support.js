// Shared set-up of the browser suites: Debian's Chromium driven by playwright-core,
// the built page opened from its file address, page errors and outside requests recorded.
'use strict';
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { pathToFileURL } = require('node:url');

const CHROMIUM = '/usr/bin/chromium';
const PAGE = process.env.QUARNEL_PAGE
  || path.join(__dirname, '..', '..', '..', 'build', 'native', 'page', 'VLQ_Quarnel.html');
const PAGE_URL = pathToFileURL(PAGE).href;

// A missing tool skips the suite on a developer's machine (exit 77) and fails it in CI.
function requireTool(file, what) {
  if (fs.existsSync(file)) return;
  const reason = `${what} not found at ${file}`;
  if (process.env.CI === 'true') {
    console.error(`FAILED: ${reason}`);
    process.exit(1);
  }
  console.log(`SKIPPED: ${reason}`);
  process.exit(77);
}
requireTool(CHROMIUM, 'Chromium');
requireTool(PAGE, 'the built page (build the native preset first)');

const { chromium } = require('playwright-core');

const ARGS = ['--no-sandbox', '--disable-gpu', '--disable-background-networking',
  '--disable-component-update', '--no-first-run'];

function launch() {
  return chromium.launch({ executablePath: CHROMIUM, args: ARGS });
}

// Chromium with another default font size, set as a learner sets it: in the preferences of its profile
// (a throw-away one). The profile has one context; what it returns stands in for a browser whose
// newContext gives that context's pages, closed again when the stand-in context is closed. options are the
// profile's own context options (a phone's touch screen and pixel ratio: hasTouch, deviceScaleFactor).
async function launchWithFontSize(px, options = {}) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'quarnel-chromium-'));
  fs.mkdirSync(path.join(dir, 'Default'));
  fs.writeFileSync(path.join(dir, 'Default', 'Preferences'), JSON.stringify({ webkit: { webprefs: { default_font_size: px } } }));
  const profile = await chromium.launchPersistentContext(dir, { executablePath: CHROMIUM, args: ARGS, ...options });
  return {
    async newContext({ viewport, colorScheme }) {
      const pages = [];
      return {
        async newPage() {
          const page = await profile.newPage();
          await page.setViewportSize(viewport);
          if (colorScheme) await page.emulateMedia({ colorScheme });
          pages.push(page);
          return page;
        },
        route: (...a) => profile.route(...a),
        async close() {
          await profile.unrouteAll();
          for (const p of pages) await p.close();
        },
      };
    },
    async close() {
      await profile.close();
      fs.rmSync(dir, { recursive: true, force: true });
    },
  };
}

// Opens the page (optionally at another address, e.g. a saved copy, in the dark colour scheme, or on a
// phone's touch screen with its pixel ratio of 2) in a fresh context. problems collects console errors, page
// errors and every request that leaves the file.
async function open(browser, { hash = '', url = PAGE_URL, viewport = { width: 1280, height: 900 }, acceptDownloads = false,
  colorScheme, touch = false } = {}) {
  const context = await browser.newContext({ viewport, acceptDownloads, ...colorScheme && { colorScheme },
    ...touch && { hasTouch: true, deviceScaleFactor: 2 } });
  const page = await context.newPage();
  const problems = [];
  page.on('console', m => { if (m.type() === 'error') problems.push(`console: ${m.text()}`); });
  page.on('pageerror', e => problems.push(`page error: ${e.message}`));
  await context.route('**/*', route => {
    const u = route.request().url();
    if (u.startsWith(url.split('#')[0]) || u.startsWith('blob:')) return route.continue();
    problems.push(`request: ${u}`);
    return route.abort();
  });
  await page.goto(url + hash);
  await page.waitForFunction(() => typeof window.IO === 'object');
  return { context, page, problems };
}

// Opens the page, runs the scenario on it, then checks that nothing went wrong in the page.
async function scenario(browser, fn, options) {
  const { context, page, problems } = await open(browser, options);
  try {
    await fn(page);
    require('node:assert/strict').deepEqual(problems, []);
  } finally {
    await context.close();
  }
}

// Where the focus is, in short: a tab, an ion row, an element's id, or tag and classes ('body' for none).
const focused = page => page.evaluate(() => {
  const e = document.activeElement;
  if (!e || e === document.body) return 'body';
  if (e.dataset.tab) return 'tab:' + e.dataset.tab;
  if (e.id) return '#' + e.id; // before data-id: the flashcard #fc carries the id of its ion too
  if (e.dataset.id) return 'row:' + e.dataset.id;
  return [e.tagName.toLowerCase(), ...e.classList].join('.');
});

// Answers the rest of a learn round (names asked) in the page, the next card wrong at first, every other
// answer right; a card already answered is left first.
const finishRound = page => page.evaluate(() => {
  const box = document.querySelector('#fcAns'), sum = document.querySelector('#fcSum');
  const enter = () => box.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', bubbles: true }));
  for (let n = 0; sum.hidden && n < 400; n++) {
    if (document.querySelector('#fcVerdict').dataset.verdict) enter();
    box.value = n ? IO._t.IONS[+document.querySelector('#fc').dataset.id].n : 'no idea';
    enter();
  }
});

module.exports = { launch, launchWithFontSize, open, scenario, focused, finishRound, requireTool, PAGE, PAGE_URL };
