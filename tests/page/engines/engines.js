// Two browser engines behind one small driver interface, so that a journey is written once and runs in both:
// Debian's Chromium through playwright-core (set up as in the Chromium suites) and Debian's Firefox ESR
// through puppeteer-core speaking WebDriver BiDi (WebKit's driver is in webkit.js). A missing browser skips the
// suite (exit 77), or fails it in CI.
'use strict';
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const support = require('../browser/support');

const FIREFOX = '/usr/bin/firefox-esr';
const puppeteer = require('puppeteer-core');

const VIEWPORT = { width: 1280, height: 900 };
// A phone's screen: touch, and two device pixels to a CSS pixel
const TOUCH = { hasTouch: true, deviceScaleFactor: 2 };
const SAVE_WAIT_MS = 30000;
const PROMPT_WAIT_MS = 5000;

// Preferences of Firefox's fresh, throw-away profile: downloads are saved straight into the given folder
// without a prompt or a panel, and performance.now() keeps its full resolution for the benchmark.
const firefoxPrefs = dir => ({
  'browser.download.folderList': 2,
  'browser.download.dir': dir,
  'browser.download.useDownloadDir': true,
  'browser.download.always_ask_before_handling_new_types': false,
  'browser.download.alwaysOpenPanel': false,
  'browser.download.start_downloads_in_tmp_dir': false,
  'browser.helperApps.neverAsk.saveToDisk': 'text/html,application/json',
  'privacy.reduceTimerPrecision': false,
});

// What a journey does with a page. Every engine supplies the primitives below; the rest is shared.
//   goto(url), evaluate(fn, arg), waitFor(fn), click(selector, at), keys(text), press(key),
//   select(selector, value), reload(), save(selector or { key }) -> { name, bytes }, close(),
//   resize(width, height), shot(clip) -> PNG as base64, tap(selector) (a finger's tap; on a page opened with
//   touch: a phone's touch screen, coarse pointer and pixel ratio 2), setFile(selector, name, bytes) (a file
//   chosen in a file input, which then fires its change event)
function tab(driver, problems) {
  const ready = () => driver.waitFor(() => typeof window.IO === 'object');
  // Steps through the history inside the page's own document, as Back and Forward do, and waits until the
  // page has seen the new fragment (puppeteer's goBack waits in vain for a navigation when the step only
  // drops the fragment). Every step a journey takes lands on another fragment.
  const traverse = by => driver.evaluate(n => new Promise(done => {
    addEventListener('hashchange', () => done(), { once: true });
    history.go(n);
  }), by);
  return {
    ...driver,
    problems,
    goto: async url => { await driver.goto(url); await ready(); },
    reload: async () => { await driver.reload(); await ready(); },
    back: () => traverse(-1),
    forward: () => traverse(1),
    // Replaces the text of a box the way a learner does: select it all, delete it, type the new text.
    async type(sel, text) {
      await driver.click(sel);
      await driver.evaluate(s => document.querySelector(s).select(), sel);
      await driver.press('Backspace');
      if (text) await driver.keys(text);
    },
    async check(sel, on) {
      if (await driver.evaluate(s => document.querySelector(s).checked, sel) !== on) await driver.click(sel);
    },
  };
}

// What starts a save: a click on a selector, or a key ({ key }) pressed where the focus is.
const activate = (page, how) => typeof how === 'string' ? page.click(how) : page.keyboard.press(how.key);

// The calls that playwright and puppeteer spell alike.
const alike = page => ({
  goto: url => page.goto(url),
  evaluate: (fn, arg) => page.evaluate(fn, arg),
  waitFor: fn => page.waitForFunction(fn),
  keys: text => page.keyboard.type(text),
  // A chord such as Shift+Tab holds its modifiers down around the last key (puppeteer takes single keys only).
  async press(key) {
    const [last, ...held] = key.length > 1 ? key.split('+').reverse() : [key];
    for (const k of held.reverse()) await page.keyboard.down(k);
    await page.keyboard.press(last);
    for (const k of held.reverse()) await page.keyboard.up(k);
  },
  reload: () => page.reload(),
});

// launch takes the browser's settings: fontSize, the default font size in px (Chromium's profile
// preference, Firefox's font.size prefs), touch for a phone's touch screen, and for Firefox any other prefs.
const chromium = {
  name: 'Chromium',
  async launch({ fontSize, touch } = {}) {
    const browser = fontSize ? await support.launchWithFontSize(fontSize, touch ? TOUCH : {}) : await support.launch();
    return {
      async open({ url = support.PAGE_URL, hash = '', viewport = VIEWPORT, colorScheme } = {}) {
        const { context, page, problems } = await support.open(browser,
          { url, hash, viewport, acceptDownloads: true, colorScheme, touch });
        return tab({
          ...alike(page),
          raw: page,
          resize: (width, height) => page.setViewportSize({ width, height }),
          shot: async clip => (await page.screenshot({ clip })).toString('base64'),
          click: (sel, at) => page.click(sel, at && { position: at }),
          tap: sel => page.tap(sel),
          select: (sel, value) => page.selectOption(sel, value),
          async save(how) {
            const [dl] = await Promise.all([page.waitForEvent('download'), activate(page, how)]);
            return { name: dl.suggestedFilename(), bytes: fs.readFileSync(await dl.path()) };
          },
          setFile: (sel, name, buffer) => page.setInputFiles(sel, { name, mimeType: 'application/json', buffer }),
          // Closing the page as a learner closes the tab: whether the browser's own "leave page?" prompt comes
          // (it is accepted, and the page closes)
          async leaveAsks() {
            const asked = new Promise(resolve => {
              page.once('dialog', d => { resolve(d.type() === 'beforeunload'); d.accept(); });
              setTimeout(() => resolve(false), PROMPT_WAIT_MS);
            });
            await page.close({ runBeforeUnload: true });
            return asked;
          },
          close: () => context.close(),
        }, problems);
      },
      close: () => browser.close(),
    };
  },
};

