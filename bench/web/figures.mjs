#!/usr/bin/env node
// Figures of the web version, printed (not tests): each beside its floor, a bare page doing the
// same thing measured in the same run (floors.mjs), with the ratio of the two. With --before DIR
// a second built site (an earlier version) is measured beside it, run for run, so that a change
// is seen against the machine's noise of the moment.
//   - opening the installed game: a repeat visit with the service worker stopped (as when the
//     player opens it from the home screen) and running, to the painted, tappable menu, 4x CPU;
//     floor: a bare page with a worker of its own
//   - the first level tap after opening, and warm level taps, to the painted board, 1x and 4x;
//     floor: the game's own menu and game screen, the board put in by one template clone
//   - taps in a game (a cell, then its number: numbers entered, not notes), 40 a game at 1x and
//     4x: tap-to-paint from the input event's own time stamp (input delay counts), the worst tap
//     by Event Timing (INP-style, from its input time stamp to the next paint), input delay,
//     main-thread time per tap and style recalculations per tap; floor: the same board where a
//     tap changes one cell's colour
//   - an idle game screen, main-thread time per second; floor: a page whose clock ticks
//   - a cold first visit on slow 4G with 4x CPU to the painted menu; floor: a page of as many
//     bytes as the game's own page; and the bytes on the wire of a first visit (service worker
//     on, counted at the server), those of the hint module on the first game screen
//   - memory after a full collection, some 200 ms after returning to the menu from a few games
//   - optionally Lighthouse's mobile scores (--lighthouse), and the native tap chain and scene
//     load (Google Benchmark) when the native build is there
// A page says when its menu is on screen by setting data-ready ('early' for a menu the page
// paints before the game's module is there, 'menu' once the game runs it) in the animation frame
// that paints it; the figure is the end of that frame. A tap is timed from its pointerup's time
// stamp to the end of the next frame.
// Build first (platform/web/build.sh). SUDOKU_SITE=DIR measures another built site.
//   node bench/web/figures.mjs [--runs N] [--before DIR] [--also NAME=DIR]... [--only repeat,level,taps,idle,cold,memory]
//                              [--idle-seconds S] [--lighthouse]
import {execFileSync} from 'node:child_process';
import {existsSync, mkdtempSync, readFileSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {dirname, join, resolve} from 'node:path';
import {fileURLToPath} from 'node:url';
import {brotliCompressSync, constants as zlib} from 'node:zlib';
import {startServer} from '../../platform/web/serve.mjs';
import {chromiumPath, launch, openGame, phone, siteDir} from '../../tests/web/browser.mjs';
import {readBoard, solve, startLevel} from '../../tests/web/game.mjs';
import {captureGame, serveFloors, writeFloors} from './floors.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const argv = process.argv.slice(2);
const option = (name, fallback) => (argv.includes(name) ? argv[argv.indexOf(name) + 1] : fallback);
const runs = Number(option('--runs', 7));
const beforeDir = option('--before', '');
const only = new Set((option('--only', 'repeat,level,taps,idle,cold,memory')).split(','));
const idleSeconds = Number(option('--idle-seconds', 6));
const withLighthouse = argv.includes('--lighthouse');
const TAPS = 40;
const TAP_GAP = 250;  // ms between taps, about a player's pace; every fade (0.1 s) ends in it

const kb = (n) => `${(n / 1000).toFixed(1)} KB`;
const median = (list) => {
  const s = [...list].sort((a, b) => a - b);
  return s.length ? (s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2) : NaN;
};
const pct = (list, p) => {
  const s = [...list].sort((a, b) => a - b);
  return s[Math.max(0, Math.min(s.length - 1, Math.ceil((p / 100) * s.length) - 1))];
};
const sleep = (t) => new Promise((r) => setTimeout(r, t));

// Lighthouse's slow 4G as DevTools applies it, and its mobile CPU slowdown.
const SLOW_4G = {offline: false, latency: 150 * 3.75, downloadThroughput: (1.6 * 1024 * 1024 * 0.9) / 8,
  uploadThroughput: (750 * 1024 * 0.9) / 8};
const CPU = 4;

// ---- what is measured: the site, the one before it, and the floors
const floorsDir = mkdtempSync(join(tmpdir(), 'sudoku-floors-'));
const env = await launch();
const servers = [];
async function serve(dir) {
  const s = await startServer({dir, port: 0});
  servers.push(s.server);
  return s;
}
const after = {name: 'after', url: env.url, server: env.server, dir: siteDir};
const sites = [after];
if (beforeDir) sites.unshift({name: 'before', dir: beforeDir, ...(await serve(beforeDir))});
// --also NAME=DIR: more builds beside them (a lever tried two ways).
for (let i = 0; i < argv.length; ++i) {
  if (argv[i] !== '--also') continue;
  const [name, dir] = argv[i + 1].split('=');
  sites.push({name, dir, ...(await serve(dir))});
}
const floorUrl = {};

// ---- the watcher every measured page gets
function watch() {
  const t = window.__fig = {menu: 0, taps: [], events: []};
  const afterFrame = (f) => {
    const ch = new MessageChannel();
    ch.port1.onmessage = () => f(performance.now());
    ch.port2.postMessage(0);
  };
  new MutationObserver(() => {
    const ready = document.documentElement && document.documentElement.dataset.ready;
    if (!t.menu && (ready === 'menu' || ready === 'early')) {
      t.menu = -1;
      afterFrame((now) => { t.menu = now; });
    }
  }).observe(document, {subtree: true, attributes: true, attributeFilter: ['data-ready']});
  addEventListener('pointerup', (ev) => {
    const at = ev.timeStamp;
    requestAnimationFrame(() => afterFrame((now) => t.taps.push(now - at)));
  }, {capture: true});
  new PerformanceObserver((list) => {
    for (const e of list.getEntries()) {
      if (e.interactionId) {
        t.events.push({name: e.name, id: e.interactionId, duration: e.duration, start: e.startTime, processing: e.processingStart});
      }
    }
  }).observe({type: 'event', durationThreshold: 16, buffered: true});
}

async function open(options = {}) {
  const {page, context} = await phone(env.browser, options);
  await page.addInitScript(watch);
  const cdp = await context.newCDPSession(page);
  await cdp.send('Performance.enable');
  return {page, context, cdp};
}

const cpu = (cdp, rate) => cdp.send('Emulation.setCPUThrottlingRate', {rate});
async function metric(cdp, name) {
  const {metrics} = await cdp.send('Performance.getMetrics');
  return metrics.find((m) => m.name === name)?.value ?? 0;
}

async function menuPainted(page) {
  await page.waitForFunction(() => window.__fig && window.__fig.menu > 0, null, {timeout: 60000});
  return page.evaluate(() => window.__fig.menu);
}

// A tap as a finger makes it, straight through CDP (no driver checks on the page's thread).
async function tapAt(cdp, [x, y]) {
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [{x, y}]});
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
}

