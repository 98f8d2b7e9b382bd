// The frame loop, on demand: after every call the engine says when it next needs a frame (now,
// in some seconds, or never) and the page sleeps until then. Animation frames run only while
// something is due at once; the clock's next second or a timed routine's wake-up is a timer; an
// idle menu costs nothing. Engine time stays the real time: each frame counts the time since the
// last one, and input first brings the engine's time up to date, so a routine started by a tap
// waits its full time and the clock counts every second it was in sight.
import {applyRaw, game, live, setCallHooks} from './bridge.js';
import {isPaused} from './life.js';

const CATCH_UP = 0.02;  // input later than this after the last frame first runs the missed time
// Input reads the last frame's duration as one display frame (the continue control adds it to
// the saved time): before input, a longer stretch runs as the time before it, then one such
// frame. A wake-up with no input after it runs as one frame, whatever its length.
const DISPLAY_FRAME = 1 / 60;

let lastTime = -1;  // performance.now() of the last frame; -1 while the page is away
let animation = 0;
let timer = 0;
let afterPaint = false;  // a frame waits for the next paint to be over
// A call's answer (a tap's) is drawn before the frame it asks for runs: that frame (the move's
// save, the marks of a wrong number) waits for the paint, through a message posted from the
// animation frame, so the tap's answer reaches the screen without waiting for the save.
const painted = new MessageChannel();
painted.port1.onmessage = () => {
  if (afterPaint) runFrame();
};
let state = '';
let lastLong = false;  // the last frame was longer than a display frame
export const frameStats = {frames: 0};  // engine frames run so far (sudokuStats shows it)

function show(next) {
  if (next === state) return;
  state = next;
  document.documentElement.dataset.frames = next;  // for tests and the curious: animating, timer, asleep
}

function cancel() {
  if (animation) cancelAnimationFrame(animation);
  if (timer) clearTimeout(timer);
  animation = 0;
  timer = 0;
  afterPaint = false;
}

// The time up to the next frame stops counting (the page went away); it counts again from the
// moment frames are scheduled once more.
export function restartFrameTime() {
  lastTime = -1;
}

function runFrame(forInput = false) {
  cancel();  // a frame run early (input catching up) replaces the one that was waiting
  if (!live() || isPaused()) return scheduleFrame();
  const now = performance.now();
  const dt = lastTime < 0 ? 0 : Math.max(0, (now - lastTime) / 1000);
  lastTime = now;
  ++frameStats.frames;
  if (forInput === true && dt > DISPLAY_FRAME) {
    applyRaw(game.api.frame(dt - DISPLAY_FRAME));
    applyRaw(game.api.frame(DISPLAY_FRAME));
    lastLong = false;
  } else {
    applyRaw(game.api.frame(dt));
    lastLong = dt > DISPLAY_FRAME;
  }
  // Input asks for the next frame itself once the game has answered it (setCallHooks).
  if (forInput !== true) scheduleFrame();
}

export function scheduleFrame(afterAnswer = false) {
  cancel();
  if (!live() || isPaused()) return show('asleep');
  if (lastTime < 0) lastTime = performance.now();
  const next = game.api.nextFrame();
  if (next === 0 && afterAnswer === true) {
    animation = requestAnimationFrame(() => {
      animation = 0;
      afterPaint = true;
      painted.port2.postMessage(0);
    });
    show('animating');
  } else if (next === 0) {
    animation = requestAnimationFrame(runFrame);
    show('animating');
  } else if (next > 0) {
    timer = setTimeout(runFrame, Math.ceil(next * 1000));
    show('timer');
  } else {
    show('asleep');
  }
}

function catchUp() {
  if (!live() || isPaused() || lastTime < 0) return;
  if (lastLong || (performance.now() - lastTime) / 1000 > CATCH_UP) runFrame(true);
}

export function startFrames(onFirst) {
  setCallHooks(catchUp, () => scheduleFrame(true));
  lastTime = performance.now();
  scheduleFrame();
  // Focus may come back after timers were held back: ask again.
  window.addEventListener('focus', scheduleFrame);
  requestAnimationFrame(onFirst);
}
