// Quarnel benchmark: measures the figures side by side in one run, in Chromium and Firefox, and prints them
// with their budgets in one table. It reports; it never fails a build. Needs both presets built and
// Debian's Chromium and Firefox ESR (driven as in the journeys suite, tests/page/engines/engines.js).
'use strict';
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { spawnSync } = require('node:child_process');
const { pathToFileURL } = require('node:url');
const assert = require('node:assert/strict');
const { chromium } = require('playwright-core');
const { ENGINES } = require('../tests/page/engines/engines');

const ROOT = path.join(__dirname, '..');
const PAGE = path.join(ROOT, 'build/native/page/VLQ_Quarnel.html');
const LAUNCHER = path.join(ROOT, 'build/native/launcher/quarnel');
const EXE = path.join(ROOT, 'build/windows/launcher/Quarnel.exe');
const PAGE_BUDGET = 163840; // 160 KiB: the page with every addition to it, the review schedule's library included
// A full re-render against the bare assignment of its markup. Firefox's addEventListener costs more against its
// fast markup parser, and the table's rows each take their own click listener (the page's fixed behaviour).
const RENDER_BUDGET = { Chromium: 1.2, Firefox: 1.3 };

const median = xs => { const s = [...xs].sort((a, b) => a - b); const m = s.length >> 1; return s.length % 2 ? s[m] : (s[m - 1] + s[m]) / 2; };
const ms = x => `${x.toFixed(2)} ms`;
const kb = b => `${(b / 1024).toFixed(1)} KB`;
// The random and adversarial strings of the fuzz test (an ES module, imported when the run starts)
let TYPED = [];

