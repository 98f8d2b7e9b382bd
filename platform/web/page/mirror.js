// The mirror: one DOM element per object of the engine's scene tree, kept up to date from the
// changes the engine sends. Equal values are never written twice.
import {forget, markUp, refreshAccess, setAccess} from './access.js';
import {cameraCss, faceCss, forgetPaint, HIDDEN_FACE, paint, setScreenColor} from './paint.js';
import {gone, grew} from './cover.js';

const sceneLayer = document.getElementById('scene');
const keptLayer = document.getElementById('kept');

export const nodes = new Map();  // object id -> node
let keptIds = new Set();

const NO_KIDS = new Set();  // every leaf's, until it has a child of its own

function makeNode(id) {
  // The element comes at the end of the answer (build), written whole from what was collected.
  const n = {id, el: null, kidsEl: null, face: null, textNode: null, parent: null, kids: NO_KIDS, name: '',
    active: true, isControl: false, disabled: false, text: null, picture: '', access: null, place: null, grid: null,
    // The last values written to the DOM, so that equal values are never written again. A new
    // node collects its styles and classes first and writes them in one go.
    // Styles, classes and attributes as written, by name.
    s: {}, c: {}, a: {}, fresh: true, at: null, hasText: false, hasFace: false,
    // What paint.js keeps of the look, there from the start: nodes that all have the same fields
    // are read and written by the browser's fast path, a thousand of them at a time.
    faceTint: '', faceAlpha: 1, faceFade: 0, filled: false, ink: null, textSize: 0, grows: false};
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
  if (!!n.c[cls] === on) return;
  n.c[cls] = on;
  if (!n.fresh) n.el.classList.toggle(cls, on);
}

const writers = {style: setStyle, cls: setClass};

// An object that shows nothing (a label with no words, with no picture, fill or children and
// nothing for a screen reader) takes no part in the page's layout until it has something to
// show: most of a new board's pencil notes and numbers wait so, and the browser lays out and
// paints a few hundred boxes instead of well over a thousand.
function showsNothing(n) {
  return !n.kids.size && !n.isControl && !n.access && !n.hasFace && !n.s['background-color'] &&
    !(n.text && n.text.trim());
}

function markBlank(n) {
  setClass(n, 'blank', showsNothing(n));
}

// The inline style a new node collected, but for its place (the transform, always its first).
function freshCss(n) {
  let css = '';
  for (const prop in n.s) if (prop !== 'transform' && n.s[prop] !== '') css += `${prop}:${n.s[prop]};`;
  return css;
}

function freshClasses(n) {
  let cls = 'o';
  for (const name in n.c) if (n.c[name]) cls += ' ' + name;
  return cls;
}

// A new node's element: its label's text, the word space after it and its face, as paint.js
// would have made them one by one.
function newElement(n, css, cls, face) {
  const el = document.createElement('div');
  el.className = cls;
  if (css) el.style.cssText = css;
  if (n.picture) el.setAttribute('data-pic', n.picture);
  if (!n.active) el.hidden = true;
  if (n.hasText) el.append(document.createTextNode(''), ' ');
  if (face !== null) {
    const f = document.createElement('div');
    f.className = n.faceAlpha === 0 ? `face ${HIDDEN_FACE}` : 'face';
    if (face) f.style.cssText = face;
    el.append(f);
  }
  return el;
}

// Two new nodes whose elements would be written alike: the same styles, classes, picture, state
// and face.
function sameLook(a, b) {
  if (a.picture !== b.picture || a.active !== b.active || a.hasText !== b.hasText || a.hasFace !== b.hasFace) return false;
  if (a.hasFace && (a.faceTint !== b.faceTint || a.faceAlpha !== b.faceAlpha || a.faceFade !== b.faceFade)) return false;
  return sameValues(a.s, b.s) && sameValues(a.c, b.c);
}

function sameValues(x, y) {
  let count = 0;
  for (const k in x) {
    if (x[k] !== y[k]) return false;
    ++count;
  }
  for (const _key in y) --count;
  return count === 0;
}

