// The puzzle maker, the exact solver and the grader live in the hint module (hints.wasm, loaded by
// page/hints.js): a fresh puzzle of a level once the bank's are all dealt, the day's puzzle, and
// the verdict on a puzzle the player typed in or opened from a link. Fresh puzzles and the day's
// are made ahead of time, in idle moments once the module is there, one at a time, so that no
// tap waits for one; a check (a few milliseconds) is made when it is asked for.
//
// The game asks through its imports below (platform/web/WebHost.cpp): each answers the reply's
// length in bytes, kept here for puzzles_take, -1 while the module (or the puzzle asked for) is
// on its way, -2 when it cannot be had.
import {finderExports, finderState, loadFinder, whenFinderReady} from './hints.js';

const LEVELS = 4;
let reply = new Uint8Array(0);
const fresh = new Map();  // level -> the bytes of one fresh puzzle made ahead
let daily = null;         // {date, bytes}
let stocking = false;

// The phone's calendar date, as the game names days: "YYYY-MM-DD".
export function localDate(now = new Date()) {
  const two = (n) => String(n).padStart(2, '0');
  return `${now.getFullYear()}-${two(now.getMonth() + 1)}-${two(now.getDate())}`;
}

function io(finder, length) {
  return new Uint8Array(finder.memory.buffer, finder.puzzle_io(), length);
}

function randomWord() {
  return crypto.getRandomValues(new Uint32Array(1))[0];
}

// Makes the next missing puzzle, one per idle moment, until each level has one and today has its.
function stockUp() {
  if (stocking) return;
  stocking = true;
  const idle = window.requestIdleCallback || ((f) => setTimeout(f, 50));
  const step = () => {
    const finder = finderExports();
    if (!finder) {
      stocking = false;
      return;
    }
    try {
      const today = localDate();
      if (!daily || daily.date !== today) {
        const [y, m, d] = today.split('-').map(Number);
        const length = finder.puzzle_daily(y, m, d);
        daily = {date: today, bytes: length > 0 ? io(finder, length).slice() : null};
      } else {
        let level = 0;
        while (level < LEVELS && fresh.has(level)) ++level;
        if (level === LEVELS) {
          stocking = false;
          return;
        }
        const length = finder.puzzle_fresh(level, randomWord(), randomWord());
        if (length > 0) fresh.set(level, io(finder, length).slice());
      }
    } catch (err) {
      console.warn(`Puzzles: ${err.message || err}`);
      stocking = false;
      return;
    }
    idle(step, {timeout: 2000});
  };
  idle(step, {timeout: 2000});
}
whenFinderReady(stockUp);

// The module's answer to `ask`, or -1 while it is on its way (asking starts it), -2 when it failed.
function withFinder(ask) {
  const finder = finderExports();
  if (!finder) {
    if (finderState() !== 'failed') loadFinder();
    return finderState() === 'failed' ? -2 : -1;
  }
  try {
    return ask(finder);
  } catch (err) {
    console.error(`Puzzles: ${err.message || err}`);
    return -2;
  }
}

function answer(bytes) {
  reply = bytes;
  return bytes.length;
}

export function puzzleCalls(heap) {
  return {
    // A fresh puzzle of `level` (0-3): the one made ahead, and another is made for next time.
    puzzles_fresh: (level) => withFinder(() => {
      const made = fresh.get(level);
      if (!made) {
        stockUp();
        return -1;
      }
      fresh.delete(level);
      stockUp();
      return answer(made);
    }),
    // The day's puzzle: made ahead for today, else made now.
    puzzles_daily: (y, m, d) => withFinder((finder) => {
      const two = (n) => String(n).padStart(2, '0');
      const date = `${y}-${two(m)}-${two(d)}`;
      if (!daily || daily.date !== date) {
        const length = finder.puzzle_daily(y, m, d);
        daily = {date, bytes: length > 0 ? io(finder, length).slice() : null};
      }
      return daily.bytes ? answer(daily.bytes) : -2;
    }),
    // The verdict on the 81 givens at `at`.
    puzzles_check: (at) => withFinder((finder) => {
      io(finder, 81).set(heap.bytes().subarray(at, at + 81));
      return answer(io(finder, finder.puzzle_check()).slice());
    }),
    puzzles_take: (at) => heap.bytes().set(reply, at),
  };
}
