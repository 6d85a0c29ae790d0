// ESLint's recommended rules for the page's sources, as the build joins them: data.js is a classic script
// of its own; the other sources run together inside one strict function, in a browser.
const js = require('@eslint/js');
const globals = require('globals');

module.exports = [
  js.configs.recommended,
  {
    files: ['page/**/*.js'],
    languageOptions: {
      ecmaVersion: 'latest',
      // Script, not module: each source's top-level names are the shared scope's, and /* exported */ counts
      sourceType: 'script',
      globals: globals.browser,
      parserOptions: { ecmaFeatures: { impliedStrict: true } },
    },
    linterOptions: { reportUnusedDisableDirectives: 'error' },
  },
  {
    files: ['page/data.js'],
    languageOptions: { parserOptions: { ecmaFeatures: { impliedStrict: false } } },
  },
];
