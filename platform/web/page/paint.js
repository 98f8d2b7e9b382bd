// Painting, as an engine paints: every colour the game gives is a tint multiplied with the own
// colours of what it tints. An image's own colours are its picture's (an SVG in pictures/, a
// plain rectangle is white); a label's own colour is its glyphs' ink, `--glyph`, white unless the
// pictures' stylesheet gives the labels that lie on a picture another ink (pictures.css: the
// board's looks). The tints in the scene tree are the game's; only their product is drawn.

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
  const k = (v) => Math.round(v * 255);
  return `rgba(${k(r)},${k(g)},${k(b)},${a})`;
}

// The label's ink: its glyphs' colour times the label's tint (CSS relative colour syntax).
function inkCss([r, g, b, a]) {
  if (r === 1 && g === 1 && b === 1) return a === 1 ? 'var(--glyph)' : `rgb(from var(--glyph) r g b / ${a})`;
  const f = (v) => Math.round(v * 1000) / 1000;
  return `rgb(from var(--glyph) calc(r * ${f(r)}) calc(g * ${f(g)}) calc(b * ${f(b)}) / ${f(a)})`;
}

// A camera colour light enough that labels standing on it straight need dark glyphs.
export function isLight(color) {
  const [r, g, b] = color;
  return 0.2126 * r + 0.7152 * g + 0.0722 * b > 0.4;
}

export function cameraCss(color) {
  return cssColor(channels(color));
}

// Writes an object's look through the mirror's writers, which skip values already written.
export function paint(n, e, {style, cls}) {
  const img = e.image;
  const ctl = e.control;
  let bg = '';
  let pic = '';
  if (img) {
    const col = channels(img.color, ctl && ctl.tint);
    pic = img.picture || '';
    const white = col[0] === 1 && col[1] === 1 && col[2] === 1;
    if (pic) {
      // The picture as drawn, multiplied by its colour (masked by its own shape, so the colour
      // stays inside the picture); white leaves it as drawn.
      style(n, '--tint', white ? 'transparent' : cssColor([col[0], col[1], col[2], 1]));
      style(n, '--alpha', String(col[3]));
      cls(n, 'tint', !white);
    } else {
      bg = cssColor(col);
    }
  }
  style(n, 'background-color', bg);
  // Whatever stands on a fill or a picture is written in the glyphs that belong to it.
  cls(n, 'painted', !!img && (!!pic || (img.color[3] > 0 && (!ctl || ctl.tint[3] > 0))));
  if (n.picture !== pic) {
    n.picture = pic;
    if (pic) n.el.dataset.pic = pic; else delete n.el.dataset.pic;
  }
  style(n, 'border-radius', img && img.radius ? `${img.radius}px` : '');
  style(n, '--fade', ctl && ctl.fade > 0 ? `${ctl.fade}s` : '');
  cls(n, 'ctl', !!ctl);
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
    style(n, 'color', inkCss(channels(t.color)));
    // Text follows the browser's font size, up to a third larger (layout.js sets --text-scale).
    style(n, 'font-size', `calc(${t.size}px * var(--text-scale))`);
    cls(n, 'b', t.bold);
    cls(n, 'left', t.align === 'left');
    cls(n, 'right', t.align === 'right');
  } else if (n.text !== null) {
    n.text = null;
    n.textNode.data = '';
  }
}
