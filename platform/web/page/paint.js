// Painting, as an engine paints: every colour the game gives is a tint multiplied with the own
// colours of what it tints. An image's own colours are its picture's (an SVG in pictures/; a
// plain rectangle is white). A label's own colour is its glyphs' ink: white, unless the pictures'
// stylesheet gives the labels that lie on a picture, or on the bare screen, another ink for the
// look in force (pictures.css, --glyph-PICTURE-LOOK-WEIGHT). The tints in the scene tree are the
// game's; only their product is drawn. Every value is written as a literal, so the browser
// styles a thousand labels without working anything out per element.

let light = false;  // the screen's colour is light: the board's light look
const glyphs = new Map();  // "cell-light-b" -> [r, g, b] in 0..1, or null for white
const texts = new Set();   // nodes with a label, to repaint when the look changes
let write = null;          // the mirror's writers

function clamp01(v) {
  return Math.min(1, Math.max(0, v));
}

function channels(c, tint) {
  let [r, g, b, a] = c;
  if (tint) {
    r *= tint[0]; g *= tint[1]; b *= tint[2]; a *= tint[3];
  }
  return [clamp01(r), clamp01(g), clamp01(b), clamp01(a)];
}

function cssColor([r, g, b, a]) {
  return rgba(r, g, b, a);
}

// Channels in 0..1 (clamped) as a CSS colour.
function rgba(r, g, b, a) {
  return `rgba(${Math.round(clamp01(r) * 255)},${Math.round(clamp01(g) * 255)},${Math.round(clamp01(b) * 255)},${clamp01(a)})`;
}

let inksRead = false;

// The glyph colours of the pictures' stylesheet, all read at once before the first scene is
// written: reading a computed style in the middle of building a screen would make the browser
// style the half-built page first.
export function readInks() {
  inksRead = true;
  const cs = getComputedStyle(document.documentElement);
  for (let i = 0; i < cs.length; ++i) {
    const prop = cs[i];
    if (!prop.startsWith('--glyph-')) continue;
    const m = /^#([0-9a-f]{2})([0-9a-f]{2})([0-9a-f]{2})$/i.exec(cs.getPropertyValue(prop).trim());
    glyphs.set(prop.slice(8), m ? [1, 2, 3].map((k) => parseInt(m[k], 16) / 255) : null);
  }
}

// A glyph colour from the pictures' stylesheet; a name it does not give is written white.
function glyph(name) {
  if (!inksRead) readInks();
  return glyphs.get(name) || null;
}

const WHITE = [1, 1, 1];
const LOOKS = ['dark-r', 'dark-b', 'light-r', 'light-b'];
const pictureInks = new Map();  // picture -> its glyphs' inks, in the order of LOOKS

function pictureInk(picture, look) {
  let inks = pictureInks.get(picture);
  if (!inks) {
    inks = LOOKS.map((l) => glyph(`${picture}-${l}`) || WHITE);
    pictureInks.set(picture, inks);
  }
  return inks[look];
}

// The ink a label is written in: the glyphs of the picture it lies on (its own object's or its
// parent's), white on any other painted thing, the screen's own on the bare screen. A label in a
// bare holder (a statistics column) lies on the card beneath the holder: white too.
function glyphOf(n) {
  const look = (light ? 2 : 0) + (n.c.b ? 1 : 0);
  if (n.picture) return pictureInk(n.picture, look);
  if (n.filled) return WHITE;
  const p = n.parent;
  if (p) {
    if (p.picture) return pictureInk(p.picture, look);
    if (p.filled) return WHITE;
    for (let a = p.parent; a && !a.picture; a = a.parent) {
      if (a.filled) return WHITE;
    }
  }
  return glyph(light ? 'screen-light' : 'screen-dark') || WHITE;
}

