// The page around the game: it mirrors the engine's scene tree as DOM elements, turns touches,
// keys and the history's back into the engine's input, plays the click, keeps the data
// directory in IndexedDB and tells the game when the page goes to the background.
//
// The engine answers every call with what changed since its last answer (WebBridge.h); the page
// applies only that, so an idle frame touches nothing but the clock's text once a second.
import createSudoku from './sudoku.js';

const REF_W = 1080;
const REF_H = 1920;
const MAX_FRAME = 1 / 3;  // a frame after a long stall counts as a third of a second, no more
const DATA_DIR = '/data';
const IDLE = '{"changes":[]}';

const params = new URLSearchParams(location.search);
const stage = document.getElementById('stage');
const sceneLayer = document.getElementById('scene');
const keptLayer = document.getElementById('kept');
const notice = document.getElementById('notice');
const insetProbe = document.getElementById('insets');

let M = null;  // the WebAssembly module
let api = null;
let ended = false;

// ---------------------------------------------------------------- the mirror

const nodes = new Map();  // object id -> node
let keptIds = new Set();
const dirty = new Set();  // nodes whose accessible name may have changed
let selected = null;  // the selected cell

function colorCss(c, tint) {
  let [r, g, b, a] = c;
  if (tint) {
    r *= tint[0]; g *= tint[1]; b *= tint[2]; a *= tint[3];
  }
  const k = (v) => Math.round(Math.min(1, Math.max(0, v)) * 255);
  return {css: `rgba(${k(r)},${k(g)},${k(b)},${Math.min(1, Math.max(0, a))})`, rgb: `rgb(${k(r)},${k(g)},${k(b)})`,
    alpha: Math.min(1, Math.max(0, a)), white: r >= 1 && g >= 1 && b >= 1};
}

function makeNode(id) {
  const el = document.createElement('div');
  el.className = 'o';
  el.dataset.id = id;
  const n = {id, el, kidsEl: null, textNode: null, parent: null, kids: new Set(), name: '', cell: -1,
    active: true, isControl: false, disabled: false, text: null, picture: '',
    // The last values written to the DOM, so that equal values are never written again. A new
    // node collects its styles and classes first and writes them in one go.
    s: {}, c: {}, fresh: true};
  nodes.set(id, n);
  return n;
}

// Children sit in a holder at the centre of their parent's rectangle: the parent's origin.
function kidsOf(n) {
  if (!n.kidsEl) {
    n.kidsEl = document.createElement('div');
    n.kidsEl.className = 'k';
    n.el.appendChild(n.kidsEl);
  }
  return n.kidsEl;
}

function setStyle(n, prop, value) {
  if (n.s[prop] === value || (n.s[prop] === undefined && value === '')) return;
  n.s[prop] = value;
  if (!n.fresh) n.el.style.setProperty(prop, value);
}

function setClass(n, cls, on) {
  const key = 'cls.' + cls;
  if (!!n.c[key] === on) return;
  n.c[key] = on;
  if (!n.fresh) n.el.classList.toggle(cls, on);
}

function writeFresh(n) {
  n.fresh = false;
  let css = '';
  for (const prop in n.s) if (n.s[prop] !== '') css += `${prop}:${n.s[prop]};`;
  if (css) n.el.style.cssText = css;
  let cls = 'o';
  for (const key in n.c) if (key.startsWith('cls.') && n.c[key]) cls += ' ' + key.slice(4);
  n.el.className = cls;
}

function setAttr(n, attr, value) {
  const key = 'attr.' + attr;
  if (n.c[key] === value) return;
  n.c[key] = value;
  if (value === null) n.el.removeAttribute(attr); else n.el.setAttribute(attr, value);
}

function classify(n) {
  const m = /^Cell(\d{1,2})$/.exec(n.name);
  n.cell = m && Number(m[1]) <= 80 ? Number(m[1]) : -1;
}

function drop(id) {
  const n = nodes.get(id);
  if (!n) return;
  // A whole scene goes root first: its descendants leave the page with it.
  if (!n.parent || nodes.get(n.parent.id) === n.parent) n.el.remove();
  nodes.delete(id);
  dirty.delete(n);
  if (n.parent) {
    n.parent.kids.delete(n);
    markUp(n.parent);
  }
  if (selected === n) selected = null;
}

