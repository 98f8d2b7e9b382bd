// The frame loop: the engine runs one frame per animation frame while the page is in sight.
import {applyRaw, game, live} from './bridge.js';
import {isPaused} from './life.js';

const MAX_FRAME = 1 / 3;  // a frame after a long stall counts as a third of a second, no more

let lastFrame = -1;

// The next frame starts the engine's time afresh (after the page was away).
export function restartFrameTime() {
  lastFrame = -1;
}

function frame(now) {
  requestAnimationFrame(frame);
  if (!live() || isPaused()) return;
  const dt = lastFrame < 0 ? 0 : Math.min(MAX_FRAME, Math.max(0, (now - lastFrame) / 1000));
  lastFrame = now;
  applyRaw(game.api.frame(dt));
}

export function startFrames(onFirst) {
  requestAnimationFrame((now) => {
    lastFrame = now;
    requestAnimationFrame(frame);
    onFirst();
  });
}
