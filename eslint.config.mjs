// The JavaScript lint: ESLint's recommended rules over the page, the web front end's scripts and
// the browser tests, run by scripts/test.sh beside the C++ format check.
import js from '@eslint/js';
import globals from 'globals';

export default [
  {ignores: ['build/**', 'node_modules/**', 'platform/web/site/**']},
  js.configs.recommended,
  {
    files: ['platform/**/*.js', 'platform/**/*.mjs', 'tests/web/**/*.mjs'],
    languageOptions: {ecmaVersion: 2022, sourceType: 'module', globals: {...globals.browser, ...globals.node}},
    // A catch that only swallows names no error; a name starting with "_" is there for its count.
    rules: {'no-unused-vars': ['error', {caughtErrors: 'none', varsIgnorePattern: '^_'}]},
  },
  {
    // Emscripten's JavaScript libraries: scripts run inside its own code, with its names at hand.
    files: ['platform/**/*.lib.js'],
    languageOptions: {sourceType: 'script', globals: {mergeInto: 'readonly', LibraryManager: 'readonly', HEAPU8: 'readonly'}},
  },
];
