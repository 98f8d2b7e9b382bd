// The game's files, kept in the browser's local storage: one entry per file, keyed by its path,
// holding its bytes one per character. The game calls the store through its imports below
// (src/engine/storage/BrowserFileStore.cpp), the store is `globalThis.sudokuFiles` for the
// curious and the benchmarks; every write is synchronous, so a save is kept before
// the game's call returns, whatever becomes of the page next.
//
// One tab owns the game at a time (a Web Lock held for the page's life); another tab keeps its
// hands off the files and offers to play there instead. When the browser keeps nothing (storage
// blocked, full or failing) the game plays on, the player is told once, and whatever was saved
// before stays as it was.
import {showNotice, hideNotice} from './notice.js';
import {utf8Length} from './wasm.js';

export const DATA_DIR = '/data';

const LOCK = 'sudoku-game';
const TAKE_OVER = 'sudoku-take-over';               // sessionStorage: this tab asked to play here
const MIGRATED = 'sudoku-files-from-indexeddb';     // the older IndexedDB files were looked at

let local = null;
let owner = true;
let failureShown = false;
let persistAsked = false;

const files = {
  lastError: '',
  size(path) {
    if (!local) return refuse('this browser keeps no data for this page', -2);
    try {
      const text = local.getItem(path);
      return text === null ? -1 : text.length;
    } catch (err) {
      return refuse(`reading failed (${err.name || err})`, -2);
    }
  },
  read(path) {
    try {
      return local ? local.getItem(path) : null;
    } catch {
      return null;
    }
  },
  write(path, text) {
    return change(() => local.setItem(path, text));
  },
  remove(path) {
    return change(() => local.removeItem(path));
  },
  rename(from, to) {
    return change(() => {
      const text = local.getItem(from);
      if (text === null) throw new Error('no such file');
      local.setItem(to, text);
      local.removeItem(from);
    });
  },
  list(dir) {
    const names = [];
    if (!local) return names;
    const prefix = dir.endsWith('/') ? dir : dir + '/';
    for (let i = 0; i < local.length; ++i) {
      const key = local.key(i);
      if (key && key.startsWith(prefix) && !key.includes('/', prefix.length)) names.push(key.slice(prefix.length));
    }
    return names;
  },
};

// The game module's calls into the store, on the module's `heap` (wasm.js): paths are C strings,
// a file's bytes are one character each.
export function fileCalls(heap) {
  return {
    sudoku_files_size: (path) => files.size(heap.text(path)),
    sudoku_files_read(path, out, size) {
      const text = files.read(heap.text(path)) || '';
      const n = Math.min(size, text.length);
      const bytes = heap.bytes();
      for (let i = 0; i < n; ++i) bytes[out + i] = text.charCodeAt(i);
    },
    sudoku_files_write(path, data, size) {
      const bytes = heap.bytes();
      let text = '';
      for (let i = 0; i < size; i += 8192) {
        text += String.fromCharCode.apply(null, bytes.subarray(data + i, data + Math.min(size, i + 8192)));
      }
      return files.write(heap.text(path), text) ? 1 : 0;
    },
    sudoku_files_remove: (path) => (files.remove(heap.text(path)) ? 1 : 0),
    sudoku_files_rename: (from, to) => (files.rename(heap.text(from), heap.text(to)) ? 1 : 0),
    // The last error (what 0) or the names in `dir`, one a line, written into `out` when its
    // `size` holds them; answers their length in bytes.
    sudoku_files_answer(what, dir, out, size) {
      const text = what === 0 ? String(files.lastError || '') : files.list(heap.text(dir)).join('\n');
      const length = utf8Length(text);
      if (size > length) heap.write(text, out, size);
      return length;
    },
  };
}

function refuse(why, answer = false) {
  files.lastError = why;
  return answer;
}

function change(step) {
  if (!owner) return refuse('the game is open in another tab');
  if (!local) {
    storageFailed();
    return refuse('this browser keeps no data for this page');
  }
  try {
    step();
  } catch (err) {
    storageFailed();
    return refuse(`the browser did not keep it (${err.name || err.message || err})`);
  }
  askToKeep();
  return true;
}

function storageFailed() {
  if (failureShown) return;
  failureShown = true;
  showNotice('This device is not keeping games right now, so this one ends when the page closes. ' +
    'Play on as long as you like.', 'OK', hideNotice, false, true);
}