function paintText(n) {
  const ink = glyphOf(n);
  const tint = n.ink;
  write.style(n, 'color', rgba(ink[0] * tint[0], ink[1] * tint[1], ink[2] * tint[2], tint[3]));
  // In rem, so that labels follow the reader's text size: from the size the scene gives (at the
  // browser's usual 16 px) up to a third larger, which the scene's boxes leave room for, or all
  // the way for a label that grows to hold its words.
  const s = n.textSize;
  const rem = `${Math.round(s / 16 * 1000) / 1000}rem`;
  write.style(n, 'font-size', n.grows ? `max(${s}px, ${rem})` : `clamp(${s}px, ${rem}, ${Math.round(s * 400) / 300}px)`);
}

function repaintTexts(changed) {
  for (const n of changed) if (n.ink) paintText(n);
}

// The screen's colour tells the look; labels follow it.
export function setScreenColor(color) {
  const [r, g, b] = color;
  const now = 0.2126 * r + 0.7152 * g + 0.0722 * b > 0.4;
  document.body.classList.toggle('light-bg', now);
  if (now === light) return;
  light = now;
  repaintTexts(texts);
}

export function cameraCss(color) {
  return cssColor(channels(color));
}

// A fade between tints, as a transition that reaches the new tint in `fade` seconds and then
// holds it for many times as long. The browser runs a colour's transition on its compositor, but
// one in its last stretch it also steps on the page's own thread every frame, restyling and
// repainting a page of two thousand elements six times for a tap's 0.1 s fade; held, the fade
// is over long before that stretch. Once the fade time is over, the fades of an answer are ended
// all at once (settle): the compositor stops redrawing them, and the page's thread sees the start
// and that end alone.
const HOLD = 50;
const SETTLE_AFTER = 20;  // ms after a fade's time before it is ended, so that it surely got there

export function fadeCss(fade) {
  return fade > 0 ? `background-color ${Math.round(fade * HOLD * 1000) / 1000}s linear(0, 1 ${100 / HOLD}%, 1)` : '';
}

const fading = new Map();  // element -> when its fade has got there (performance.now() ms)
let settleTimer = 0;

// `el` starts a fade of `fade` seconds.
function fadeStarts(el, fade) {
  const until = performance.now() + fade * 1000 + SETTLE_AFTER;
  fading.set(el, until);
  if (!settleTimer) settleTimer = setTimeout(settle, until - performance.now());
}

// Ends the fades that have got there, and those due within a few ms with them, so that an
// answer's fades end in one go.
function settle() {
  settleTimer = 0;
  const now = performance.now();
  let next = Infinity;
  const done = new Set();
  for (const [el, until] of fading) {
    if (until > now + SETTLE_AFTER / 2) {
      next = Math.min(next, until);
      continue;
    }
    fading.delete(el);
    done.add(el);
  }
  // The document's animations, read once (reading them brings the page's styles up to date).
  if (done.size) {
    for (const a of document.getAnimations()) if (a instanceof CSSTransition && done.has(a.effect?.target)) a.finish();
  }
  if (next < Infinity) settleTimer = setTimeout(settle, next - now);
}

// A face's inline style: its fade, its tint and its opacity. A face with no opacity shows
// nothing: taken out of the page's layout as well, the browser neither lays it out nor paints
// its picture (most of the board's cells wait so, until they are highlighted), and no fade runs
// on it unseen. Shown again, it fades in from no tint, as from the clear tint it had when it
// went (style.css).
function faceStyle(tint, alpha, fade) {
  return {
    transition: fadeCss(fade),
    'background-color': tint,
    opacity: alpha === 1 ? '' : String(alpha),
    display: alpha === 0 ? 'none' : '',
  };
}

// The class of a face that has been hidden.
export const HIDDEN_FACE = 'was-hidden';

// The face of a node that has no element yet, as the mirror writes it.
export function faceCss(n) {
  const style = faceStyle(n.faceTint, n.faceAlpha, n.faceFade);
  let css = '';
  for (const prop in style) if (style[prop]) css += `${prop}:${style[prop]};`;
  return css;
}

