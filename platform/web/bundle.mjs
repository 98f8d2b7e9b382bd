// Bundles the page's script, ES modules by job in page/, into one minified app.js (esbuild,
// pinned in package-lock.json), which site.cmake puts inside the page: no comments or long local
// names on the wire. With NAMES (from wasm-names.mjs) the properties named after the game
// module's imports and exports take the module's short names.
//   node platform/web/bundle.mjs ENTRY OUT [NAMES]
import {build} from 'esbuild';
import {readFileSync} from 'node:fs';

const [entry, outfile, namesFile] = process.argv.slice(2);
if (!entry || !outfile) {
  console.error('usage: node bundle.mjs ENTRY OUT [NAMES]');
  process.exit(2);
}
const names = namesFile ? JSON.parse(readFileSync(namesFile, 'utf8')) : {};
const renamed = Object.keys(names);
const result = await build({
  entryPoints: [entry],
  outfile,
  bundle: true,
  format: 'esm',
  minify: true,
  target: 'es2020',
  logLevel: 'warning',
  ...(renamed.length ? {mangleProps: new RegExp(`^(${renamed.join('|')})$`), mangleCache: names} : {}),
});
// Every renamed property must be one the module has: a name of the page's own would meet nothing.
for (const [from, to] of Object.entries(result.mangleCache || {})) {
  if (names[from] !== to) {
    console.error(`bundle.mjs: ${from} was renamed ${to}, which the module does not know`);
    process.exit(1);
  }
}
