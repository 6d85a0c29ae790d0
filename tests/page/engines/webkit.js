// WebKit behind the engines' driver interface (engines.js): Debian's WebKitGTK MiniBrowser driven by
// WebKitWebDriver over WebDriver classic through webdriverio, in a real window on a virtual display. Xvfb and
// the driver (which starts MiniBrowser and its web processes) are started here, each in its own process
// group, and that group is ended on every exit of the suite, also on a failure or a signal.
// What WebDriver classic cannot see is read inside the page: errors through listeners put in the page, requests
// through its resource timing, and the offline copy as the bytes of the Blob the page hands to its download
// link (MiniBrowser also saves that download into its own download folder, which is checked against them).
'use strict';
const fs = require('node:fs');
const net = require('node:net');
const os = require('node:os');
const path = require('node:path');
const { requireTool, PAGE_URL } = require('../browser/support');
const { tab } = require('./engines');
const { start, exited, endAll } = require('../processes');

const XVFB = '/usr/bin/Xvfb';
const DRIVER = '/usr/bin/WebKitWebDriver';
// WebKitGTK's small browser, in the library folder of the machine's architecture
const MINIBROWSER = ['x86_64-linux-gnu', 'aarch64-linux-gnu', 'i386-linux-gnu', 'arm-linux-gnueabihf']
  .map(arch => `/usr/lib/${arch}/webkit2gtk-4.1/MiniBrowser`).find(f => fs.existsSync(f))
  || '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
requireTool(XVFB, 'Xvfb (xvfb)');
requireTool(DRIVER, 'WebKitWebDriver (webkit2gtk-driver)');
requireTool(MINIBROWSER, 'WebKitGTK\'s MiniBrowser (libwebkit2gtk-4.1-0)');
const { remote } = require('webdriverio');

const VIEWPORT = { width: 1280, height: 900 };
const WAIT_MS = 60000;
const sleep = ms => new Promise(resolve => setTimeout(resolve, ms));

// ---- processes -----------------------------------------------------------------------------------------

const dirs = [];
process.on('exit', () => { for (const d of dirs) fs.rmSync(d, { recursive: true, force: true }); });

async function until(what, test, ms = WAIT_MS) {
  for (const end = Date.now() + ms; Date.now() < end; await sleep(50)) if (await test()) return;
  throw new Error(`timed out waiting for ${what}`);
}

const freePort = () => new Promise((resolve, reject) => {
  const server = net.createServer().once('error', reject).listen(0, '127.0.0.1', () => {
    const { port } = server.address();
    server.close(() => resolve(port));
  });
});

// ---- inside the page -----------------------------------------------------------------------------------

// Put into the page, it notes every uncaught error, rejected promise and console error (once per document).
function watch() {
  if (window.__caught) return;
  const caught = window.__caught = [];
  addEventListener('error', e => caught.push(`page error: ${e.message}`));
  addEventListener('unhandledrejection', e => caught.push(`page error: ${e.reason}`));
  const error = console.error;
  console.error = (...a) => { caught.push(`console: ${a.join(' ')}`); error.apply(console, a); };
}

// The page's file with the watch running before any of the page's own scripts: a script that removes itself
// at once, so that the document (and the snapshot the page takes of it) stays the page's own.
function watchedCopy(page, dir) {
  const file = path.join(dir, path.basename(page));
  const source = fs.readFileSync(page, 'utf8');
  const at = source.indexOf('<meta charset="utf-8">') + '<meta charset="utf-8">'.length;
  if (at < 30) throw new Error('the page has no <meta charset="utf-8"> to put the watch after');
  const first = `<script>(${watch})();document.currentScript.remove()</script>`;
  fs.writeFileSync(file, source.slice(0, at) + first + source.slice(at));
  return file;
}

// What the page noted, and every resource it fetched from outside its own file (a Blob is its own).
function problemsInPage() {
  const own = location.href.split('#')[0];
  const requests = performance.getEntriesByType('resource').map(e => e.name)
    .filter(u => !u.startsWith(own) && !u.startsWith('blob:')).map(u => `request: ${u}`);
  return [...(window.__caught || []), ...requests];
}

