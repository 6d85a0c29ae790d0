#!/usr/bin/env node
// The page's lint (page.lint): ESLint over page/ with the project's configuration; prints what it finds and
// exits 1 on any problem. `node tests/page/lint/lint.js [DIR]` lints the page/ folder of another project copy.
'use strict';
const path = require('node:path');

let ESLint;
try {
  ({ ESLint } = require('eslint'));
} catch {
  console.log('ESLint is missing: run npm ci --no-audit --no-fund --ignore-scripts');
  process.exit(process.env.CI === 'true' ? 1 : 77);
}

// Lints page/ under root; gives the problems as text ('' when none)
async function lintPage(root) {
  const eslint = new ESLint({
    cwd: root,
    overrideConfigFile: true,
    overrideConfig: require('./config.js'),
  });
  const results = await eslint.lintFiles(['page/**/*.js']);
  const problems = results.reduce((n, r) => n + r.errorCount + r.warningCount, 0);
  return problems ? (await eslint.loadFormatter('stylish')).format(results) : '';
}

module.exports = { lintPage };

if (require.main === module) {
  lintPage(path.resolve(process.argv[2] || path.join(__dirname, '..', '..', '..'))).then(report => {
    if (report) console.log(report);
    process.exit(report ? 1 : 0);
  }, error => {
    console.error(error);
    process.exit(1);
  });
}
