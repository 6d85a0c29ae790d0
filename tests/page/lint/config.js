// ESLint for the page's sources: ESLint's recommended rules over the application's ES modules (names used but
// never declared, imports and variables left unused), import/no-cycle and import/named from eslint-plugin-import
// (the modules' imports form no cycle, so start-up order is the entry's alone; every imported name is exported),
// and data.js, a classic script of its own whose three constants the modules read by name.
const js = require('@eslint/js');
const globals = require('globals');
const importPlugin = require('eslint-plugin-import');

const DATA = { IONS: 'readonly', AIDS: 'readonly', PERIODIC_CHARGES: 'readonly' };

module.exports = [
  js.configs.recommended,
  {
    files: ['page/**/*.js'],
    ignores: ['page/data.js'],
    plugins: { import: importPlugin },
    languageOptions: {
      ecmaVersion: 'latest',
      sourceType: 'module',
      // the data script's constants, and the snapshot the document template's own script takes
      globals: { ...globals.browser, ...DATA, __SRC__: 'readonly' },
    },
    rules: {
      'import/no-cycle': 'error',
      'import/named': 'error',
      'import/no-unresolved': 'error',
    },
    linterOptions: { reportUnusedDisableDirectives: 'error' },
  },
  {
    files: ['page/data.js'],
    languageOptions: { ecmaVersion: 'latest', sourceType: 'script', globals: globals.browser },
    // its top-level constants are the ones the modules read
    rules: { 'no-unused-vars': ['error', { vars: 'local' }] },
  },
];
