// What a blind learner hears: Debian's Orca reading the page in Chromium on a virtual display, its speech
// captured as text by speech-dispatcher's generic output module, and keys sent with xdotool. Every piece runs
// with its own HOME and settings, is started here and is ended by its process id when the suite ends.
'use strict';
const { describe, it, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { requireTool, PAGE_URL } = require('../browser/support');
const { started, start: startGroup, exited, signal } = require('../processes');

const TOOLS = [
  ['/usr/bin/Xvfb', 'Xvfb (xvfb)'], ['/usr/bin/dbus-daemon', 'dbus-daemon (dbus)'],
  ['/usr/libexec/at-spi-bus-launcher', 'the AT-SPI bus (at-spi2-core)'], ['/usr/bin/orca', 'Orca (orca)'],
  ['/usr/bin/speech-dispatcher', 'speech-dispatcher'],
  ['/usr/lib/speech-dispatcher-modules/sd_generic', 'the generic speech module (speech-dispatcher)'],
  ['/usr/lib/python3/dist-packages/pyatspi', 'pyatspi (python3-pyatspi)'],
  ['/usr/lib/python3/dist-packages/speechd', 'speechd (python3-speechd)'],
  ['/usr/bin/xdotool', 'xdotool'], ['/usr/bin/chromium', 'Chromium'],
];
for (const [file, what] of TOOLS) requireTool(file, what);

// The catalogue and the spoken forms, imported from the page's own modules (before the session starts)
let IONS, ionSay;
const ion = name => IONS.find(i => i.n === name);

// A step has settled once the speech file and Orca's debug log have both stopped growing for this long.
const QUIET_MS = 1200;
const STEP_MS = 30000;
const SILENT_MS = 10000;

const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'quarnel-sr-'));
const HOME = path.join(dir, 'home');
const SPEECH = path.join(dir, 'speech.txt');
const DEBUG = path.join(dir, 'orca-debug.txt');
const env = {
  PATH: '/usr/bin:/bin', LANG: 'C.UTF-8', HOME, XDG_RUNTIME_DIR: path.join(dir, 'run'),
  XDG_CONFIG_HOME: path.join(HOME, '.config'), XDG_DATA_HOME: path.join(HOME, '.local', 'share'),
  XDG_CACHE_HOME: path.join(HOME, '.cache'), ACCESSIBILITY_ENABLED: '1',
};

// Orca reads nothing but the first line on load, echoes no keys, and talks to speech-dispatcher;
// speech-dispatcher's generic module appends each utterance to the speech file (audio goes to ALSA's null
// device, which its start-up needs).
const FILES = {
  '.local/share/orca/user-settings.conf': JSON.stringify({
    general: { sayAllOnLoad: false, pageSummaryOnLoad: false, enableKeyEcho: false, enableTutorialMessages: false },
    profiles: { default: { profile: ['Default', 'default'], sayAllOnLoad: false, pageSummaryOnLoad: false,
      enableKeyEcho: false } },
    pronunciations: {}, keybindings: {},
  }),
  '.config/speech-dispatcher/speechd.conf': ['AddModule "generic" "sd_generic" "generic.conf"',
    'DefaultModule generic', 'LanguageDefaultModule "en" "generic"', 'DefaultLanguage "en"',
    'AudioOutputMethod "alsa"', ''].join('\n'),
  '.config/speech-dispatcher/modules/generic.conf': [
    `GenericExecuteSynth "printf '%s\\\\n' \\'$DATA\\' >> ${SPEECH}"`, 'GenericCmdDependency "printf"',
    'AddVoice "en" "MALE1" "en"', 'GenericLanguage "en" "en" "utf-8"', ''].join('\n'),
  '.asoundrc': 'pcm.!default { type null }\n',
};

// ---- processes -----------------------------------------------------------------------------------------

// Each piece runs in its own process group (the AT-SPI bus launcher's bus and registry, speech-dispatcher's
// module, Chromium's helpers), with this suite's environment and the given additions
const start = (cmd, args, extra = {}, stdio) => startGroup(cmd, args, { ...env, ...extra }, stdio);

