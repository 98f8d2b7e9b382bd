// The page around the game: it mirrors the engine's scene tree as DOM elements, turns touches,
// keys and the history's back into the engine's input, plays the click, keeps the game's
// files between visits and tells the game when the page goes to the background.
//
// The engine answers every call with what changed since its last answer (WebBridge.h); the page
// applies only that, so an idle frame touches nothing but the clock's text once a second.
import {announce, refreshAccess, select} from './access.js';
import {applyRaw, bind, call, game, IDLE, lastCall, live, setAnswerHandler} from './bridge.js';
import {frameStats, startFrames} from './frames.js';
import {finderState, prefetchFinder} from './hints.js';
import {gameQuit, replayedGesture, watchInput} from './input.js';
import {registerWorker} from './install.js';
import {fit, setScreen, watchLayout} from './layout.js';
import {watchPageLife} from './life.js';
import {applyChanges, nodes, setKept} from './mirror.js';
import {loadGame} from './module.js';
import {readInks} from './paint.js';
import {showNotice} from './notice.js';
import {localDate} from './puzzles.js';
import {askForText, offerFile, shareLink} from './share.js';
import {loadWords, prefetchWords, watchLanguage} from './words.js';
import {playSound, prepareAudio, vibrate} from './sound.js';
import {DATA_DIR, loadStorage} from './storage.js';
import {cannotStart} from './unstarted.js';
import {warmAnswers, warmed, warmPictures} from './warm.js';

const params = new URLSearchParams(location.search);

// What the scene running now needs of the page beyond drawing and input, as the game's scene data
// says ("hints": the hint finder fetched ahead; "puzzle-text": a text asked for is a puzzle).
let sceneNeeds = [];

function applyAnswer(json, t0 = 0, t1 = 0) {
  if (json === IDLE) return null;
  const a = JSON.parse(json);
  const t3 = performance.now();
  if (a.screen) setScreen(a.screen);
  if (a.kept) setKept(a.kept);
  applyChanges(a.changes);
  if (a.selected !== undefined) select(a.selected);
  refreshAccess();
  if (a.announce) announce(a.announce);
  if (a.scene) document.documentElement.dataset.scene = a.scene;
  if (a.needs) sceneNeeds = a.needs;
  if (a.needs?.includes('hints')) prefetchFinder();
  if (a.sounds) for (const s of a.sounds) playSound(s);
  if (a.vibrate) for (const ms of a.vibrate) vibrate(ms);
  if (a.words !== undefined) loadWords(a.words);
  if (a.offer) offerFile(a.offer);
  if (a.askText) askForText(sceneNeeds.includes('puzzle-text'));
  if (a.share) shareLink(a.share);
  if (a.quit) gameQuit();
  if (t0) Object.assign(lastCall, {game: t1 - t0, read: t3 - t1, apply: performance.now() - t3, entries: a.changes.length});
  return a;
}

// The control of this name that is shown and on, or null.
function controlNamed(name) {
  for (const n of nodes.values()) {
    if (n.name !== name || !n.isControl || n.disabled || !n.el || !n.el.isConnected) continue;
    let shown = true;
    for (let p = n; p && shown; p = p.parent) shown = p.active;
    if (shown) return n;
  }
  return null;
}

// The phone's light or dark look, now and at each change: a board look set to follow the phone
// follows it, live.
function watchPhoneLook() {
  const light = matchMedia('(prefers-color-scheme: light)');
  call(game.api.phoneLook, light.matches ? 1 : 0);
  light.addEventListener('change', (ev) => call(game.api.phoneLook, ev.matches ? 1 : 0));
}

async function start() {
  watchLayout();
  // The store settles (an earlier version's files moved in, this tab's part in the game) while
  // the module loads.
  const stored = loadStorage();
  // The words of the player's language too, so that the game's first frame speaks it.
  const words = window.sudokuEarly?.language ? prefetchWords(window.sudokuEarly.language) : null;
  const module = await loadGame();
  await stored;
  await words;
  // The pictures' stylesheet, fetched with this script (early.js): no screen shows before it is
  // in force, and the inks of the labels on the pictures are read from it.
  await window.sudokuEarly?.pictures;
  readInks();
  // Bound only now: from here the page may call into the game, and nothing waits before it starts.
  bind(module);
  setAnswerHandler(applyAnswer);
  game.api.setVerbose(params.has('log') ? 1 : 0);
  // For the figures script and for a curious player's console.
  window.sudokuStats = () => ({wasmBytes: module.heap.memory.buffer.byteLength, objects: nodes.size,
    elements: document.getElementsByTagName('*').length, lastCall: {...lastCall}, frames: frameStats.frames,
    hints: finderState(), warmed: warmed.rounds});
  const seed = Number(params.get('seed')) || 0;
  // The day (its puzzle), and a puzzle the address links to, before the menu starts. The link is
  // taken off the address: a reload does not open it again.
  game.api.today(localDate());
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'visible') call(game.api.today, localDate());
  });
  const link = /^#p=(.*)$/.exec(location.hash);
  if (link) {
    let text = link[1];
    try {
      text = decodeURIComponent(text);
    } catch {
      // a broken escape is told as the link's own text
    }
    game.api.openLink(text.slice(0, 400));
    history.replaceState(null, '', location.pathname + location.search);
  }
  // A link opened while the game runs starts it again with that link (the game in play is kept
  // as when the page is left).
  window.addEventListener('hashchange', () => {
    if (/^#p=/.test(location.hash)) location.reload();
  });
  // The menu the page painted alone (early.js) gives way to the game's, in this one task: no
  // frame shows neither, and the game's stands where it stood.
  const early = window.sudokuEarly ? window.sudokuEarly.leave() : {taps: [], focused: ''};
  applyRaw(game.api.start(DATA_DIR, seed));
  fit();  // the game lays itself out for this screen before its first paint
  watchPhoneLook();
  watchLanguage();
  if (early.focused) controlNamed(early.focused)?.el.focus({preventScroll: true});

  watchInput();
  watchPageLife();
  startFrames(() => {
    document.documentElement.dataset.ready = 'menu';
    performance.mark('sudoku-interactive');
    prepareAudio();
    warmPictures();
    warmAnswers();
    // The taps on the painted menu, in order, each on the control of its name if the screen of
    // the moment shows it (a level tap's game screen has no menu left for a second one).
    for (const name of early.taps) {
      const n = controlNamed(name);
      if (!n) continue;
      replayedGesture();
      call(game.api.tapObject, n.id);
    }
  });
  registerWorker(params);
}

// A fault inside the game's module (a trap, an abort, or a C++ exception that nothing inside it
// caught) ends the game in whatever the page was doing when it came: the page stops calling in
// and says so, rather than go on with a game in an unknown state. Faults while it starts are the
// start's own notice, below.
const fault = (err) => err instanceof WebAssembly.RuntimeError ||
  (!!WebAssembly.Exception && err instanceof WebAssembly.Exception);

function onFault(err) {
  if (!fault(err) || !live()) return;
  game.ended = true;
  showNotice('The game stopped because of a fault.', 'Play again', () => location.reload(), true);
}
window.addEventListener('error', (ev) => onFault(ev.error));
window.addEventListener('unhandledrejection', (ev) => onFault(ev.reason));

start().catch((err) => {
  console.error(err);
  const [text, action] = cannotStart(err.message || err);
  showNotice(text, action, () => location.reload(), true);
});