// Writes the elements of the nodes that came in one answer. Nodes that look alike are copies of
// the first of their kind: a copy takes its styles as they are, where writing them anew would
// have the browser read each one again. A node like an earlier one in all but its place (a
// board's cells) is a copy of it moved to its own place; the next one at that place (the same
// note of the next cell) is a copy of that copy, with nothing to write. A node of the same name
// and look as the last one written of that name (the same note of the next cell again) is
// known as such without spelling out its kind.
function build(fresh) {
  const named = new Map();  // name -> {n, el} of the last node of that name written out
  const here = new Map();  // kind and place -> {el, name} of the first node of the kind there
  const alike = new Map();  // kind -> the element of its first node, anywhere
  for (const n of fresh) {
    if (nodes.get(n.id) !== n) continue;
    n.fresh = false;
    const twin = named.get(n.name);
    if (twin && sameLook(twin.n, n)) {
      const el = twin.el.cloneNode(true);
      el.setAttribute('data-id', n.id);
      finish(n, el);
      continue;
    }
    const css = freshCss(n);
    const cls = freshClasses(n);
    const face = n.hasFace ? faceCss(n) : null;
    const place = n.s.transform || '';
    const kind = `${css}|${cls}|${n.picture}|${n.active}|${n.hasText}|${face}`;
    const at = `${place}|${kind}`;
    const first = here.get(at);
    let el;
    if (first) {
      el = first.el.cloneNode(true);
      el.setAttribute('data-id', n.id);
      if (n.name !== first.name) el.setAttribute('data-name', n.name);
    } else {
      const like = alike.get(kind);
      if (like) {
        el = like.cloneNode(true);
        el.style.transform = place;
      } else {
        el = newElement(n, (place ? `transform:${place};` : '') + css, cls, face);
        alike.set(kind, el);
      }
      el.setAttribute('data-id', n.id);
      el.setAttribute('data-name', n.name);
      here.set(at, {el, name: n.name});
    }
    named.set(n.name, {n, el});
    finish(n, el);
  }
}

// A new node's element in place: its label's text, and its face.
function finish(n, el) {
  n.el = el;
  if (n.hasText) {
    n.textNode = el.firstChild;
    n.textNode.data = n.text === null ? '' : n.text;
  }
  if (n.hasFace) n.face = el.lastChild;
}

export function setAttr(n, attr, value) {
  const was = n.a[attr];
  if (was === value || (was === undefined && value === null)) return;
  n.a[attr] = value;
  if (value === null) n.el.removeAttribute(attr); else n.el.setAttribute(attr, value);
}

function drop(id) {
  const n = nodes.get(id);
  if (!n) return;
  // A whole scene goes root first: its descendants leave the page with it.
  if (n.el && (!n.parent || nodes.get(n.parent.id) === n.parent)) n.el.remove();
  nodes.delete(id);
  gone(n);
  forget(n);
  forgetPaint(n);
  if (n.parent) {
    n.parent.kids.delete(n);
    markBlank(n.parent);
    markUp(n.parent);
  }
}

// New objects are collected through the answer and built at its end (build); then those whose
// parent is new too join it off the page, and the new subtrees join the page, each at once: a
// scene of a thousand objects is built off the page and inserted whole. An object moved into a
// new parent waits for it likewise.
const joining = [];

let offPage = null;  // the holder of a rehearsal's roots while it runs (rehearse)

function containerOf(n) {
  if (n.parent) return kidsOf(n.parent);
  return offPage || (keptIds.has(n.id) ? keptLayer : sceneLayer);
}

function insert(n, container, index) {
  if (n.el.parentNode === container && container.children[index] === n.el) return;
  if (n.el.parentNode) n.el.remove();
  container.insertBefore(n.el, container.children[index] || null);
}

function place(n, parentId, index) {
  const parent = parentId ? nodes.get(parentId) || null : null;
  if (n.parent !== parent) {
    if (n.parent) {
      n.parent.kids.delete(n);
      markBlank(n.parent);
      markUp(n.parent);
    }
    n.parent = parent;
    if (parent) {
      if (parent.kids === NO_KIDS) parent.kids = new Set();
      parent.kids.add(n);
      markBlank(parent);
    }
  }
  if (n.fresh || (parent && parent.fresh)) {
    if (n.at === null) joining.push(n);
    n.at = index;
    return;
  }
  insert(n, containerOf(n), index);
}

