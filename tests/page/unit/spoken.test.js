// The spoken form of formulas that assistive technology reads: symbols and counts apart, the charge in words.
import { describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { loadModules } from './load.js';

const P = await loadModules('notation.js', 'rules.js');
const rec = (f, q, k) => ({ f, q, k });

describe('spoken ions', () => {
  const IONS = [
    [rec('SO4', -2, 'poly'), 'S O 4, charge 2 minus'],
    [rec('Na', 1, 'mono'), 'Na, charge 1 plus'],
    [rec('Hg2', 2, 'tm'), 'Hg 2, charge 2 plus'],
    [rec('C10H8', 1, 'poly'), 'C 10 H 8, charge 1 plus'],
    [rec('Fe(CN)6', -4, 'cx'), '[Fe (C N) 6], charge 4 minus'],
    [rec('Cu(NH3)4', 2, 'cx'), '[Cu (N H 3) 4], charge 2 plus'],
    [rec('AuCl4', -1, 'cx'), '[Au Cl 4], charge 1 minus'],
  ];
  for (const [r, spoken] of IONS) {
    it(`${r.f} ${r.q}`, () => {
      assert.equal(P.ionSay(r), spoken);
      // The same words come from the ion's markup and from its text, wherever they stand.
      assert.equal(P.say(P.ionHTML(r)), spoken);
      assert.equal(P.say(P.ionTxt(r)), spoken);
      assert.equal(P.say(`is ${P.ionHTML(r)}.`), `is ${spoken}.`);
    });
  }

  it('tells every ion of the catalogue apart, also the pairs that sound alike written as markup', () => {
    const said = P.IONS.map(P.ionSay);
    assert.equal(new Set(said).size, P.IONS.length);
    for (const i of P.IONS) assert.equal(P.say(P.ionHTML(i)), P.ionSay(i), i.n);
    const byName = n => P.ionSay(P.IONS.find(i => i.n === n));
    assert.deepEqual(['sulfate ion', 'sulfite ion', 'nitrite ion', 'nitrate ion'].map(byName),
      ['S O 4, charge 2 minus', 'S O 3, charge 2 minus', 'N O 2, charge 1 minus', 'N O 3, charge 1 minus']);
  });
});

describe('spoken formulas inside texts', () => {
  const CASES = [
    // shown text or markup, spoken
    ['Fe<sub>2</sub>(SO<sub>4</sub>)<sub>3</sub>', 'Fe 2 (S O 4) 3'],
    ['K<sub>4</sub>[Fe(CN)<sub>6</sub>]', 'K 4 [Fe (C N) 6]'],
    ['NaCl', 'Na Cl'],
    ['NO<sub>3</sub><sup>2−</sup>', 'N O 3, charge 2 minus'],
    ['nitrate ion', 'nitrate ion'],
    ['−2', '−2'],
    ['Fe²⁺/Fe³⁺, Cu⁺/Cu²⁺; Zn²⁺, Ag⁺ fixed', 'Fe, charge 2 plus/Fe, charge 3 plus, Cu, charge 1 plus/Cu, charge 2 plus; '
      + 'Zn, charge 2 plus, Ag, charge 1 plus fixed'],
    ['Peroxide O₂²⁻ is one unit (Na₂O₂, not NaO).', 'Peroxide O 2, charge 2 minus is one unit (Na 2 O 2, not NaO).'],
    ['Charges: <span class="ion">Fe<sup>3+</sup></span> (+3) and <span class="ion">SO<sub>4</sub><sup>2−</sup></span> (-2).',
      'Charges: Fe, charge 3 plus (+3) and S O 4, charge 2 minus (-2).'],
    ['Main-group atoms: group 13 (Al) → +3, (O = −2, H = +1)', 'Main-group atoms: group 13 (Al) → +3, (O = −2, H = +1)'],
  ];
  for (const [shown, spoken] of CASES) it(shown, () => assert.equal(P.say(shown), spoken));

  it('speaks every formula of the memory aids and leaves their other words as they are', () => {
    for (const t of P.AIDS.flatMap(a => [a.h, a.t])) {
      const s = P.say(t);
      assert.doesNotMatch(s, /[<>₀-₉⁰¹²³⁴-⁹⁺⁻]/, t);
      assert.equal(s.replace(/, charge \d (plus|minus)| /g, ''), t.replace(/[₀-₉]/g, d => P.SUB.indexOf(d)).replace(/[⁰¹²³⁴-⁹⁺⁻ ]/g, ''), t);
    }
  });
});
