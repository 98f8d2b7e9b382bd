// The stage: the engine's screen scaled into the phone's safe area, and the way back from the
// page's pixels to screen units. The page reports the safe area's size to the game, which lays
// its scene out for that shape and answers with the screen's size in units (WebBridge.h).
import {call, game, live} from './bridge.js';
import {layStage, safeArea} from './stage.js';

const stage = document.getElementById('stage');
const insetProbe = document.getElementById('insets');
const layers = stage.querySelectorAll('.layer');

// The reference screen until the game says, or the screen of the menu the page painted before
// the game was there (early.js), which the game's own first answer then keeps.
const [earlyW, earlyH] = (stage.dataset.screen || '').split('x').map(Number);
let screenW = earlyW || 1080;
let screenH = earlyH || 1920;
let scale = 1;
let stageLeft = 0;
let stageTop = 0;
let area = {left: 0, top: 0, w: 1, h: 1};
let reported = '';
let above = null;  // a message shown above the game (notice.js): the stage sits below it
const ROOM_GAP = 8;  // px between that message and the stage

function measure() {
  area = safeArea(insetProbe);
}

function placeStage() {
  // Below a message above the game, the whole screen scaled into the room left: the message
  // hides no cell and no control while play goes on.
  const room = above && !above.hidden ? Math.max(0, above.getBoundingClientRect().bottom + ROOM_GAP - area.top) : 0;
  ({scale, left: stageLeft, top: stageTop} = layStage(stage, layers, area, screenW, screenH, room));
}

// The game's screen in units, from its answer to a viewport report.
export function setScreen([w, h]) {
  if (!(w > 0 && h > 0)) return;
  screenW = w;
  screenH = h;
  placeStage();
}

export function fit() {
  measure();
  const key = `${area.w}x${area.h}`;
  if (live() && key !== reported) {
    reported = key;
    call(game.api.viewport, area.w, area.h);  // the answer brings the new screen (setScreen)
  }
  placeStage();
}

// `el`, shown above the game, keeps the stage below it until it is hidden (null: no message).
export function makeRoomFor(el) {
  above = el;
  placeStage();
}

export function toReference(clientX, clientY) {
  return [(clientX - stageLeft) / scale, screenH - (clientY - stageTop) / scale];
}

export function watchLayout() {
  fit();
  window.addEventListener('resize', fit);
  window.addEventListener('orientationchange', fit);
}