const centre = (page, selector) => page.evaluate((s) => {
  const r = document.querySelector(s).getBoundingClientRect();
  return [r.left + r.width / 2, r.top + r.height / 2];
}, selector);
const LEVEL = '[data-name="Easy"]';
const MENU = '[data-name="Menu"]';
const cellSel = (i) => `[data-name="Board"] > .k > [data-name="Cell${i}"]`;
const keySel = (n) => `[data-name="Key${n}"]`;

// A tap whose answer is a new screen: time to its painted frame.
async function screenTap(page, cdp, selector, scene) {
  const n = await page.evaluate(() => window.__fig.taps.length);
  await tapAt(cdp, await centre(page, selector));
  await page.waitForFunction(([s, k]) => document.documentElement.dataset.scene === s && window.__fig.taps.length > k, [scene, n],
    {polling: 100, timeout: 30000});
  await sleep(300);
  return page.evaluate((k) => window.__fig.taps[k], n);
}

// ---- rows of the table: {what, floor, values: {site|floor: [numbers]}, unit}
const rows = [];
function row(what, unit, better = 'lower') {
  const r = {what, unit, better, values: {}};
  rows.push(r);
  return {add(who, v) { (r.values[who] ||= []).push(v); }, r};
}

async function forEach(list, fn) {
  for (const item of list) await fn(item);
}

