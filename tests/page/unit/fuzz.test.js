// Any text, answered: at least 10,000 random and adversarial strings (see typed.js) through every reader and
// every judge, in both directions and both modes, without an exception and with a well-formed verdict.
import { describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { loadModules } from './load.js';
import { typedStrings } from './typed.js';

const P = await loadModules('notation.js', 'rules.js', 'reader.js', 'writings.js', 'verdict.js', 'practice.js');
const STRINGS = typedStrings(10000);
const CATS = P.IONS.filter(i => i.t === 'cation'), ANS = P.IONS.filter(i => i.t === 'anion');
const WORD = { right: 'Right.', close: 'Close.', wrong: 'Wrong.' };

function wellFormed(v, text) {
  assert.ok(WORD[v.verdict], `${JSON.stringify(text)}: ${v.verdict}`);
  assert.ok(typeof v.why === 'string' && v.why, JSON.stringify(text));
  assert.ok(v.say.startsWith(WORD[v.verdict] + ' ') && v.say.endsWith('.'), `${JSON.stringify(text)}: ${v.say}`);
  assert.equal(v.html.replace(/<[^>]*>/g, ''), v.say, JSON.stringify(text));
}

describe('random and adversarial text', () => {
  it('is at least 10,000 strings, some of them far longer than an answer box holds', () => {
    assert.ok(STRINGS.length >= 10000);
    assert.ok(STRINGS.some(s => s.length > 20000));
  });

  it('goes through every reader without an exception', () => {
    for (const s of STRINGS) {
      for (const read of [P.plainDigits, P.readIon, P.readName, P.looseName, P.readFormula, P.numeralSlip, P.zeroSlip]) {
        assert.doesNotThrow(() => read(s), JSON.stringify(s).slice(0, 200));
      }
      const f = P.readFormula(s).f;
      assert.doesNotThrow(() => P.atomsOf(f), JSON.stringify(f).slice(0, 200));
    }
  });

  it('goes through every judge with a well-formed verdict', () => {
    STRINGS.forEach((s, k) => {
      const i = P.IONS[k % P.IONS.length], c = CATS[k % CATS.length], a = ANS[(k * 7) % ANS.length];
      wellFormed(P.checkAnswer(i, s, 'f2n'), s);
      wellFormed(P.checkAnswer(i, s, 'n2f'), s);
      wellFormed(P.judgeFormula(c, a, s), s);
      wellFormed(P.judgeName(c, a, s), s);
    });
  });
});