function join() {
  const fresh = joining.filter((n) => n.fresh);
  build(fresh);
  const built = new Set(fresh);
  const onPage = [];
  const kids = new Map();  // a new parent -> the nodes that join it
  for (const n of joining) {
    if (nodes.get(n.id) !== n) continue;
    if (n.parent && nodes.get(n.parent.id) !== n.parent) {
      // Its new parent went in the same answer: it leaves the page with it.
      if (n.el.parentNode) n.el.remove();
      continue;
    }
    if (!built.has(n.parent)) {
      onPage.push(n);
      continue;
    }
    const list = kids.get(n.parent);
    if (list) list.push(n); else kids.set(n.parent, [n]);
  }
  // A new parent's children are all in the list: in the order of their places, as inserting
  // each at its place would have left them.
  for (const [parent, list] of kids) {
    for (let i = 1; i < list.length; ++i) {
      if (list[i].at < list[i - 1].at) {
        list.sort((a, b) => a.at - b.at);
        break;
      }
    }
    const holder = kidsOf(parent);
    for (const n of list) holder.appendChild(n.el);
  }
  for (const n of onPage) insert(n, containerOf(n), n.at);
  for (const n of joining) n.at = null;
  joining.length = 0;
}

function applyEntry(e) {
  if (e.removed) {
    drop(e.id);
    return;
  }
  if (e.parent === undefined) {
    // What an accessible says changed, and nothing else.
    const known = nodes.get(e.id);
    if (known) {
      setAccess(known, e.access);
      markBlank(known);
    }
    return;
  }
  const n = nodes.get(e.id) || makeNode(e.id);
  if (n.name !== e.name) {
    n.name = e.name;
    if (!n.fresh) n.el.setAttribute('data-name', e.name);
  }
  place(n, e.parent, e.index);
  if (n.active !== e.active) {
    n.active = e.active;
    if (!n.fresh) n.el.hidden = !e.active;
  }
  const [x, y] = e.pos;
  const [sx, sy] = e.scale;
  setStyle(n, 'transform', `translate(${x}px,${-y}px)` + (sx !== 1 || sy !== 1 ? ` scale(${sx},${sy})` : ''));
  const [w, h] = e.size || [0, 0];
  // A label that grows stands on its box's bottom edge and grows upward from it, at most to the
  // box's top (a box of no height leaves it unbounded); beyond that its words scroll (style.css).
  const grows = !!e.text?.grows;
  if (w || h || n.s.width) {
    setStyle(n, 'left', `${-w / 2}px`);
    setStyle(n, 'top', `${grows ? h / 2 : -h / 2}px`);
    setStyle(n, 'width', `${w}px`);
    setStyle(n, 'height', `${h}px`);
  }
  if (grows || n.s['max-height']) setStyle(n, 'max-height', grows && h ? `${h}px` : '');
  n.isControl = !!e.control;
  setAccess(n, e.access);
  paint(n, e, writers);
  if (n.grows && !offPage) grew(n);  // a rehearsal's card covers nothing: no frame for it
  markBlank(n);
  // A rehearsal's screen is off the page, and may be in another look: the page's colour and look
  // stay as they are.
  if (e.camera && !offPage) {
    const bg = cameraCss(e.camera);
    if (document.body.style.backgroundColor !== bg) document.body.style.backgroundColor = bg;
    setScreenColor(e.camera);
  }
  markUp(n);
}

// The roots that outlive scene loads sit in their own layer, above the scene.
export function setKept(ids) {
  keptIds = new Set(ids);
  for (const id of keptIds) {
    const n = nodes.get(id);
    if (n && !n.parent && n.el.parentNode !== keptLayer) keptLayer.appendChild(n.el);
  }
}

export function applyChanges(changes) {
  for (const e of changes) applyEntry(e);
  if (joining.length) join();
}


// A rehearsal of new screens: whole scene states (the engine's sceneStateJson), each written as
// new objects of ids of their own into a holder off the page, their words for screen readers
// worked out, and all dropped again, as screens that come and go. Nothing on the page changes;
// the script that writes a new screen has run, and the browser has made it fast.
const REHEARSAL = 2 ** 30;  // above every id the game gives
const COPY = 2 ** 26;  // between the ids of two states

export function rehearse(states) {
  const ids = [];
  states.forEach((state, k) => {
    for (const e of state) {
      e.id += REHEARSAL + k * COPY;
      if (e.parent) e.parent += REHEARSAL + k * COPY;
      ids.push(e.id);
    }
  });
  offPage = document.createElement('div');
  try {
    applyChanges(states.flat());
    refreshAccess();
  } finally {
    offPage = null;
    for (const id of ids) drop(id);
  }
}