// Time from navigation start until the page publishes IO (or, for the static floor, runs its last script).
// The addresses take turns, run by run, so that a machine slowing down or speeding up weighs on each alike.
async function startup(browser, urls, runs) {
  const times = urls.map(() => []);
  for (let k = 0; k < runs * urls.length; k++) {
    const u = k % urls.length, url = urls[u];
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
    times[u].push(await page.evaluate(() => window.__ready));
    await context.close();
  }
  return times.map(median);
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

// Two copies of the page that stop short of it, to show where start-up goes. In the first the application
// script's text is a comment of the same length, so the browser still reads it but nothing of ours runs: the
// markup, the style sheet and the data script. In the second the script takes its snapshot and is compiled as
// it is, but its function is not called: none of the page's start-up steps runs. Both then publish IO.
function startupStages(dir, page) {
  const snapshot = 'var __SRC__ = document.documentElement.outerHTML;', call = '})();\n</script>';
  const start = page.indexOf(snapshot), end = page.lastIndexOf(call) + '})()'.length;
  assert.ok(start > 0 && end > start, 'the application script starts with its snapshot and ends with its call');
  const publish = 'window.IO = {};';
  const bytes = Buffer.byteLength(page.slice(start, end));
  const inert = `/*${' '.repeat(Math.max(0, bytes - publish.length - 4))}*/${publish}`;
  const stages = { document: page.slice(0, start) + inert + page.slice(end),
    compiled: page.slice(0, end - 2) + ';' + publish + page.slice(end) };
  return Object.fromEntries(Object.entries(stages).map(([name, text]) => {
    const file = path.join(dir, `stage-${name}.html`);
    fs.writeFileSync(file, text);
    return [name, pathToFileURL(file).href];
  }));
}

// Full re-render against the browser's own floor, timed inside the page. One pair: from the same previous
// content (the table of the mode before, laid out), once the page's own render of a display mode through
// its control event, once the bare assignment of the identical markup text that render assigns. The order
// inside a pair alternates; the figure is the median of the per-pair ratios, so a busy machine slows both.
// The first pairs only warm the engine up and are not kept.
function renderVsFloor([warm, pairs]) {
  const tbl = document.getElementById('ionTbl'), sort = document.getElementById('f_sort');
  const MODES = ['valency', 'type', 'name', 'charge'];
  const setMode = m => { sort.value = m; sort.dispatchEvent(new Event('input')); };
  const inner = Object.getOwnPropertyDescriptor(Element.prototype, 'innerHTML');
  // The exact text each mode assigns, caught once at the table's own innerHTML setter.
  const text = {};
  for (const m of MODES) {
    Object.defineProperty(tbl, 'innerHTML', { configurable: true, get() { return inner.get.call(this); }, set(v) { text[m] = v; inner.set.call(this, v); } });
    setMode(m);
    delete tbl.innerHTML;
  }
  const timed = fn => { const t = performance.now(); fn(); return performance.now() - t; };
  const from = m => { setMode(m); void tbl.offsetHeight; };
  const render = [], floor = [], ratio = [];
  for (let k = 0; k < warm + pairs; k++) {
    const m = MODES[k % 4], prev = MODES[(k + 3) % 4];
    const one = { render: () => { from(prev); return timed(() => setMode(m)); }, floor: () => { from(prev); return timed(() => inner.set.call(tbl, text[m])); } };
    const [a, b] = k % 2 ? ['floor', 'render'] : ['render', 'floor'];
    const got = { [a]: one[a](), [b]: one[b]() };
    if (k < warm) continue;
    render.push(got.render);
    floor.push(got.floor);
    ratio.push(got.render / got.floor);
  }
  setMode('valency');
  return { render, floor, ratio };
}

// Time from a control event to the end of the frame that shows it (script, style, layout and paint), timed
// inside the page: the event is dispatched at the start of a frame, and a message posted from there is
// handled once that frame has been rendered. An idle frame, measured the same way without an event, is
// the frame's own cost; it is sampled between the events.
async function frames(rounds) {
  const q = document.getElementById('f_q'), sort = document.getElementById('f_sort');
  const rendered = () => new Promise(done => { const c = new MessageChannel(); c.port1.onmessage = () => done(performance.now()); c.port2.postMessage(0); });
  const frame = act => new Promise(done => requestAnimationFrame(() => {
    const t = performance.now();
    act();
    rendered().then(end => done(end - t));
  }));
  const input = (el, value) => () => { el.value = value; el.dispatchEvent(new Event('input')); };
  const key = [], full = [], idle = [];
  for (let round = 0; round < rounds; round++) {
    for (const word of ['sulfate', 'fe3+', 'chlor', 'NO3']) {
      for (let n = 1; n <= word.length; n++) {
        key.push(await frame(input(q, word.slice(0, n))));
        idle.push(await frame(() => {}));
      }
      key.push(await frame(input(q, '')));
    }
    for (const mode of ['type', 'name', 'charge', 'valency']) full.push(await frame(input(sort, mode)));
  }
  return { key, full, idle };
}

// Judging one typed answer in the compound practice under the builder, timed inside the page from the
// Check button's click to the verdict in place: formulas and names by turns, each on a fresh random compound,
// answered right, in lower case, with a count too many or with its words reversed. The first samples only
// warm the engine up and are not kept.
function judging([warm, runs]) {
  const $ = s => document.querySelector(s), mode = $('#prMode'), box = $('#prAns'), check = $('#prCheck');
  const times = [];
  for (let k = 0; k < warm + runs; k++) {
    mode.value = k % 2 ? 'n' : 'f';
    mode.dispatchEvent(new Event('change'));
    const q = $('#prQ'), r = IO._t.combine(IO._t.IONS[q.dataset.c], IO._t.IONS[q.dataset.a]);
    const right = k % 2 ? r.name : r.f;
    box.value = [right, right.toLowerCase(), right + '2', right.split(' ').reverse().join(' ')][(k >> 1) % 4];
    const t = performance.now();
    check.click();
    if (k >= warm) times.push(performance.now() - t);
  }
  return times;
}

// Checking one typed flashcard answer: Enter in the answer box, from the keydown until the verdict is shown
// and the card turned, over answers of every kind in both directions (an unknown name walks the whole
// catalogue). The first answers only warm the engine up and are not kept.
function answerTimes([warm, n]) {
  const $ = s => document.querySelector(s), box = $('#fcAns'), dir = $('#fcDir'), type = $('#fcType');
  const fire = (el, ev) => el.dispatchEvent(ev);
  type.checked = true;
  fire(type, new Event('change'));
  const enter = () => fire(box, new KeyboardEvent('keydown', { key: 'Enter', bubbles: true }));
  const charge = i => (Math.abs(i.q) === 1 ? '' : Math.abs(i.q)) + (i.q > 0 ? '+' : '-');
  const TYPED = {
    f2n: [i => i.n, () => 'no such ion', () => 'sulphate', () => 'ferric', i => i.n.replace(/\(.*/, '')],
    n2f: [i => i.f + charge(i), () => 'Xq 5+', () => 'SO42-', i => i.f.toLowerCase() + ' ' + charge(i), i => i.f],
  };
  const times = [];
  for (let k = 0; k < warm + n; k++) {
    const d = k % 2 ? 'n2f' : 'f2n', i = IO._t.IONS[+$('#fc').dataset.id];
    if (dir.value !== d) { dir.value = d; fire(dir, new Event('change')); }
    box.value = TYPED[d][(k >> 1) % TYPED[d].length](i);
    const t = performance.now();
    enter();
    const took = performance.now() - t;
    enter(); // on to the next card
    if (k >= warm) times.push(took);
  }
  return times;
}

// The judges alone, from the page's own modules bundled by esbuild as the page's script is, run in the page
// against its catalogue (data.js's IONS, numbered by the page): a global __judges with the flashcard's and
// the practice's judges, so that the slowest answer can be timed without the view.
function judgesScript() {
  const { buildSync } = require('esbuild');
  const entry = "export { checkAnswer } from './verdict.js'; export { judgeFormula, judgeName } from './practice.js';";
  const out = buildSync({ stdin: { contents: entry, resolveDir: path.join(ROOT, 'page') }, bundle: true,
    format: 'iife', globalName: '__judges', write: false });
  return out.outputFiles[0].text;
}

// The slowest of many timed runs: every string in each of the four ways, then, since a busy machine or a
// garbage collection can stall any single run, the 100 slowest again five times each; the figure is the
// largest of their medians. The first strings only warm the engine up (and build the judges' tables) and are
// not kept. answer(w, s) runs string s in way w and gives its time. Runs in the page.
function slowestOf(answer, ways, warm, strings) {
  const times = [];
  ways.forEach((way, w) => strings.forEach((s, k) => {
    const took = answer(w, s);
    if (k >= warm) times.push([took, w, s]);
  }));
  const median = xs => xs.sort((x, y) => x - y)[xs.length >> 1];
  const again = times.sort((x, y) => y[0] - x[0]).slice(0, 100)
    .map(([, w, s]) => median([0, 1, 2, 3, 4].map(() => answer(w, s))));
  return Math.max(...again);
}

// The slowest answer of random and adversarial text judged alone: each string checked against a flashcard in
// both directions and against a compound of the practice in both modes, the ions and compounds taken in turn
function slowestJudged([warm, strings, slowest]) {
  const { checkAnswer, judgeFormula, judgeName } = window.__judges, IONS = IO._t.IONS;
  const cats = IONS.filter(i => i.t === 'cation'), ans = IONS.filter(i => i.t === 'anion');
  let k = 0;
  const cat = () => cats[k % cats.length], an = () => ans[k % ans.length];
  const ways = [
    s => checkAnswer(IONS[k % IONS.length], s, 'f2n'), s => checkAnswer(IONS[k % IONS.length], s, 'n2f'),
    s => judgeFormula(cat(), an(), s), s => judgeName(cat(), an(), s),
  ];
  return (0, eval)(`(${slowest})`)((w, s) => {
    k++;
    const t = performance.now();
    ways[w](s);
    return performance.now() - t;
  }, ways, warm, strings);
}

// The slowest answer of random and adversarial text (tests/page/unit/typed.js, the strings of the fuzz test)
// through the view: each string typed into the flashcard's box in both directions and into the practice's box
// in both modes, timed from the keydown or click until the verdict is shown, the box kept in sight and the
// mistake profile updated.
function slowestAnswer([warm, strings, slowest]) {
  const $ = s => document.querySelector(s), fire = (el, ev) => el.dispatchEvent(ev);
  const type = $('#fcType'), card = $('#fcAns'), dir = $('#fcDir'), box = $('#prAns'), mode = $('#prMode');
  type.checked = true;
  fire(type, new Event('change'));
  const enter = () => fire(card, new KeyboardEvent('keydown', { key: 'Enter', bubbles: true }));
  const ways = [['#fcDir', 'f2n'], ['#fcDir', 'n2f'], ['#prMode', 'f'], ['#prMode', 'n']];
  // One answer of string s in way w, timed
  const answer = (w, s) => {
    const [select, value] = ways[w], practice = select === '#prMode';
    if ($(select).value !== value) {
      $(select).value = value;
      fire($(select), new Event('change'));
    }
    // once judged, the practice's button goes on to the next compound: that step is not an answer
    if (practice && $('#prCheck').textContent === 'Next') $('#prCheck').click();
    (practice ? box : card).value = s;
    const t = performance.now();
    if (practice) $('#prCheck').click(); else enter();
    const took = performance.now() - t;
    if (!practice) enter(); // on to the next card
    return took;
  };
  return (0, eval)(`(${slowest})`)(answer, ways, warm, strings);
}

// A progress file of every card in both directions, each with its ten last answers, as the page writes it
async function everyCardFile() {
  const { loadModules } = await import('../tests/page/unit/load.js');
  const P = await loadModules('schedule.js', 'progressfile.js');
  const p = P.newProgress();
  for (let d = 0; d < 10; d++) {
    const day = new Date(2025, 0, 1 + 30 * d, 12);
    for (const i of P.IONS) for (const dir of P.DIRECTIONS) P.noteAnswer(p, i, dir, 'right', 'exact', day);
  }
  return P.writeProgress(p, 'bench', new Date(2025, 10, 1, 12));
}

// Saving and opening that file through the flashcard pane's own controls, timed inside the page: a save from the
// click on "Save progress" until its download link is clicked (the browser's download itself is left out), an
// open from the file input's change until the note says what was read. The first runs warm up.
async function progressTimes([warm, runs, text]) {
  IO.open('cards');
  const input = document.querySelector('#progOpen'), note = document.querySelector('#progNote');
  HTMLAnchorElement.prototype.click = function () {};
  const open = async () => {
    const chosen = new DataTransfer();
    chosen.items.add(new File([text], 'every-card.json', { type: 'application/json' }));
    input.files = chosen.files;
    note.textContent = '';
    const said = new Promise(resolve => new MutationObserver((l, o) => { o.disconnect(); resolve(); })
      .observe(note, { childList: true, characterData: true, subtree: true }));
    const t = performance.now();
    input.dispatchEvent(new Event('change'));
    await said;
    return performance.now() - t;
  };
  const save = () => {
    const t = performance.now();
    document.querySelector('#progSave').click();
    return performance.now() - t;
  };
  const out = { open: [], save: [] };
  for (let k = 0; k < warm + runs; k++) {
    const o = await open(), sv = save();
    if (k >= warm) { out.open.push(o); out.save.push(sv); }
  }
  if (!/ 342 cards /.test(note.textContent)) throw new Error(`the file was not read and saved whole: ${note.textContent}`);
  return out;
}

// The in-page figures of one engine, from one fresh page.
async function inPage(engine, progressFile) {
  const browser = await engine.launch();
  try {
    const tab = await browser.open();
    const floor = await tab.evaluate(renderVsFloor, [8, 120]);
    const frame = await tab.evaluate(frames, 5);
    // the practice is set up when the builder pane is first shown; the figures are then taken from the table
    // pane as they always were (the practice and the flashcards in their hidden panes)
    await tab.evaluate(() => { IO.open('builder'); IO.open('table'); });
    const judge = await tab.evaluate(judging, [40, 400]);
    const answer = await tab.evaluate(answerTimes, [20, 200]);
    // lone surrogates stay out: the drivers' protocols carry text as well-formed Unicode
    const strings = TYPED.filter(s => !/[\uD800-\uDFFF]/.test(s));
    await tab.evaluate(src => { (0, eval)(src); }, judgesScript());
    const judged = await tab.evaluate(slowestJudged, [200, strings, slowestOf.toString()]);
    const slowest = await tab.evaluate(slowestAnswer, [200, strings, slowestOf.toString()]);
    assert.deepEqual(tab.problems, []);
    await tab.close();
    const fresh = await browser.open();
    const progress = await fresh.evaluate(progressTimes, [3, 20, progressFile]);
    assert.deepEqual(fresh.problems, []);
    await fresh.close();
    return { ...floor, ...frame, judge, answer, judged, slowest, progress };
  } finally {
    await browser.close();
  }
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
  TYPED = (await import('../tests/page/unit/typed.js')).typedStrings(10000);
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'quarnel-bench-'));
  const pageSize = fs.statSync(PAGE).size;
  const browser = await chromium.launch({
    executablePath: '/usr/bin/chromium',
    args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking', '--disable-component-update', '--no-first-run'],
  });
  const floorUrl = staticFloor(dir, pageSize);
  await startup(browser, [floorUrl], 2); // warm-up
  const stages = startupStages(dir, fs.readFileSync(PAGE, 'utf8'));
  const [pageStart, floorStart, documentStart, compiledStart] =
    await startup(browser, [pathToFileURL(PAGE).href, floorUrl, stages.document, stages.compiled], 15);
  await browser.close();
  const inside = [];
  const progressFile = await everyCardFile();
  for (const engine of ENGINES) inside.push(await inPage(engine, progressFile));
  const l = launcherVsCopy(dir);
  const exeSize = fs.existsSync(EXE) ? fs.statSync(EXE).size : NaN;
  const nativeSize = fs.statSync(LAUNCHER).size;
  fs.rmSync(dir, { recursive: true, force: true });

  // A row holds one cell per engine (or one cell for a figure that has nothing to do with the browser),
  // its budget and whether each measured cell keeps it.
  const once = (value, ok) => ({ cells: [value, ...ENGINES.slice(1).map(() => '—')], ok: [ok] });
  const each = (fn, test) => ({ cells: inside.map(fn), ok: inside.map((r, k) => test(r, k)) });
  const ratio = r => median(r.ratio);
  const rows = [
    ['page document size', once(`${pageSize} B`, pageSize <= PAGE_BUDGET), `≤ ${PAGE_BUDGET} B`],
    ['start-up to IO (median of 15)', once(`${ms(pageStart)} vs floor ${ms(floorStart)} (${(pageStart / floorStart).toFixed(2)}×)`,
      pageStart <= 2 * floorStart), '≤ 2.0 × floor'],
    ['start-up stages against the same floor: the document, then the script compiled, then the page',
      once([documentStart, compiledStart, pageStart].map(t => `${ms(t)} (${(t / floorStart).toFixed(2)}×)`).join(', '),
        true), '(reported)'],
    [`full re-render vs floor (median of ${inside[0].ratio.length} pair ratios)`,
      each(r => `${ratio(r).toFixed(2)}× (render ${ms(median(r.render))}, floor ${ms(median(r.floor))})`,
        (r, k) => ratio(r) <= RENDER_BUDGET[ENGINES[k].name]),
      `≤ ${ENGINES.map(e => `${RENDER_BUDGET[e.name]} × floor (${e.name})`).join(', ')}`],
    [`next frame after a search keystroke (median of ${inside[0].key.length})`,
      each(r => `${ms(median(r.key))}, max ${ms(Math.max(...r.key))}`, r => median(r.key) <= 16.7), 'median ≤ 16.7 ms'],
    [`next frame after a full re-render (median of ${inside[0].full.length})`,
      each(r => `${ms(median(r.full))}, max ${ms(Math.max(...r.full))}`, r => median(r.full) <= 50), 'median ≤ 50 ms'],
    [`checking one answer (median of ${inside[0].answer.length})`,
      each(r => `${ms(median(r.answer))}, max ${ms(Math.max(...r.answer))}`, r => median(r.answer) <= 1), 'median ≤ 1 ms'],
    [`idle frame (median of ${inside[0].idle.length})`, each(r => ms(median(r.idle)), () => true), '(reported)'],
    [`judging one answer (median of ${inside[0].judge.length})`,
      each(r => `${ms(median(r.judge))}, max ${ms(Math.max(...r.judge))}`, r => median(r.judge) <= 1), 'median ≤ 1 ms'],
    [`saving and opening a progress file of every card in both directions (${kb(progressFile.length)}, median of `
      + `${inside[0].progress.open.length})`, each(r => `save ${ms(median(r.progress.save))}, open `
      + `${ms(median(r.progress.open))}`, r => median(r.progress.save) + median(r.progress.open) <= 50), '≤ 50 ms'],
    [`slowest answer of ${TYPED.length} random and adversarial strings, the four judges alone`,
      each(r => ms(r.judged), r => r.judged <= 5), '≤ 5 ms'],
    [`slowest answer of ${TYPED.length} random and adversarial strings through the view (judge, sight, profile)`,
      each(r => ms(r.slowest), r => r.slowest <= 5), '≤ 5 ms'],
    ['native launcher wall time (median of 20)', once(`${ms(l.launch)} vs cp ${ms(l.copy)} (${(l.launch / l.copy).toFixed(2)}×)`,
      l.launch <= 3 * l.copy), '≤ 3 × cp'],
    ['Quarnel.exe size', once(kb(exeSize), exeSize <= 400 * 1024), '≤ 400 KB'],
    ['native launcher size', once(kb(nativeSize), true), '(reported)'],
  ];
  const names = ENGINES.map(e => e.name);
  console.log(`| figure | ${names.join(' | ')} | budget | result |\n|---|${names.map(() => '---|').join('')}---|---|`);
  for (const [name, { cells, ok }, budget] of rows) {
    const failed = ok.map((good, k) => (good ? null : names[k])).filter(Boolean);
    const result = !failed.length ? 'PASS' : ok.length > 1 ? `FAIL (${failed.join(', ')})` : 'FAIL';
    console.log(`| ${name} | ${cells.join(' | ')} | ${budget} | ${result} |`);
  }
}

main().catch(e => { console.error(e); process.exit(1); });
