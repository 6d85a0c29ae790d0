// Typed answers on a phone, in Chromium and Firefox ESR: a touch screen at a pixel ratio of 2, 320 to 414 px
// wide, with the on-screen keyboard's room taken away (the viewport cut to what stays visible above it, the
// answer box scrolled to its bottom edge, as a phone does on focus). A learn round of the complex ions with
// right, wrong and peeked answers, by Enter and by taps, to its summary, then a practice run of five
// compounds. After every step the box and the verdict are in sight, the focus is in the box, the button
// beside the box has kept its place, and at the round's end the summary's first line and button are in sight.
// The steps are tables and the journey's two parts functions taking how the learner taps, so that another
// engine (webkit.test.js, with a mouse) runs the same journey.
// QUARNEL_SHOTS=<folder> keeps a screenshot of each checked answer.
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const { describe, it, before, after } = require('node:test');
const assert = require('node:assert/strict');

// Width, the height left above the keyboard, the browser's default font size, and where the answer box stands:
// at the bottom edge of the visible area (the keyboard up), or in the middle of a screen the learner taps on
// with the keyboard down
const PHONES = [[320, 300], [360, 420], [390, 500], [414, 550], [390, 500, 32], [390, 500, 16, 'middle']];
const FULL_HEIGHT = 800;

// The learn round's steps: how the card is answered (right, wrong, or peeked by a tap on the card before
// answering), and how the learner checks and goes on (Enter in the box or a tap on the button beside it).
const ROUND = [
  ['right', 'enter'], ['wrong', 'tap'], ['peek', 'enter'], ['right', 'tap'], ['wrong', 'enter'],
  ['right', 'enter'], ['peek', 'tap'], ['right', 'tap'], ['wrong', 'tap'], ['right', 'enter'],
];
// The practice's steps: the answer typed, and how it is checked and how the learner goes on.
const PRACTICE = [['right', 'enter'], ['wrong', 'tap'], ['right', 'tap'], ['wrong', 'enter'], ['right', 'enter']];

// Where things stand in the visible area (the visual viewport): every element given, whole, inside it; the
// focus; the button's top. Runs in the page.
async function sight({ box, button, parts }) {
  // after two frames, so that a scroll the engine makes after the step's events is seen too
  await new Promise(done => requestAnimationFrame(() => requestAnimationFrame(done)));
  const vv = window.visualViewport, top = vv ? vv.offsetTop : 0, bottom = top + (vv ? vv.height : innerHeight);
  const head = document.querySelector('header.top');
  const cover = getComputedStyle(head).position === 'sticky' ? head.getBoundingClientRect().bottom : top;
  const out = [];
  for (const sel of [box, ...parts]) {
    const el = document.querySelector(sel), r = el && el.getBoundingClientRect();
    if (!r || !r.height) out.push(`${sel} not shown`);
    else if (r.top < Math.max(top, cover) - 0.5 || r.bottom > bottom + 0.5)
      out.push(`${sel} at ${Math.round(r.top)}..${Math.round(r.bottom)}, outside ${Math.round(Math.max(top, cover))}..${Math.round(bottom)}`);
  }
  if (document.activeElement !== document.querySelector(box)) out.push(`focus on ${document.activeElement.id || document.activeElement.tagName}`);
  return { out, button: document.querySelector(button)?.getBoundingClientRect().top };
}

// The one check after a step: what must be in sight is, the focus is in the box, and the button stayed put.
async function checkSight(t, what, where, step) {
  const s = await t.evaluate(sight, what);
  assert.deepEqual(s.out, [], where);
  if (step.buttonTop !== undefined) assert.ok(Math.abs(s.button - step.buttonTop) <= 2, `${where}: button moved from ${step.buttonTop} to ${s.button}`);
  return s;
}

// Takes the keyboard's room: the viewport cut to the visible height, the focused box at its bottom edge
// (with the button beside it, which a tap would otherwise first scroll into sight); or, placed in the middle,
// the box with the button beside it in the middle of the screen, what stands above them partly out of sight.
async function keyboardUp(t, box, [width, height, , place]) {
  await t.resize(width, height);
  await t.evaluate(([sel, middle]) => {
    const el = document.querySelector(sel), beside = el.nextElementSibling;
    const bottom = Math.max(el.getBoundingClientRect().bottom, beside.getBoundingClientRect().bottom);
    el.focus({ preventScroll: true });
    scrollBy(0, Math.ceil(bottom - (middle ? innerHeight / 2 : innerHeight)));
  }, [box, place === 'middle']);
}

