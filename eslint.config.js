// ESLint for editors and `npx eslint page`: the page's sources only, with the rules page.lint runs.
module.exports = [
  { ignores: ['**', '!page/', '!page/**'] },
  ...require('./tests/page/lint/config.js'),
];