// Waits until Firefox has finished writing the one file it saves into an empty folder, then takes it away.
async function takeSaved(dir) {
  const until = Date.now() + SAVE_WAIT_MS;
  for (;;) {
    const names = fs.readdirSync(dir);
    const done = names.filter(n => !n.endsWith('.part'));
    if (done.length === 1 && names.length === 1 && fs.statSync(path.join(dir, done[0])).size > 0) {
      const file = path.join(dir, done[0]);
      const bytes = fs.readFileSync(file);
      fs.rmSync(file);
      return { name: done[0], bytes };
    }
    if (Date.now() > until) throw new Error(`Firefox saved no single finished file into ${dir}: ${names.join(', ')}`);
    await new Promise(resolve => setTimeout(resolve, 50));
  }
}

// Firefox as on a phone: a coarse pointer only, and touch events
const TOUCH_FIREFOX = { 'ui.primaryPointerCapabilities': 1, 'ui.allPointerCapabilities': 1, 'dom.w3c_touch_events.enabled': 1 };

const firefox = {
  name: 'Firefox',
  async launch({ fontSize, touch, prefs = {} } = {}) {
    const downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'quarnel-firefox-saved-'));
    // puppeteer gives Firefox a fresh temporary profile (removed on close) holding these preferences.
    // Start-up on a busy 2-core machine can take tens of seconds, hence the long time-outs.
    const browser = await puppeteer.launch({
      browser: 'firefox',
      executablePath: FIREFOX,
      headless: true,
      timeout: 180000,
      protocolTimeout: 300000,
      defaultViewport: VIEWPORT,
      extraPrefsFirefox: { ...firefoxPrefs(downloads), ...prefs, ...touch && TOUCH_FIREFOX,
        ...fontSize && { 'font.size.variable.x-western': fontSize, 'font.size.variable.x-unicode': fontSize } },
      env: { ...process.env, MOZ_CRASHREPORTER_DISABLE: '1' },
    });
    return {
      async open({ url = support.PAGE_URL, hash = '', viewport } = {}) {
        const context = await browser.createBrowserContext();
        const page = await context.newPage();
        const screen = (width, height) => page.setViewport({ width, height, ...touch && TOUCH });
        page.setDefaultTimeout(60000);
        if (viewport) await screen(viewport.width, viewport.height);
        const problems = [], chosen = [];
        const base = url.split('#')[0];
        page.on('console', m => { if (m.type() === 'error') problems.push(`console: ${m.text()}`); });
        page.on('pageerror', e => problems.push(`page error: ${e.message}`));
        page.on('request', r => {
          const u = r.url();
          if (!u.startsWith(base) && !u.startsWith('blob:')) problems.push(`request: ${u}`);
        });
        const t = tab({
          ...alike(page),
          raw: page,
          resize: screen,
          shot: clip => page.screenshot({ clip, encoding: 'base64' }),
          click: (sel, at) => page.click(sel, at && { offset: at }),
          tap: sel => page.tap(sel),
          select: (sel, value) => page.select(sel, value),
          async save(how) {
            for (const n of fs.readdirSync(downloads)) fs.rmSync(path.join(downloads, n), { force: true });
            await activate(page, how);
            return takeSaved(downloads);
          },
          // puppeteer takes a file from disk: the bytes are written to one under the name, in a folder of its own.
          // Firefox reads a chosen file only when the page asks for its bytes, after the change event, so the
          // folder is kept until the tab closes.
          async setFile(sel, name, bytes) {
            const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'quarnel-firefox-chosen-')), file = path.join(dir, name);
            chosen.push(dir);
            fs.writeFileSync(file, bytes);
            await (await page.$(sel)).uploadFile(file);
          },
          async close() {
            await context.close();
            for (const dir of chosen.splice(0)) fs.rmSync(dir, { recursive: true, force: true });
          },
        }, problems);
        await t.goto(url + hash);
        return t;
      },
      async close() {
        await browser.close();
        fs.rmSync(downloads, { recursive: true, force: true });
      },
    };
  },
};

module.exports = {
  // The suites that run both engines need Firefox: taking the pair checks that it is there.
  get ENGINES() {
    support.requireTool(FIREFOX, 'Firefox ESR');
    return [chromium, firefox];
  },
  chromium, tab, PAGE: support.PAGE, PAGE_URL: support.PAGE_URL,
};
