// Marks the game's two modules as a pair: both carry the same mark (a custom section, "sudoku-pair",
// the first 16 bytes of the SHA-256 of the whole module they were split from), and the page links
// the rest only to the first module of its own build (page/rest.js). A page that has run for
// days can meet the rest of a newer version (the worker of an update serves its own); its
// functions in another build's table would be other code at each place.
//   node platform/web/pair.mjs WHOLE_WASM FIRST_WASM REST_WASM
import {createHash} from 'node:crypto';
import {appendFileSync, readFileSync} from 'node:fs';

const [wholePath, ...pair] = process.argv.slice(2);
if (!wholePath || pair.length !== 2) {
  console.error('usage: node pair.mjs WHOLE_WASM FIRST_WASM REST_WASM');
  process.exit(2);
}

const uleb = (n) => {
  const out = [];
  do {
    out.push((n & 0x7f) | (n > 0x7f ? 0x80 : 0));
    n >>>= 7;
  } while (n);
  return out;
};
const name = Buffer.from('sudoku-pair');
const mark = createHash('sha256').update(readFileSync(wholePath)).digest().subarray(0, 16);
const body = Buffer.concat([Buffer.from(uleb(name.length)), name, mark]);
const section = Buffer.concat([Buffer.from([0, ...uleb(body.length)]), body]);
for (const path of pair) {
  if (WebAssembly.Module.customSections(new WebAssembly.Module(readFileSync(path)), 'sudoku-pair').length) {
    console.error(`pair: ${path} is marked already`);
    process.exit(1);
  }
  appendFileSync(path, section);
}
