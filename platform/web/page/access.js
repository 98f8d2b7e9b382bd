// What a screen reader hears and where the keyboard's focus goes, from what the scene data says of
// each object (the "access" of a change entry: role, name, pressed state, a modal dialog, a place
// in a grid, the keys that tap it). A modal dialog that is shown keeps the rest of the page inert
// and holds the focus; when it goes, the focus goes back where it was. The game's announcements
// are read out by a polite live region. Nothing here knows an object of the game by its name.
import {nodes, setAttr} from './mirror.js';

const stage = document.getElementById('stage');
const said = document.getElementById('said');

const dirty = new Set();  // nodes whose role, name or state may have changed
const dialogs = new Set();  // nodes that are modal dialogs
let selected = null;  // the selected grid cell
let gridDirty = false;  // which cell the Tab key reaches may have changed
let cellsMoved = false;  // a cell came, went or moved: each grid's top-left cell may have changed

// A change entry's access reached this node (null when it has none).
export function setAccess(n, access) {
  const before = n.access;
  n.access = access || null;
  const place = access && access.cell ? access.cell : null;
  const grid = place && n.isControl ? n.parent : null;  // the grid this node is a cell of
  if (!!place !== !!n.place || (place && (place[0] !== n.place[0] || place[1] !== n.place[1])) || grid !== n.grid) {
    gridDirty = true;
    cellsMoved = true;
  }
  n.place = place;
  n.grid = grid;
  if (n.access && n.access.modal) dialogs.add(n); else dialogs.delete(n);
  if (before !== n.access) dirty.add(n);
}

// A node was written by a change entry: it, and the controls above it that are named by the texts
// inside them, may say something new.
export function markUp(n) {
  for (let p = n; p; p = p.parent) dirty.add(p);
}

// A node left the page.
export function forget(n) {
  dirty.delete(n);
  dialogs.delete(n);
  if (selected === n) selected = null;
  if (n.place) {
    gridDirty = true;
    cellsMoved = true;
  }
}

function labelText(n) {
  return n.active && n.text ? n.text.trim() : '';
}

function shownTexts(n, out) {
  for (const k of n.kids) {
    if (!k.active) continue;
    const t = labelText(k);
    if (t) out.push(t);
    shownTexts(k, out);
  }
  return out;
}

// A control with no name of its own is called by the texts it shows, one after the other.
function textsName(n) {
  const own = labelText(n);
  return shownTexts(n, own ? [own] : []).join(', ');
}

const NO_ACCESS = {};

function refreshNode(n) {
  const a = n.access || NO_ACCESS;
  const role = a.role || (n.isControl ? 'button' : '');
  setAttr(n, 'role', role || null);
  setAttr(n, 'aria-label', a.name || (n.isControl || role === 'dialog' ? textsName(n) || null : null));
  setAttr(n, 'aria-pressed', a.pressed === undefined ? null : String(a.pressed));
  setAttr(n, 'aria-modal', a.modal ? 'true' : null);
  setAttr(n, 'aria-keyshortcuts', a.keys && a.keys.length ? a.keys.join(' ') : null);
  if (role === 'heading') setAttr(n, 'aria-level', '1');
  if (n.isControl) {
    // The cells of a grid are one stop for the Tab key; the arrow keys move between them.
    setAttr(n, 'tabindex', n.place && stops.get(n.parent) !== n ? '-1' : '0');
    setAttr(n, 'aria-disabled', n.disabled ? 'true' : null);
  } else {
    setAttr(n, 'tabindex', role === 'dialog' ? '-1' : null);
  }
}

// The one cell of each grid that Tab reaches: the selected one, else the top-left one.
let stops = new Map();  // grid (the cells' parent node) -> its cell
let topLefts = new Map();  // grid -> its top-left cell, found again only when cells move

function refreshGridStops() {
  if (cellsMoved) {
    cellsMoved = false;
    topLefts = new Map();
    for (const n of nodes.values()) {
      if (!n.grid) continue;
      const best = topLefts.get(n.grid);
      if (!best || n.place[0] < best.place[0] || (n.place[0] === best.place[0] && n.place[1] < best.place[1])) {
        topLefts.set(n.grid, n);
      }
    }
  }
  const next = new Map(topLefts);
  if (selected && next.has(selected.parent)) next.set(selected.parent, selected);
  for (const n of stops.values()) dirty.add(n);
  for (const n of next.values()) dirty.add(n);
  stops = next;
}

