// The page's life: hidden, frozen or gone, the game hears that the application paused (and saves
// its game in progress); shown again, that it came back.
import {call, game, live} from './bridge.js';
import {restartFrameTime, scheduleFrame} from './frames.js';
import {activateWaitingWorker} from './install.js';

let paused = false;

export function isPaused() {
  return paused;
}

function setPaused(on) {
  if (!live() || paused === on) return;
  if (on) {
    call(game.api.paused, 1);  // the time up to now still counts: the call catches the engine up
    paused = true;
    restartFrameTime();
    scheduleFrame();  // no frames while away
  } else {
    paused = false;
    call(game.api.paused, 0);
  }
}

function onVisibility() {
  if (document.visibilityState === 'hidden') {
    setPaused(true);
    activateWaitingWorker();
  } else {
    setPaused(false);
  }
}

export function watchPageLife() {
  document.addEventListener('visibilitychange', onVisibility);
  document.addEventListener('freeze', () => setPaused(true));
  window.addEventListener('pagehide', () => setPaused(true));
  window.addEventListener('pageshow', (ev) => {
    if (ev.persisted && document.visibilityState === 'visible') setPaused(false);
  });
}
