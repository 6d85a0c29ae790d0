// Ion notation: ion text, ion markup, formula markup and the constant tables behind them.
import { describe, it } from 'node:test';
import assert from 'node:assert/strict';
// The notation module imported as it stands: it reads nothing of the catalogue, which comes with the loader
import * as notation from '../../../page/notation.js';
import { loadModules } from './load.js';

const P = { ...notation, IONS: (await loadModules('rules.js')).IONS };
const rec = (f, q, k) => ({ f, q, k });

// Record, ion text (code points spelled out), ion markup.
const WORKED = [
  [rec('Na', 1, 'mono'), 'Na\u207A', '<span class="ion">Na<sup>+</sup></span>'],
  [rec('Cl', -1, 'mono'), 'Cl\u207B', '<span class="ion">Cl<sup>\u2212</sup></span>'],
  [rec('SO4', -2, 'poly'), 'SO\u2084\u00B2\u207B', '<span class="ion">SO<sub>4</sub><sup>2\u2212</sup></span>'],
  [rec('PO4', -3, 'poly'), 'PO\u2084\u00B3\u207B', '<span class="ion">PO<sub>4</sub><sup>3\u2212</sup></span>'],
  [rec('Sn', 4, 'tm'), 'Sn\u2074\u207A', '<span class="ion">Sn<sup>4+</sup></span>'],
  [rec('Hg2', 2, 'tm'), 'Hg\u2082\u00B2\u207A', '<span class="ion">Hg<sub>2</sub><sup>2+</sup></span>'],
  [rec('Fe(CN)6', -4, 'cx'), '[Fe(CN)\u2086]\u2074\u207B', '<span class="ion">[Fe(CN)<sub>6</sub>]<sup>4\u2212</sup></span>'],
  [rec('Al(OH)4', -1, 'cx'), '[Al(OH)\u2084]\u207B', '<span class="ion">[Al(OH)<sub>4</sub>]<sup>\u2212</sup></span>'],
  [rec('Cu(NH3)4', 2, 'cx'), '[Cu(NH\u2083)\u2084]\u00B2\u207A',
    '<span class="ion">[Cu(NH<sub>3</sub>)<sub>4</sub>]<sup>2+</sup></span>'],
  [rec('AuCl4', -1, 'cx'), '[AuCl\u2084]\u207B', '<span class="ion">[AuCl<sub>4</sub>]<sup>\u2212</sup></span>'],
  [rec('Co(NO2)6', -3, 'cx'), '[Co(NO\u2082)\u2086]\u00B3\u207B',
    '<span class="ion">[Co(NO<sub>2</sub>)<sub>6</sub>]<sup>3\u2212</sup></span>'],
  [rec('OH', -1, 'poly'), 'OH\u207B', '<span class="ion">OH<sup>\u2212</sup></span>'],
  [rec('C10H8', 1, 'poly'), 'C\u2081\u2080H\u2088\u207A', '<span class="ion">C<sub>10</sub>H<sub>8</sub><sup>+</sup></span>'],
];

describe('ion text and ion markup', () => {
  for (const [r, txt, html] of WORKED) {
    it(`${r.f} ${r.q} ${r.k}`, () => {
      assert.equal(P.ionTxt(r), txt);
      assert.equal(P.ionHTML(r), html);
    });
  }
});

describe('formula markup and digits', () => {
  const FHTML = [
    ['Fe2(SO4)3', 'Fe<sub>2</sub>(SO<sub>4</sub>)<sub>3</sub>'],
    ['K4[Fe(CN)6]', 'K<sub>4</sub>[Fe(CN)<sub>6</sub>]'],
    ['C10H8', 'C<sub>10</sub>H<sub>8</sub>'],
    ['NaCl', 'NaCl'],
  ];
  for (const [f, html] of FHTML) it(f, () => assert.equal(P.fHTML(f), html));

  it('maps digits through SUB and SUP', () => {
    assert.equal(P.SUB, [...'0123456789'].map(d => String.fromCharCode(0x2080 + +d)).join(''));
    assert.deepEqual([...'0123456789'].map(d => P.SUP[d].codePointAt(0)),
      [0x2070, 0xB9, 0xB2, 0xB3, 0x2074, 0x2075, 0x2076, 0x2077, 0x2078, 0x2079]);
    assert.equal(P.sub('H2O and 10'), 'H\u2082O and \u2081\u2080');
  });

  it('writes the eight charges', () => {
    const CHG = [
      [4, '\u2074\u207A', '<sup>4+</sup>'], [3, '\u00B3\u207A', '<sup>3+</sup>'], [2, '\u00B2\u207A', '<sup>2+</sup>'],
      [1, '\u207A', '<sup>+</sup>'], [-1, '\u207B', '<sup>\u2212</sup>'], [-2, '\u00B2\u207B', '<sup>2\u2212</sup>'],
      [-3, '\u00B3\u207B', '<sup>3\u2212</sup>'], [-4, '\u2074\u207B', '<sup>4\u2212</sup>'],
    ];
    for (const [q, txt, html] of CHG) assert.deepEqual([P.chgTxt(q), P.chgHTML(q)], [txt, html], String(q));
  });

  it('labels the four kinds', () => {
    assert.deepEqual({ ...P.KIND },
      { mono: 'Monatomic', tm: 'Variable-charge metal', poly: 'Polyatomic', cx: 'Complex ion' });
  });
});

describe('notation over the whole catalogue', () => {
  const txt = P.IONS.map(P.ionTxt);
  const html = P.IONS.map(P.ionHTML);

  it('gives every record its own ion text and ion markup', () => {
    assert.equal(new Set(txt).size, 171);
    assert.equal(new Set(html).size, 171);
  });

  it('never writes a space, ASCII plus or hyphen-minus in ion text, nor superscript signs in markup', () => {
    for (const t of txt) assert.doesNotMatch(t, /[ +-]/, t);
    for (const h of html) assert.doesNotMatch(h, /[\u207A\u207B]/, h);
  });

  it('frames exactly the complex ions in square brackets', () => {
    P.IONS.forEach((i, k) => {
      assert.equal(txt[k].startsWith('['), i.k === 'cx', i.n);
      assert.equal(html[k].includes('['), i.k === 'cx', i.n);
    });
  });

  it('writes markup in the form a browser serialises it back', () => {
    const shape = /^<span class="ion">(?:[A-Za-z()[\]]|<sub>[0-9]+<\/sub>)+<sup>[0-9]?[+\u2212]<\/sup><\/span>$/;
    for (const h of html) assert.match(h, shape);
  });
});