function paintFace(n, tint, alpha, fade) {
  if (!n.hasFace) {
    n.hasFace = true;
    n.faceTint = '';
    n.faceAlpha = 1;
    n.faceFade = 0;
    if (!n.fresh) {
      n.face = document.createElement('div');
      n.face.className = 'face';
      n.el.prepend(n.face);
    }
  }
  if (n.fresh) {
    n.faceTint = tint;
    n.faceAlpha = alpha;
    n.faceFade = fade;
    return;
  }
  if (n.faceFade === fade && n.faceTint === tint && n.faceAlpha === alpha) return;
  const was = faceStyle(n.faceTint, n.faceAlpha, n.faceFade);
  const now = faceStyle(tint, alpha, fade);
  n.faceTint = tint;
  n.faceAlpha = alpha;
  n.faceFade = fade;
  // The fade is written before the tint, so that the new tint fades as the new fade says.
  for (const prop in now) if (now[prop] !== was[prop]) n.face.style.setProperty(prop, now[prop]);
  // A new tint on a face that shows, or a face shown again (from no tint), fades.
  if (fade > 0 && alpha > 0 && (now['background-color'] !== was['background-color'] || was.display)) fadeStarts(n.face, fade);
  if (alpha === 0) n.face.classList.add(HIDDEN_FACE);
}

export function forgetPaint(n) {
  texts.delete(n);
}

// Writes an object's look through the mirror's writers, which skip values already written.
export function paint(n, e, writers) {
  write = writers;
  const {style, cls} = writers;
  const img = e.image;
  const ctl = e.control;
  let bg = '';
  let pic = '';
  if (img) {
    const col = channels(img.color, ctl && ctl.tint);
    pic = img.picture || '';
    if (pic) {
      // The picture as drawn, multiplied by its colour (masked by its own shape, so the colour
      // stays inside the picture); white leaves it as drawn. It lies on a face of its own under
      // the object's children, so that a new tint restyles the face alone.
      const white = col[0] === 1 && col[1] === 1 && col[2] === 1;
      paintFace(n, white ? '' : cssColor([col[0], col[1], col[2], 1]), col[3], ctl ? ctl.fade : 0);
      cls(n, 'tint', !white);
    } else {
      bg = cssColor(col);
    }
  }
  if (!pic && n.hasFace) paintFace(n, '', 0, 0);
  if (ctl && ctl.fade > 0 && !pic && !n.fresh && (n.s['background-color'] || '') !== bg) fadeStarts(n.el, ctl.fade);
  style(n, 'background-color', bg);
  const filled = !!img && !pic && img.color[3] > 0 && (!ctl || ctl.tint[3] > 0);
  const kidsToo = n.picture !== pic || n.filled !== filled;
  n.filled = filled;
  if (n.picture !== pic) {
    n.picture = pic;
    if (!n.fresh) {
      if (pic) n.el.setAttribute('data-pic', pic); else n.el.removeAttribute('data-pic');
    }
  }
  style(n, 'border-radius', img && img.radius ? `${img.radius}px` : '');
  style(n, 'transition', ctl && !pic ? fadeCss(ctl.fade) : '');
  cls(n, 'ctl', !!ctl);
  n.disabled = !!ctl && (!ctl.on || !ctl.interactable);
  const t = e.text;
  if (t) {
    if (!n.hasText) {
      // A space after the label's words keeps the words of neighbouring labels apart in the
      // page's text ("Continue 00:01:05 Easy", not "Continue00:01:05Easy"), which is what speech
      // input and checkers read; labels collapse it at the end of the line, so nothing moves.
      // A new node's element comes with both (mirror.js).
      n.hasText = true;
      if (!n.fresh) {
        n.textNode = document.createTextNode('');
        n.el.prepend(n.textNode, ' ');
      }
    }
    if (n.text !== t.text) {
      n.text = t.text;
      if (n.textNode) n.textNode.data = t.text;
    }
    cls(n, 'b', t.bold);
    cls(n, 'left', t.align === 'left');
    cls(n, 'right', t.align === 'right');
    n.ink = t.color;
    n.textSize = t.size;
    n.grows = !!t.grows;
    cls(n, 'grow', n.grows);
    texts.add(n);
    paintText(n);
  } else if (n.text !== null) {
    n.text = null;
    if (n.textNode) n.textNode.data = '';
    n.ink = null;
    texts.delete(n);
  }
  // What lies on this object is written in the ink of its new picture or fill.
  if (kidsToo) repaintTexts(n.kids);
}
