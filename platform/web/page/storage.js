// The game's files, kept in the browser's local storage: one entry per file, keyed by its path,
// holding its bytes one per character. The game calls the store through its imports below
// (platform/web/BrowserFileStore.cpp), the store is `globalThis.sudokuFiles` for the
// curious and the benchmarks. Every change is written to local storage synchronously, so it is
// kept before the game's call returns whatever becomes of the tab next, and to IndexedDB
// (durable.js), where it survives the whole browser's death once committed, a few milliseconds
// later. Both copies carry the store's stamp, one more at every change: at start the copy with
// the higher stamp stands and the other is brought level with it.
//
// One tab owns the game at a time (tabs.js); another keeps its hands off the files and offers to
// play there instead. Whatever the tabs believe, a tab writes only over what it knows: before a
// change it checks that the stamp in local storage is still the one it last read or wrote, and
// when another tab has changed the files since, it stops writing rather than put an older game
// over a newer one. When the browser keeps nothing (storage blocked, full or failing) the game
// plays on, the player is told once, and whatever was saved before stays as it was.
import {durableSettled, giveUpDurable, openDurable, writeDurable} from './durable.js';
import {showNotice, hideNotice} from './notice.js';
import {PLAYED_ELSEWHERE, claimGame, ownsGame, playingElsewhere} from './tabs.js';
import {utf8Length} from './wasm.js';

export const DATA_DIR = '/data';

const MIGRATED = 'sudoku-files-from-indexeddb';     // the older IndexedDB files were looked at
const STAMP = 'sudoku-files-stamp';                 // local storage: the stamp of the files there

let local = null;
let known = 0;              // the stamp this tab last read or wrote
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
    return change(() => [[path, text]]);
  },
  remove(path) {
    return change(() => [[path, null]]);
  },
  rename(from, to) {
    return change(() => {
      const text = local.getItem(from);
      if (text === null) throw new Error('no such file');
      return [[to, text], [from, null]];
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
  // The stamp of the files this tab last read or wrote, and (a promise) the stamp on disk in the
  // second copy once every change made so far is committed there.
  get stamp() {
    return known;
  },
  durable: () => durableSettled(),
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

const readStamp = () => Number(local.getItem(STAMP)) || 0;

// `changes` answers the changes to make ([path, text], text null for a removal); they are made
// in local storage, then under the next stamp in the durable copy.
function change(changes) {
  if (!ownsGame()) return refuse('the game is open in another tab');
  if (!local) {
    storageFailed();
    return refuse('this browser keeps no data for this page');
  }
  let list;
  try {
    if (readStamp() !== known) {
      playingElsewhere(PLAYED_ELSEWHERE);
      return refuse('the game went on in another tab');
    }
    list = changes();
    for (const [path, text] of list) {
      if (text === null) local.removeItem(path);
      else local.setItem(path, text);
    }
    local.setItem(STAMP, String(known + 1));
  } catch (err) {
    storageFailed();
    return refuse(`the browser did not keep it (${err.name || err.message || err})`);
  }
  writeDurable(list, ++known);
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

// The files of both copies, brought level at start: the copy with the higher stamp stands.
// Local storage behind the durable copy lost what the browser had not yet put on disk when it
// died; the durable copy behind lost the changes of a tab that crashed before they committed
// (or holds nothing yet, as on a first visit after an update).
async function levelCopies() {
  known = readStamp();
  let durable = null;
  try {
    durable = await Promise.race([openDurable(), new Promise((r) => setTimeout(() => r(null), 3000))]);
  } catch (err) {
    console.warn(`The game's files are kept in local storage only: ${err.message || err}`);
  }
  if (!durable) {
    giveUpDurable();
    return;
  }
  const prefix = DATA_DIR + '/';
  if (durable.stamp > known) {
    const stale = [];
    for (let i = 0; i < local.length; ++i) {
      const k = local.key(i);
      if (k && k.startsWith(prefix) && !durable.files.has(k)) stale.push(k);
    }
    for (const k of stale) local.removeItem(k);
    for (const [path, text] of durable.files) local.setItem(path, text);
    local.setItem(STAMP, String(durable.stamp));
    console.info(`The game's files came back from the durable copy (stamp ${durable.stamp}, here ${known}).`);
    known = durable.stamp;
  } else if (durable.stamp < known || durable.stamp === -1) {
    const all = [];
    for (let i = 0; i < local.length; ++i) {
      const k = local.key(i);
      if (k && k.startsWith(prefix)) all.push([k, local.getItem(k)]);
    }
    writeDurable(all, known, true);
  }
}

// Before the game starts: the store in place, older files moved in, the tab's part settled and
// the two copies level.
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
  if (!local) return;
  try {
    if (ownsGame()) await levelCopies();
    else known = readStamp();
  } catch (err) {
    console.warn(`The game's two copies could not be compared: ${err.message || err}`);
  }
  // Another tab changed the files: this one would write over a newer game, so it stops now.
  window.addEventListener('storage', (ev) => {
    if ((ev.key === STAMP || ev.key === null) && ownsGame() && readStamp() !== known) playingElsewhere(PLAYED_ELSEWHERE);
  });
}
