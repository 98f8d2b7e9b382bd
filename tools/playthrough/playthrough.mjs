// Plays the game the way a player's first visits do, on a copy of the built module that counts
// which of its functions run (wasm-split --instrument), and writes down what ran: the profile the
// web build splits the module by (platform/web/CMakeLists.txt). What runs here stays in the module a phone downloads
// first; what never runs here (the settings panel's choices, the statistics, the puzzle entry
// board, backup and restore, links) goes into the second module the page fetches once the game is
// up. Anything left out by mistake still works, only later: the page fetches the second module the
// moment a call needs it.
//
// The game starts on an empty store in English and in a second language, in both looks, on the
// three screen shapes; a level is played through to the win, with a wrong number, notes, the
// eraser, undo and redo, a hint, the pause, the keyboard and the back key; a game is left for the
// menu and continued; a second is lost to three wrong numbers, played on and lost again; two more
// are won in orders of their own, with notes.
//
// With --rest, the same playthrough checks the split: the first module plays it all without once
// asking for the second, which then links to it and opens the settings, the statistics and the
// puzzle entry board.
//   node tools/playthrough/playthrough.mjs INSTRUMENTED_WASM HINTS_WASM WORDS_DIR PROFILE_OUT
//   node tools/playthrough/playthrough.mjs FIRST_WASM HINTS_WASM WORDS_DIR --rest REST_WASM
import {readFileSync, writeFileSync} from 'node:fs';
import {join} from 'node:path';
import {makeHeap} from '../../platform/web/page/wasm.js';

const [wasmPath, hintsPath, wordsDir, profilePath, restPath] = process.argv.slice(2);
const checking = profilePath === '--rest';
if (!wasmPath || !hintsPath || !wordsDir || !profilePath || (checking && !restPath)) {
  console.error('usage: node playthrough.mjs INSTRUMENTED_WASM HINTS_WASM WORDS_DIR (PROFILE_OUT | --rest REST_WASM)');
  process.exit(2);
}

function fail(why) {
  console.error(`playthrough: ${why}`);
  process.exit(1);
}

// The hint finder and puzzle maker, as the page runs it (platform/web/page/hints.js).
const finder = new WebAssembly.Instance(new WebAssembly.Module(readFileSync(hintsPath)), new Proxy({}, {
  get: () => new Proxy({}, {get: (_, name) => name === 'emscripten_notify_memory_growth' ? () => {} : () => {
    throw new Error(`hints.wasm stopped (${String(name)})`);
  }}),
})).exports;
if (finder._initialize) finder._initialize();
const finderBytes = (at, length) => new Uint8Array(finder.memory.buffer, at, length);
// As on the page, the finder arrives only once a game screen has opened: until then the game hears
// that it is on its way.
let finderHere = false;
const wantFinder = () => -1;

