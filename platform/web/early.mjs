// Builds the page's early script (page/early.js, PAGE/early.js): the main menu as the game
// draws it, painted by the page itself before the game's module has arrived. The menu is the
// game's own: this script runs the built sudoku.wasm in Node on an empty store, asks it for its
// first screen in each look and each screen shape, and writes down the elements the page's
// mirror would make of it (the same classes, styles, names and roles), for the early script to
// put on the page.
//
// Within one layout variant (portrait, landscape, wide) every place and size on the menu follows
// the screen's width and height in straight lines (anchors and offsets), so each is written as
// its value on the variant's design screen and what it gains per unit of width and of height;
// a fourth screen checks that this holds, and the build stops where it does not.
//   node platform/web/early.mjs SUDOKU_WASM STYLE_CSS OUT
import {readdirSync, readFileSync} from 'node:fs';
import {dirname, join} from 'node:path';
import {fileURLToPath} from 'node:url';
import {build} from 'esbuild';
import {chooseScreen} from './page/stage.js';
import {makeHeap} from './page/wasm.js';

const here = dirname(fileURLToPath(import.meta.url));
const [wasmPath, stylePath, outfile] = process.argv.slice(2);
if (!wasmPath || !stylePath || !outfile) {
  console.error('usage: node early.mjs SUDOKU_WASM STYLE_CSS OUT');
  process.exit(2);
}