// New objects whose parent is already on the page wait until the end of the answer and then join
// it whole: a scene of a thousand objects is built off the page and inserted at once.
const joining = [];

function place(n, parentId, index, fresh) {
  const parent = parentId ? nodes.get(parentId) || null : null;
  const container = parent ? kidsOf(parent) : (keptIds.has(n.id) ? keptLayer : sceneLayer);
  if (n.parent !== parent) {
    if (n.parent) {
      n.parent.kids.delete(n);
      markUp(n.parent);
    }
    n.parent = parent;
    if (parent) parent.kids.add(n);
  }
  if (fresh && container.isConnected) {
    joining.push([n, container, index]);
    return;
  }
  if (n.el.parentNode === container && container.children[index] === n.el) return;
  if (n.el.parentNode) n.el.remove();
  container.insertBefore(n.el, container.children[index] || null);
}

function join() {
  for (const [n, container, index] of joining) {
    if (nodes.get(n.id) === n && !n.el.parentNode) container.insertBefore(n.el, container.children[index] || null);
  }
  joining.length = 0;
}

function markUp(n) {
  for (let p = n; p; p = p.parent) dirty.add(p);
}

function applyEntry(e) {
  if (e.removed) {
    drop(e.id);
    return;
  }
  const fresh = !nodes.has(e.id);
  const n = fresh ? makeNode(e.id) : nodes.get(e.id);
  if (n.name !== e.name) {
    n.name = e.name;
    n.el.dataset.name = e.name;
    classify(n);
  }
  place(n, e.parent, e.index, fresh);
  if (n.active !== e.active) {
    n.active = e.active;
    n.el.hidden = !e.active;
  }
  const [x, y] = e.pos;
  const [sx, sy] = e.scale;
  setStyle(n, 'transform', `translate(${x}px,${-y}px)` + (sx !== 1 || sy !== 1 ? ` scale(${sx},${sy})` : ''));
  const [w, h] = e.size || [0, 0];
  if (w || h || n.s.width) {
    setStyle(n, 'left', `${-w / 2}px`);
    setStyle(n, 'top', `${-h / 2}px`);
    setStyle(n, 'width', `${w}px`);
    setStyle(n, 'height', `${h}px`);
  }
  n.isControl = !!e.control;
  paint(n, e);
  if (n.fresh) writeFresh(n);
  if (e.camera) {
    const bg = colorCss(e.camera).css;
    if (document.body.style.backgroundColor !== bg) document.body.style.backgroundColor = bg;
  }
  markUp(n);
}

function paint(n, e) {
  const img = e.image;
  const ctl = e.control;
  let bg = '';
  let pic = '';
  if (img) {
    const col = colorCss(img.color, ctl && ctl.tint);
    pic = img.picture || '';
    if (pic) {
      // A picture is drawn as it is, multiplied by its colour (white leaves it as drawn).
      setStyle(n, '--tint', col.white ? 'transparent' : col.rgb);
      setStyle(n, '--alpha', String(col.alpha));
      setClass(n, 'tint', !col.white);
    } else {
      bg = col.css;
    }
  }
  setStyle(n, 'background-color', bg);
  if (n.picture !== pic) {
    n.picture = pic;
    if (pic) n.el.dataset.pic = pic; else delete n.el.dataset.pic;
  }
  setStyle(n, 'border-radius', img && img.radius ? `${img.radius}px` : '');
  setStyle(n, 'transition', ctl && ctl.fade > 0 ? `background-color ${ctl.fade}s linear` : '');
  setClass(n, 'ctl', !!ctl);
  n.disabled = !!ctl && (!ctl.on || !ctl.interactable);
  const t = e.text;
  if (t) {
    if (!n.textNode) {
      n.textNode = document.createTextNode('');
      n.el.prepend(n.textNode);
    }
    if (n.text !== t.text) {
      n.text = t.text;
      n.textNode.data = t.text;
    }
    setStyle(n, 'color', colorCss(t.color).css);
    setStyle(n, 'font-size', `${t.size}px`);
    setClass(n, 'b', t.bold);
    setClass(n, 'left', t.align === 'left');
    setClass(n, 'right', t.align === 'right');
    // The outline takes the opposite brightness of the label.
    const [r, g, b, a] = t.color;
    const light = 0.2126 * r + 0.7152 * g + 0.0722 * b > 0.45;
    setClass(n, 'lt', a > 0 && light);
    setClass(n, 'dt', a > 0 && !light);
  } else if (n.text !== null) {
    n.text = null;
    n.textNode.data = '';
  }
}