const heap = makeHeap();
const files = new Map();
let reply = new Uint8Array(0);
let hintReply = new Uint8Array(0);
const answerWith = (bytes) => {
  reply = bytes.slice();
  return reply.length;
};
let clock = 0;
let entropy = 1;
const env = {
  abort() {
    throw new Error('the game aborted');
  },
  time(at) {
    if (at) new Int32Array(heap.memory.buffer)[at >> 2] = 1700000000 + Math.floor(clock);
    return 1700000000 + Math.floor(clock);
  },
  getentropy(at, size) {
    const bytes = heap.bytes();
    for (let i = 0; i < size; ++i) bytes[at + i] = (entropy = (entropy * 1103515245 + 12345) >>> 0) >>> 24;
    return 0;
  },
  emscripten_resize_heap(wanted) {
    heap.memory.grow(Math.ceil(((wanted >>> 0) - heap.memory.buffer.byteLength) / 65536));
    return 1;
  },
  page_log(error, text) {
    if (error) console.error(heap.text(text));
  },
  sudoku_files_size: (path) => files.get(heap.text(path))?.length ?? -1,
  sudoku_files_read(path, out, size) {
    const text = files.get(heap.text(path)) || '';
    const bytes = heap.bytes();
    for (let i = 0; i < Math.min(size, text.length); ++i) bytes[out + i] = text.charCodeAt(i);
  },
  sudoku_files_write(path, data, size) {
    files.set(heap.text(path), String.fromCharCode(...heap.bytes().subarray(data, data + size)));
    return 1;
  },
  sudoku_files_remove(path) {
    files.delete(heap.text(path));
    return 1;
  },
  sudoku_files_rename(from, to) {
    const text = files.get(heap.text(from));
    if (text === undefined) return 0;
    files.delete(heap.text(from));
    files.set(heap.text(to), text);
    return 1;
  },
  sudoku_files_answer(what, dir, out, size) {
    const prefix = heap.text(dir).replace(/\/?$/, '/');
    const text = what === 0 ? '' : [...files.keys()].filter((k) => k.startsWith(prefix) && !k.includes('/', prefix.length))
      .map((k) => k.slice(prefix.length)).join('\n');
    const length = Buffer.byteLength(text);
    if (size > length) heap.write(text, out, size);
    return length;
  },
  hints_ask(board, size) {
    if (!finderHere) return wantFinder();
    finderBytes(finder.hint_board(), size).set(heap.bytes().subarray(board, board + size));
    const length = finder.hint_find(size);
    hintReply = finderBytes(finder.hint_reply(), length).slice();
    return length;
  },
  hints_take: (at) => heap.bytes().set(hintReply, at),
  puzzles_fresh: (level) => (finderHere ? answerWith(finderBytes(finder.puzzle_io(), finder.puzzle_fresh(level, 7, 11))) : wantFinder()),
  puzzles_daily: (y, m, d) => (finderHere ? answerWith(finderBytes(finder.puzzle_io(), finder.puzzle_daily(y, m, d))) : wantFinder()),
  puzzles_check(at) {
    if (!finderHere) return wantFinder();
    finderBytes(finder.puzzle_io(), 81).set(heap.bytes().subarray(at, at + 81));
    return answerWith(finderBytes(finder.puzzle_io(), finder.puzzle_check()));
  },
  puzzles_take: (at) => heap.bytes().set(reply, at),
};

// The split's first module calls into the second through the placeholders the split left in its
// table, one for each function there, named by its place in the table.
let linked = false;
const placeholder = new Proxy({}, {get: (_, at) => (...args) => {
  if (!linked) fail(`the first visit called into the second module (the function at ${String(at)} in the table)`);
  return x.__indirect_function_table.get(Number(at))(...args);
}});
const x = new WebAssembly.Instance(new WebAssembly.Module(readFileSync(wasmPath)), {placeholder, env: new Proxy(env, {
  get: (calls, name) => calls[name] || fail(`the module imports ${String(name)}, which this playthrough does not answer`),
})}).exports;
heap.memory = x.memory;
x.__wasm_call_ctors();

const withText = (text, fn) => {
  const top = x.stackSave();
  const at = x.stackAlloc(text.length * 3 + 1);
  heap.write(text, at, text.length * 3 + 1);
  const answer = fn(at);
  x.stackRestore(top);
  return answer;
};

// The objects on screen as the page mirrors them.
const entries = new Map();
let scene = '';
function take(ptr) {
  if (!ptr) return null;
  const a = JSON.parse(heap.text(ptr));
  if (a.scene) {
    scene = a.scene;
    entries.clear();
  }
  for (const e of a.changes) {
    if (e.removed) entries.delete(e.id);
    else entries.set(e.id, {...entries.get(e.id), ...e});
  }
  return a;
}
function frames(seconds = 0.5) {
  for (let t = 0; t < seconds; t += 0.05) {
    clock += 0.05;
    take(x.web_frame(0.05));
  }
  x.web_next_frame();
}
function shown(e) {
  for (let p = e; p; p = entries.get(p.parent)) if (p.active === false) return false;
  return true;
}
function named(name) {
  const found = [...entries.values()].find((e) => e.name === name && shown(e));
  if (!found) fail(`no ${name} on the ${scene} screen`);
  return found;
}
// A tap where the object is, the way a finger's lands (hit, then tap), or by the object's name
// where its place is not its centre (a screen reader's, and a key's Enter).
// `settle` is the time the game runs on before the next tap: a quick player's next tap meets the
// last one's fades and panels still on their way.
function tap(name, {byName = false, settle = 0.3} = {}) {
  const e = named(name);
  let [wx, wy] = [0, 0];
  for (let p = e; p; p = entries.get(p.parent)) {
    wx += p.pos[0];
    wy += p.pos[1];
  }
  if (!byName && x.web_hit(wx, wy) === e.id) take(x.web_tap(wx, wy));
  else take(x.web_tap_object(e.id));
  frames(settle);
}
const key = (name) => {
  take(withText(name, (at) => x.web_key(at)));
  frames(0.2);
};
const state = () => heap.text(x.web_scene_state());