async function stop(entry) {
  if (exited(entry)) return;
  signal(entry, 'SIGTERM');
  for (let k = 0; k < 30 && !exited(entry); k++) await sleep(100);
  signal(entry, 'SIGKILL');
}

process.on('exit', () => fs.rmSync(dir, { recursive: true, force: true }));

const sleep = ms => new Promise(r => setTimeout(r, ms));

async function until(what, test, ms = STEP_MS) {
  for (const end = Date.now() + ms; Date.now() < end; await sleep(100)) if (await test()) return;
  throw new Error(`timed out waiting for ${what}`);
}

const size = f => { try { return fs.statSync(f).size; } catch { return -1; } };
const speech = () => (fs.existsSync(SPEECH) ? fs.readFileSync(SPEECH, 'utf8') : '');

// Waits until the speech file and the debug log have both stayed the same for QUIET_MS.
async function settle() {
  let last = '', since = Date.now();
  await until('the speech to settle', () => {
    const now = `${size(SPEECH)}/${size(DEBUG)}`;
    if (now !== last) { last = now; since = Date.now(); }
    return Date.now() - since >= QUIET_MS;
  });
}

// ---- what the learner does and hears -------------------------------------------------------------------

const flat = s => s.replace(/\s+/g, ' ').trim();
const transcript = [];

// Sends one key (xdotool's key name) and returns what Orca said in answer, on one line. A busy machine
// may take a while to answer at all, so the step first waits for speech to begin (or SILENT_MS to pass).
async function press(key) {
  const mark = speech().length;
  execFileSync('xdotool', ['key', '--clearmodifiers', key], { env });
  await until('speech', () => speech().length > mark, SILENT_MS).catch(() => {});
  await settle();
  const heard = flat(speech().slice(mark));
  transcript.push(`${key}: ${heard}`);
  console.log(`  [${key}] ${heard}`);
  return heard;
}

// Presses Tab until what is heard matches re; returns that step's speech.
async function tabTo(re, most = 20) {
  for (let k = 0; k < most; k++) {
    const heard = await press('Tab');
    if (re.test(heard)) return heard;
  }
  throw new Error(`Tab never reached ${re}`);
}

let chromium = null;
// A fresh Chromium with a fresh profile in a real window, at the page's address (plus a fragment).
async function load(hash = '') {
  if (chromium) await stop(chromium);
  fs.rmSync(path.join(dir, 'chromium'), { recursive: true, force: true });
  const mark = speech().length;
  chromium = start('/usr/bin/chromium', ['--no-sandbox', `--user-data-dir=${path.join(dir, 'chromium')}`,
    '--force-renderer-accessibility', '--no-first-run', '--no-default-browser-check', '--disable-gpu',
    '--disable-background-networking', '--disable-component-update', '--password-store=basic',
    '--window-position=0,0', '--window-size=1280,900', PAGE_URL + hash]);
  await until('Orca to announce the loaded page', () => /Finished loading/.test(speech().slice(mark)), 60000);
  await settle();
  transcript.push(`(load ${hash || 'page'}): ${flat(speech().slice(mark))}`);
}

// ---- the session ---------------------------------------------------------------------------------------

