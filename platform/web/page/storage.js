// The game's data directory, kept in IndexedDB between visits.
import {game} from './bridge.js';

export const DATA_DIR = '/data';

let storageOn = false;
let syncing = false;
let savePending = false;
let storageWarned = false;

function storageOff(why) {
  storageOn = false;
  if (!storageWarned) {
    storageWarned = true;
    console.warn(`Saved games stay on this page only: ${why}`);
  }
}

export async function loadStorage() {
  const M = game.M;
  M.FS.mkdir(DATA_DIR);
  if (!self.indexedDB) {
    storageOff('this browser offers no IndexedDB');
    return;
  }
  try {
    M.FS.mount(M.IDBFS, {}, DATA_DIR);
  } catch (err) {
    storageOff(`the data folder could not be mounted (${err.message || err})`);
    return;
  }
  const loaded = new Promise((resolve) => {
    M.FS.syncfs(true, (err) => resolve(err));
  });
  const late = new Promise((resolve) => setTimeout(() => resolve('timeout'), 4000));
  const err = await Promise.race([loaded, late]);
  if (err === 'timeout') {
    storageOff('IndexedDB did not answer within 4 s');
  } else if (err) {
    storageOff(`IndexedDB refused access (${err.message || err.name || err})`);
  } else {
    storageOn = true;
  }
}

export function syncStorage() {
  if (!storageOn) return;
  if (syncing) {
    savePending = true;
    return;
  }
  syncing = true;
  savePending = false;
  game.M.FS.syncfs(false, (err) => {
    syncing = false;
    if (err) {
      storageOff(`writing to IndexedDB failed (${err.message || err.name || err}); the quota may be full`);
      return;
    }
    window.__sudokuSyncs = (window.__sudokuSyncs || 0) + 1;
    if (savePending) syncStorage();
  });
}

// A last sync before the page goes: after one that may still be running, if need be.
export function flushStorage() {
  savePending = true;
  syncStorage();
}
