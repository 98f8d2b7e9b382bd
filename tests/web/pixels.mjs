// Reading what the page painted: PNG screenshots decoded to pixels, the fill and the ink of a
// cell, and WCAG contrast between two colours.
import {inflateSync} from 'node:zlib';

// Chromium's screenshots: 8-bit RGB or RGBA, not interlaced.
export function decodePng(buf) {
  let pos = 8;
  let width = 0, height = 0, channels = 0;
  const idat = [];
  while (pos < buf.length) {
    const len = buf.readUInt32BE(pos);
    const type = buf.toString('latin1', pos + 4, pos + 8);
    const body = buf.subarray(pos + 8, pos + 8 + len);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[12] !== 0) throw new Error('only 8-bit, non-interlaced PNGs');
      channels = {2: 3, 6: 4}[body[9]];
      if (!channels) throw new Error(`PNG colour type ${body[9]}`);
    } else if (type === 'IDAT') {
      idat.push(body);
    } else if (type === 'IEND') {
      break;
    }
    pos += 12 + len;
  }
  const raw = inflateSync(Buffer.concat(idat));
  const stride = width * channels;
  const out = new Uint8Array(width * height * 4);
  const prev = new Uint8Array(stride);
  const line = new Uint8Array(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const src = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? line[i - channels] : 0;
      const b = prev[i];
      const c = i >= channels ? prev[i - channels] : 0;
      let v = src[i];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      line[i] = v & 255;
    }
    for (let x = 0; x < width; ++x) {
      const o = (y * width + x) * 4;
      out[o] = line[x * channels];
      out[o + 1] = line[x * channels + 1];
      out[o + 2] = line[x * channels + 2];
      out[o + 3] = channels === 4 ? line[x * channels + 3] : 255;
    }
    prev.set(line);
  }
  return {width, height, data: out};
}

export function luminance([r, g, b]) {
  const lin = (v) => {
    const s = v / 255;
    return s <= 0.04045 ? s / 12.92 : ((s + 0.055) / 1.055) ** 2.4;
  };
  return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
}

export function contrast(a, b) {
  const la = luminance(a), lb = luminance(b);
  return (Math.max(la, lb) + 0.05) / (Math.min(la, lb) + 0.05);
}

// The pixels of a part of the image, given as fractions of its width and height.
function region(img, x0, y0, x1, y1) {
  const px = [];
  for (let y = Math.round(y0 * img.height); y < Math.round(y1 * img.height); ++y) {
    for (let x = Math.round(x0 * img.width); x < Math.round(x1 * img.width); ++x) {
      const o = (y * img.width + x) * 4;
      px.push([img.data[o], img.data[o + 1], img.data[o + 2]]);
    }
  }
  return px;
}

// The commonest colour (to within a few levels) and how many pixels have it.
function commonest(px) {
  const bins = new Map();
  for (const p of px) {
    const key = (p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3);
    const bin = bins.get(key) || {n: 0, sum: [0, 0, 0]};
    bin.n += 1;
    for (let i = 0; i < 3; ++i) bin.sum[i] += p[i];
    bins.set(key, bin);
  }
  return [...bins.values()].sort((a, b) => b.n - a.n).map((b) => ({n: b.n, color: b.sum.map((s) => Math.round(s / b.n))}));
}

// A cell's fill and its label's ink: the fill is the commonest colour of the middle of the
// cell, the ink the colour that stands out from it most among colours that cover more than a
// sliver (so an antialiased edge or a stray pixel does not count). `inset` leaves out the cell's
// edge, whose frame is not what the label stands on.
export function fillAndInk(img, inset = 0.18) {
  const bins = commonest(region(img, inset, inset, 1 - inset, 1 - inset));
  const fill = bins[0].color;
  const total = bins.reduce((s, b) => s + b.n, 0);
  let ink = fill, best = 1;
  for (const b of bins) {
    if (b.n < total * 0.004) continue;
    const c = contrast(fill, b.color);
    if (c > best) {
      best = c;
      ink = b.color;
    }
  }
  return {fill, ink, ratio: best};
}

// The luminance contrast between a corner of the cell (inside its outer edge) and its middle:
// a mark drawn there shows in greyscale when this is well above 1.
export function cornerContrast(img) {
  const corner = commonest(region(img, 0.1, 0.1, 0.2, 0.2))[0].color;
  const middle = commonest(region(img, 0.3, 0.3, 0.7, 0.7))[0].color;
  return contrast(corner, middle);
}

// The colour of a cell's outer band, where a frame is drawn.
export function edgeColor(img) {
  const band = [...region(img, 0.02, 0.02, 0.98, 0.07), ...region(img, 0.02, 0.93, 0.98, 0.98)];
  return commonest(band)[0].color;
}

export const hex = (c) => '#' + c.map((v) => v.toString(16).padStart(2, '0')).join('');