before(async () => {
  ({ IONS, ionSay } = await (await import('../unit/load.js')).loadModules('notation.js'));
  for (const [file, text] of Object.entries(FILES)) {
    fs.mkdirSync(path.dirname(path.join(HOME, file)), { recursive: true });
    fs.writeFileSync(path.join(HOME, file), text);
  }
  fs.mkdirSync(env.XDG_RUNTIME_DIR, { mode: 0o700 });

  const x = start('/usr/bin/Xvfb', ['-displayfd', '3', '-screen', '0', '1280x900x24', '-nolisten', 'tcp'], {},
    ['ignore', 'ignore', 'pipe', 'pipe']);
  let display = '';
  x.p.stdio[3].on('data', d => { display += d; });
  await until('Xvfb to report its display', () => /\n/.test(display) || exited(x));
  env.DISPLAY = ':' + display.trim();

  const bus = start('/usr/bin/dbus-daemon', ['--session', '--nofork', '--print-address=1'], {},
    ['ignore', 'pipe', 'pipe']);
  let address = '';
  bus.p.stdout.on('data', d => { address += d; });
  await until('the session bus address', () => /\n/.test(address) || exited(bus));
  env.DBUS_SESSION_BUS_ADDRESS = address.trim();

  start('/usr/libexec/at-spi-bus-launcher', ['--launch-immediately']);
  const speechd = start('/usr/bin/speech-dispatcher', ['-s', '-t', '0', '-C', path.join(HOME, '.config', 'speech-dispatcher')]);
  await until('speech-dispatcher\'s socket',
    () => fs.existsSync(path.join(env.XDG_RUNTIME_DIR, 'speech-dispatcher', 'speechd.sock')) || exited(speechd));
  const orca = start('/usr/bin/orca', [`--debug-file=${DEBUG}`]);
  await until('Orca to start speaking', () => /Screen reader on/.test(speech()) || exited(orca), 60000);
  const dead = started.filter(exited);
  assert.deepEqual(dead.map(e => `${e.name}: ${e.err()}`), [], 'a piece of the screen-reader stack stopped');
}, { timeout: 120000 });

after(async () => {
  // On request, what was heard, the raw speech and Orca's debug log are kept for reading.
  const keep = process.env.QUARNEL_SR_KEEP;
  if (keep) {
    fs.mkdirSync(keep, { recursive: true });
    fs.writeFileSync(path.join(keep, 'transcript.txt'), transcript.join('\n') + '\n');
    for (const f of [SPEECH, DEBUG]) if (fs.existsSync(f)) fs.copyFileSync(f, path.join(keep, path.basename(f)));
  }
  for (const entry of [...started].reverse()) await stop(entry);
  started.length = 0;
});

// Each journey notes every fault and fails at its end, so that its whole walk is heard (and kept in the
// transcript) also on a page that fails early.
function journey(name, walk) {
  it(name, async () => {
    const faults = [];
    await walk((ok, what, heard) => { if (!ok) faults.push(`${what}; Orca said: "${heard}"`); });
    assert.deepEqual(faults, []);
  });
}

let card; // the flashcard ion found by the flashcard journey, answered by the typed-answer journey

const ROW_STEPS = [
  // key, the ion whose row is heard
  ['Down', 'lithium ion'], ['Down', 'sodium ion'], ['Up', 'lithium ion'],
  ['End', 'hexacyanidoferrate(II) ion'], ['Home', 'hydrogen ion'],
];
// The ion row is heard with its formula spoken, its name and its charge in words.
const rowHeard = (check, heard, name) => {
  const i = ion(name);
  check(heard.includes(i.n) && heard.includes(ionSay(i)), `the row of the ${i.n} with "${ionSay(i)}"`, heard);
};

