// The boundary with the game (WebBridge.h): the WebAssembly module, the calls the page makes into
// it, and the timings of the last call that changed anything (shown by sudokuStats()).
export const IDLE = '{"changes":[]}';

export const game = {
  M: null,    // the WebAssembly module
  api: null,  // its exported calls
  ended: false,
};

export const lastCall = {game: 0, read: 0, apply: 0, entries: 0};

let onAnswer = () => null;
let beforeCall = () => {};
let afterCall = () => {};

// Whoever applies an answer (the page's main module) registers itself here.
export function setAnswerHandler(handler) {
  onAnswer = handler;
}

// The frame loop brings the engine's time up to date before a call and asks for the next frame
// after it.
export function setCallHooks(before, after) {
  beforeCall = before;
  afterCall = after;
}

export function live() {
  return !!game.api && !game.ended;
}

// Calls `fn` with `text` as a C string on the module's stack, freed when the call returns. Three
// bytes of UTF-8 at most for each UTF-16 unit, and the terminating zero.
function withText(M, text, fn) {
  const top = M.stackSave();
  try {
    const size = text.length * 3 + 1;
    const at = M.stackAlloc(size);
    M.stringToUTF8(text, at, size);
    return fn(at);
  } finally {
    M.stackRestore(top);
  }
}

export function bind(M) {
  game.M = M;
  game.api = {
    frame: M._web_frame,
    viewport: M._web_viewport,
    nextFrame: M._web_next_frame,
    tap: M._web_tap,
    hit: M._web_hit,
    tapObject: M._web_tap_object,
    back: M._web_back,
    paused: M._web_paused,
    hintsReady: M._web_hints_ready,
    key: (key) => withText(M, key, (at) => M._web_key(at)),
    start: (dataDir, seed) => withText(M, dataDir, (at) => M._web_start(at, seed)),
  };
}

// Calls into the game and applies its answer; undefined when the game does not use the call.
export function call(fn, ...args) {
  if (!live()) return null;
  beforeCall();
  const t0 = performance.now();
  const ptr = fn(...args);
  const t1 = performance.now();
  const answer = ptr ? onAnswer(game.M.UTF8ToString(ptr), t0, t1) : undefined;
  afterCall();
  return answer;
}

export function applyRaw(ptr) {
  return onAnswer(game.M.UTF8ToString(ptr));
}