function applyAnswer(json, t0 = 0, t1 = 0) {
  if (json === IDLE) return null;
  const a = JSON.parse(json);
  const t3 = performance.now();
  if (a.kept) {
    keptIds = new Set(a.kept);
    for (const id of keptIds) {
      const n = nodes.get(id);
      if (n && !n.parent && n.el.parentNode !== keptLayer) keptLayer.appendChild(n.el);
    }
  }
  for (const e of a.changes) applyEntry(e);
  if (joining.length) join();
  if (a.selected !== undefined) select(a.selected);
  if (dirty.size) refreshAccess();
  if (a.scene) document.documentElement.dataset.scene = a.scene;
  if (a.sounds) for (const s of a.sounds) playSound(s);
  if (a.stored) syncStorage();
  if (a.quit) gameQuit();
  if (t0) Object.assign(lastCall, {game: t1 - t0, read: t3 - t1, apply: performance.now() - t3, entries: a.changes.length});
  return a;
}

// ---------------------------------------------------------------- accessibility

const CONTROL_NAMES = {
  Eraser: 'Erase', Theme: 'Switch board colours', Pause: 'Pause', Menu: 'Menu', HowTo: 'How to play',
  HowToClose: 'Close', Resume: 'Resume', PauseToMenu: 'Menu', GameOverContinue: 'Continue',
  GameOverToMenu: 'Menu', WinExit: 'Menu', Continue: 'Continue', VeryHard: 'Very hard',
};
const PANEL_NAMES = {HowToPanel: 'How to play', PausePanel: 'Paused', GameOverPanel: 'Game over', WinPanel: 'You won'};

function labelText(n) {
  return n.active && n.text ? n.text.trim() : '';
}

function descendantTexts(n, out) {
  for (const k of n.kids) {
    if (!k.active) continue;
    const t = labelText(k);
    if (t) out.push(t);
    descendantTexts(k, out);
  }
  return out;
}

function childNamed(n, name) {
  for (const k of n.kids) if (k.name === name) return k;
  return null;
}

function cellName(n) {
  const row = Math.floor(n.cell / 9) + 1;
  const column = n.cell % 9 + 1;
  const number = childNamed(n, 'NumberText');
  const value = number ? labelText(number) : '';
  if (value && value !== '0') return `Row ${row}, column ${column}, ${value}`;
  const notes = [];
  for (let v = 1; v <= 9; ++v) {
    const note = childNamed(n, `Note${v}`);
    const t = note ? labelText(note) : '';
    if (t && t !== '0') notes.push(t);
  }
  return `Row ${row}, column ${column}, empty` + (notes.length ? `, notes ${notes.join(' ')}` : '');
}

function notesState(n) {
  // The toggle shows its state by its picture: the scenes name the two "...on" and "...off".
  const p = n.picture.toLowerCase();
  if (/off\b|off$|_off|-off/.test(p)) return 'Notes off';
  if (/on\b|on$|_on|-on/.test(p)) return 'Notes on';
  return 'Notes';
}

function controlName(n) {
  const key = /^Key([1-9])$/.exec(n.name);
  if (key) return `Number ${key[1]}`;
  if (n.name === 'Notes') return notesState(n);
  const own = labelText(n);
  const texts = descendantTexts(n, own ? [own] : []);
  if (texts.length) {
    return texts.join(', ');
  }
  return CONTROL_NAMES[n.name] || n.name;
}