describe('heard with Orca, keyboard only', { timeout: 600000 }, () => {
  journey('tabs: the current tab is heard as current, the others not', async check => {
    await load();
    const first = await press('Tab');
    check(/Ion table push button/.test(first) && /current/.test(first), 'the Ion table tab heard as current', first);
    const next = await press('Tab');
    check(/Oxyanion families push button/.test(next) && !/current/.test(next), 'a tab that is not current', next);
  });

  journey('ion table: the focused row, then Down, Up, End and Home, each heard as its ion', async check => {
    rowHeard(check, await tabTo(/table|hydrogen ion/), 'hydrogen ion');
    for (const [key, name] of ROW_STEPS) rowHeard(check, await press(key), name);
  });

  journey('detail dialog: its name, then each row as label and value; Escape brings the row back', async check => {
    const heard = await press('Return');
    check(/hydrogen ion/.test(heard), 'the dialog\'s name', heard);
    for (const [label, value] of [['Formula', 'H\\+'], ['Charge', '\\+1'], ['Type', 'Cation \\(positive ion\\)'],
      ['Example compound', 'HCl — hydrogen chloride'], ['Priority', 'Must know']])
      check(new RegExp(`${label}:\\s*${value}`).test(heard), `the row ${label} heard as label, then value`, heard);
    rowHeard(check, await press('Escape'), 'hydrogen ion');
  });

  journey('flashcards: a card turned by Space is heard with its new face', async check => {
    await load('#cards');
    await tabTo(/Learn this set/);
    const front = await press('Tab');
    // The card is heard as its shown text, then its spoken description (SCN⁻ holds CN⁻'s spoken form, so the
    // whole description is matched)
    const said = front.match(/push button\. (.*?)\.?$/)?.[1];
    const shown = j => (j.k === 'cx' ? `[${j.f}]` : j.f) + (Math.abs(j.q) > 1 ? Math.abs(j.q) : '') + (j.q > 0 ? '+' : '−');
    const i = IONS.find(j => j.core && ionSay(j) === said) || IONS.find(j => j.core && front.startsWith(`${shown(j)} push button`));
    check(i && said === ionSay(i), 'the card\'s formula face, spoken', front);
    const back = await press('space');
    check(i && back.includes(i.n), `the turned card's name, ${i?.n}`, back);
    // Turned back, the card's live region is heard under its description, then with the inserted markup's text
    const again = await press('space');
    check(i && again.startsWith(ionSay(i)), `the card turned back to "${ionSay(i)}"`, again);
    card = i;
  });

  journey('flashcards: a typed answer\'s verdict is heard', async check => {
    check(card, 'the card of the journey before', '');
    if (!card) return;
    check(/Learn this set/.test(await press('shift+Tab')), 'back on the controls', '');
    const box = await press('shift+Tab');
    check(/Type answers check box/.test(box), 'the Type answers box', box);
    const ticked = await press('space');
    check(/checked/.test(ticked), 'the box ticked', ticked);
    await tabTo(/entry/);
    execFileSync('xdotool', ['type', '--delay', '40', card.n], { env });
    await settle();
    const heard = await press('Return');
    check(/Right\./.test(heard) && heard.includes(`${ionSay(card)} is the ${card.n}`),
      `the verdict "Right. ${ionSay(card)} is the ${card.n}."`, heard);
  });

  journey('flashcards: a typed formula\'s verdict is heard with the formula in its spoken form', async check => {
    check(card, 'the card of the journeys before', '');
    if (!card) return;
    let heard = '';
    for (let k = 0; k < 8 && !/Direction/.test(heard); k++) heard = await press('shift+Tab');
    check(/Direction/.test(heard), 'the Direction list', heard);
    const chosen = await press('Down');
    check(/Name (→|right arrow) formula/.test(chosen), 'Name → formula chosen', chosen);
    await tabTo(/entry/);
    const m = Math.abs(card.q);
    execFileSync('xdotool', ['type', '--delay', '40', `${card.f} ${m > 1 ? m : ''}${card.q > 0 ? '+' : '-'}`], { env });
    await settle();
    const said = await press('Return');
    check(/Right\./.test(said) && said.includes(`${ionSay(card)} is the ${card.n}`),
      `the verdict "Right. ${ionSay(card)} is the ${card.n}."`, said);
  });

  journey('quiz: an answer is heard with its verdict and the right answer', async check => {
    await load('#quiz');
    await tabTo(/New quiz/);
    // An option is heard as its text, then (for a formula) its spoken description
    const [, shown, described] = (await press('Tab')).match(/^(.*?) push button\.?\s*(.*?)\.?$/) || [];
    const option = described || shown;
    const heard = await press('space');
    const m = heard.match(/(Correct|Not quite)\. Right answer: (.+?)\. /);
    check(m, 'the verdict, then the right answer', heard);
    if (m) check((m[1] === 'Correct') === (m[2] === option), `"${option}" chosen, "${m[2]}" heard as right`, heard);
  });
});
