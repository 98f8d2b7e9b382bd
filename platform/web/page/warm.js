// What the game screen needs made ready while the menu waits, in idle moments, so that the first
// level tap finds it so.
import {game, live} from './bridge.js';
import {rehearse} from './mirror.js';

const idle = (fn) => (window.requestIdleCallback || setTimeout)(fn, {timeout: 2000});

// The pictures. Each picture is an SVG inside the stylesheet, which the browser reads into an
// image of its own the first time an element shows it: a dozen of them at once inside the first
// level tap (about 20 ms on a fast phone). Read here in idle time, each by an element that takes
// no room and shows nothing, the tap finds them ready. The elements stay, so that the images do
// too.
export function warmPictures() {
  idle(() => {
    const names = new Set();
    for (const sheet of document.styleSheets) {
      for (const rule of sheet.cssRules) {
        for (const m of (rule.selectorText || '').matchAll(/\[data-pic="?([\w-]+)/g)) names.add(m[1]);
      }
    }
    const box = document.createElement('div');
    box.setAttribute('aria-hidden', 'true');
    box.style.cssText = 'position:fixed;width:0;height:0;overflow:hidden;opacity:0;pointer-events:none;contain:strict';
    // The names are the stylesheet's own picture names.
    box.innerHTML = [...names].map((name) => `<div class="o tint" data-pic="${name}"><div class="face"></div></div>`).join('');
    document.body.append(box);
  });
}

// The code that writes a new screen. The browser makes code fast as it runs: WebAssembly is first
// compiled a function at a time, the first time each runs, into slow code, and a function that
// has run enough again into fast code, and the page's script likewise. The first level tap runs
// several hundred functions of the game and of the page that the menu never does. In idle
// moments on the menu the game builds the game screen a few times over in an engine of its own
// that brings nothing to life and is gone again at once (buildScreenAhead), the page writes it
// once, a slice at a time, as objects of their own off the page, which it drops again (mirror.js,
// rehearse), and then the same for the menu's own state a few times over, written four times
// over at once. Only on the screen it started on: by then the tap it was for has come.
export const warmed = {rounds: 0};  // rounds done (sudokuStats shows it)

const BUILDS = 8;  // the game screen built so many times
const SLICE = 300;  // objects written in one job
const STATE_ROUNDS = 8;  // the menu's state written so many times
// An idle moment starts another job while it has this long left: a job takes a few
// milliseconds on a fast phone, and a tap never waits long behind one.
const JOB_MS = 10;

export function warmAnswers(scene = document.documentElement.dataset.scene) {
  const jobs = [];
  for (let k = 1; k < BUILDS; ++k) jobs.push(() => game.api.screenAhead());
  jobs.push(() => {
    const state = JSON.parse(game.heap.text(game.api.screenAhead()));
    const slices = [];
    for (let from = 0; from < state.length; from += SLICE) slices.push(() => rehearse([state.slice(from, from + SLICE)]));
    slices.push(() => ++warmed.rounds);
    jobs.unshift(...slices);
  });
  for (let k = 0; k < STATE_ROUNDS; ++k) {
    jobs.push(() => {
      for (let j = 1; j < 4; ++j) game.api.sceneState();
      const state = game.heap.text(game.api.sceneState());
      rehearse([0, 1, 2, 3].map(() => JSON.parse(state)));
      ++warmed.rounds;
    });
  }
  runWhenIdle(jobs, scene);
}

// As many jobs in each idle moment as its time allows (one where the browser tells no time).
function runWhenIdle(jobs, scene) {
  idle((deadline) => {
    if (!live() || document.documentElement.dataset.scene !== scene) return;
    do jobs.shift()(); while (jobs.length && (deadline?.timeRemaining?.() ?? 0) > JOB_MS);
    if (jobs.length) runWhenIdle(jobs, scene);
  });
}
