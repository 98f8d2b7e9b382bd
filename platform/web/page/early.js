// The main menu, painted by the page alone as soon as the page is there, before the game's module
// has arrived: on a first visit the module is the longest download, and on every visit it has
// to be compiled and started first. It is the game's own menu (early.mjs writes it down from the
// built game at each build), in the player's look, for this screen's shape, with the same
// elements, names and roles the game's will have, so that the game's menu takes its place without
// a flash (main.js), in the player's language (the page then has the game's words for it before
// the game's first frame, words.js). The page paints it only where it knows what the game will
// show: never for a linked puzzle (the game opens it first), nor with settings it cannot read
// as the game will, and with Continue off until the game, which checks the saved game, says
// otherwise.
//
// A tap on one of its controls (a finger, a click from a screen reader, Enter or Space) is kept,
// and the game acts on it once it runs; a tap on nothing, or on Continue while it is off, is none.
// Run as a plain script at the end of the page's body: its elements exist, and the page's
// first frame is the menu. The game's own script and the pictures' stylesheet are fetched once
// that frame is painted (fetchGame).
import {chooseScreen, layStage, safeArea} from './stage.js';

/* global STATIC_MENU */
const menu = STATIC_MENU;
const SETTINGS = '/data/sudoku-settings.txt';

// The settings file's lines by name; {} without one, null for a file the page cannot read for
// sure as the game will (the game reads it forgivingly, and moves a damaged one aside).
function settings() {
  let text;
  try {
    text = localStorage.getItem(SETTINGS);
  } catch {
    return null;
  }
  if (text === null) return {};
  const lines = text.replace(/^\uFEFF/, '').split(/\r?\n|\r/).map((l) => l.trimEnd()).filter((l) => l);
  if (lines.shift() !== 'sudoku-settings 1') return null;
  const out = {};
  for (const line of lines) {
    const at = line.indexOf(' ');
    if (at <= 0) return null;
    out[line.slice(0, at)] = line.slice(at + 1);
  }
  return out;
}

// 'dark' or 'light', or null where the game might choose otherwise.
function lookOf(s) {
  // Files of earlier versions: the game reads their look its own way.
  if (!s['board-look'] && (s.look || s['remember-look'])) return null;
  const look = s['board-look'] || 'dark';
  if (look === 'phone') return matchMedia('(prefers-color-scheme: light)').matches ? 'light' : 'dark';
  return look === 'dark' || look === 'light' ? look : null;
}

// The language the game will speak: the chosen one, or the phone's; '' for its own English, and
// for a language it has no words for.
function languageOf(s) {
  const chosen = s.language && s.language !== 'phone' ? s.language : navigator.language || 'en';
  const code = chosen.toLowerCase().split(/[-_]/)[0];
  return menu.words[code] ? code : '';
}

// An element's layout on this screen: its text around the numbers, and each number as its value
// on the design screen and its gain per unit of width and height beyond it (or the value alone).
function layoutCss([template, gains], [w, h], [dw, dh]) {
  const holes = menu.templates[template];
  let css = holes[0];
  gains.forEach((g, k) => {
    const v = typeof g === 'number' ? g : g[0] + g[1] * (w - dw) + g[2] * (h - dh);
    // Six digits, as the game writes its numbers.
    css += Number(v.toPrecision(6)) + holes[k + 1];
  });
  return css;
}

function paintMenu(look, language) {
  const stage = document.getElementById('stage');
  const scene = document.getElementById('scene');
  const area = safeArea(document.getElementById('insets'));
  const {variant, screen} = chooseScreen(menu.designs, area.w, area.h);
  const {design, lines} = menu.variants[variant];
  const {camera, light, looks} = menu.looks[look];
  const els = [];
  const holders = new Map();
  const said = new Map((menu.words[language] || []).map(([i, text, label]) => [i, {text, label}]));
  menu.elements.forEach((e, i) => {
    const el = document.createElement('div');
    el.className = e.cls;
    el.style.cssText = layoutCss(lines[i], screen, design) + looks[i];
    el.setAttribute('data-id', e.id);
    el.setAttribute('data-name', e.name);
    const words = said.get(i);
    for (const name in e.attrs) if (e.attrs[name] !== 1) el.setAttribute(name, e.attrs[name]);
    if (words && words.label !== null) el.setAttribute('aria-label', words.label);
    const text = words ? words.text : e.text;
    if (text !== null) el.append(text, ' ');
    el.said = text ? text.trim() : '';
    els.push(el);
    if (e.parent < 0) {
      scene.append(el);
      return;
    }
    let holder = holders.get(e.parent);
    if (!holder) {
      holder = document.createElement('div');
      holder.className = 'k';
      els[e.parent].append(holder);
      holders.set(e.parent, holder);
    }
    holder.append(el);
  });
  // A control with no name of its own is called by the texts it shows, its own first
  // (access.js).
  menu.elements.forEach((e, i) => {
    if (e.attrs['aria-label'] !== 1) return;
    const texts = [];
    for (let k = i; k < els.length; ++k) {
      if (k > i && !els[i].contains(els[k])) continue;
      if (els[k].said) texts.push(els[k].said);
    }
    els[i].setAttribute('aria-label', texts.join(', '));
  });
  if (language) document.documentElement.lang = language;
  document.body.style.backgroundColor = camera;
  document.body.classList.toggle('light-bg', light);
  // The stage as the game will lay it out: for the screen in whole units, as the game tells it.
  const [w, h] = screen.map((v) => Math.floor(v + 0.5));
  stage.dataset.screen = `${w}x${h}`;
  layStage(stage, stage.querySelectorAll('.layer'), area, w, h);
  return els;
}

