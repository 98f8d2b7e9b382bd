// The game's files a second time, in IndexedDB, where a committed write survives the death of
// the whole browser. Local storage (storage.js) is written at once and survives a crashed tab,
// but Chromium puts it on disk seconds later: a browser killed in between (a phone's system
// ending it in the background) forgets it. Each change here is one transaction opened with
// strict durability, committed to disk before it completes.
//
// Both copies carry the store's stamp, one more at every change; at the next start the copy
// with the higher stamp holds the newer files (storage.js).
const NAME = 'sudoku-files';
const FILES = 'files';     // key: the file's path, value: its bytes one per character
const STAMP = '#stamp';    // the key of the stamp beside the files (no path starts with '#')

let db = null;
let givenUp = false;       // the start went on without the copy: it stays unused this visit
let open = 0;              // transactions started and not yet complete
let settledStamp = -1;
let idle = [];

function request(r) {
  return new Promise((resolve, reject) => {
    r.onsuccess = () => resolve(r.result);
    r.onerror = () => reject(r.error);
  });
}

// Opens the copy: its stamp (-1 when it holds nothing yet) and its files, or null where the
// browser keeps no IndexedDB for the page.
export async function openDurable() {
  if (!self.indexedDB) return null;
  const opening = indexedDB.open(NAME, 1);
  opening.onupgradeneeded = () => opening.result.createObjectStore(FILES);
  const opened = await request(opening);
  const store = opened.transaction(FILES, 'readonly').objectStore(FILES);
  const [keys, values] = await Promise.all([request(store.getAllKeys()), request(store.getAll())]);
  if (givenUp) {
    opened.close();
    return null;
  }
  db = opened;
  // Another version of the page wants the database: this one steps aside.
  db.onversionchange = () => {
    db.close();
    db = null;
  };
  const files = new Map();
  let stamp = -1;
  keys.forEach((k, i) => {
    if (k === STAMP) stamp = Number(values[i]);
    else if (typeof k === 'string' && typeof values[i] === 'string') files.set(k, values[i]);
  });
  settledStamp = stamp;
  return {stamp, files};
}

// The start could not wait for the copy: it is never written this visit, since what it holds
// was never brought level with local storage.
export function giveUpDurable() {
  givenUp = true;
  db?.close();
  db = null;
}

// Records `changes` ([path, text], text null for a removal) under `stamp`; with `whole`, the
// copy is cleared first and `changes` are all its files.
export function writeDurable(changes, stamp, whole = false) {
  if (!db) return;
  let tx;
  try {
    tx = db.transaction(FILES, 'readwrite', {durability: 'strict'});
    const store = tx.objectStore(FILES);
    if (whole) store.clear();
    for (const [path, text] of changes) {
      if (text === null) store.delete(path);
      else store.put(text, path);
    }
    store.put(stamp, STAMP);
  } catch (err) {
    console.warn(`The second copy of the game's files was not written: ${err.message || err}`);
    return;
  }
  ++open;
  const done = (ok) => {
    if (ok) settledStamp = stamp;
    else console.warn(`The second copy of the game's files was not written: ${tx.error?.message || 'aborted'}`);
    if (--open === 0) {
      for (const resolve of idle) resolve(settledStamp);
      idle = [];
    }
  };
  tx.oncomplete = () => done(true);
  tx.onabort = () => done(false);
  // Sent to the browser now rather than when the page's task ends.
  tx.commit?.();
}

// Resolves with the stamp on disk once every write started so far has completed.
export function durableSettled() {
  if (open === 0) return Promise.resolve(settledStamp);
  return new Promise((resolve) => idle.push(resolve));
}
