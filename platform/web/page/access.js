// What a screen reader hears: roles, accessible names and states for the mirrored objects,
// refreshed for the objects whose texts or children changed.
import {nodes, setAttr} from './mirror.js';

const dirty = new Set();  // nodes whose accessible name may have changed
let selected = null;  // the selected cell

const CONTROL_NAMES = {
  Eraser: 'Erase', Theme: 'Switch board colours', Pause: 'Pause', Menu: 'Menu', HowTo: 'How to play',
  HowToClose: 'Close', Resume: 'Resume', PauseToMenu: 'Menu', GameOverContinue: 'Continue',
  GameOverToMenu: 'Menu', WinExit: 'Menu', Continue: 'Continue', VeryHard: 'Very hard',
};
const PANEL_NAMES = {HowToPanel: 'How to play', PausePanel: 'Paused', GameOverPanel: 'Game over', WinPanel: 'You won'};

export function markUp(n) {
  for (let p = n; p; p = p.parent) dirty.add(p);
}

// A node left the page.
export function forget(n) {
  dirty.delete(n);
  if (selected === n) selected = null;
}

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

export function refreshAccess() {
  if (!dirty.size) return;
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

export function select(id) {
  if (selected) setAttr(selected, 'aria-current', null);
  selected = nodes.get(id) || null;
  if (selected) setAttr(selected, 'aria-current', 'true');
}