// At the first save: ask the browser not to clear the site's data when space runs short.
function askToKeep() {
  if (persistAsked) return;
  persistAsked = true;
  window.__sudokuPersistAsked = true;
  navigator.storage?.persist?.().catch(() => {});
}

function openLocal() {
  try {
    const s = window.localStorage;
    s.getItem(MIGRATED);
    return s;
  } catch (err) {
    console.warn(`Saved games are off: ${err.message || err}`);
    return null;
  }
}

// Earlier versions kept the data directory in IndexedDB (Emscripten's IDBFS, a database named
// after the directory, one record per file). Its files move here once, so a player's saved game
// survives the update; a file already here is newer and stays.
async function moveIndexedDbFiles(late) {
  if (!local || !self.indexedDB || local.getItem(MIGRATED)) return;
  if (indexedDB.databases && !(await indexedDB.databases()).some((d) => d.name === DATA_DIR)) {
    local.setItem(MIGRATED, '1');
    return;
  }
  const db = await new Promise((resolve, reject) => {
    const open = indexedDB.open(DATA_DIR);
    open.onsuccess = () => resolve(open.result);
    open.onerror = () => reject(open.error);
  });
  const records = [];
  if (db.objectStoreNames.contains('FILE_DATA')) {
    await new Promise((resolve, reject) => {
      const cursor = db.transaction('FILE_DATA', 'readonly').objectStore('FILE_DATA').openCursor();
      cursor.onsuccess = () => {
        const c = cursor.result;
        if (!c) return resolve();
        if (c.value && c.value.contents) records.push([String(c.key), new Uint8Array(c.value.contents)]);
        c.continue();
      };
      cursor.onerror = () => reject(cursor.error);
    });
  }
  db.close();
  // Too late: the game has started and may have written or deleted its files since.
  if (late.now) return;
  for (const [path, bytes] of records) {
    if (!path.startsWith(DATA_DIR + '/') || local.getItem(path) !== null) continue;
    let text = '';
    for (let i = 0; i < bytes.length; i += 8192) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
    local.setItem(path, text);
  }
  local.setItem(MIGRATED, '1');
  indexedDB.deleteDatabase(DATA_DIR);
}

function playHere() {
  try {
    sessionStorage.setItem(TAKE_OVER, '1');
  } catch {
    // without it this tab asks once more after the reload
  }
  location.reload();
}

function playingElsewhere(text) {
  owner = false;
  document.getElementById('stage').inert = true;
  showNotice(text, 'Play here', playHere, true);
}

// How long a new page waits for the game before it leaves it to another tab. A reload, or a
// quick trip away and back, replaces a page that may still hold the game for a moment: that
// page lets go as it goes, well within this.
const CLAIM_WAIT_MS = 2000;

// Takes the game for this tab, or leaves it to the tab that has it.
async function claimGame() {
  if (!navigator.locks) return;
  let takeOver = false;
  try {
    takeOver = sessionStorage.getItem(TAKE_OVER) === '1';
    sessionStorage.removeItem(TAKE_OVER);
  } catch {
    // no session storage: ask politely
  }
  let held = false;
  let answer;
  const granted = new Promise((resolve) => (answer = resolve));
  const waiting = new AbortController();
  const timer = takeOver ? 0 : setTimeout(() => waiting.abort(), CLAIM_WAIT_MS);
  const options = takeOver ? {steal: true} : {signal: waiting.signal};
  navigator.locks.request(LOCK, options, () => {
    clearTimeout(timer);
    held = true;
    answer(true);
    return new Promise(() => {});  // held until the page goes
  }).catch(() => {
    // Not granted in time: another tab plays. Taken from us later: another tab asked to play.
    if (!held) answer(false);
    else playingElsewhere('You went on playing in another tab, so this one keeps nothing now.');
  });
  if (!(await granted)) playingElsewhere('This game is open in another tab. Only one tab can keep the game.');
}

// Before the game starts: the store is in place, older files moved in, the tab's part settled.
export async function loadStorage() {
  globalThis.sudokuFiles = files;
  local = openLocal();
  const late = {now: false};
  try {
    await Promise.race([moveIndexedDbFiles(late), new Promise((r) => setTimeout(r, 3000))]);
  } catch (err) {
    console.warn(`The saved game of an earlier version could not be moved: ${err.message || err}`);
  }
  late.now = true;
  await claimGame();
}