function refreshAccess() {
  for (const n of dirty) {
    if (!nodes.has(n.id)) continue;
    if (n.isControl) {
      setAttr(n, 'role', 'button');
      setAttr(n, 'tabindex', n.cell >= 0 ? '-1' : '0');
      setAttr(n, 'aria-label', n.cell >= 0 ? cellName(n) : controlName(n));
      setAttr(n, 'aria-disabled', n.disabled ? 'true' : null);
    } else if (PANEL_NAMES[n.name]) {
      setAttr(n, 'role', 'dialog');
      setAttr(n, 'aria-label', PANEL_NAMES[n.name]);
    } else if (n.name === 'Board') {
      setAttr(n, 'role', 'group');
      setAttr(n, 'aria-label', 'Board');
    } else if (n.name === 'Clock') {
      // Its own text is what a screen reader reads: a label would be one more write a second.
      setAttr(n, 'role', 'timer');
    } else if (n.name === 'Lives') {
      let shown = 0;
      let total = 0;
      for (const k of n.kids) {
        if (!/^Life\d+$/.test(k.name)) continue;
        total += 1;
        if (k.active) shown += 1;
      }
      setAttr(n, 'role', 'img');
      setAttr(n, 'aria-label', `Mistakes ${shown} of ${total}`);
    }
  }
  dirty.clear();
}

function select(id) {
  if (selected) setAttr(selected, 'aria-current', null);
  selected = nodes.get(id) || null;
  if (selected) setAttr(selected, 'aria-current', 'true');
}

// ---------------------------------------------------------------- layout

let scale = 1;
let stageLeft = 0;
let stageTop = 0;

function fit() {
  const cs = getComputedStyle(insetProbe);
  const top = parseFloat(cs.paddingTop) || 0;
  const right = parseFloat(cs.paddingRight) || 0;
  const bottom = parseFloat(cs.paddingBottom) || 0;
  const left = parseFloat(cs.paddingLeft) || 0;
  const w = Math.max(1, window.innerWidth - left - right);
  const h = Math.max(1, window.innerHeight - top - bottom);
  scale = Math.min(w / REF_W, h / REF_H);
  // Whole device pixels for the stage's corner keep every label on the pixel grid.
  const dpr = window.devicePixelRatio || 1;
  stageLeft = Math.round((left + (w - REF_W * scale) / 2) * dpr) / dpr;
  stageTop = Math.round((top + (h - REF_H * scale) / 2) * dpr) / dpr;
  stage.style.transform = `translate(${stageLeft}px,${stageTop}px) scale(${scale})`;
}

function toReference(clientX, clientY) {
  return [(clientX - stageLeft) / scale, REF_H - (clientY - stageTop) / scale];
}

// ---------------------------------------------------------------- input

let press = null;  // the pointer that is down: {pointerId, hit, control}
let lastPointerTap = -1e9;

// How long the last call that changed anything took: in the game, reading its answer, and
// applying it to the page (shown by sudokuStats()).
const lastCall = {game: 0, read: 0, apply: 0, entries: 0};

function call(fn, ...args) {
  if (!api || ended) return null;
  const t0 = performance.now();
  const ptr = fn(...args);
  const t1 = performance.now();
  return ptr ? applyAnswer(M.UTF8ToString(ptr), t0, t1) : undefined;
}

function onPointerDown(ev) {
  if (ended || !api || (press && press.pointerId !== ev.pointerId)) return;
  if (ev.button > 0) return;
  const [x, y] = toReference(ev.clientX, ev.clientY);
  const hit = api.hit(x, y);
  const n = nodes.get(hit);
  const control = n && n.isControl ? n.el : null;
  if (control) control.classList.add('pressed');  // the pressed look, until the finger lifts
  press = {pointerId: ev.pointerId, hit, control};
  ev.preventDefault();
}

function release() {
  if (press && press.control) press.control.classList.remove('pressed');
  press = null;
}

function onPointerUp(ev) {
  if (!press || press.pointerId !== ev.pointerId) return;
  const [x, y] = toReference(ev.clientX, ev.clientY);
  // A tap is a press and a release on the same object, as on any button.
  const same = api.hit(x, y) === press.hit;
  release();
  // A touch's release, not its press, is what counts as the player's gesture: only inside one
  // may the page start sound, and only then is the history entry for the back key kept.
  gesture();
  if (!same) return;
  lastPointerTap = performance.now();
  const t0 = ev.timeStamp;
  call(api.tap, x, y);
  if (window.__sudokuLatency) window.__sudokuLatency(t0);
}

