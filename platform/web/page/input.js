// Input: touches and the mouse as taps in reference units, screen readers' and keyboards'
// clicks, keys, and the phone's back gesture through the history.
import {focusSelected, tabInDialog} from './access.js';
import {call, game, live} from './bridge.js';
import {toReference} from './layout.js';
import {nodes} from './mirror.js';
import {showNotice} from './notice.js';
import {wakeAudio} from './sound.js';

const stage = document.getElementById('stage');

let press = null;  // the pointer that is down: {pointerId, hit, control}
const PRESSED_AFTER = 50;  // ms a press lasts before it looks pressed: too short to see as a wait
let lastPointerTap = -1e9;

// Focus rings are for the keyboard. The focus still moves for a touch (a panel that opens takes
// it, for a screen reader), but the ring shows only once a key was pressed since the last touch
// or click (style.css); written only when the way of input changes, so a run of taps restyles
// nothing.
let inputBy = '';
function inputFrom(kind) {
  if (inputBy === kind) return;
  inputBy = kind;
  document.documentElement.dataset.input = kind;
}

function onPointerDown(ev) {
  inputFrom('pointer');
  if (!live() || (press && press.pointerId !== ev.pointerId)) return;
  if (ev.button > 0) return;
  const [x, y] = toReference(ev.clientX, ev.clientY);
  const hit = game.api.hit(x, y);
  const n = nodes.get(hit);
  const control = n && n.isControl ? n.el : null;
  press = {pointerId: ev.pointerId, hit, control, look: 0};
  // The pressed look, until the finger lifts, for a press that lasts: a quick tap's release then
  // meets no frame of its own on the way (a frame for the look between press and release would
  // hold the release back until it was drawn), and the tap's answer is its look.
  if (control) {
    const held = press;
    held.look = setTimeout(() => {
      held.look = 0;
      if (press === held) control.classList.add('pressed');
    }, PRESSED_AFTER);
  }
  ev.preventDefault();
}

function release() {
  if (press && press.look) clearTimeout(press.look);
  if (press && press.control && press.control.classList.contains('pressed')) press.control.classList.remove('pressed');
  press = null;
}

function onPointerUp(ev) {
  if (!press || press.pointerId !== ev.pointerId) return;
  const [x, y] = toReference(ev.clientX, ev.clientY);
  // A tap is a press and a release on the same object, as on any button.
  const same = game.api.hit(x, y) === press.hit;
  release();
  // A touch's release, not its press, is what counts as the player's gesture: only inside one
  // may the page start sound, and only then is the history entry for the back key kept.
  gesture();
  if (!same) return;
  lastPointerTap = performance.now();
  const t0 = ev.timeStamp;
  call(game.api.tap, x, y);
  if (window.__sudokuLatency) window.__sudokuLatency(t0);
}

function onClick(ev) {
  // Screen readers and keyboards activate a control with a click that no pointer made; the
  // click that follows a pointer's own tap has been handled already.
  if (ev.detail > 0 && performance.now() - lastPointerTap < 600) return;
  const f = ev.target.closest && ev.target.closest('.o.ctl');
  if (!f) return;
  gesture();
  call(game.api.tapObject, Number(f.dataset.id));
}

function onKeyDown(ev) {
  inputFrom('keys');
  gesture();
  if (!live()) return;
  // Typing in the page's own backup dialog is the dialog's.
  if (ev.target instanceof Element && ev.target.closest('#share')) return;
  // A chord of Ctrl (Cmd on a Mac) and a letter goes on as "Ctrl+Z" and the like: the scene's
  // key bindings may take it; one they do not take keeps its browser meaning.
  if ((ev.ctrlKey || ev.metaKey) && !ev.altKey && !ev.shiftKey && /^[a-z]$/i.test(ev.key)) {
    if (call(game.api.key, `Ctrl+${ev.key.toUpperCase()}`) !== undefined) ev.preventDefault();
    return;
  }
  if (ev.ctrlKey || ev.metaKey || ev.altKey) return;
  if (ev.key === 'Tab') {
    if (tabInDialog(ev.shiftKey)) ev.preventDefault();
    return;
  }
  if (ev.key === 'Escape') {
    ev.preventDefault();
    back(true);
    return;
  }
  if ((ev.key === 'Enter' || ev.key === ' ') && document.activeElement && document.activeElement.matches('.o.ctl')) {
    ev.preventDefault();
    call(game.api.tapObject, Number(document.activeElement.dataset.id));
    return;
  }
  if (ev.repeat && ev.key.length === 1) return;
  if (call(game.api.key, ev.key) === undefined) return;
  ev.preventDefault();
  if (ev.key.startsWith('Arrow')) focusSelected();
}

function gesture() {
  guard();
  wakeAudio();
}

// A tap the player made before the game was there, now acted on: the player's gesture for the
// back key's history entry and the sound, as that tap's own would have been.
export const replayedGesture = gesture;

// The phone's back gesture arrives through the history: one entry of our own sits on top of the
// page's, and each back press that takes it away is the device back key.
let guarded = false;
let leaving = -1;  // how far back in the history the page goes when the game quits

function guard() {
  if (guarded || game.ended) return;
  history.pushState({sudoku: 'guard'}, '');
  guarded = true;
}

function onPopState(ev) {
  if (!guarded || (ev.state && ev.state.sudoku === 'guard')) return;
  // A puzzle's link opened in this tab comes as an entry of its own, not as a back press: the
  // page starts again with it (main.js), where a back press on the menu would close the game.
  if (/^#p=/.test(location.hash)) return;
  guarded = false;
  back(false);
  if (!game.ended) guard();
}

function back(fromKey) {
  if (!live()) return;
  leaving = fromKey ? (guarded ? -2 : -1) : -1;
  call(game.api.back);
}

// Quitting from the main menu leaves the page as a back press would.
export function gameQuit() {
  game.ended = true;
  showNotice('The game has closed.', 'Play again', () => location.reload(), true);
  const steps = leaving;
  setTimeout(() => history.go(steps), 0);
}

export function watchInput() {
  stage.addEventListener('pointerdown', onPointerDown);
  window.addEventListener('pointerup', onPointerUp);
  window.addEventListener('pointercancel', release);
  stage.addEventListener('click', onClick);
  stage.addEventListener('contextmenu', (ev) => ev.preventDefault());
  window.addEventListener('keydown', onKeyDown);
  window.addEventListener('popstate', onPopState);
}
