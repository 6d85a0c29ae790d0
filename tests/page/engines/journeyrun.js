// Runs a table of journeys ([name, run]) in every engine and checks that the engines agree: each journey gets
// a function that opens tabs (all closed after it, none may see an error or an outside request) and a function
// that writes a diagnostic line; what it returns must be the same in every engine (a Buffer byte for byte).
'use strict';
const { describe, it, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { ENGINES } = require('./engines');

function runJourneys(journeys) {
  const results = new Map();
  for (const engine of ENGINES) {
    describe(engine.name, () => {
      let browser;
      before(async () => { browser = await engine.launch(); });
      after(() => browser?.close());
      for (const [name, run] of journeys) {
        it(name, async test => {
          const tabs = [];
          const open = async options => { const t = await browser.open(options); tabs.push(t); return t; };
          try {
            const result = await run(open, m => test.diagnostic(m));
            for (const t of tabs) assert.deepEqual(t.problems, [], 'no errors and no outside requests');
            results.set(`${engine.name}: ${name}`, result);
          } finally {
            for (const t of tabs) await t.close();
          }
        });
      }
    });
  }

  describe('the engines agree', () => {
    const [first, ...others] = ENGINES;
    for (const [name] of journeys) {
      for (const other of others) {
        it(`${name}: ${other.name} gives what ${first.name} gives`, () => {
          const a = results.get(`${first.name}: ${name}`), b = results.get(`${other.name}: ${name}`);
          assert.ok(results.has(`${first.name}: ${name}`) && results.has(`${other.name}: ${name}`),
            'both engines ran the journey');
          if (Buffer.isBuffer(a)) assert.ok(a.equals(b), `byte for byte (${a.length} and ${b.length} bytes)`);
          else assert.deepEqual(b, a);
        });
      }
    }
  });
}

module.exports = { runJourneys };