// The download link's click, with the Blob behind its address: the name the page asks for and the bytes.
function catchSave() {
  if (window.__saves) { window.__saves.length = 0; return; }
  const blobs = new Map();
  window.__saves = [];
  const make = URL.createObjectURL;
  URL.createObjectURL = blob => { const url = make(blob); blobs.set(url, blob); return url; };
  const click = HTMLAnchorElement.prototype.click;
  HTMLAnchorElement.prototype.click = function () {
    if (this.hasAttribute('download')) window.__saves.push([this.download, blobs.get(this.href)]);
    return click.call(this);
  };
}
async function caughtSave() {
  if (window.__saves.length !== 1 || !window.__saves[0][1]) return null;
  const [name, blob] = window.__saves[0];
  const bytes = new Uint8Array(await blob.arrayBuffer());
  let binary = '';
  for (let k = 0; k < bytes.length; k += 0x8000) binary += String.fromCharCode(...bytes.subarray(k, k + 0x8000));
  return [name, btoa(binary)];
}

// WebDriver returns JSON, where undefined becomes null; the result travels as text with undefined marked, so
// that a journey's result compares with Chromium's exactly.
const UNDEFINED = '\u0000undefined';
const script = fn => `return Promise.resolve((${fn})(arguments[0])).then(r => JSON.stringify([r],
  (k, v) => v === undefined ? ${JSON.stringify(UNDEFINED)} : v))`;
const revive = v => v === UNDEFINED ? undefined : Array.isArray(v) ? v.map(revive)
  : v && typeof v === 'object' ? Object.fromEntries(Object.entries(v).map(([k, w]) => [k, revive(w)])) : v;

// ---- the driver ------------------------------------------------------------------------------------------

// WebDriver's codes of the keys the journeys press, by their names in the other drivers.
const KEYS = {
  Enter: '\uE007', Escape: '\uE00C', Tab: '\uE004', Backspace: '\uE003', Shift: '\uE008', Control: '\uE009',
  ArrowDown: '\uE015', ArrowUp: '\uE013', ArrowLeft: '\uE012', ArrowRight: '\uE014', Home: '\uE011', End: '\uE010',
  PageDown: '\uE00F', PageUp: '\uE00E', ' ': ' ',
};
const keyActions = values => [{ type: 'key', id: 'keyboard', actions: values }];
const ELEMENT = 'element-6066-11e4-a52e-4f735466cecf';