function onClick(ev) {
  // Screen readers and keyboards activate a control with a click that no pointer made; the
  // click that follows a pointer's own tap has been handled already.
  if (ev.detail > 0 && performance.now() - lastPointerTap < 600) return;
  const f = ev.target.closest && ev.target.closest('.o.ctl');
  if (!f) return;
  gesture();
  call(api.tapObject, Number(f.dataset.id));
}

function onKeyDown(ev) {
  gesture();
  if (!api || ended || ev.ctrlKey || ev.metaKey || ev.altKey) return;
  if (ev.key === 'Escape') {
    ev.preventDefault();
    back(true);
    return;
  }
  if ((ev.key === 'Enter' || ev.key === ' ') && document.activeElement && document.activeElement.matches('.o.ctl')) {
    ev.preventDefault();
    call(api.tapObject, Number(document.activeElement.dataset.id));
    return;
  }
  if (ev.repeat && ev.key.length === 1) return;
  if (call(api.key, ev.key) !== undefined) ev.preventDefault();
}

// The phone's back gesture arrives through the history: one entry of our own sits on top of the
// page's, and each back press that takes it away is the device back key.
let guarded = false;

function guard() {
  if (guarded || ended) return;
  history.pushState({sudoku: 'guard'}, '');
  guarded = true;
}

function onPopState(ev) {
  if (!guarded || (ev.state && ev.state.sudoku === 'guard')) return;
  guarded = false;
  back(false);
  if (!ended) guard();
}

function back(fromKey) {
  if (!api || ended) return;
  leaving = fromKey ? (guarded ? -2 : -1) : -1;
  call(api.back);
}

let leaving = -1;

function gameQuit() {
  // Quitting from the main menu leaves the page as a back press would.
  ended = true;
  savePending = true;
  syncStorage();
  showNotice('The game has closed.', 'Play again', () => location.reload(), true);
  const steps = leaving;
  setTimeout(() => history.go(steps), 0);
}

// ---------------------------------------------------------------- sound

let audio = null;
let clickBuffer = null;

