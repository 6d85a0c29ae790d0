// Worksheets: a sheet number and its choices give the same questions every time, never a question twice,
// only compounds and ions of the chosen set, and answers that are the builder's, the catalogue's and the
// notation's own.
import { describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { loadModules } from './load.js';

// The pure sheet maker, with the builder's cation and anion lists and the flashcard sets from their views
const T = await loadModules('notation.js', 'rules.js', 'compounds.js', 'worksheet.js', 'views/builder.js',
  'views/cards.js');
const { IONS, combine, ionHTML, cats, ans, SETS, settable, compoundName } = T;

const sheet = (no, kind, set, count) => T.wsSheet({ no, kind, set, count }, { cats, ans, sets: SETS });
// What a question gives, as plain text: sub- and superscript markup written as the characters it shows
const SUBS = '₀₁₂₃₄₅₆₇₈₉', SUPS = '⁰¹²³⁴⁵⁶⁷⁸⁹';
const plain = html => html.replace(/<sub>(\d+)<\/sub>/g, (x, d) => [...d].map(c => SUBS[c]).join(''))
  .replace(/<sup>(\d*)([+−])<\/sup>/g, (x, d, s) => [...d].map(c => SUPS[c]).join('') + (s === '+' ? '⁺' : '⁻'))
  .replace(/<[^>]*>/g, '');
const KINDS = ['cf', 'cn', 'if', 'in', 'mix'];
const SET_KEYS = ['core', 'all', 'poly', 'tm', 'cx'];
// Every sheet of 40 questions for these numbers, in every kind and set
const NUMBERS = [1, 2, 3, 17, 99, 1234, 4096, 5000, 9998, 9999];
const everySheet = () => NUMBERS.flatMap(no => KINDS.flatMap(kind => SET_KEYS.map(set => ({ no, kind, set,
  items: sheet(no, kind, set, 40).items }))));

const given = items => Array.from(items, q => (q.ask === q.kind ? '' : `${q.ask} `) + plain(q.given));

describe('a sheet number and its choices', () => {
  // number, kind, set, count: the first five questions (on a mixed sheet with what each asks, c/i and f/n).
  // Every row changed with version 1.1.0, on purpose: a sheet's draw is seeded by its kind as well as its number,
  // and compound sheets leave out the pairs that make no compound.
  const PINNED = [
    [1234, 'cf', 'core', 10, ['cobalt(II) permanganate', 'tin(II) dihydrogen phosphate', 'magnesium nitride',
      'ammonium dihydrogen phosphate', 'mercury(II) nitrite']],
    [1, 'in', 'all', 20, ['Cr²⁺', 'Sb³⁺', 'OCN⁻', '[Ag(NH₃)₂]⁺', 'Tl⁺']],
    [9999, 'if', 'cx', 40, ['tetrahydroxidozincate(II) ion', 'hexaaquachromium(III) ion',
      'hexahydroxidostannate(IV) ion', 'hexaaquairon(III) ion', 'tetrahydroxidoplumbate(II) ion']],
    [42, 'mix', 'tm', 30, ['cf gold(I) hexanitrito-κN-cobaltate(III)', 'in Pd²⁺', 'cf iron(III) selenite',
      'if copper(II) ion', 'cf mercury(II) hexafluoridoaluminate']],
    [777, 'cn', 'poly', 20, ['CuNO₃', '[Cu(NH₃)₄](BrO₄)₂', 'Ga(SCN)₃', 'Sb(HC₂O₄)₃', 'Fe(H₂PO₄)₂']],
    [5000, 'cf', 'all', 40, ['platinum(II) tetraiodidomercurate(II)', 'mercury(II) sulfite',
      'indium hydrogen sulfite', 'diamminesilver(I) hydrogen sulfate', 'platinum(II) tungstate']],
  ];
  for (const [no, kind, set, count, first] of PINNED) {
    it(`sheet ${no} (${kind}, ${set}, ${count}) begins with the same five questions`, () => {
      const items = sheet(no, kind, set, count).items.slice(0, 5).map(q => ({ ...q, kind }));
      assert.deepEqual(given(items), first);
    });
  }

  it('gives the same sheet every time, and another number another sheet', () => {
    const text = (no, kind) => Array.from(sheet(no, kind, 'all', 40).items, q => q.ask + q.given + q.answer).join('|');
    for (const kind of KINDS) {
      assert.equal(text(321, kind), text(321, kind));
      assert.notEqual(text(321, kind), text(322, kind));
    }
  });

  it('of another kind is another sheet: one number\'s formula sheet is not its name sheet\'s key', () => {
    const asked = (no, kind) => Array.from(sheet(no, kind, 'all', 20).items,
      q => (q.c ? `${q.c.id}/${q.a.id}` : q.ion.id));
    for (const no of [1, 42, 1234, 9999]) {
      const [f, n] = [asked(no, 'cf'), asked(no, 'cn')], shared = f.filter(q => n.includes(q));
      assert.ok(shared.length < 3, `sheet ${no}: ${shared.length} compounds on both`);
      assert.notDeepEqual(asked(no, 'if'), asked(no, 'in'), `sheet ${no}`);
    }
  });
});

describe('the questions of a sheet', () => {
  const SHEETS = everySheet();

  it('are as many as asked while the set holds enough, each asked once', () => {
    for (const { no, kind, set, items } of SHEETS) {
      const at = `sheet ${no}, ${kind}, ${set}`;
      if (kind[0] !== 'i' || IONS.filter(SETS[set]).length >= 40) assert.equal(items.length, 40, at);
      const asked = items.map(q => q.ask + q.given);
      assert.equal(new Set(asked).size, asked.length, `${at}: a question twice`);
    }
  });

  it('ask a compound or an ion at most once on a mixed sheet, whichever way, and take them by turns', () => {
    for (const { no, set, items } of SHEETS.filter(s => s.kind === 'mix')) {
      const at = `sheet ${no}, ${set}`;
      const whats = items.map(q => (q.ion ? `ion ${q.ion.id}` : `compound ${q.c.id}/${q.a.id}`));
      assert.equal(new Set(whats).size, whats.length, `${at}: asked twice`);
      assert.deepEqual(items.map(q => q.ask[0]).join(''), 'ci'.repeat(20), at);
      // both directions occur
      assert.deepEqual([...new Set(items.map(q => q.ask[1]))].sort(), ['f', 'n'], at);
    }
  });

  it('have the answers that the builder, the catalogue and the notation give', () => {
    for (const { kind, items } of SHEETS) for (const q of items) {
      assert.equal(q.ask, kind === 'mix' ? q.ask : kind);
      if (q.ask[0] === 'c') {
        const r = combine(q.c, q.a), name = compoundName(q.c, q.a);
        assert.deepEqual([q.given, q.answer], q.ask === 'cf' ? [name, r.html] : [r.html, name]);
        assert.deepEqual(Array.from(q.parts), [ionHTML(q.c), ionHTML(q.a)]);
      } else {
        // an ion's formula is asked with its charge: the answer is the formula with its superscript charge
        assert.deepEqual([q.given, q.answer], q.ask === 'if' ? [q.ion.n, ionHTML(q.ion)] : [ionHTML(q.ion), q.ion.n]);
        assert.match(ionHTML(q.ion), /<sup>\d*[+−]<\/sup>/);
        assert.equal(q.parts, undefined);
      }
    }
  });
});

describe('the set of a sheet', () => {
  // Where the set applies to a compound's cation and anion, and how many compounds it holds
  const inSet = (set, i) => SETS[set](i);
  const RULES = [
    ['core', (c, a) => c.core && a.core, 'both ions must-know'],
    ['poly', (c, a) => a.k === 'poly', 'the anion polyatomic'],
    ['tm', c => c.k === 'tm', 'the cation a variable-charge metal'],
    ['cx', (c, a) => c.k === 'cx' || a.k === 'cx', 'either ion complex'],
    ['all', () => true, 'every pair'],
  ];
  for (const [set, rule, what] of RULES) {
    it(`${set}: a compound sheet takes pairs of the builder's lists with ${what}, an ion sheet the set's ions`, () => {
      const pairs = cats.flatMap(c => ans.filter(a => rule(c, a) && settable(c, a)).map(a => [c, a]));
      for (const kind of ['cf', 'cn', 'mix']) assert.equal(sheet(1, kind, set, 10).pool,
        pairs.length + (kind === 'mix' ? IONS.filter(SETS[set]).length : 0), kind);
      const seen = new Set();
      for (let no = 1; no <= 300; no++) for (const q of sheet(no, no % 2 ? 'cf' : 'mix', set, 40).items) {
        if (q.ion) {
          assert.ok(inSet(set, q.ion), q.ion.n);
          continue;
        }
        assert.ok(cats.includes(q.c) && ans.includes(q.a), `${q.c.n} + ${q.a.n}: not in the builder's lists`);
        assert.ok(rule(q.c, q.a), `${q.c.n} + ${q.a.n}`);
        seen.add(q.c).add(q.a);
      }
      // the draw reaches ions of the set and, where the rule leaves one ion free, ions outside it
      assert.ok([...seen].some(i => inSet(set, i)));
      if (set !== 'core' && set !== 'all') assert.ok([...seen].some(i => !inSet(set, i)), 'only ions of the set');
      for (const kind of ['if', 'in']) {
        const ions = Array.from(sheet(7, kind, set, 40).items, q => q.ion);
        assert.ok(ions.every(i => inSet(set, i)), kind);
        assert.equal(sheet(7, kind, set, 10).pool, IONS.filter(SETS[set]).length);
      }
    });
  }

  it('shorter than the questions asked: the sheet holds every ion of the set and says so', () => {
    const CASES = [
      ['cx', 'if', 30, 27], ['cx', 'in', 40, 27], ['tm', 'if', 40, 33], ['cx', 'if', 20, 20], ['core', 'in', 40, 40],
    ];
    for (const [set, kind, count, n] of CASES) {
      const s = sheet(1234, kind, set, count), ions = IONS.filter(SETS[set]);
      assert.equal(s.items.length, n, `${set} ${kind} ${count}`);
      if (n < count) {
        assert.equal(s.note, `${n} questions: the set has ${n} ions`);
        assert.deepEqual(Array.from(s.items, q => q.ion.id).sort((x, y) => x - y), Array.from(ions, i => i.id));
      } else assert.equal(s.note, '');
    }
    assert.equal(sheet(5, 'if', 'cx', 30).note, '27 questions: the set has 27 ions');
  });
});