try {
  // ---- the floors, from what this build's game writes
  {
    const {page, context} = await phone(env.browser);
    await openGame(page, env.url);
    const game = await captureGame(page, startLevel);
    await context.close();
    const html = readFileSync(join(siteDir, 'index.html'));
    let pageWireBytes = brotliCompressSync(html, {params: {[zlib.BROTLI_PARAM_QUALITY]: 11}}).length;
    for (const file of ['app.js', 'pictures.css']) {
      if (!existsSync(join(siteDir, file))) continue;
      pageWireBytes += brotliCompressSync(readFileSync(join(siteDir, file)), {params: {[zlib.BROTLI_PARAM_QUALITY]: 11}}).length;
    }
    writeFloors(floorsDir, {game, pageWireBytes});
    const floors = await serveFloors(floorsDir);
    servers.push(floors.server);
    const {url} = floors;
    for (const name of ['repeat', 'board', 'clock', 'bytes']) floorUrl[name] = `${url}${name}/`;
    console.log(`Floors: the game screen has ${game.elements} elements; the page's own bytes ${kb(pageWireBytes)} brotli`);
  }
  const targets = [...sites, {name: 'floor'}];

  // ---- a first visit's bytes, counted at the server, and the hint module's on the first game screen
  if (only.has('cold')) {
    for (const site of sites) {
      const log = [];
      const listener = (req, res) => {
        let bytes = 0;
        const {write, end} = res;
        res.write = function (chunk, ...rest) { if (chunk && typeof chunk !== 'function') bytes += Buffer.byteLength(chunk); return write.call(this, chunk, ...rest); };
        res.end = function (chunk, ...rest) { if (chunk && typeof chunk !== 'function') bytes += Buffer.byteLength(chunk); return end.call(this, chunk, ...rest); };
        res.on('close', () => log.push({path: new URL(req.url, 'http://x').pathname, bytes: bytes + (res._header ? Buffer.byteLength(res._header) : 0)}));
      };
      site.server.on('request', listener);
      const {page, context} = await open();
      await openGame(page, site.url);
      await page.evaluate(() => navigator.serviceWorker.ready);
      await page.waitForLoadState('networkidle');
      await sleep(1000);
      const first = log.splice(0);
      await startLevel(page, 'Easy');
      await page.waitForLoadState('networkidle');
      await sleep(1000);
      const game = log.splice(0);
      site.server.off('request', listener);
      await context.close();
      const sum = (l) => l.reduce((a, e) => a + e.bytes, 0);
      const paths = (l) => l.map((e) => `${e.path} ${kb(e.bytes)}`).join(', ');
      console.log(`First visit (${site.name}): ${kb(sum(first))} in ${first.length} responses (${paths(first)}); ` +
        `the first game screen then fetches ${kb(sum(game))} (${paths(game) || 'nothing'})`);
      site.firstVisit = sum(first);
      site.hintBytes = sum(game.filter((e) => e.path.endsWith('hints.wasm')));
    }
  }

  // ---- opening the installed game, worker stopped and running, 4x CPU
  if (only.has('repeat')) {
    const stopped = row('repeat visit to a painted menu, worker stopped, 4x CPU', 'ms');
    const running = row('repeat visit to a painted menu, worker running, 4x CPU', 'ms');
    // The page's own main-thread time on the way, which the machine's other work sways less.
    const busy = row('  main-thread time to it, worker stopped, 4x CPU', 'ms');
    const script = row('  of which running script (compiling included), 4x CPU', 'ms');
    const opened = [];
    for (const t of targets) {
      const o = await open();
      await o.cdp.send('ServiceWorker.enable');
      const url = t.name === 'floor' ? floorUrl.repeat : t.url;
      await o.page.goto(url);
      await o.page.evaluate(() => navigator.serviceWorker.ready);
      await o.page.waitForFunction(() => !!navigator.serviceWorker.controller);
      await menuPainted(o.page);
      await sleep(500);
      // The browser keeps a script's code cache from its third run or once its worker kept it.
      for (let i = 0; i < 3; ++i) {
        await o.page.goto(url);
        await menuPainted(o.page);
        await sleep(300);
      }
      opened.push({t, url, ...o});
    }
    // Each start from a blank page, as when the player opens the game again: no earlier page of
    // it is torn down on the way.
    for (let i = 0; i < runs; ++i) {
      for (const [r, stop] of [[stopped, true], [running, false]]) {
        await forEach(opened, async ({t, url, page, cdp}) => {
          await page.goto('about:blank');
          await sleep(200);
          if (stop) await cdp.send('ServiceWorker.stopAllWorkers');
          const t0 = await metric(cdp, 'TaskDuration');
          const s0 = await metric(cdp, 'ScriptDuration');
          await cpu(cdp, CPU);
          await page.goto(url);
          r.add(t.name, await menuPainted(page));
          if (stop) {
            busy.add(t.name, ((await metric(cdp, 'TaskDuration')) - t0) * 1000);
            script.add(t.name, ((await metric(cdp, 'ScriptDuration')) - s0) * 1000);
          }
          await cpu(cdp, 1);
          await sleep(300);
        });
      }
    }
    for (const o of opened) await o.context.close();
  }

  // ---- level taps and taps in a game
  if (only.has('level') || only.has('taps') || only.has('memory')) {
    const rowsAt = {};
    for (const rate of [1, CPU]) {
      rowsAt[rate] = {
        first: only.has('level') && row(`first level tap after opening -> board painted, ${rate}x`, 'ms'),
        warm: only.has('level') && row(`warm level tap -> board painted, ${rate}x (median of 3)`, 'ms'),
        p50: only.has('taps') && row(`tap-to-paint median, numbers entered, ${rate}x`, 'ms'),
        p95: only.has('taps') && row(`tap-to-paint p95, numbers entered, ${rate}x`, 'ms'),
        worst: only.has('taps') && row(`worst of ${TAPS} taps (Event Timing), ${rate}x`, 'ms'),
        delay: only.has('taps') && row(`worst input delay of ${TAPS} taps (Event Timing), ${rate}x`, 'ms'),
        busy: only.has('taps') && row(`main-thread time per tap, ${rate}x`, 'ms'),
        recalcs: only.has('taps') && rate === 1 && row('style recalculations per tap', ''),
      };
    }
    const memory = only.has('memory') && row('JS heap after a full collection, back on the menu', 'KB');
    const wasmMemory = only.has('memory') && row('WebAssembly memory, back on the menu', 'KB');
    for (let i = 0; i < runs; ++i) {
      for (const rate of [1, CPU]) {
        const R = rowsAt[rate];
        await forEach(targets, async (t) => {
          const {page, context, cdp} = await open();
          const floor = t.name === 'floor';
          await page.goto(floor ? floorUrl.board : t.url);
          await page.waitForFunction(() => document.documentElement.dataset.ready === 'menu' &&
            document.documentElement.dataset.scene === 'MainMenu');
          if (!floor) await page.evaluate(() => navigator.serviceWorker.ready);
          await sleep(500);
          await cpu(cdp, rate);
          const first = await screenTap(page, cdp, LEVEL, 'GameScene');
          if (R.first) R.first.add(t.name, first);
          if (R.p50) {
            // A cell, then its number from the answer: every entry right, so no life is lost.
            const givens = floor ? null : await readBoard(page);
            const solution = floor ? null : solve(givens);
            const empties = floor ? [...Array(81).keys()] : givens.map((v, k) => (v ? -1 : k)).filter((k) => k >= 0);
            const where = await page.evaluate(([cells, keys]) => [cells, keys].map((list) => list.map((s) => {
              const r = document.querySelector(s).getBoundingClientRect();
              return [r.left + r.width / 2, r.top + r.height / 2];
            })), [empties.slice(0, TAPS / 2).map(cellSel), [1, 2, 3, 4, 5, 6, 7, 8, 9].map(keySel)]);
            await page.evaluate(() => { window.__fig.taps = []; window.__fig.events = []; });
            const td0 = await metric(cdp, 'TaskDuration');
            const rc0 = await metric(cdp, 'RecalcStyleCount');
            for (let k = 0; k < TAPS / 2; ++k) {
              await tapAt(cdp, where[0][k]);
              await sleep(TAP_GAP);
              await tapAt(cdp, where[1][(floor ? k % 9 + 1 : solution[empties[k]]) - 1]);
              await sleep(TAP_GAP);
            }
            await sleep(300);
            const busy = ((await metric(cdp, 'TaskDuration')) - td0) * 1000 / TAPS;
            const recalcs = ((await metric(cdp, 'RecalcStyleCount')) - rc0) / TAPS;
            const {taps, events} = await page.evaluate(() => window.__fig);
            R.p50.add(t.name, median(taps));
            R.p95.add(t.name, pct(taps, 95));
            const ids = new Set(events.map((e) => e.id));
            // Under 16 ms Event Timing reports nothing: such a tap counts as 16.
            R.worst.add(t.name, Math.max(16, ...events.map((e) => e.duration)));
            // An interaction's input delay: from its first event's time stamp to the start of the
            // first handler run for it (a click's own wait for the pointerup's handlers is not).
            const delays = [...ids].map((id) => {
              const of = events.filter((e) => e.id === id);
              return Math.min(...of.map((e) => e.processing)) - Math.min(...of.map((e) => e.start));
            });
            R.delay.add(t.name, Math.max(0, ...delays));
            R.busy.add(t.name, busy);
            if (R.recalcs) R.recalcs.add(t.name, recalcs);
            if (taps.length !== TAPS) console.log(`  (${t.name}: ${taps.length} of ${TAPS} taps seen, ${ids.size} slow)`);
          }
          if (R.warm || memory) {
            const warm = [];
            for (let k = 0; k < 3; ++k) {
              await screenTap(page, cdp, MENU, 'MainMenu');
              warm.push(await screenTap(page, cdp, LEVEL, 'GameScene'));
            }
            if (R.warm) R.warm.add(t.name, median(warm));
            await screenTap(page, cdp, MENU, 'MainMenu');
            if (memory && rate === 1 && !floor) {
              await sleep(200);
              await cdp.send('HeapProfiler.collectGarbage');
              const m = await page.evaluate(() => ({js: performance.memory.usedJSHeapSize, wasm: window.sudokuStats().wasmBytes}));
              memory.add(t.name, m.js / 1000);
              wasmMemory.add(t.name, m.wasm / 1000);
            }
          }
          await context.close();
        });
      }
    }
  }

  // ---- an idle game screen
  if (only.has('idle')) {
    const idle = row(`idle game screen, main-thread time per second (${idleSeconds} s), 1x`, 'ms/s');
    for (let i = 0; i < Math.max(3, Math.ceil(runs / 2)); ++i) {
      await forEach(targets, async (t) => {
        const {page, context, cdp} = await open();
        if (t.name === 'floor') {
          await page.goto(floorUrl.clock);
          await menuPainted(page);
          // Touched once, as the game's screen was by its level tap: the browser then checks
          // what lies under the last touch after each change, as it does for the game.
          await tapAt(cdp, [180, 300]);
        } else {
          await openGame(page, t.url);
          await page.evaluate(() => navigator.serviceWorker.ready);
          await startLevel(page, 'Easy');
        }
        await sleep(1500);
        const t0 = await metric(cdp, 'TaskDuration');
        await sleep(idleSeconds * 1000);
        idle.add(t.name, ((await metric(cdp, 'TaskDuration')) - t0) * 1000 / idleSeconds);
        await context.close();
      });
    }
  }

  // ---- a cold first visit on slow 4G, 4x CPU
  if (only.has('cold')) {
    const cold = row('cold first visit to a painted menu, slow 4G, 4x CPU', 'ms');
    const tappable = row('cold first visit to the game running its menu, slow 4G, 4x CPU', 'ms');
    for (let i = 0; i < runs; ++i) {
      await forEach(targets, async (t) => {
        const {page, context, cdp} = await open();
        await cpu(cdp, CPU);
        await cdp.send('Network.enable');
        await cdp.send('Network.emulateNetworkConditions', SLOW_4G);
        await page.goto(t.name === 'floor' ? floorUrl.bytes : t.url);
        cold.add(t.name, await menuPainted(page));
        if (t.name !== 'floor') {
          await page.waitForFunction(() => performance.getEntriesByName('sudoku-interactive').length > 0, null, {timeout: 60000});
          tappable.add(t.name, await page.evaluate(() => performance.getEntriesByName('sudoku-interactive')[0].startTime));
        }
        await context.close();
      });
    }
  }

  // ---- Lighthouse, mobile
  if (withLighthouse) {
    const {default: lighthouse} = await import('lighthouse');
    const {launch: launchChrome} = await import('chrome-launcher');
    const flags = ['--headless=new', '--disable-gpu', '--disable-dev-shm-usage'];
    if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
    const chrome = await launchChrome({chromePath: chromiumPath(), chromeFlags: flags});
    try {
      for (const site of sites) {
        const {lhr} = await lighthouse(site.url, {port: chrome.port,
          onlyCategories: ['performance', 'accessibility', 'best-practices', 'seo'], logLevel: 'error', output: 'json'});
        const audit = (id) => lhr.audits[id]?.displayValue ?? '?';
        const scores = ['performance', 'accessibility', 'best-practices', 'seo'].map((c) => Math.round(lhr.categories[c].score * 100));
        console.log(`Lighthouse ${lhr.lighthouseVersion} (${site.name}): ${scores.join(' / ')}; FCP ${audit('first-contentful-paint')}, ` +
          `LCP ${audit('largest-contentful-paint')}, TBT ${audit('total-blocking-time')}, TTI ${audit('interactive')}`);
      }
    } finally {
      await chrome.kill();
    }
  }
} finally {
  await env.close();
  for (const s of servers) await new Promise((r) => s.close(r));
  rmSync(floorsDir, {recursive: true, force: true});
}