async function keep(t, name) {
  if (!process.env.QUARNEL_SHOTS) return;
  fs.mkdirSync(process.env.QUARNEL_SHOTS, { recursive: true });
  const file = path.join(process.env.QUARNEL_SHOTS, `${name}.png`);
  // playwright and puppeteer, or webdriverio (WebKit)
  await (t.raw.screenshot ? t.raw.screenshot({ path: file }) : t.raw.saveScreenshot(file));
}

// The shown card's answer, typed as a learner would (the complex ions by formula: [Fe(CN)6]4-)
const rightCard = t => t.evaluate(() => {
  const i = IO._t.IONS[+document.querySelector('#fc').dataset.id];
  return `[${i.f}]${Math.abs(i.q) > 1 ? Math.abs(i.q) : ''}${i.q > 0 ? '+' : '-'}`;
});
const rightCompound = t => t.evaluate(() => {
  const q = document.querySelector('#prQ');
  return IO._t.combine(IO._t.IONS[q.dataset.c], IO._t.IONS[q.dataset.a]).f;
});

// A finger's tap at the middle of an element where it stands on the screen (nothing scrolls it into sight
// first), then a wait until the tap has done its work (an engine may turn a touch into a click a little
// later): done is a condition in the page, as source text.
async function tap(t, sel, done) {
  const at = await t.evaluate(s => {
    const r = document.querySelector(s).getBoundingClientRect();
    return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
  }, sel);
  await t.raw.touchscreen.tap(at.x, at.y);
  await t.waitFor(done);
}
const JUDGED = sel => `!!document.querySelector('${sel}').dataset.verdict`;
const CLEARED = sel => `!document.querySelector('${sel}').dataset.verdict`;

const CARD = { box: '#fcAns', button: '#fcCheck' };
const PR = { box: '#prAns', button: '#prCheck' };

// Types into the focused box without moving anything: a phone's keyboard types where the caret is.
const typeIn = async (t, box, text) => {
  await t.evaluate(sel => { const el = document.querySelector(sel); el.select(); }, box);
  await t.press('Backspace');
  if (text) await t.keys(text);
  // the typed text on the screen before the learner's next touch or key, as with a real hand (Firefox
  // brings the caret into sight at its next frame, which would otherwise come after the Enter's scroll)
  await t.evaluate(() => new Promise(done => requestAnimationFrame(() => requestAnimationFrame(done))));
};

// Each part returns, step by step, the verdict's data and what was out of sight (nothing, once checked), so
// that engines can be compared. tapOn(t, selector, done) is a finger's tap, or a click where there is no touch.
async function learnRound(t, phone, name, { steps = ROUND, tapOn = tap } = {}) {
  const seen = [];
  await t.click('.tab[data-tab="cards"]');
  await t.select('#fcSet', 'cx');
  await t.select('#fcDir', 'n2f');
  await t.click('#fcLearn');
  await keyboardUp(t, '#fcAns', phone);
  for (const [k, [how, by]] of steps.entries()) {
    const where = `${name}, card ${k + 1} (${how}, ${by})`;
    const before = await t.evaluate(sight, { ...CARD, parts: [] });
    if (how === 'peek') await tapOn(t, '#fc', JUDGED('#fcVerdict'));
    else {
      await typeIn(t, '#fcAns', how === 'right' ? await rightCard(t) : 'Xq 5+');
      if (by === 'enter') await t.press('Enter');
      else await tapOn(t, '#fcCheck', JUDGED('#fcVerdict'));
    }
    const verdict = await t.evaluate(() => ({ ...document.querySelector('#fcVerdict').dataset }));
    assert.equal(verdict.verdict, how === 'right' ? 'right' : 'wrong', where);
    if (how === 'peek') assert.equal(verdict.why, 'shown', where);
    const judged = await checkSight(t, { ...CARD, parts: ['#fcVerdict', '#fcCheck'] }, where,
      { buttonTop: how === 'peek' ? undefined : before.button });
    if (k === 1) await keep(t, `${name}-card-wrong`);
    if (by === 'enter') await t.press('Enter');
    else await tapOn(t, '#fcCheck', CLEARED('#fcVerdict'));
    const next = await checkSight(t, { ...CARD, parts: ['#fcCheck'] }, `${where}, going on`, {});
    seen.push([verdict, judged.out, next.out]);
  }
  // The rest of the round typed right inside the page, up to its last card, which the learner answers
  await t.evaluate(() => {
    const box = document.querySelector('#fcAns'), p = document.querySelector('#fcProgress');
    const enter = () => box.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', bubbles: true }));
    for (let n = 0; n < 200 && !/^26 of 27/.test(p.textContent); n++) {
      const i = IO._t.IONS[+document.querySelector('#fc').dataset.id];
      box.value = `[${i.f}]${Math.abs(i.q) > 1 ? Math.abs(i.q) : ''}${i.q > 0 ? '+' : '-'}`;
      enter();
      enter();
    }
  });
  await keyboardUp(t, '#fcAns', phone);
  await typeIn(t, '#fcAns', await rightCard(t));
  await t.press('Enter');
  const end = await t.evaluate(sight, { box: '#fcAgain', parts: ['#fcSum > p:first-child'] });
  assert.deepEqual(end.out.filter(o => !o.startsWith('focus')), [], `${name}: summary in sight`);
  assert.equal(await t.evaluate(() => document.activeElement.id), 'fcAns', `${name}: the focus stays in the box`);
  await keep(t, `${name}-summary`);
  seen.push(end.out);
  return seen;
}

