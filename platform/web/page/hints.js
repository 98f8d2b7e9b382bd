// The hint finder: the technique code and the words of its steps, a small WebAssembly module of
// its own (hints.wasm) that the first download leaves out. The page fetches it in idle time once
// the game screen first opens, or at the latest when a hint is first wanted. The game asks it for
// a step through its imports below (WebHost.cpp) and, when it had to wait, hears that it arrived
// (web_hints_ready) and shows the hint it was asked for.
//
// The module has its own memory and imports nothing it needs: the board goes in as bytes at
// hint_board(), hint_find() answers the reply's length and the reply is read at hint_reply().
import {call, game} from './bridge.js';
import {instantiate} from './wasm.js';

let finder = null;   // the module's exports, once it is there
const readyListeners = [];
let loading = false;
let reply = new Uint8Array(0);
let prefetched = false;
// '' until first wanted, then 'loading', 'ready' or 'failed' (sudokuStats() shows it). Kept off the
// document, which changes only when the game's screen does.
let state = '';

function say(now) {
  state = now;
}

export function finderState() {
  return state;
}

// The module's exports once it is there (the puzzle maker lives in it too, page/puzzles.js).
export function finderExports() {
  return finder;
}

// Calls `fn` each time a copy of the module has arrived.
export function whenFinderReady(fn) {
  readyListeners.push(fn);
}

// It imports only the C library's word that its memory grew (its views are made afresh at each
// call anyway) and its ways to stop on a fault, which stop it.
const quiet = () => {};
const finderImports = new Proxy({}, {
  get: (_, from) => new Proxy({}, {
    get: (_, name) => name === 'emscripten_notify_memory_growth' ? quiet : () => {
      throw new Error(`hints.wasm stopped (${String(from)}.${String(name)})`);
    },
  }),
});

async function fetchFinder() {
  const {exports} = await instantiate('./hints.wasm', finderImports);
  if (exports._initialize) exports._initialize();
  return exports;
}

// Starts fetching the finder unless it is there or on its way.
export function loadFinder() {
  if (finder || loading) return;
  loading = true;
  say('loading');
  fetchFinder().then((exports) => {
    finder = exports;
    loading = false;
    say('ready');
    call(game.api.hintsReady, 1);
    whenIdle(() => warm(exports));
    for (const fn of readyListeners) fn();
  }, (err) => {
    loading = false;
    say('failed');
    console.warn(`Hints are unavailable for now: ${err.message || err}`);
    call(game.api.hintsReady, 0);
  });
}

const whenIdle = (f) => (window.requestIdleCallback || ((g) => setTimeout(g, 500)))(f, {timeout: 5000});

// The browser compiles the module's functions as they are first called: one question on a board
// with every candidate open, which every technique searches and none gets further on, has them
// all compiled before the player's first hint asks.
function warm(exports) {
  if (finder !== exports) return;
  try {
    const board = new Uint8Array(1 + 81 + 81 * 2);
    board[0] = 1;  // the message format (kStepBytesFormat, techniques/StepBytes.h): another is refused, unwarmed
    for (let i = 0; i < 81; ++i) {
      board[82 + 2 * i] = 0xFF;
      board[83 + 2 * i] = 0x01;
    }
    new Uint8Array(exports.memory.buffer, exports.hint_board(), board.length).set(board);
    exports.hint_find(board.length);
  } catch (err) {
    console.warn(`Hint: warming up failed: ${err.message || err}`);
  }
}

// Once the game screen is up: fetched when the page has nothing else to do.
export function prefetchFinder() {
  if (prefetched) return;
  prefetched = true;
  whenIdle(() => loadFinder());
}

// The game's question: the step on `board` (its bytes). The reply's length, -1 while the finder
// is on its way (asking starts it), -2 when it failed.
function askHint(board) {
  if (!finder) {
    loadFinder();
    return -1;
  }
  try {
    new Uint8Array(finder.memory.buffer, finder.hint_board(), board.length).set(board);
    const length = finder.hint_find(board.length);
    reply = new Uint8Array(finder.memory.buffer, finder.hint_reply(), length).slice();
    return length;
  } catch (err) {
    // A fault stops this copy of the module; the next hint fetches a fresh one.
    console.error(`Hint: ${err.message || err}`);
    finder = null;
    say('failed');
    return -2;
  }
}

// The game module's calls, on its `heap` (wasm.js): the board is `size` bytes at `board`, and
// the reply of the last question is copied to `at`.
export function hintCalls(heap) {
  return {
    hints_ask: (board, size) => askHint(heap.bytes().subarray(board, board + size)),
    hints_take: (at) => heap.bytes().set(reply, at),
  };
}
