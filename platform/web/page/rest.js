// The rest of the game's code (sudoku-rest.wasm): what a first visit does not run on its way to
// the menu and through a game (the settings panel's choices, the statistics, the puzzle entry
// board, backup and restore, links), split off the game's module at build time so that a phone
// downloads and compiles some 14 KB less before its menu runs.
//
// The game's module calls each of those functions through a placeholder in its table, imported
// from "placeholder" under the function's place in the table. The page fetches the rest beside
// the game's module where the worker keeps both, or in idle time once the game runs on a first
// visit; linking it writes the real functions over the placeholders. A placeholder called before
// that (a rare control tapped at once) fetches and links the rest there and then, synchronously,
// and calls on: the tap is answered as if the rest had always been there. The rest shares the
// game's memory, table, stack and exception tag, and holds no data of its own.
const URL_ = './sudoku-rest.wasm';

let primary = null;  // the game module's exports, once instantiated
let pairMark = null;  // its build's mark (pair.mjs), which the rest must carry too
let linked = false;
// '' until asked for, then 'loading', 'linked', 'linked at once' (a call could not wait), or
// 'failed'; sudokuStats() shows it.
let state = '';

export function restState() {
  return state;
}

// A module's build mark, as text.
const mark = (module) => new Uint8Array(WebAssembly.Module.customSections(module, 'sudoku-pair')[0] || []).join();

// Writes the rest's functions over the placeholders, on the page's thread (timed for the figures
// as "sudoku-rest-link").
function link(module) {
  if (linked) return;
  // The rest of another build would write other code at each place in the table.
  if (mark(module) !== pairMark) throw new Error('the rest of the game\'s code is of another version');
  const start = performance.now();
  new WebAssembly.Instance(module, {primary});
  linked = true;
  performance.measure('sudoku-rest-link', {start});
}

// The bytes now, on this thread: a synchronous request can answer only text, and the bytes come
// through unchanged as the low byte of each character of this character set.
function fetchNow() {
  const request = new XMLHttpRequest();
  request.open('GET', URL_, false);
  request.overrideMimeType('text/plain; charset=x-user-defined');
  request.send();
  if (request.status !== 200) throw new Error(`HTTP ${request.status}`);
  const text = request.responseText;
  const bytes = new Uint8Array(text.length);
  for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
  return bytes;
}

function linkNow(at) {
  const start = performance.now();
  try {
    link(new WebAssembly.Module(fetchNow()));
    performance.measure('sudoku-rest-at-once', {start});
    state = 'linked at once';
  } catch (err) {
    // The game's call cannot go on without its code: it ends as a fault would (main.js says so
    // and offers to start again), with the saved game as it was written before the call.
    state = 'failed';
    const why = `the game's code at ${at} is not here (${err.message || err})`;
    console.error(why);
    throw new WebAssembly.RuntimeError(why);
  }
}

// The game module's "placeholder" imports: each links the rest if it is not yet there, then calls
// the function now in its place.
export const placeholders = new Proxy({}, {
  get: (_, at) => function placeholder(...args) {
    if (!linked) linkNow(at);
    const fn = primary.__indirect_function_table.get(Number(at));
    if (fn === placeholder || !fn) throw new WebAssembly.RuntimeError(`the game's code at ${at} did not link`);
    return fn(...args);
  },
});

export function setPrimary(module, exports) {
  pairMark = mark(module);
  primary = exports;
}

// The rest fetched and compiled, off the page's thread: a promise of the compiled module, made
// once (again after a failure).
let compiling = null;
function compileRest() {
  if (!compiling) {
    const bytes = () => fetch(URL_).then((r) => {
      if (!r.ok) throw new Error(`HTTP ${r.status}`);
      return r.arrayBuffer();
    }).then((b) => WebAssembly.compile(b));
    // Streaming needs the server's application/wasm type; a response it refuses is fetched again.
    compiling = (WebAssembly.compileStreaming ? WebAssembly.compileStreaming(fetch(URL_)).catch(bytes) : bytes())
      .catch((err) => {
        compiling = null;
        throw err;
      });
  }
  return compiling;
}

// Links the rest once compiled, unless it is there. A failure is quiet: a call that needs it
// fetches it then.
function linkWhenCompiled() {
  if (linked) return Promise.resolve();
  state = 'loading';
  return compileRest().then((module) => {
    if (!linked) {
      link(module);
      state = 'linked';
    }
  }).catch((err) => {
    if (!linked) state = 'failed';
    console.warn(`The rest of the game is not here yet: ${err.message || err}`);
  });
}

// Where the worker keeps the game (every visit after the first, and every one offline), the
// rest comes from the phone itself: fetched and compiled beside the game's module, and linked
// before the game starts, so that no tap, not even one made on the menu the page painted, finds
// it missing. The worker cannot answer the request a call that cannot wait would make (the
// browser sends a synchronous request past it), so offline this is the way it is had.
export function restEarly() {
  return navigator.serviceWorker && navigator.serviceWorker.controller ? compileRest() : null;
}

// Links what restEarly() fetched, once the game's module is there (called before it starts).
export function linkEarly(early) {
  return early ? linkWhenCompiled() : Promise.resolve();
}

// On a first visit the network is the game's module's: the rest is fetched once the game runs,
// when the page has nothing else to do, so that it is linked before a tap needs it.
export function prefetchRest() {
  if (linked) return;
  (window.requestIdleCallback || ((f) => setTimeout(f, 500)))(linkWhenCompiled, {timeout: 3000});
}
