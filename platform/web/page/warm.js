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
// compiled quickly into slow code, and a function that has run enough again into fast code, and
// the page's script likewise. The first level tap, the first time that a thousand objects are
// written, took about twice as long as a later one: some 30 ms on a fast phone where a later tap
// takes 17. In idle moments on the menu the page has the game write the whole scene's state a
// few dozen times (some 200 objects, a millisecond or less each time) and writes it, four times
// over, as screens of their own off the page, which it drops again (mirror.js, rehearse).
// Only on the screen it started on: a game screen's state is five times the menu's, and by then
// the tap it was for has come.
export const warmed = {rounds: 0};  // rounds done (sudokuStats shows it)

export function warmAnswers(rounds = 8, scene = document.documentElement.dataset.scene) {
  if (rounds <= 0) return;
  idle(() => {
    if (!live() || document.documentElement.dataset.scene !== scene) return;
    for (let k = 1; k < 4; ++k) game.api.sceneState();
    const state = game.heap.text(game.api.sceneState());
    rehearse([0, 1, 2, 3].map(() => JSON.parse(state)));
    ++warmed.rounds;
    if (rounds > 1) warmAnswers(rounds - 1, scene); else warmGameScreen(scene);
  });
}

// The screen the first level tap opens likewise: built by the game in an engine of its own that
// brings nothing to life and is gone again at once (buildScreenAhead), a few times over, each time
// in an idle moment of its own, and written off the page once, a slice at a time, so that a tap
// on the menu never waits long behind one. WebAssembly is compiled a function at a time, the
// first time each runs, and again into fast code once it has run a while: building a game screen
// runs several hundred functions the menu never does.
const BUILDS = 4;  // the game screen built so many times
const SLICE = 300;  // objects written in one idle moment

function warmGameScreen(scene, builds = BUILDS) {
  idle(() => {
    if (!live() || document.documentElement.dataset.scene !== scene) return;
    const at = game.api.screenAhead();
    if (builds > 1) {
      warmGameScreen(scene, builds - 1);
      return;
    }
    const state = JSON.parse(game.heap.text(at));
    const slice = (from) => idle(() => {
      if (!live() || document.documentElement.dataset.scene !== scene) return;
      rehearse([state.slice(from, from + SLICE)]);
      if (from + SLICE < state.length) slice(from + SLICE); else ++warmed.rounds;
    });
    slice(0);
  });
}
