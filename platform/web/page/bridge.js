// The boundary with the game (WebBridge.h): the WebAssembly module, the calls the page makes into
// it, and the timings of the last call that changed anything (shown by sudokuStats()).
export const IDLE = '{"changes":[]}';

export const game = {
  heap: null, // the WebAssembly module's memory (wasm.js)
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
function withText({exports, heap}, text, fn) {
  const top = exports.stackSave();
  try {
    const size = text.length * 3 + 1;
    const at = exports.stackAlloc(size);
    heap.write(text, at, size);
    return fn(at);
  } finally {
    exports.stackRestore(top);
  }
}

// `module` is the loaded game (module.js): its exports and its heap.
export function bind(module) {
  const x = module.exports;
  game.heap = module.heap;
  game.api = {
    frame: x.web_frame,
    viewport: x.web_viewport,
    nextFrame: x.web_next_frame,
    tap: x.web_tap,
    hit: x.web_hit,
    tapObject: x.web_tap_object,
    back: x.web_back,
    paused: x.web_paused,
    phoneLook: x.web_phone_look,
    text: (text) => withText(module, text, (at) => x.web_text(at)),
    phoneLanguage: (code) => withText(module, code, (at) => x.web_phone_language(at)),
    words: (code, table) => withText(module, code, (c) => withText(module, table, (t) => x.web_words(c, t))),
    hintsReady: x.web_hints_ready,
    today: (date) => withText(module, date, (at) => x.web_today(at)),
    openLink: (text) => withText(module, text, (at) => x.web_open_link(at)),
    setVerbose: x.web_set_verbose,
    key: (key) => withText(module, key, (at) => x.web_key(at)),
    start: (dataDir, seed) => withText(module, dataDir, (at) => x.web_start(at, seed)),
    sceneState: x.web_scene_state,  // the address of the text in the module's memory
    screenAhead: x.web_screen_ahead,  // likewise
  };
}

// Calls into the game and applies its answer; undefined when the game does not use the call.
export function call(fn, ...args) {
  if (!live()) return null;
  beforeCall();
  const t0 = performance.now();
  const ptr = fn(...args);
  const t1 = performance.now();
  const answer = ptr ? onAnswer(game.heap.text(ptr), t0, t1) : undefined;
  afterCall();
  return answer;
}

export function applyRaw(ptr) {
  return onAnswer(game.heap.text(ptr));
}
