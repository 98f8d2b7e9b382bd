// Which tab plays the game. One tab owns the game's files at a time; another keeps its hands off
// them and offers to play there instead.
//
// Where the browser has Web Locks (a secure context: https or localhost) the owner holds a lock
// for the page's life, which the browser lets go however the page goes. Elsewhere (plain http,
// as a phone reaches the game over the local network) the tabs ask each other over a
// BroadcastChannel: the owner answers a new tab that asks. Either way a tab that takes the game
// tells the old owner, which stops writing and says it has before the new one reads a file.
// A tab that cannot answer (frozen in the background) may leave a new tab believing it alone:
// the store's stamp (storage.js) still keeps either from writing an older game over a newer one.
import {showNotice} from './notice.js';

const LOCK = 'sudoku-game';
const CHANNEL = 'sudoku-game';
const TAKE_OVER = 'sudoku-take-over';  // sessionStorage: this tab asked to play here

// How long a new page waits for the lock before it leaves the game to another tab. A reload, or
// a quick trip away and back, replaces a page that may still hold the game for a moment: that
// page lets go as it goes, well within this.
const LOCK_WAIT_MS = 2000;
// How long a new page waits for an owner's answer over the channel, and a tab taking over for
// the old owner to let go. A live tab answers within a few milliseconds, even in the background.
const ANSWER_WAIT_MS = 400;

export const OPEN_ELSEWHERE = 'This game is open in another tab. Only one tab can keep the game.';
export const PLAYED_ELSEWHERE = 'You went on playing in another tab, so this one keeps nothing now.';

let owner = true;
let answering = false;  // this tab owns the game and says so to a tab that asks
let channel = null;
const waiting = {mine: null, released: null};

export const ownsGame = () => owner;

function playHere() {
  try {
    sessionStorage.setItem(TAKE_OVER, '1');
  } catch {
    // without it this tab asks once more after the reload
  }
  location.reload();
}

// This tab keeps its hands off the files from now on.
export function playingElsewhere(text) {
  if (!owner) return;
  owner = false;
  answering = false;
  document.getElementById('stage').inert = true;
  showNotice(text, 'Play here', playHere, true);
}

function onMessage(ev) {
  const m = ev.data || {};
  if (m.ask && answering) {
    channel.postMessage({mine: true});
  } else if (m.taken && answering) {
    playingElsewhere(PLAYED_ELSEWHERE);
    channel.postMessage({released: true});
  } else if (m.mine) {
    waiting.mine?.();
  } else if (m.released) {
    waiting.released?.();
  }
}

// Posts `message` and waits for the answer `what` (true), or gives up after the wait (false).
function ask(message, what) {
  return new Promise((resolve) => {
    const timer = setTimeout(() => {
      waiting[what] = null;
      resolve(false);
    }, ANSWER_WAIT_MS);
    waiting[what] = () => {
      clearTimeout(timer);
      waiting[what] = null;
      resolve(true);
    };
    channel.postMessage(message);
  });
}

function openChannel() {
  if (channel || !self.BroadcastChannel) return;
  channel = new BroadcastChannel(CHANNEL);
  channel.onmessage = onMessage;
  // A page on its way out answers no more: the page that replaces it (a reload) finds no owner.
  // Brought back from the back-forward cache, it asks again like a new page.
  window.addEventListener('pagehide', () => (answering = false));
  window.addEventListener('pageshow', async (ev) => {
    if (!ev.persisted || !owner || navigator.locks) return;
    if (await ask({ask: true}, 'mine')) playingElsewhere(PLAYED_ELSEWHERE);
    else answering = owner;
  });
}

// The game is ours: the old owner, if any, is told, and (when this tab asked to take over) has
// let go before this tab reads a file.
async function taken(takeOver) {
  answering = true;
  if (!channel) return;
  if (takeOver) await ask({taken: true}, 'released');
  else channel.postMessage({taken: true});
}

async function claimWithLock(takeOver) {
  let held = false;
  let answer;
  const granted = new Promise((resolve) => (answer = resolve));
  const stop = new AbortController();
  const timer = takeOver ? 0 : setTimeout(() => stop.abort(), LOCK_WAIT_MS);
  const options = takeOver ? {steal: true} : {signal: stop.signal};
  navigator.locks.request(LOCK, options, () => {
    clearTimeout(timer);
    held = true;
    answer(true);
    return new Promise(() => {});  // held until the page goes
  }).catch(() => {
    // Not granted in time: another tab plays. Taken from us later: another tab asked to play.
    if (!held) answer(false);
    else playingElsewhere(PLAYED_ELSEWHERE);
  });
  return granted;
}

// Takes the game for this tab, or leaves it to the tab that has it.
export async function claimGame() {
  let takeOver = false;
  try {
    takeOver = sessionStorage.getItem(TAKE_OVER) === '1';
    sessionStorage.removeItem(TAKE_OVER);
  } catch {
    // no session storage: ask politely
  }
  openChannel();
  let ours;
  if (navigator.locks) ours = await claimWithLock(takeOver);
  else ours = takeOver || !channel || !(await ask({ask: true}, 'mine'));
  if (ours) await taken(takeOver);
  else playingElsewhere(OPEN_ELSEWHERE);
}