const webkit = {
  name: 'WebKit',
  async launch() {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'quarnel-webkit-'));
    dirs.push(dir);
    const home = path.join(dir, 'home'), saved = path.join(dir, 'saved');
    // MiniBrowser saves a download into the XDG download folder without asking.
    fs.mkdirSync(path.join(home, '.config'), { recursive: true });
    fs.mkdirSync(saved);
    fs.writeFileSync(path.join(home, '.config', 'user-dirs.dirs'), `XDG_DOWNLOAD_DIR="${saved}"\n`);
    const env = {
      PATH: '/usr/bin:/bin', LANG: 'C.UTF-8', HOME: home, XDG_CONFIG_HOME: path.join(home, '.config'),
      XDG_CACHE_HOME: path.join(home, '.cache'), XDG_DATA_HOME: path.join(home, '.local', 'share'),
      XDG_RUNTIME_DIR: path.join(dir, 'run'), DBUS_SESSION_BUS_ADDRESS: 'disabled:', NO_AT_BRIDGE: '1',
      GDK_BACKEND: 'x11',
    };
    fs.mkdirSync(env.XDG_RUNTIME_DIR, { mode: 0o700 });

    const x = start(XVFB, ['-displayfd', '3', '-screen', '0', '1920x1400x24', '-nolisten', 'tcp'], env,
      ['ignore', 'ignore', 'pipe', 'pipe']);
    let display = '';
    x.p.stdio[3].on('data', d => { display += d; });
    await until('Xvfb to report its display', () => /\n/.test(display) || exited(x));
    if (exited(x)) throw new Error(`Xvfb stopped: ${x.err()}`);
    env.DISPLAY = ':' + display.trim();

    const port = await freePort();
    const driver = start(DRIVER, [`--port=${port}`], env);
    const b = await remote({
      hostname: '127.0.0.1', port, logLevel: 'error', connectionRetryTimeout: 180000, connectionRetryCount: 5,
      capabilities: {
        browserName: 'MiniBrowser', 'wdio:enforceWebDriverClassic': true,
        'webkitgtk:browserOptions': { binary: MINIBROWSER, args: ['--automation'] },
      },
    }).catch(e => { throw new Error(`no WebKit session: ${e.message}; WebKitWebDriver said: ${driver.err()}`); });
    await b.setTimeout({ script: WAIT_MS, pageLoad: WAIT_MS });
    let current = await b.getWindowHandle();
    const use = async handle => { if (current !== handle) { await b.switchToWindow(handle); current = handle; } };
    const version = (await b.capabilities).browserVersion;
    let bars = null; // the width and height that MiniBrowser's window adds to its document's
    // Closed windows wait empty for the next open(): a new window and its size take seconds each time.
    const spare = [current];

    return {
      version,
      // A window (a spare one, left empty by close(), or a new one) with a new document at the page's address
      // (plus a fragment), its inner size the given viewport.
      async open({ url = PAGE_URL, hash = '', viewport = VIEWPORT } = {}) {
        const fresh = !spare.length;
        const handle = fresh ? (await b.createWindow('window')).handle : spare.pop();
        await use(handle);
        const problems = [];
        const run = async (fn, arg) => {
          await use(handle);
          return revive(JSON.parse(await b.executeScript(script(fn), [arg]))[0]);
        };
        // Takes in what the document noted before it is left or closed.
        const drain = async () => { problems.push(...await run(problemsInPage)); };
        const found = async sel => { await use(handle); return b.findElement('css selector', sel); };
        const keys = async values => {
          await use(handle);
          await b.performActions(keyActions(values));
        };
        const press = key => {
          const [last, ...held] = key.length > 1 ? key.split('+').reverse() : [key];
          const codes = [...held.reverse().map(k => KEYS[k]), KEYS[last] ?? last];
          return keys([...codes.map(value => ({ type: 'keyDown', value })),
            ...codes.reverse().map(value => ({ type: 'keyUp', value }))]);
        };
        // A click as the learner's mouse makes it, in WebKit's own input events: the element scrolled into view
        // when it is not in view or lies under something else (the sticky header), then pressed at its middle or
        // at the given point from its corner, where it must be the one hit. Where the middle is not hit, a point a
        // quarter down from its top is: in a strip that scrolls sideways (the tabs on a narrow screen) WebKitGTK's
        // overlay scrollbar takes the clicks over the lower part. (WebKitWebDriver's element click finds a table
        // row not interactable, as its cells take the hits, and waits long before it says so.)
        const click = async (sel, at) => {
          const point = await run(([s, a]) => {
            const e = document.querySelector(s);
            if (!e) return `no ${s}`;
            const hits = ([x, y]) => e.contains(document.elementFromPoint(x, y));
            const spot = () => {
              const r = e.getBoundingClientRect();
              const spots = a ? [[r.left + a.x, r.top + a.y]]
                : [2, 4].map(k => [r.left + r.width / 2, r.top + r.height / k]);
              const all = spots.map(p => p.map(Math.floor));
              return all.find(hits) || all[0];
            };
            if (!hits(spot())) e.scrollIntoView({ block: 'center', inline: 'center' });
            const [x, y] = spot();
            if (hits([x, y])) return [x, y];
            return `${s} is covered at ${x},${y} by ${document.elementFromPoint(x, y)?.outerHTML.slice(0, 80)}`;
          }, [sel, at]);
          if (typeof point === 'string') throw new Error(`cannot click: ${point}`);
          await b.performActions([{ type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' }, actions: [
            { type: 'pointerMove', origin: 'viewport', x: point[0], y: point[1] },
            { type: 'pointerDown', button: 0 }, { type: 'pointerUp', button: 0 }] }]);
        };
        let loaded = false;
        const goto = async to => {
          if (loaded) await drain();
          loaded = true;
          await use(handle);
          await b.navigateTo(to);
          await run(watch);
        };
        const t = tab({
          raw: b,
          drain,
          goto,
          evaluate: run,
          async waitFor(fn) { await until(String(fn), () => run(fn)); },
          click,
          keys: text => keys([...text].flatMap(value => [{ type: 'keyDown', value }, { type: 'keyUp', value }])),
          press,
          // Picks the option as a learner does, by clicking it (WebDriver selects it and fires input and change).
          select: async (sel, value) => {
            const option = await found(`${sel} option[value=${JSON.stringify(String(value))}]`);
            await b.elementClick(option[ELEMENT]);
          },
          async reload() {
            await drain();
            await use(handle);
            await b.refresh();
            await run(watch);
          },
          // Sets the window's size so that its document gets width × height (MiniBrowser adds its own bars).
          async resize(width, height) {
            for (let k = 0; k < 3; k++) {
              const inner = await run(() => [innerWidth, innerHeight]);
              if (inner[0] === width && inner[1] === height) return;
              const rect = await b.getWindowRect();
              bars = [rect.width - inner[0], rect.height - inner[1]];
              await b.setWindowRect(0, 0, width + bars[0], height + bars[1]);
              // On a busy machine the document takes the window's new size a moment later: the bars are
              // measured again only once it has (or after a few seconds, if the window kept its size)
              await until('the document to take the window\'s new size', async () => {
                const now = await run(() => [innerWidth, innerHeight]);
                return now[0] !== inner[0] || now[1] !== inner[1];
              }, 5000).catch(() => {});
            }
            const inner = await run(() => [innerWidth, innerHeight]);
            if (inner[0] !== width || inner[1] !== height) {
              throw new Error(`MiniBrowser's window gives its document ${inner.join('×')}, not ${width}×${height}`);
            }
          },
          // The offline copy: caught at the Blob the page makes, then found saved, byte for byte the same.
          async save(how) {
            for (const n of fs.readdirSync(saved)) fs.rmSync(path.join(saved, n), { force: true });
            await run(catchSave);
            if (typeof how === 'string') await click(how);
            else await press(how.key);
            let caught = null;
            await until('the page to hand a Blob to a download link', async () => (caught = await run(caughtSave)));
            const bytes = Buffer.from(caught[1], 'base64');
            let names = [];
            await until(`MiniBrowser to save ${caught[0]}`, () => {
              names = fs.readdirSync(saved);
              const file = path.join(saved, caught[0]);
              return names.length === 1 && fs.existsSync(file) && fs.readFileSync(file).equals(bytes);
            });
            return { name: caught[0], bytes };
          },
          // A file chosen in a file input: its path sent to the input as WebDriver sends a file, from a folder
          // of its own
          async setFile(sel, name, bytes) {
            const chosen = fs.mkdtempSync(path.join(dir, 'chosen-')), file = path.join(chosen, name);
            fs.writeFileSync(file, bytes);
            await b.elementSendKeys((await found(sel))[ELEMENT], file);
          },
          async close() {
            await drain();
            await use(handle);
            await b.navigateTo('about:blank');
            spare.push(handle);
          },
        }, problems);
        if (fresh && bars) await b.setWindowRect(0, 0, viewport.width + bars[0], viewport.height + bars[1]);
        await t.goto(url + hash);
        await t.resize(viewport.width, viewport.height);
        return t;
      },
      async close() {
        await b.deleteSession().catch(() => {});
        endAll();
      },
    };
  },
};

module.exports = { webkit, watchedCopy };
