// The table of other writings and names beside the catalogue: each entry names exactly one catalogue ion, the
// oxidation-number names agree with the central atom's oxidation number the page computes.
import { describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { loadModules } from './load.js';

const P = await loadModules('notation.js', 'rules.js', 'reader.js', 'writings.js', 'verdict.js');
const ionOf = (f, q) => P.IONS.find(i => i.f === f && i.q === q) || assert.fail(`no ion ${f} ${q}`);
const ROMAN = ['', 'I', 'II', 'III', 'IV', 'V', 'VI', 'VII', 'VIII'];
const typed = (f, q) => f + (Math.abs(q) === 1 ? '' : ' ' + Math.abs(q)) + (q > 0 ? '+' : '-');

describe('oxidation-number names', () => {
  for (const [name, f, q] of P.OX_NAMES) {
    it(`${name} is ${f} ${q}, its numeral the central atom's oxidation number`, () => {
      const ox = P.centralOx(ionOf(f, q));
      assert.ok(ox, `no oxidation number for ${f}`);
      assert.equal(ROMAN.indexOf(/\(([IVX]+)\)$/.exec(name)[1]), ox.ox, name);
    });
  }

  it('name exactly one ion each: right for it, never for another', () => {
    for (const [name, f, q] of P.OX_NAMES) {
      const own = ionOf(f, q);
      assert.deepEqual(P.ionsLooselyNamed(P.looseName(name)).map(i => i.n).join(), own.n, name);
      for (const i of P.IONS) {
        assert.equal(P.checkAnswer(i, name, 'f2n').verdict === 'right', i === own, `${name} for ${i.n}`);
      }
    }
  });

  it('leave out the ions no such name is taught for: thiosulfate, oxalate, other phosphates, silicates, borates, disulfite', () => {
    const named = new Set(P.OX_NAMES.map(([, f, q]) => ionOf(f, q).n));
    for (const n of ['thiosulfate ion', 'oxalate ion', 'hydrogen phosphate ion', 'dihydrogen phosphate ion',
      'silicate ion', 'orthosilicate ion', 'borate ion', 'disulfite ion', 'diphosphate ion']) {
      assert.ok(!named.has(n), n);
    }
    assert.ok(P.OX_NAMES.every(([, f, q]) => ionOf(f, q).t === 'anion'));
  });
});

describe('other writings of formulas and names', () => {
  it('read the atoms of an ion in other arrangements as that ion, and as no other', () => {
    const WRITINGS = [['CH3COO', -1, ['C2H3O2', 'CH3CO2']], ['HCOO', -1, ['HCO2']], ['C6H5COO', -1, ['C6H5CO2']],
      ['ClO', -1, ['OCl']], ['BrO', -1, ['OBr']], ['IO', -1, ['OI']], ['OH', -1, ['HO']], ['HS', -1, ['SH']],
      ['OCN', -1, ['NCO']], ['SCN', -1, ['NCS']], ['HO2', -1, ['OOH', 'HOO']], ['Fe(SCN)', 2, ['FeSCN', 'FeNCS']]];
    for (const [f, q, others] of WRITINGS) {
      const own = ionOf(f, q);
      for (const o of others) {
        for (const i of P.IONS) {
          assert.equal(P.checkAnswer(i, typed(o, q), 'n2f').verdict === 'right', i === own, `${o} for ${i.n}`);
        }
      }
    }
  });

  it('name the ion they stand for and no other', () => {
    for (const [name, f, q] of P.OTHER_NAMES) {
      const own = ionOf(f, q);
      for (const i of P.IONS) {
        assert.equal(P.checkAnswer(i, name, 'f2n').verdict === 'right', i === own, `${name} for ${i.n}`);
      }
    }
    assert.ok(P.COMPOUND_NAMES.every(([c, a]) => ionOf(c, 1) && P.IONS.some(i => i.f === a)));
  });

  it('keep the catalogue\'s names apart in their loose form, but for the names two records share', () => {
    const seen = new Map();
    for (const i of P.IONS) for (const w of P.looseNamesOf(i)) seen.set(w, [...(seen.get(w) || []), i.n]);
    const shared = [...seen].filter(([, ns]) => ns.length > 1).map(([w, ns]) => `${w}: ${ns.join(' | ')}`);
    assert.deepEqual(shared, ['carbide: carbide ion | dicarbide ion (acetylide)']);
  });
});
