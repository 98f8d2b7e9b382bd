// Gives the game module's imports and exports short names, in the .wasm and in the page alike:
// the page's script is bundled with the same names for the same properties (bundle.mjs), so the
// two still meet, and a first visit carries a few hundred bytes less. Names the page also uses for
// other things (abort, memory, time, getentropy: single words) keep theirs; the renamed ones are
// those with an underscore and the stack calls.
//   node platform/web/wasm-names.mjs WASM NAMES_JSON
// Rewrites WASM's import and export sections in place and writes {name: short} to NAMES_JSON.
import {mkdirSync, readFileSync, writeFileSync} from 'node:fs';
import {dirname} from 'node:path';

const [wasmPath, namesPath] = process.argv.slice(2);
if (!wasmPath || !namesPath) {
  console.error('usage: node wasm-names.mjs WASM NAMES_JSON');
  process.exit(2);
}

const renamed = (name) => name.includes('_') || /^stack[A-Z]/.test(name);

function readLeb(buf, at) {
  let value = 0;
  let shift = 0;
  let byte;
  do {
    byte = buf[at++];
    value += (byte & 0x7f) * 2 ** shift;
    shift += 7;
  } while (byte & 0x80);
  return [value, at];
}

function leb(value) {
  const out = [];
  do {
    let byte = value & 0x7f;
    value = Math.floor(value / 128);
    if (value) byte |= 0x80;
    out.push(byte);
  } while (value);
  return Buffer.from(out);
}

const name = (text) => {
  const bytes = Buffer.from(text);
  return Buffer.concat([leb(bytes.length), bytes]);
};

function readName(buf, at) {
  const [length, start] = readLeb(buf, at);
  return [buf.subarray(start, start + length).toString(), start + length];
}

// a, b, ..., z, aa, ab, ...
let next = 0;
function shortName() {
  let n = next++;
  let text = '';
  do {
    text = String.fromCharCode(97 + (n % 26)) + text;
    n = Math.floor(n / 26) - 1;
  } while (n >= 0);
  return text;
}

const names = {};
function rename(text) {
  if (!renamed(text)) return text;
  names[text] ??= shortName();
  return names[text];
}

// The end of an import's description: a function's type index, a table's, a memory's or a
// global's type.
function importEnd(buf, at) {
  const kind = buf[at++];
  if (kind === 0) return readLeb(buf, at)[1];
  const limits = (p) => {
    const flags = buf[p++];
    p = readLeb(buf, p)[1];
    return flags & 1 ? readLeb(buf, p)[1] : p;
  };
  if (kind === 1) return limits(at + 1);
  if (kind === 2) return limits(at);
  if (kind === 3) return at + 2;
  if (kind === 4) return readLeb(buf, at + 1)[1];
  throw new Error(`${wasmPath}: an import of unknown kind ${kind}`);
}

function rewriteSection(id, body) {
  const [count, first] = readLeb(body, 0);
  const parts = [leb(count)];
  let at = first;
  for (let i = 0; i < count; ++i) {
    if (id === 2) {
      const [module, afterModule] = readName(body, at);
      const [field, afterField] = readName(body, afterModule);
      const end = importEnd(body, afterField);
      parts.push(name(module), name(rename(field)), body.subarray(afterField, end));
      at = end;
    } else {
      const [field, afterField] = readName(body, at);
      const end = readLeb(body, afterField + 1)[1];
      parts.push(name(rename(field)), body.subarray(afterField, end));
      at = end;
    }
  }
  return Buffer.concat(parts);
}

const wasm = readFileSync(wasmPath);
if (wasm.readUInt32LE(0) !== 0x6d736100) throw new Error(`${wasmPath} is not WebAssembly`);
const out = [wasm.subarray(0, 8)];
for (let at = 8; at < wasm.length;) {
  const id = wasm[at];
  const [length, start] = readLeb(wasm, at + 1);
  let body = wasm.subarray(start, start + length);
  if (id === 2 || id === 7) body = rewriteSection(id, body);
  out.push(Buffer.from([id]), leb(body.length), body);
  at = start + length;
}
writeFileSync(wasmPath, Buffer.concat(out));
mkdirSync(dirname(namesPath), {recursive: true});
writeFileSync(namesPath, JSON.stringify(names, null, 1) + '\n');