// Browsers let a page start sound only inside a player's gesture: the first one makes the audio
// context, later ones wake it if the browser put it to sleep.
function gesture() {
  guard();
  if (audio) {
    if (audio.state === 'suspended') audio.resume().catch(() => {});
    return;
  }
  const Ctx = window.AudioContext || window.webkitAudioContext;
  if (!Ctx) return;
  try {
    audio = new Ctx({latencyHint: 'interactive'});
    clickBuffer = synthClick(audio);
    if (audio.state === 'suspended') audio.resume().catch(() => {});
  } catch (err) {
    console.warn('No sound: the browser refused Web Audio (' + err.message + ')');
    audio = null;
  }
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

function playSound(name) {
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
  src.buffer = clickBuffer;
  const gain = audio.createGain();
  gain.gain.value = name === 'click' ? 0.5 : 0.4;
  src.connect(gain).connect(audio.destination);
  src.start();
  window.__sudokuClicks = (window.__sudokuClicks || 0) + 1;
}

// ---------------------------------------------------------------- storage

let storageOn = false;
let syncing = false;
let savePending = false;
let storageWarned = false;

function storageOff(why) {
  storageOn = false;
  if (!storageWarned) {
    storageWarned = true;
    console.warn(`Saved games stay on this page only: ${why}`);
  }
}

async function loadStorage() {
  M.FS.mkdir(DATA_DIR);
  if (!self.indexedDB) {
    storageOff('this browser offers no IndexedDB');
    return;
  }
  try {
    M.FS.mount(M.IDBFS, {}, DATA_DIR);
  } catch (err) {
    storageOff(`the data folder could not be mounted (${err.message || err})`);
    return;
  }
  const loaded = new Promise((resolve) => {
    M.FS.syncfs(true, (err) => resolve(err));
  });
  const late = new Promise((resolve) => setTimeout(() => resolve('timeout'), 4000));
  const err = await Promise.race([loaded, late]);
  if (err === 'timeout') {
    storageOff('IndexedDB did not answer within 4 s');
  } else if (err) {
    storageOff(`IndexedDB refused access (${err.message || err.name || err})`);
  } else {
    storageOn = true;
  }
}

function syncStorage() {
  if (!storageOn) return;
  if (syncing) {
    savePending = true;
    return;
  }
  syncing = true;
  savePending = false;
  M.FS.syncfs(false, (err) => {
    syncing = false;
    if (err) {
      storageOff(`writing to IndexedDB failed (${err.message || err.name || err}); the quota may be full`);
      return;
    }
    window.__sudokuSyncs = (window.__sudokuSyncs || 0) + 1;
    if (savePending) syncStorage();
  });
}

// ---------------------------------------------------------------- page life

let paused = false;

function setPaused(on) {
  if (!api || ended || paused === on) return;
  paused = on;
  call(api.paused, on ? 1 : 0);
  if (on) lastFrame = -1;
}

function onVisibility() {
  if (document.visibilityState === 'hidden') {
    setPaused(true);
    activateWaitingWorker();
  } else {
    setPaused(false);
  }
}

// ---------------------------------------------------------------- frames

let lastFrame = -1;

function frame(now) {
  requestAnimationFrame(frame);
  if (!api || ended || paused) return;
  const dt = lastFrame < 0 ? 0 : Math.min(MAX_FRAME, Math.max(0, (now - lastFrame) / 1000));
  lastFrame = now;
  const ptr = api.frame(dt);
  applyAnswer(M.UTF8ToString(ptr));
}

// ---------------------------------------------------------------- service worker

let registration = null;

function activateWaitingWorker() {
  // A new version waits until the page is out of sight, then takes over for the next visit.
  if (registration && registration.waiting) registration.waiting.postMessage('skipWaiting');
}

function registerWorker() {
  if (!('serviceWorker' in navigator) || params.has('nosw')) return;
  navigator.serviceWorker.register('./sw.js', {updateViaCache: 'none'}).then((reg) => {
    registration = reg;
  }).catch((err) => console.warn('Offline play is off: ' + err.message));
}

// ---------------------------------------------------------------- start

function showNotice(text, action, onAction, full) {
  notice.textContent = text;
  notice.classList.toggle('full', !!full);
  if (action) {
    const b = document.createElement('button');
    b.textContent = action;
    b.addEventListener('click', onAction);
    notice.appendChild(b);
  }
  notice.hidden = false;
}

async function start() {
  fit();
  window.addEventListener('resize', fit);
  if (window.visualViewport) window.visualViewport.addEventListener('resize', fit);
  M = await createSudoku({
    locateFile: (path) => path,
    print: (text) => console.log(text),
    printErr: (text) => console.error(text),
  });
  api = {
    frame: M._web_frame,
    tap: M._web_tap,
    hit: M._web_hit,
    tapObject: M._web_tap_object,
    back: M._web_back,
    paused: M._web_paused,
    key: (key) => M.ccall('web_key', 'number', ['string'], [key]),
  };
  M._web_set_verbose(params.has('log') ? 1 : 0);
  // For the figures script and for a curious player's console.
  window.sudokuStats = () => ({wasmBytes: M.HEAPU8.byteLength, objects: nodes.size,
    elements: document.getElementsByTagName('*').length, lastCall: {...lastCall}});
  await loadStorage();
  const seed = Number(params.get('seed')) || 0;
  applyAnswer(M.UTF8ToString(M.ccall('web_start', 'number', ['string', 'number'], [DATA_DIR, seed])));

  stage.addEventListener('pointerdown', onPointerDown);
  window.addEventListener('pointerup', onPointerUp);
  window.addEventListener('pointercancel', release);
  stage.addEventListener('click', onClick);
  stage.addEventListener('contextmenu', (ev) => ev.preventDefault());
  window.addEventListener('keydown', onKeyDown);
  window.addEventListener('popstate', onPopState);
  document.addEventListener('visibilitychange', onVisibility);
  document.addEventListener('freeze', () => setPaused(true));
  window.addEventListener('pagehide', () => setPaused(true));
  window.addEventListener('pageshow', (ev) => {
    if (ev.persisted && document.visibilityState === 'visible') setPaused(false);
  });
  requestAnimationFrame((now) => {
    lastFrame = now;
    requestAnimationFrame(frame);
    document.documentElement.dataset.ready = 'menu';
    performance.mark('sudoku-interactive');
  });
  registerWorker();
}

start().catch((err) => {
  console.error(err);
  showNotice(`The game could not start: ${err.message || err}`, 'Try again', () => location.reload(), true);
});
