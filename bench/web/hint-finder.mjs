#!/usr/bin/env node
// The hint finder's own time, hints.wasm run in Node (the V8 of Chromium, no page): every bank
// puzzle played by hints from its givens, each step found on the board as the game shows it
// (its numbers and the notes the hints wrote) and applied as the game applies it. Prints each
// level's median and slowest call and the slowest board of all (printed, not a test; a phone is
// some four times slower).
// Build first (platform/web/build.sh). SUDOKU_SITE=DIR measures another built site.
//   node bench/web/hint-finder.mjs [--repeat N]
import {readFileSync} from 'node:fs';
import {resolve} from 'node:path';
import {performance} from 'node:perf_hooks';
import {siteDir} from '../../tests/web/browser.mjs';

const argv = process.argv.slice(2);
const repeat = Number(argv[argv.indexOf('--repeat') + 1]) || 5;
const quiet = () => {};
const imports = new Proxy({}, {get: () => new Proxy({}, {get: (_, name) =>
  name === 'emscripten_notify_memory_growth' ? quiet : () => { throw new Error(`hints.wasm called ${String(name)}`); }})});
const {instance} = await WebAssembly.instantiate(readFileSync(resolve(siteDir, 'hints.wasm')), imports);
const finder = instance.exports;
if (finder._initialize) finder._initialize();

const peers = (a, b) => a !== b && (Math.floor(a / 9) === Math.floor(b / 9) || a % 9 === b % 9 ||
  (Math.floor(a / 27) === Math.floor(b / 27) && Math.floor((a % 9) / 3) === Math.floor((b % 9) / 3)));

// One question: the board's numbers and each empty cell's candidates in, the step's placements
// and eliminations out (techniques/StepBytes.h).
function ask(numbers, candidates) {
  const board = new Uint8Array(1 + 81 + 162);
  board[0] = 1;
  for (let i = 0; i < 81; ++i) {
    board[1 + i] = numbers[i];
    const c = numbers[i] ? 0 : candidates[i];
    board[82 + 2 * i] = c & 0xFF;
    board[83 + 2 * i] = c >> 8;
  }
  new Uint8Array(finder.memory.buffer, finder.hint_board(), board.length).set(board);
  const start = performance.now();
  const length = finder.hint_find(board.length);
  const ms = performance.now() - start;
  const r = new Uint8Array(finder.memory.buffer, finder.hint_reply(), length).slice();
  if (r[1] !== 1) return {ms, step: null};
  let at = 2;
  const technique = r[at++];
  at += 2 + 1 + 1 + 2 + 2 + 1;
  const u16 = () => r[at++] | (r[at++] << 8);
  const cells = u16();
  at += cells;
  const list = () => Array.from({length: u16()}, () => ({cell: r[at++], digit: r[at++]}));
  list();
  const placements = list(), eliminations = list();
  return {ms, step: {technique, placements, eliminations}};
}

function play(givens, solution) {
  const numbers = [...givens], notes = new Array(81).fill(0), times = [];
  let slowest = {ms: 0};
  for (let steps = 0; numbers.includes(0) && steps < 2000; ++steps) {
    const candidates = numbers.map((n, i) => {
      if (n) return 0;
      let taken = 0;
      for (let j = 0; j < 81; ++j) if (numbers[j] && peers(i, j)) taken |= 1 << (numbers[j] - 1);
      const allowed = ~taken & 0x1FF;
      return notes[i] ? notes[i] & allowed : allowed;
    });
    let best = Infinity, step = null;
    for (let k = 0; k < repeat; ++k) {
      const answer = ask(numbers, candidates);
      best = Math.min(best, answer.ms);
      step = answer.step;
    }
    if (!step) throw new Error(`no step found after ${steps} steps`);
    times.push(best);
    if (best > slowest.ms) slowest = {ms: best, technique: step.technique, open: numbers.filter((n) => !n).length};
    for (const {cell, digit} of step.placements) {
      if (solution[cell] !== digit) throw new Error('a wrong placement');
      numbers[cell] = digit;
      notes[cell] = 0;
      for (let j = 0; j < 81; ++j) if (peers(cell, j)) notes[j] &= ~(1 << (digit - 1));
    }
    const lost = new Array(81).fill(0);
    for (const {cell, digit} of step.eliminations) lost[cell] |= 1 << (digit - 1);
    for (let i = 0; i < 81; ++i) if (lost[i]) notes[i] = candidates[i] & ~lost[i];
  }
  return {times, slowest};
}

const names = ['Naked single', 'Hidden single', 'Pointing', 'Box-line reduction', 'Naked pair', 'Hidden pair',
  'Naked triple', 'Hidden triple', 'Naked quad', 'Hidden quad', 'X-wing', 'Swordfish', 'Jellyfish', 'XY-wing',
  'XYZ-wing', 'Simple colouring', 'X-chain', 'XY-chain', 'Alternating chain'];
const ms = (n) => `${n.toFixed(3)} ms`;
let worst = {ms: 0};
for (const level of ['Easy', 'Medium', 'Hard', 'VeryHard']) {
  const table = readFileSync(resolve(import.meta.dirname ?? new URL('.', import.meta.url).pathname,
    `../../src/puzzles/tables/${level}Puzzles.cpp`), 'utf8');
  const rows = [...table.matchAll(/^\s*\/\/ ([0-9]{81})\n\s*\/\/ ([0-9]{81})$/gm)];
  const all = [];
  rows.forEach(([, givens, solution], index) => {
    const {times, slowest} = play([...givens].map(Number), [...solution].map(Number));
    all.push(...times);
    if (slowest.ms > worst.ms) worst = {...slowest, where: `${level} ${index}`};
  });
  all.sort((a, b) => a - b);
  console.log(`${level}: ${rows.length} puzzles, ${all.length} hints: median ${ms(all[all.length >> 1])}, slowest ${ms(all[all.length - 1])}`);
}
console.log(`slowest board: ${worst.where}, ${names[worst.technique]}, ${worst.open} cells open: ${ms(worst.ms)} (best of ${repeat})`);