function shown(n) {
  for (let p = n; p; p = p.parent) if (!p.active) return false;
  return n.el.isConnected;
}

// The modal dialog in front (the last one shown in page order), the elements it made inert, and
// the element that had the focus before it came.
let front = null;
let inerted = [];
let focusBefore = null;

function focusables(root) {
  return [...root.querySelectorAll('.o.ctl[tabindex="0"]')].filter((el) => el.getClientRects().length > 0 &&
    !el.closest('[inert]'));
}

function focusInto(n) {
  const first = focusables(n.el)[0];
  (first || n.el).focus({preventScroll: true});
}

function keepOut(n) {
  // Everything beside the dialog and beside each of its holders, up to the stage, is inert; the
  // live region stays, so that what happens is still heard.
  for (let el = n.el; el && el !== stage && el.parentElement; el = el.parentElement) {
    for (const sibling of el.parentElement.children) {
      if (sibling === el || sibling === said || sibling.inert) continue;
      sibling.inert = true;
      inerted.push(sibling);
    }
  }
}

function letIn() {
  for (const el of inerted) el.inert = false;
  inerted = [];
}

function refreshDialogs() {
  let top = null;
  for (const n of dialogs) {
    if (!shown(n)) continue;
    if (!top || (top.el.compareDocumentPosition(n.el) & Node.DOCUMENT_POSITION_FOLLOWING)) top = n;
  }
  if (top === front) return;
  const had = front;
  letIn();
  front = top;
  if (top) {
    if (!had) focusBefore = document.activeElement;
    keepOut(top);
    focusInto(top);
    return;
  }
  // The last dialog went: the focus goes back where it was, or to the first control shown.
  const back = focusBefore;
  focusBefore = null;
  if (back && back !== document.body && back.isConnected && back.getClientRects().length > 0 && !back.closest('[inert]')) {
    back.focus({preventScroll: true});
  } else if (document.activeElement === document.body || !document.activeElement ||
             !document.activeElement.isConnected || document.activeElement.getClientRects().length === 0) {
    const first = focusables(stage)[0];
    if (first && had) first.focus({preventScroll: true});
  }
}

// Tab and Shift+Tab go round the controls of the dialog in front. True when it took the key.
export function tabInDialog(backwards) {
  if (!front) return false;
  const stops = focusables(front.el);
  if (!stops.length) return false;
  const at = stops.indexOf(document.activeElement);
  const next = at < 0 ? 0 : (at + (backwards ? stops.length - 1 : 1)) % stops.length;
  stops[next].focus({preventScroll: true});
  return true;
}

// The element that had the focus last; when it leaves the page with its scene, the focus goes to
// the new screen's first control instead of being lost.
let lastFocused = null;
stage.addEventListener('focusin', (ev) => {
  lastFocused = ev.target;
});

function refocusLost() {
  if (!lastFocused || lastFocused.isConnected) return;
  lastFocused = null;
  if (document.activeElement && document.activeElement !== document.body) return;
  const first = focusables(front ? front.el : stage)[0];
  if (first) first.focus({preventScroll: true});
}

export function refreshAccess() {
  if (gridDirty) {
    gridDirty = false;
    refreshGridStops();
  }
  if (dirty.size) {
    for (const n of dirty) if (nodes.get(n.id) === n) refreshNode(n);
    dirty.clear();
  }
  refreshDialogs();
  refocusLost();
}

export function select(id) {
  if (selected) setAttr(selected, 'aria-current', null);
  selected = nodes.get(id) || null;
  if (selected) setAttr(selected, 'aria-current', 'true');
  gridDirty = true;
}

// After a key moved the selection, the focus follows it, so that a screen reader reads the cell.
export function focusSelected() {
  if (selected && selected.el.isConnected && !selected.el.closest('[inert]')) selected.el.focus({preventScroll: true});
}

// The game's announcements, politely: each one is a new line in the live region, so that the same
// words said twice are heard twice.
export function announce(texts) {
  if (!said || !texts.length) return;
  const line = document.createElement('p');
  line.textContent = texts.join(' ');
  said.replaceChildren(line);
}