// ---- the table: median (range) of each, and the ratio to the floor
const fmt = (list) => {
  if (!list || !list.length) return '–';
  const m = median(list);
  const lo = Math.min(...list), hi = Math.max(...list);
  const d = m >= 100 ? 0 : 1;
  return `${m.toFixed(d)} (${lo.toFixed(d)}–${hi.toFixed(d)})`;
};
const names = [...sites.map((s) => s.name), 'floor'];
console.log(`\nMedians of ${runs} runs (range), each beside its floor in the same run; ratio = median / floor median`);
const head = ['what', ...names, ...sites.map((s) => `${s.name}/floor`)];
const lines = rows.map((r) => {
  const floor = median(r.values.floor || []);
  return [r.what + (r.unit ? ` [${r.unit}]` : ''), ...names.map((n) => fmt(r.values[n])),
    ...sites.map((s) => (r.values.floor ? (median(r.values[s.name] || []) / floor).toFixed(2) : '–'))];
});
const width = head.map((h, k) => Math.max(h.length, ...lines.map((l) => l[k].length)));
for (const l of [head, ...lines]) console.log('  ' + l.map((c, k) => c.padEnd(width[k])).join('  '));
for (const site of sites) {
  if (site.firstVisit !== undefined) {
    console.log(`  first visit on the wire (${site.name}): ${kb(site.firstVisit)}; hint module on the first game screen ${kb(site.hintBytes)}`);
  }
}

// ---- the native figures beside them
{
  const bench = resolve(here, '../../build/native/bench/sudoku_bench');
  if (existsSync(bench)) {
    const out = JSON.parse(execFileSync(bench, ['--benchmark_filter=^BM_CorrectEntry/manual_time$|^BM_LoadGameSceneWithBoard$',
      // In a folder of its own: the game it runs keeps its files beside it.
      '--benchmark_format=json'], {encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'], cwd: mkdtempSync(join(tmpdir(), 'sudoku-bench-'))}));
    const time = (name) => {
      const b = out.benchmarks.find((x) => x.name === name);
      return b ? `${b.real_time.toFixed(1)} ${b.time_unit}` : '?';
    };
    console.log(`  native tap chain / scene load: ${time('BM_CorrectEntry/manual_time')} / ${time('BM_LoadGameSceneWithBoard')}`);
  }
}
