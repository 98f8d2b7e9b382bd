// The game's WebAssembly module (sudoku.wasm) with the page as its only runtime. It imports the
// page's calls (the file store, the hint finder and puzzle maker, the game's log) and the few C library calls
// that need the browser: the clock, random numbers, a memory that grows, and abort. C++
// exceptions stay inside the module (WebAssembly exceptions); none of this sees them.
import {fileCalls} from './storage.js';
import {hintCalls} from './hints.js';
import {puzzleCalls} from './puzzles.js';
import {instantiate, makeHeap} from './wasm.js';

const HEAP_MAX = 2 ** 31;  // pointers are signed 32-bit numbers on the page's side

// The C library's own stop (abort, which std::terminate calls too): it ends the call it happened
// in, as a trap would.
function stop(why) {
  console.error(why);
  return new WebAssembly.RuntimeError(why);
}

function libraryCalls(heap) {
  const i32 = () => new Int32Array(heap.memory.buffer);
  return {
    abort() {
      throw stop('Aborted()');
    },
    time(at) {
      const seconds = (Date.now() / 1000) | 0;
      if (at) i32()[at >> 2] = seconds;
      return seconds;
    },
    // At most 256 bytes a call, which getRandomValues takes at once.
    getentropy(at, size) {
      crypto.getRandomValues(heap.bytes().subarray(at, at + size));
      return 0;
    },
    // malloc asks for a memory of `wanted` bytes: grown by a fifth at least (fewer, larger steps),
    // and less when that cannot be had. Answers whether it grew.
    emscripten_resize_heap(wanted) {
      wanted >>>= 0;
      const old = heap.memory.buffer.byteLength;
      if (wanted > HEAP_MAX) return 0;
      for (let cut = 1; cut <= 4; cut *= 2) {
        const generous = Math.min(old * (1 + 0.2 / cut), wanted + 96 * 1024 * 1024);
        const size = Math.min(HEAP_MAX, Math.ceil(Math.max(wanted, generous) / 65536) * 65536);
        try {
          heap.memory.grow((size - old + 65535) >>> 16);
          return 1;
        } catch {
          // try a smaller step
        }
      }
      return 0;
    },
    page_log(error, text) {
      if (error) console.error(heap.text(text));
      else console.log(heap.text(text));
    },
  };
}

// Downloads, compiles and starts the module: answers its exports and its heap.
export async function loadGame(url = 'sudoku.wasm') {
  const heap = makeHeap();
  const module = {exports: null, heap};
  const env = {...libraryCalls(heap), ...fileCalls(heap), ...hintCalls(heap), ...puzzleCalls(heap)};
  module.exports = (await instantiate(url, {env})).exports;
  heap.memory = module.exports.memory;
  module.exports.__wasm_call_ctors();
  return module;
}