async function practiceRun(t, phone, name, { steps = PRACTICE, tapOn = tap } = {}) {
  const seen = [];
  await t.resize(phone[0], FULL_HEIGHT);
  await t.click('.tab[data-tab="builder"]');
  await keyboardUp(t, '#prAns', phone);
  for (const [k, [how, by]] of steps.entries()) {
    const where = `${name}, compound ${k + 1} (${how}, ${by})`;
    const before = await t.evaluate(sight, { ...PR, parts: [] });
    await typeIn(t, '#prAns', how === 'right' ? await rightCompound(t) : 'Xq5');
    if (by === 'enter') await t.press('Enter');
    else await tapOn(t, '#prCheck', JUDGED('#prVerdict'));
    const verdict = await t.evaluate(() => ({ ...document.querySelector('#prVerdict').dataset }));
    assert.equal(verdict.verdict, how, where);
    const judged = await checkSight(t, { ...PR, parts: ['#prVerdict', '#prCheck'] }, where,
      { buttonTop: before.button });
    if (k === 1) await keep(t, `${name}-practice-wrong`);
    if (by === 'enter') await t.press('Enter');
    else await tapOn(t, '#prCheck', CLEARED('#prVerdict'));
    assert.equal(await t.evaluate(() => document.querySelector('#prVerdict').textContent), '', `${where}: a new compound`);
    const next = await checkSight(t, { ...PR, parts: ['#prAsk', '#prCheck'] }, `${where}, going on`, {});
    seen.push([verdict, judged.out, next.out]);
  }
  return seen;
}

// Other suites run the journey in other engines (webkit.test.js); run by itself, this file runs it here.
module.exports = { ROUND, PRACTICE, FULL_HEIGHT, sight, learnRound, practiceRun };
if (require.main !== module) return;

const { ENGINES } = require('./engines');

for (const engine of ENGINES) {
  describe(`${engine.name} on a phone with the keyboard up`, () => {
    const browsers = {};
    after(async () => { for (const b of Object.values(browsers)) await b.close(); });
    for (const phone of PHONES) {
      const [width, height, size, place] = phone, fontSize = size === 16 ? undefined : size;
      const name = `${engine.name}-${width}x${height}${fontSize ? `-${fontSize}px` : ''}${place ? `-${place}` : ''}`;
      it(`at ${width} px with ${height} px in sight${fontSize ? `, default text ${fontSize} px` : ''}`
        + `${place ? `, the box in the ${place}` : ''}: a learn round and a practice run`, async () => {
        const key = fontSize || 16;
        browsers[key] = browsers[key] || await engine.launch({ fontSize, touch: true });
        const t = await browsers[key].open({ viewport: { width, height: FULL_HEIGHT } });
        try {
          await learnRound(t, phone, name.toLowerCase());
          await practiceRun(t, phone, name.toLowerCase());
          assert.deepEqual(t.problems, []);
        } finally {
          await t.close();
        }
      });
    }
  });
}
