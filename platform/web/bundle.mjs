// Bundles the page's script, ES modules by job in page/, into one minified app.js (esbuild,
// pinned in package-lock.json), which site.cmake puts inside the page: no comments or long local
// names on the wire. The game module's imports and exports keep their names.
//   node platform/web/bundle.mjs ENTRY OUT
import {build} from 'esbuild';

const [entry, outfile] = process.argv.slice(2);
if (!entry || !outfile) {
  console.error('usage: node bundle.mjs ENTRY OUT');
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
});