function board() {
  const out = [];
  for (let i = 0; i < 81; ++i) {
    const cell = named(`Cell${i}`);
    const digit = [...entries.values()].find((e) => e.parent === cell.id && e.name === 'NumberText');
    out.push(Number(digit?.text?.text) || 0);
  }
  return out;
}

function candidates(grid, i) {
  const used = new Set();
  const r = Math.floor(i / 9), c = i % 9;
  for (let k = 0; k < 9; ++k) {
    used.add(grid[r * 9 + k]);
    used.add(grid[k * 9 + c]);
    used.add(grid[(Math.floor(r / 3) * 3 + Math.floor(k / 3)) * 9 + Math.floor(c / 3) * 3 + k % 3]);
  }
  return [1, 2, 3, 4, 5, 6, 7, 8, 9].filter((v) => !used.has(v));
}
function solve(givens) {
  const g = givens.slice();
  const step = () => {
    let best = -1, bestCands = null;
    for (let i = 0; i < 81; ++i) {
      if (g[i]) continue;
      const cands = candidates(g, i);
      if (!bestCands || cands.length < bestCands.length) [best, bestCands] = [i, cands];
    }
    if (best < 0) return true;
    for (const v of bestCands) {
      g[best] = v;
      if (step()) return true;
    }
    g[best] = 0;
    return false;
  };
  if (!step()) fail('the level\'s puzzle has no solution');
  return g;
}

// The first level tap is the one a player made on the menu the page painted, replayed by name.
function startLevel(level, how = {}) {
  tap(level, how);
  frames(1);
  if (scene !== 'GameScene') fail(`${level} opened ${scene}`);
  const givens = board();
  return {givens, solution: solve(givens), empty: givens.flatMap((v, i) => (v ? [] : [i]))};
}
const wrongFor = (solution, i) => (solution[i] % 9) + 1;

// ---- the opening, as the page makes it: the day, the start, the look and language, the screen
withText('2024-05-17', (at) => x.web_today(at));
x.web_set_verbose(0);
take(withText('/data', (at) => x.web_start(at, 0)));
take(x.web_phone_look(0));
take(withText('en', (at) => x.web_phone_language(at)));
for (const [w, h] of [[390, 844], [844, 390], [768, 1024], [390, 844]]) take(x.web_viewport(w, h));
frames(1);
// The page's idle work on the menu: the menu's state written, and the game screen built ahead.
function menuIdle() {
  for (let i = 0; i < 3; ++i) state();
  for (let i = 0; i < 2; ++i) JSON.parse(heap.text(x.web_screen_ahead()));
}
menuIdle();
// A phone in another language and a light look: its words arrive with the module.
const de = readFileSync(join(wordsDir, 'de.txt'), 'utf8');
take(withText('de', (at) => x.web_phone_language(at)));
take(withText('de', (c) => withText(de, (t) => x.web_words(c, t))));
take(x.web_phone_look(1));
frames(0.5);
take(withText('en', (at) => x.web_phone_language(at)));
take(x.web_phone_look(0));