// The glyph inks of the pictures' stylesheet, for paint.js as the page reads them.
const inks = new Map();
for (const m of readFileSync(stylePath, 'utf8').matchAll(/(--glyph-[\w-]+):\s*(#[0-9a-fA-F]{6})/g)) inks.set(m[1], m[2]);
globalThis.getComputedStyle = () => {
  const props = [...inks.keys()];
  return Object.assign(props, {getPropertyValue: (p) => inks.get(p) || ''});
};
globalThis.document = {body: {classList: {toggle(name, on) {
  if (name === 'light-bg') document.body.light = on;
}}}};
const {paint, setScreenColor, cameraCss} = await import('./page/paint.js');

const SETTINGS = '/data/sudoku-settings.txt';
// The game's design screens, portrait, landscape and wide (src/engine/Layout.h), checked against
// the screens it answers.
const designs = [[1080, 1920], [1920, 1080], [1080, 1440]];
const wasm = new WebAssembly.Module(readFileSync(wasmPath));

// The game on a store of its own (a Map of files), on the page's side of nothing but the clocks.
async function startGame(files) {
  const heap = makeHeap();
  const none = () => 0;
  const env = new Proxy({
    abort() {
      throw new Error('the game aborted');
    },
    clock_gettime(clock, at) {
      const words = new Int32Array(heap.memory.buffer);
      words[at >> 2] = 0;
      words[(at + 4) >> 2] = 0;
      return 0;
    },
    time: () => 0,
    getentropy(at, size) {
      heap.bytes().fill(7, at, at + size);
      return 0;
    },
    emscripten_resize_heap(wanted) {
      heap.memory.grow(Math.ceil(((wanted >>> 0) - heap.memory.buffer.byteLength) / 65536));
      return 1;
    },
    page_log(error, text) {
      if (error) console.error(heap.text(text));
    },
    sudoku_files_size: (path) => files.get(heap.text(path))?.length ?? -1,
    sudoku_files_read(path, out, size) {
      const text = files.get(heap.text(path)) || '';
      const bytes = heap.bytes();
      for (let i = 0; i < Math.min(size, text.length); ++i) bytes[out + i] = text.charCodeAt(i);
    },
    sudoku_files_write: () => 1,
    sudoku_files_remove: () => 1,
    sudoku_files_rename: () => 1,
    sudoku_files_answer: () => 0,
  }, {get: (calls, name) => calls[name] || none});
  const x = (await WebAssembly.instantiate(wasm, {env})).exports;
  heap.memory = x.memory;
  x.__wasm_call_ctors();
  const withText = (text, fn) => {
    const top = x.stackSave();
    const at = x.stackAlloc(text.length * 3 + 1);
    heap.write(text, at, text.length * 3 + 1);
    const answer = fn(at);
    x.stackRestore(top);
    return answer;
  };
  const answer = (ptr) => JSON.parse(heap.text(ptr));
  withText('2000-01-01', (at) => x.web_today(at));
  const entries = new Map();
  let screen = null;  // the last screen the game told
  const take = (a) => {
    for (const e of a.changes) if (!e.removed) entries.set(e.id, {...entries.get(e.id), ...e});
    if (a.screen) screen = a.screen;
    return a;
  };
  const first = take(answer(withText('/data', (at) => x.web_start(at, 1))));
  take(answer(withText('en', (at) => x.web_phone_language(at))));
  return {
    first,
    // The phone speaks this language, and the page gave the game its words.
    speak(code, table) {
      take(answer(withText(code, (at) => x.web_phone_language(at))));
      take(answer(withText(code, (c) => withText(table, (t) => x.web_words(c, t)))));
    },
    // The menu on a viewport of this size: its screen and every object as last written.
    at(w, h) {
      take(answer(x.web_viewport(w, h)));
      // The screen in the engine's own units, which its answer tells in whole ones.
      const exact = chooseScreen(designs, w, h).screen;
      if (exact.some((v, k) => Math.floor(v + 0.5) !== screen[k])) throw new Error(`the game's screen for ${w}x${h} is not ${exact}`);
      return {screen: exact, entries: new Map([...entries].map(([id, e]) => [id, structuredClone(e)]))};
    },
  };
}

// The elements the mirror writes for these objects (mirror.js, paint.js, access.js): only what is
// shown, under the roots that hold something.
function render(entries) {
  const camera = [...entries.values()].find((e) => e.camera);
  setScreenColor(camera.camera);
  const nodes = new Map();
  for (const e of entries.values()) {
    nodes.set(e.id, {id: e.id, e, name: e.name, kids: new Set(), parent: null, s: {}, c: {}, fresh: true, text: null,
      picture: '', hasText: false, hasFace: false, access: e.access || null, isControl: !!e.control, active: e.active});
  }
  for (const n of nodes.values()) {
    n.parent = nodes.get(n.e.parent) || null;
    if (n.parent) n.parent.kids.add(n);
  }
  const writers = {
    style(n, prop, value) {
      if (n.s[prop] === value || (n.s[prop] === undefined && value === '')) return;
      n.s[prop] = value;
    },
    cls(n, name, on) {
      n.c[name] = on;
    },
  };
  const ordered = [...nodes.values()].sort((a, b) => depth(a) - depth(b) || a.e.index - b.e.index);
  for (const n of ordered) {
    const {pos: [x, y], scale: [sx, sy], size: [w, h] = [0, 0]} = n.e;
    writers.style(n, 'transform', `translate(${x}px,${-y}px)` + (sx !== 1 || sy !== 1 ? ` scale(${sx},${sy})` : ''));
    if (w || h) {
      writers.style(n, 'left', `${-w / 2}px`);
      writers.style(n, 'top', `${-h / 2}px`);
      writers.style(n, 'width', `${w}px`);
      writers.style(n, 'height', `${h}px`);
    }
    if (n.e.text?.grows) writers.style(n, 'min-height', `${h}px`);
    paint(n, n.e, writers);
  }
  const shown = (n) => n.active && (!n.parent || shown(n.parent));
  const blank = (n) => !n.kids.size && !n.isControl && !n.access && !n.hasFace && !n.s['background-color'] &&
    !(n.text && n.text.trim());
  const out = [];
  const index = new Map();
  for (const n of [...nodes.values()].sort((a, b) => order(a) - order(b))) {
    if (!shown(n) || (!n.parent && blank(n)) || (n.parent && !index.has(n.parent))) continue;
    if (n.hasFace || n.picture) throw new Error(`the menu's ${n.name} has a picture, which the early page does not draw`);
    index.set(n, out.length);
    let cls = 'o';
    for (const name in n.c) if (n.c[name]) cls += ' ' + name;
    if (blank(n)) cls += ' blank';
    const {transform, left, top, width, height, 'min-height': minHeight, ...look} = n.s;
    const layout = {transform, left, top, width, height, 'min-height': minHeight};
    out.push({parent: n.parent ? index.get(n.parent) : -1, id: n.id, name: n.name, cls, text: n.hasText ? n.text : null,
      attrs: access(n), layout: css(layout), look: css(look)});
  }
  return {camera: cameraCss(camera.camera), light: document.body.light, elements: out};

  function depth(n) {
    return n.parent ? 1 + depth(n.parent) : 0;
  }
  // Page order: a parent before its children, brothers in the order of their places.
  function order(n) {
    let key = 0;
    const chain = [];
    for (let p = n; p; p = p.parent) chain.unshift(p);
    for (const p of chain) key = key * 64 + p.e.index + 1;
    return key * 64 ** (6 - chain.length);
  }
}

function css(styles) {
  let out = '';
  for (const prop in styles) if (styles[prop] !== undefined && styles[prop] !== '') out += `${prop}:${styles[prop]};`;
  return out;
}

// What a screen reader is told of the element (access.js).
function access(n) {
  const a = n.access || {};
  const role = a.role || (n.isControl ? 'button' : '');
  const attrs = {};
  const texts = (m, list) => {
    for (const k of m.kids) {
      if (!k.active) continue;
      const t = k.active && k.text ? k.text.trim() : '';
      if (t) list.push(t);
      texts(k, list);
    }
    return list;
  };
  if (role) attrs.role = role;
  const own = n.active && n.text ? n.text.trim() : '';
  const name = a.name || (n.isControl || role === 'dialog' ? texts(n, own ? [own] : []).join(', ') : '');
  // A name that is the texts the control shows is worked out again by the early page.
  if (name && a.name) attrs['aria-label'] = name;
  else if (name) attrs['aria-label'] = TEXTS;
  if (a.pressed !== undefined) attrs['aria-pressed'] = String(a.pressed);
  if (a.keys && a.keys.length) attrs['aria-keyshortcuts'] = a.keys.join(' ');
  if (role === 'heading') attrs['aria-level'] = '1';
  if (a.modal || a.cell) throw new Error(`the menu's ${n.name} is a dialog or a cell, which the early page does not draw`);
  if (n.isControl) {
    attrs.tabindex = '0';
    if (n.disabled) attrs['aria-disabled'] = 'true';
  }
  return attrs;
}

// The name an element takes from the texts it shows, one after the other, as the page calls it.
const TEXTS = 1;

// The numbers in a style, and the style with each of them taken out.
const NUMBER = /-?\d+(\.\d+)?(e-?\d+)?/g;
const numbers = (text) => [...text.matchAll(NUMBER)].map((m) => Number(m[0]));

// One variant: the layout of each element as a text with holes and, for each hole, its value on
// the design screen and its gain per unit of screen width and height.
function lines(base, wider, taller, check) {
  const dw = wider.screen[0] - base.screen[0];
  const dh = taller.screen[1] - base.screen[1];
  return base.menu.elements.map((el, i) => {
    const [w, t, c] = [wider, taller, check].map((s) => s.menu.elements[i]);
    if (!w || !t || !c || w.name !== el.name || t.name !== el.name || c.name !== el.name) {
      throw new Error(`the menu's elements differ between screens of one shape at ${el.name}`);
    }
    const holes = el.layout.split(NUMBER).filter((_, k) => k % 3 === 0);
    const v0 = numbers(el.layout);
    const gains = v0.map((v, k) => [v, (numbers(w.layout)[k] - v) / dw, (numbers(t.layout)[k] - v) / dh]);
    const expected = numbers(c.layout);
    gains.forEach(([v, gw, gh], k) => {
      const at = v + gw * (check.screen[0] - base.screen[0]) + gh * (check.screen[1] - base.screen[1]);
      if (Math.abs(at - expected[k]) > 0.02) {
        throw new Error(`${el.name}'s layout does not follow the screen in a straight line (${el.layout} vs ${c.layout})`);
      }
    });
    // A value that never moves is written alone; texts with holes alike, once.
    const key = JSON.stringify(holes);
    if (!templates.has(key)) templates.set(key, templates.size);
    return [templates.get(key), gains.map((g) => g.map((v) => Math.round(v * 1e5) / 1e5)).map((g) => (g[1] || g[2] ? g : g[0]))];
  });
}

const templates = new Map();  // the texts around a layout's numbers -> their place in the list
const looks = {};
const variants = [];
for (const [look, settings] of [['dark', null], ['light', 'sudoku-settings 1\nboard-look light\n']]) {
  // Each screen on a game of its own, as the page starts one: its first screen, then this
  // viewport (an object keeps what an earlier variant gave it where this one gives nothing).
  const shot = async ([w, h]) => {
    const game = await startGame(new Map(settings ? [[SETTINGS, settings]] : []));
    const {screen, entries} = game.at(w, h);
    return {screen, menu: render(entries)};
  };
  const shots = [];
  for (const d of designs) {
    const sizes = [d, [d[0] * 1.1, d[1]], [d[0], d[1] * 1.1], [d[0] * 1.05, d[1] * 1.04]];
    const list = [];
    for (const size of sizes) list.push(await shot(size));
    shots.push(list);
  }
  const [base, wider, taller, check] = [0, 1, 2, 3].map((k) => shots.map((list) => list[k]));
  // Everything but the layout is the same on every screen.
  const same = (m) => JSON.stringify(m.elements.map((e) => ({...e, layout: null})));
  if (shots.flat().some((s) => same(s.menu) !== same(base[0].menu))) {
    throw new Error(`the ${look} menu is not the same but for its layout on every screen`);
  }
  looks[look] = {camera: base[0].menu.camera, light: base[0].menu.light, looks: base[0].menu.elements.map((e) => e.look)};
  if (look === 'dark') {
    designs.forEach((d, v) => {
      if (base[v].screen[0] !== d[0] || base[v].screen[1] !== d[1]) throw new Error(`the design screen ${d} is not the game's`);
      variants.push({design: d, lines: lines(base[v], wider[v], taller[v], check[v])});
    });
    looks.elements = base[0].menu.elements.map(({parent, id, name, cls, text, attrs}) => ({parent, id, name, cls, text, attrs}));
    looks.portrait = base[0].menu.elements.map((e) => e.layout);
  } else if (base[0].menu.elements.length !== looks.elements.length) {
    throw new Error('the menu has other elements in its light look');
  }
}
// The menu in each language with words of its own: what each element says, where it says
// something else than in English (its words, and its name for a screen reader). Everything else
// stays as it is in English, or the build stops.
const words = {};
for (const file of readdirSync(join(here, 'site/words'))) {
  const code = file.replace(/\.txt$/, '');
  if (code === 'en') continue;
  const game = await startGame(new Map());
  game.speak(code, readFileSync(join(here, 'site/words', file), 'utf8'));
  const spoken = render(game.at(...designs[0]).entries);
  const changes = [];
  spoken.elements.forEach((e, i) => {
    const en = looks.elements[i];
    const {text, attrs, ...rest} = e;
    const {text: enText, attrs: enAttrs, ...enRest} = {...en, layout: looks.portrait[i], look: looks.dark.looks[i]};
    if (JSON.stringify(rest) !== JSON.stringify(enRest)) throw new Error(`the ${code} menu's ${e.name} differs in more than its words`);
    if (Object.keys(attrs).join() !== Object.keys(enAttrs).join()) throw new Error(`the ${code} menu's ${e.name} is told otherwise`);
    const own = (list) => (list['aria-label'] === TEXTS ? null : list['aria-label'] ?? null);
    if (text !== enText || own(attrs) !== own(enAttrs)) changes.push([i, text, own(attrs)]);
  });
  words[code] = changes;
}
const menu = {designs, words, templates: [...templates.keys()].map((k) => JSON.parse(k)), variants, elements: looks.elements, looks: {dark: looks.dark, light: looks.light}};

await build({
  entryPoints: [join(here, 'page/early.js')],
  outfile,
  bundle: true,
  format: 'iife',
  minify: true,
  target: 'es2020',
  logLevel: 'warning',
  define: {STATIC_MENU: JSON.stringify(menu)},
});
