// The mirror: one DOM element per object of the engine's scene tree, kept up to date from the
// changes the engine sends. Equal values are never written twice.
import {forget, markUp, setAccess} from './access.js';
import {cameraCss, forgetPaint, paint, setScreenColor} from './paint.js';

const sceneLayer = document.getElementById('scene');
const keptLayer = document.getElementById('kept');

export const nodes = new Map();  // object id -> node
let keptIds = new Set();

function makeNode(id) {
  const el = document.createElement('div');
  el.className = 'o';
  el.dataset.id = id;
  const n = {id, el, kidsEl: null, textNode: null, parent: null, kids: new Set(), name: '',
    active: true, isControl: false, disabled: false, text: null, picture: '', access: null, place: null,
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

const writers = {style: setStyle, cls: setClass};

function writeFresh(n) {
  n.fresh = false;
  let css = '';
  for (const prop in n.s) if (n.s[prop] !== '') css += `${prop}:${n.s[prop]};`;
  if (css) n.el.style.cssText = css;
  let cls = 'o';
  for (const key in n.c) if (key.startsWith('cls.') && n.c[key]) cls += ' ' + key.slice(4);
  n.el.className = cls;
}

export function setAttr(n, attr, value) {
  const key = 'attr.' + attr;
  if (n.c[key] === value) return;
  n.c[key] = value;
  if (value === null) n.el.removeAttribute(attr); else n.el.setAttribute(attr, value);
}

function drop(id) {
  const n = nodes.get(id);
  if (!n) return;
  // A whole scene goes root first: its descendants leave the page with it.
  if (!n.parent || nodes.get(n.parent.id) === n.parent) n.el.remove();
  nodes.delete(id);
  forget(n);
  forgetPaint(n);
  if (n.parent) {
    n.parent.kids.delete(n);
    markUp(n.parent);
  }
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

function applyEntry(e) {
  if (e.removed) {
    drop(e.id);
    return;
  }
  if (e.parent === undefined) {
    // What an accessible says changed, and nothing else.
    const known = nodes.get(e.id);
    if (known) setAccess(known, e.access);
    return;
  }
  const fresh = !nodes.has(e.id);
  const n = fresh ? makeNode(e.id) : nodes.get(e.id);
  if (n.name !== e.name) {
    n.name = e.name;
    n.el.dataset.name = e.name;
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
  setAccess(n, e.access);
  paint(n, e, writers);
  if (n.fresh) writeFresh(n);
  if (e.camera) {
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

