// Quarnel benchmark: measures the figures side by side in one run and prints them with their budgets.
// It reports; it never fails a build. Needs both presets built and Debian's Chromium.
'use strict';
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { spawnSync } = require('node:child_process');
const { pathToFileURL } = require('node:url');
const { chromium } = require('playwright-core');

const ROOT = path.join(__dirname, '..');
const PAGE = path.join(ROOT, 'build/native/page/VLQ_Quarnel.html');
const LAUNCHER = path.join(ROOT, 'build/native/launcher/quarnel');
const EXE = path.join(ROOT, 'build/windows/launcher/Quarnel.exe');
const PAGE_BUDGET = 57981;

const median = xs => { const s = [...xs].sort((a, b) => a - b); const m = s.length >> 1; return s.length % 2 ? s[m] : (s[m - 1] + s[m]) / 2; };
const ms = x => `${x.toFixed(2)} ms`;
const kb = b => `${(b / 1024).toFixed(1)} KB`;

// Time from navigation start until the page publishes IO (or, for the static floor, runs its last script).
async function startup(browser, url, runs) {
  const times = [];
  for (let k = 0; k < runs; k++) {
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.addInitScript(() => {
      Object.defineProperty(window, 'IO', {
        configurable: true,
        set(v) { window.__ready = performance.now(); Object.defineProperty(window, 'IO', { value: v, writable: true, configurable: true }); },
      });
    });
    await page.goto(url);
    await page.waitForFunction(() => window.__ready !== undefined);
    times.push(await page.evaluate(() => window.__ready));
    await context.close();
  }
  return median(times);
}

// A static document of about the page's size whose only script marks the end of parsing.
function staticFloor(dir, size) {
  const head = '<!DOCTYPE html>\n<html lang="en">\n<head>\n<meta charset="utf-8">\n<title>floor</title>\n</head>\n<body>\n';
  const tail = '<script>window.IO = {};</script>\n</body>\n</html>\n';
  const para = '<p>Static text of about the same size as the page, with no work to do at start-up.</p>\n';
  const file = path.join(dir, 'floor.html');
  fs.writeFileSync(file, head + para.repeat(Math.max(0, Math.round((size - head.length - tail.length) / para.length))) + tail);
  return pathToFileURL(file).href;
}

// Renders timed inside the page: each control event runs its handler synchronously.
async function renders(browser) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 900 } });
  const page = await context.newPage();
  await page.goto(pathToFileURL(PAGE).href);
  await page.waitForFunction(() => typeof window.IO === 'object');
  const result = await page.evaluate(() => {
    const q = document.getElementById('f_q');
    const sort = document.getElementById('f_sort');
    const timed = (el, value) => { el.value = value; const t = performance.now(); el.dispatchEvent(new Event('input')); return performance.now() - t; };
    const typing = [];
    for (let round = 0; round < 5; round++) {
      for (const word of ['sulfate', 'fe3+', 'chlor', 'NO3']) {
        for (let n = 1; n <= word.length; n++) typing.push(timed(q, word.slice(0, n)));
        typing.push(timed(q, ''));
      }
    }
    const full = [];
    for (let round = 0; round < 10; round++) for (const mode of ['type', 'name', 'charge', 'valency']) full.push(timed(sort, mode));
    return { typing, full };
  });
  await context.close();
  return { keyMedian: median(result.typing), keyMax: Math.max(...result.typing), full: median(result.full) };
}

function wallTime(cmd, args, env) {
  const t = process.hrtime.bigint();
  spawnSync(cmd, args, { env, stdio: 'ignore' });
  return Number(process.hrtime.bigint() - t) / 1e6;
}

// The launcher with no opener on PATH against cp of the same bytes into the same kind of folder, alternating.
function launcherVsCopy(dir) {
  const env = { HOME: dir, XDG_CACHE_HOME: path.join(dir, 'cache'), TMPDIR: dir, PATH: path.join(dir, 'no-bin') };
  const target = path.join(dir, 'copy', 'Velquistrane', 'Quarnel');
  fs.mkdirSync(target, { recursive: true });
  const launch = [], copy = [];
  for (let k = 0; k < 20; k++) {
    launch.push(wallTime(LAUNCHER, [], env));
    copy.push(wallTime('/bin/cp', [PAGE, path.join(target, 'VLQ_Quarnel.html')], env));
  }
  return { launch: median(launch), copy: median(copy) };
}

async function main() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'quarnel-bench-'));
  const pageSize = fs.statSync(PAGE).size;
  const browser = await chromium.launch({
    executablePath: '/usr/bin/chromium',
    args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking', '--disable-component-update', '--no-first-run'],
  });
  const floorUrl = staticFloor(dir, pageSize);
  await startup(browser, floorUrl, 2); // warm-up
  const pageStart = await startup(browser, pathToFileURL(PAGE).href, 15);
  const floorStart = await startup(browser, floorUrl, 15);
  const r = await renders(browser);
  await browser.close();
  const l = launcherVsCopy(dir);
  const exeSize = fs.existsSync(EXE) ? fs.statSync(EXE).size : NaN;
  const nativeSize = fs.statSync(LAUNCHER).size;
  fs.rmSync(dir, { recursive: true, force: true });

  const rows = [
    ['page document size', `${pageSize} B`, `≤ ${PAGE_BUDGET} B`, pageSize <= PAGE_BUDGET],
    ['start-up to IO (median of 15)', `${ms(pageStart)} vs floor ${ms(floorStart)} (${(pageStart / floorStart).toFixed(2)}×)`, '≤ 2.0 × floor', pageStart <= 2 * floorStart],
    ['table render per keystroke', `median ${ms(r.keyMedian)}, max ${ms(r.keyMax)}`, 'median ≤ 2 ms', r.keyMedian <= 2],
    ['full unfiltered re-render', `median ${ms(r.full)}`, 'median ≤ 4 ms', r.full <= 4],
    ['native launcher wall time (median of 20)', `${ms(l.launch)} vs cp ${ms(l.copy)} (${(l.launch / l.copy).toFixed(2)}×)`, '≤ 3 × cp', l.launch <= 3 * l.copy],
    ['Quarnel.exe size', kb(exeSize), '≤ 400 KB', exeSize <= 400 * 1024],
    ['native launcher size', kb(nativeSize), '(reported)', true],
  ];
  console.log('| figure | measured | budget | result |\n|---|---|---|---|');
  for (const [name, value, budget, ok] of rows) console.log(`| ${name} | ${value} | ${budget} | ${ok ? 'PASS' : 'FAIL'} |`);
}

main().catch(e => { console.error(e); process.exit(1); });
