// Bundles the page's script and the WebAssembly glue Emscripten writes into one minified app.js
// (esbuild, pinned in package-lock.json): one response on a first visit instead of two, and the
// glue's long local names and comments minified with the rest.
//   node platform/web/bundle.mjs ENTRY GLUE OUT
// ENTRY's import of './sudoku.js' is GLUE.
import {build} from 'esbuild';
import {resolve} from 'node:path';

const [entry, glue, outfile] = process.argv.slice(2);
if (!entry || !glue || !outfile) {
  console.error('usage: node bundle.mjs ENTRY GLUE OUT');
  process.exit(2);
}
await build({
  entryPoints: [entry],
  outfile,
  bundle: true,
  format: 'esm',
  minify: true,
  target: 'es2020',
  logLevel: 'warning',
  plugins: [{
    name: 'glue',
    setup(b) {
      b.onResolve({filter: /^\.\/sudoku\.js$/}, () => ({path: resolve(glue)}));
    },
  }],
});