// ---- a level played to the win
{
  const {solution, empty} = startLevel('Easy', {byName: true});
  frames(2);
  const [a, b, c, d] = empty;
  // A hint asked for before the finder has arrived, shown once it has.
  tap(`Cell${d}`);
  tap('Hint');
  finderHere = true;
  take(x.web_hints_ready(1));
  frames(1);
  for (const name of ['HintCardClose']) {
    if ([...entries.values()].some((e) => e.name === name && shown(e))) tap(name);
  }
  tap(`Cell${a}`);
  tap(`Key${wrongFor(solution, a)}`);  // a mistake
  tap('Undo');
  tap('Redo', {byName: true});
  tap('Eraser');
  tap(`Key${solution[a]}`);
  tap('Notes');
  tap(`Cell${b}`);
  tap(`Key${solution[b]}`);
  tap(`Key${wrongFor(solution, b)}`);
  tap('Notes');
  tap(`Cell${c}`);
  tap('Hint');
  frames(0.5);
  for (const name of ['HintCardNext', 'HintCardNext', 'HintCardClose']) {
    if ([...entries.values()].some((e) => e.name === name && shown(e))) tap(name);
  }
  // The keyboard: arrows, a digit, Delete, Ctrl+Z, and the back key.
  for (const k of ['ArrowRight', 'ArrowDown', 'ArrowLeft', 'ArrowUp']) key(k);
  tap(`Cell${d}`);
  key(String(solution[d]));
  key('Backspace');
  key('Ctrl+Z');
  tap('Pause');
  frames(1);
  tap('Resume');
  take(x.web_back());
  frames(0.5);
  if ([...entries.values()].some((e) => e.name === 'Resume' && shown(e))) tap('Resume');
  take(x.web_paused(1));
  take(x.web_paused(0));
  frames(1);
  // Off to the menu mid-game and back through Continue.
  tap('Menu');
  frames(1);
  if (scene !== 'MainMenu') fail(`the menu control opened ${scene}`);
  menuIdle();
  tap('Continue');
  frames(1);
  if (scene !== 'GameScene') fail(`Continue opened ${scene}`);
  const grid = board();
  for (const i of empty) {
    if (grid[i] === solution[i]) continue;
    tap(`Cell${i}`);
    tap(`Key${solution[i]}`, {settle: 0.05});
  }
  tap('WinExit', {settle: 1});
  frames(1);
  if (scene !== 'MainMenu') fail(`the win's exit opened ${scene}`);
}

// ---- a level lost to three wrong numbers, then another level from the win's next game
{
  const {solution, empty} = startLevel('Medium');
  for (const i of empty.slice(0, 3)) {
    tap(`Cell${i}`);
    tap(`Key${wrongFor(solution, i)}`);
  }
  tap('GameOverContinue');
  tap(`Cell${empty[3]}`);
  tap(`Key${wrongFor(solution, empty[3])}`);
  tap(`Key${wrongFor(solution, empty[3])}`);
  for (const i of empty.slice(4, 6)) {
    tap(`Cell${i}`);
    tap(`Key${wrongFor(solution, i)}`);
  }
  tap('GameOverToMenu', {settle: 1});
  frames(1);
  if (scene !== 'MainMenu') fail(`the game over's menu control opened ${scene}`);
}

// ---- the two other levels to the win in an order of their own each, with notes first (one the
// board refuses), and the next game from the win's own control, taken at once
{
  let order = 12345;
  const next = (n) => (order = (order * 1103515245 + 12345) >>> 0) % n;
  for (const level of ['Hard', 'VeryHard']) {
    const {solution, empty} = startLevel(level);
    const todo = empty.slice();
    for (let i = todo.length - 1; i > 0; --i) {
      const j = next(i + 1);
      [todo[i], todo[j]] = [todo[j], todo[i]];
    }
    tap('Notes');
    for (const i of todo.slice(0, 4)) {
      tap(`Cell${i}`);
      tap(`Key${solution[i]}`);
      tap(`Key${wrongFor(solution, i)}`);
      tap(`Key${solution[todo[0]]}`);
    }
    tap('Notes');
    for (const i of todo) {
      tap(`Cell${i}`, {settle: 0.05});
      tap(`Key${solution[i]}`, {settle: 0.05});
    }
    if (level === 'Hard') {
      tap('WinNewGame', {settle: 1});
      if (scene !== 'GameScene') fail(`the win's next game opened ${scene}`);
      tap('Menu', {settle: 1});
    } else {
      frames(3);
      tap('WinExit', {settle: 1});
    }
    if (scene !== 'MainMenu') fail(`${level} ended on ${scene}`);
  }
}

if (checking) {
  new WebAssembly.Instance(new WebAssembly.Module(readFileSync(restPath)), {primary: x});
  linked = true;
  for (const [open, close] of [['Settings', 'SettingsClose'], ['Stats', 'StatsClose']]) {
    tap(open);
    if (!named(close)) fail(`${open} opened no panel`);
    tap(close);
  }
  tap('EnterPuzzle');
  frames(1);
  if (scene === 'MainMenu') fail('the puzzle entry board did not open');
  process.exit(0);
}

// ---- the profile: one byte for each function, which the instrumented module writes into its
// own memory, at a place the game does not use meanwhile (its stack, well below the top).
const size = x.__write_profile(0, 0);
const top = x.stackSave();
const at = x.stackAlloc(size);
x.__write_profile(at, size);
writeFileSync(profilePath, heap.bytes().slice(at, at + size));
x.stackRestore(top);