// Taps on the painted menu, kept by the name of the control tapped.
function keepTaps(stage, els) {
  const taps = [];
  const control = (target) => {
    const el = target && target.closest ? target.closest('.o.ctl') : null;
    return el && els.includes(el) && el.getAttribute('aria-disabled') !== 'true' ? el : null;
  };
  const keep = (el) => {
    taps.push(el.dataset.name);
    el.classList.add('pressed');
  };
  let press = null;
  let lastPointerTap = -1e9;
  const on = {
    pointerdown(ev) {
      if (ev.button > 0) return;
      press = {id: ev.pointerId, el: control(ev.target)};
      ev.preventDefault();
    },
    pointerup(ev) {
      if (!press || press.id !== ev.pointerId) return;
      const {el} = press;
      press = null;
      // A tap is a press and a release on the same control.
      if (!el || control(document.elementFromPoint(ev.clientX, ev.clientY)) !== el) return;
      lastPointerTap = performance.now();
      keep(el);
    },
    pointercancel() {
      press = null;
    },
    click(ev) {
      // A screen reader's or a keyboard's click; a pointer's own has been kept already.
      if (ev.detail > 0 && performance.now() - lastPointerTap < 600) return;
      const el = control(ev.target);
      if (el) keep(el);
    },
    keydown(ev) {
      if ((ev.key !== 'Enter' && ev.key !== ' ') || ev.ctrlKey || ev.metaKey || ev.altKey) return;
      const el = control(document.activeElement);
      if (!el) return;
      ev.preventDefault();
      keep(el);
    },
  };
  const targets = {pointerdown: stage, pointerup: window, pointercancel: window, click: stage, keydown: window};
  for (const name in on) targets[name].addEventListener(name, on[name]);
  return {
    taps,
    stop() {
      for (const name in on) targets[name].removeEventListener(name, on[name]);
    },
  };
}

// For the page's main script (main.js): the language its words are fetched for while the module
// downloads; the painted menu taken off the page, which answers the taps kept on it, in order, and
// the name of the control that had the focus; and the pictures' stylesheet, in force once this
// settles, which the game's first screen waits for.
const early = window.sudokuEarly = {
  language: '',
  leave: () => ({taps: [], focused: ''}),
  pictures: null,
};

// The game's script (app.js, which fetches and starts the module) and the pictures' stylesheet
// (pictures.css). Reading and starting the script is the page's longest task, and the
// stylesheet the longest to read: before the menu's first frame they would hold it back, and the
// menu, which shows no picture and keeps the taps made on it, needs neither. Without a painted
// menu they are fetched at once.
function fetchGame() {
  if (early.pictures) return;
  const sheet = document.createElement('link');
  sheet.rel = 'stylesheet';
  sheet.href = 'pictures.css';
  // Settles if it cannot be had too: the game then starts without its pictures.
  early.pictures = new Promise((resolve) => {
    sheet.onload = sheet.onerror = resolve;
  });
  const script = document.createElement('script');
  script.type = 'module';
  script.src = 'app.js';
  document.head.append(sheet, script);
}

function start() {
  const s = settings();
  const language = s ? languageOf(s) : '';
  early.language = language;
  const look = s && lookOf(s);
  if (/^#p=/.test(location.hash) || !look) {
    fetchGame();
    return;
  }
  const els = paintMenu(look, language);
  const kept = keepTaps(document.getElementById('stage'), els);
  early.leave = () => {
    kept.stop();
    const focused = els.includes(document.activeElement) ? document.activeElement.dataset.name : '';
    menu.elements.forEach((e, i) => e.parent < 0 && els[i].remove());
    return {taps: kept.taps, focused};
  };
  requestAnimationFrame(() => {
    if (!document.documentElement.dataset.ready) document.documentElement.dataset.ready = 'early';
    // Once this frame is done and nothing else waits: a tap on the menu comes first.
    (window.requestIdleCallback || setTimeout)(fetchGame, {timeout: 100});
  });
  // A page opened out of sight paints no frame until it is shown: the game starts all the same.
  setTimeout(fetchGame, 500);
}

try {
  start();
} catch (err) {
  // Whatever the menu could not be painted for, the game starts.
  fetchGame();
  throw err;
}
