// Programs a suite starts for itself (a virtual display, a bus, a driver, a screen reader): each leads its own
// process group, so that ending the group also ends what it started itself, and every group still running is
// ended when the suite ends, also on a failure or a signal.
'use strict';
const path = require('node:path');
const { spawn } = require('node:child_process');

const started = [];

function start(cmd, args, env, stdio = ['ignore', 'ignore', 'pipe']) {
  const p = spawn(cmd, args, { env, stdio, detached: true });
  let err = '';
  p.stderr?.on('data', d => { err = (err + d).slice(-2000); });
  p.on('error', e => { err += String(e); });
  const entry = { name: path.basename(cmd), p, err: () => err };
  started.push(entry);
  return entry;
}

const exited = entry => entry.p.exitCode !== null || entry.p.signalCode !== null;
const signal = (entry, sig) => { try { process.kill(-entry.p.pid, sig); } catch { /* already gone */ } };

// Ends every group, newest first; synchronous, so that it also runs on exit and on a signal.
function endAll() {
  for (const entry of started.reverse()) { signal(entry, 'SIGTERM'); signal(entry, 'SIGKILL'); }
  started.length = 0;
}
process.on('exit', endAll);
for (const sig of ['SIGINT', 'SIGTERM', 'SIGHUP']) process.on(sig, () => process.exit(1));

module.exports = { started, start, exited, signal, endAll };
