// The interface click and the win's chime, made by Web Audio. Browsers let a page start sound only inside a player's
// gesture. Making the audio context takes the browser tens of milliseconds, so the page makes it
// beforehand, when it is idle (prepareAudio): outside a gesture it is made suspended, and the
// player's first gesture only resumes it, as later ones wake it if the browser put it to sleep. A
// gesture that comes before the page was idle makes it itself.
let audio = null;
let clickBuffer = null;
let winBuffer = null;

function makeAudio() {
  if (audio) return;
  const Ctx = window.AudioContext || window.webkitAudioContext;
  if (!Ctx) return;
  try {
    audio = new Ctx({latencyHint: 'interactive'});
    clickBuffer = synthClick(audio);
    winBuffer = synthWin(audio);
  } catch (err) {
    console.warn('No sound: the browser refused Web Audio (' + err.message + ')');
    audio = null;
  }
}

// The context made ahead of the first gesture, once the page has nothing else to do.
export function prepareAudio() {
  const idle = window.requestIdleCallback || ((f) => setTimeout(f, 200));
  idle(makeAudio, {timeout: 2000});
}

export function wakeAudio() {
  makeAudio();
  if (audio && audio.state === 'suspended') audio.resume().catch(() => {});
}

function synthClick(ctx) {
  // A short wooden tick: a falling tone over a little noise, gone in 40 ms.
  const rate = ctx.sampleRate;
  const len = Math.round(rate * 0.04);
  const buf = ctx.createBuffer(1, len, rate);
  const d = buf.getChannelData(0);
  let phase = 0;
  let seed = 12345;
  for (let i = 0; i < len; ++i) {
    const t = i / rate;
    const env = Math.exp(-t * 140);
    phase += 2 * Math.PI * (2200 - 1400 * (i / len)) / rate;
    seed = (seed * 1103515245 + 12345) & 0x7fffffff;
    const noise = seed / 0x3fffffff - 1;
    d[i] = env * (0.55 * Math.sin(phase) + 0.25 * noise * Math.exp(-t * 400));
  }
  return buf;
}

function synthWin(ctx) {
  // The win: four rising bell notes (C, E, G, C an octave up), each ringing on under the next,
  // over in under a second.
  const rate = ctx.sampleRate;
  const notes = [523.25, 659.25, 783.99, 1046.5];
  const step = 0.11;
  const ring = 0.45;
  const len = Math.round(rate * (step * (notes.length - 1) + ring));
  const buf = ctx.createBuffer(1, len, rate);
  const d = buf.getChannelData(0);
  notes.forEach((f, k) => {
    const start = Math.round(rate * step * k);
    for (let i = start; i < len; ++i) {
      const t = (i - start) / rate;
      const env = Math.min(1, t * 400) * Math.exp(-t * 7);
      d[i] += 0.22 * env * (Math.sin(2 * Math.PI * f * t) + 0.3 * Math.sin(4 * Math.PI * f * t));
    }
  });
  return buf;
}

export function playSound(name) {
  window.__sudokuSounds = (window.__sudokuSounds || 0) + 1;
  if (!audio || !clickBuffer || audio.state === 'closed') return;
  if (audio.state === 'running') {
    startClick(name);
  } else {
    // Still waking (the very first tap): play as soon as it is up.
    audio.resume().then(() => audio.state === 'running' && startClick(name), () => {});
  }
}

function startClick(name) {
  // A new source for every click: quick taps overlap instead of cutting each other off.
  const src = audio.createBufferSource();
  src.buffer = name === 'win' ? winBuffer : clickBuffer;
  const gain = audio.createGain();
  gain.gain.value = name === 'click' || name === 'win' ? 0.5 : 0.4;
  src.connect(gain).connect(audio.destination);
  src.start();
  window.__sudokuClicks = (window.__sudokuClicks || 0) + 1;
}

// A short buzz where the phone can (navigator.vibrate); elsewhere nothing. Browsers refuse it
// before the player's first gesture, and some throw for a page that is not shown: either way the
// game goes on without it.
export function vibrate(milliseconds) {
  window.__sudokuVibrations = (window.__sudokuVibrations || 0) + 1;
  if (typeof navigator.vibrate !== 'function') return;
  try {
    navigator.vibrate(milliseconds);
  } catch (err) {
    // Nothing to tell the player: a missed buzz is no fault of theirs.
  }
}
