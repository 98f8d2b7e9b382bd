#!/usr/bin/env node
// Figures of the web version, printed (not tests), each beside its goal:
//   - bytes on the wire for a first visit with the service worker on, counted at the server:
//     everything the page and its service worker fetch until both are idle, and the top five
//   - time to an interactive main menu, cold: unthrottled, and with 4x CPU throttling on a slow
//     4G network (CDP), as on a mid-range phone
//   - main-thread busy time and engine frames per second on an idle menu and an idle game
//   - a level tap to the painted game screen, and tap-to-paint in the game (p95), unthrottled
//     and with 4x CPU throttling, with the style recalculations each tap costs
//   - DOM mutations per idle second, memory after ten games
//   - Lighthouse's mobile scores: performance with its metrics, accessibility, best practices and
//     SEO with the audits that keep each below 100 (npm lighthouse, pinned; Debian's chromium)
//   - the native tap chain and scene load (Google Benchmark), when the native build is there
// Build first (platform/web/build.sh). SUDOKU_SITE=DIR measures another built site.
//   node bench/web/figures.mjs [--runs N] [--no-lighthouse]
import {execFileSync} from 'node:child_process';
import {existsSync} from 'node:fs';
import {dirname, resolve} from 'node:path';
import {fileURLToPath} from 'node:url';
import {chromiumPath, launch, openGame, phone} from '../../tests/web/browser.mjs';
import {cell, key, readBoard, solve, startLevel} from '../../tests/web/game.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const argv = process.argv.slice(2);
const runs = Number(argv[argv.indexOf('--runs') + 1]) || 5;
const withLighthouse = !argv.includes('--no-lighthouse');
const kib = (n) => `${(n / 1024).toFixed(1)} KiB`;
const kb = (n) => `${(n / 1000).toFixed(1)} KB`;
const ms = (n) => `${n.toFixed(1)} ms`;
const pct = (list, p) => {
  const s = [...list].sort((a, b) => a - b);
  return s[Math.max(0, Math.min(s.length - 1, Math.ceil((p / 100) * s.length) - 1))];
};
const goals = [];  // [what, measured, goal]

// Lighthouse's slow 4G as DevTools applies it (the RTT and throughput it simulates, with its
// own factors for applied throttling), and its mobile CPU slowdown.
const SLOW_4G = {offline: false, latency: 150 * 3.75, downloadThroughput: (1.6 * 1024 * 1024 * 0.9) / 8,
  uploadThroughput: (750 * 1024 * 0.9) / 8};
const CPU_SLOWDOWN = 4;

// Every response the server sends, as it goes over the wire: status line and headers included.
function meterServer(server) {
  const meter = {log: [], inFlight: 0, lastActivity: 0};
  server.on('request', (req, res) => {
    ++meter.inFlight;
    meter.lastActivity = performance.now();
    let body = 0;
    const {write, end} = res;
    res.write = function (chunk, ...rest) {
      if (chunk && typeof chunk !== 'function') body += Buffer.byteLength(chunk);
      return write.call(this, chunk, ...rest);
    };
    res.end = function (chunk, ...rest) {
      if (chunk && typeof chunk !== 'function') body += Buffer.byteLength(chunk);
      return end.call(this, chunk, ...rest);
    };
    res.on('close', () => {
      --meter.inFlight;
      meter.lastActivity = performance.now();
      const head = res._header ? Buffer.byteLength(res._header) : 0;
      meter.log.push({path: new URL(req.url, 'http://x').pathname, status: res.statusCode, bytes: head + body});
    });
  });
  return meter;
}

async function quiet(meter, forMs = 1000) {
  while (meter.inFlight > 0 || performance.now() - meter.lastActivity < forMs) {
    await new Promise((r) => setTimeout(r, 100));
  }
}

async function throttle(cdp, {cpu = 1, network = null} = {}) {
  await cdp.send('Emulation.setCPUThrottlingRate', {rate: cpu});
  if (network) {
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', network);
  }
}

// Counts animation-frame requests, so that an idle page that asks for none shows as such (and
// the engine frames of a page that runs one per animation frame).
function countFrameRequests() {
  window.__frameRequests = 0;
  const request = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (f) => {
    ++window.__frameRequests;
    return request(f);
  };
}

async function metric(cdp, name) {
  const {metrics} = await cdp.send('Performance.getMetrics');
  return metrics.find((m) => m.name === name)?.value ?? 0;
}

const env = await launch();
const meter = meterServer(env.server);
try {
  // ---- a first visit, counted at the server, service worker on
  {
    const {page, context} = await phone(env.browser);
    meter.log.length = 0;
    await page.goto(env.url);
    await page.waitForFunction(() => document.documentElement.dataset.ready === 'menu');
    const atMenu = meter.log.reduce((a, r) => a + r.bytes, 0);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForLoadState('networkidle');
    await quiet(meter);
    const byPath = new Map();
    for (const r of meter.log) {
      const e = byPath.get(r.path) || {bytes: 0, count: 0};
      e.bytes += r.bytes;
      e.count += 1;
      byPath.set(r.path, e);
    }
    const total = meter.log.reduce((a, r) => a + r.bytes, 0);
    const twice = [...byPath.values()].filter((e) => e.count > 1).length;
    console.log(`First visit, service worker on, counted at the server: ${kb(total)} (${kib(total)}) in ` +
      `${meter.log.length} responses, ${kb(atMenu)} of them by the interactive menu; ${twice} files fetched more than once`);
    const rows = [...byPath.entries()].sort((a, b) => b[1].bytes - a[1].bytes);
    for (const [path, e] of rows.slice(0, 5)) {
      console.log(`  ${path.padEnd(30)} ${kb(e.bytes).padStart(9)}${e.count > 1 ? `  (${e.count} times)` : ''}`);
    }
    goals.push(['bytes on the wire, first visit (server, SW on)', `${kb(total)} (${kib(total)})`, '<= 64 KB, stretch <= 40 KB']);

    meter.log.length = 0;
    await startLevel(page, 'Easy');
    await page.getByRole('button', {name: 'Light board'}).tap();
    await page.waitForLoadState('networkidle');
    await quiet(meter, 500);
    console.log(`  then the game screen in both looks: ${kb(meter.log.reduce((a, r) => a + r.bytes, 0))} more`);
    await context.close();
  }

  // ---- time to an interactive main menu, cold
  {
    const cold = [];
    const slow = [];
    for (let i = 0; i < runs; ++i) {
      for (const list of [cold, slow]) {
        const {page, context} = await phone(env.browser);
        const cdp = await context.newCDPSession(page);
        if (list === slow) await throttle(cdp, {cpu: CPU_SLOWDOWN, network: SLOW_4G});
        await openGame(page, env.url);
        list.push(await page.evaluate(() => performance.getEntriesByName('sudoku-interactive')[0].startTime));
        await context.close();
      }
    }
    console.log(`Cold navigation to an interactive menu: median ${ms(pct(cold, 50))} unthrottled, ` +
      `${ms(pct(slow, 50))} with ${CPU_SLOWDOWN}x CPU throttling and slow 4G (${runs} loads each)`);
    goals.push(['interactive menu, cold, 4x CPU + slow 4G', ms(pct(slow, 50)), '<= 1500 ms']);
  }

  const {page, context} = await phone(env.browser);
  const cdp = await context.newCDPSession(page);
  await cdp.send('Performance.enable');
  await page.addInitScript(countFrameRequests);
  await openGame(page, env.url);
  await page.evaluate(() => navigator.serviceWorker.ready);

  // ---- idle cost: main-thread busy time and engine frames per second
  const idle = async (where) => {
    const seconds = 5;
    await page.waitForTimeout(1000);
    const s0 = await page.evaluate(() => ({raf: window.__frameRequests, frames: window.sudokuStats().frames}));
    const t0 = await metric(cdp, 'TaskDuration');
    await page.waitForTimeout(seconds * 1000);
    const t1 = await metric(cdp, 'TaskDuration');
    const s1 = await page.evaluate(() => ({raf: window.__frameRequests, frames: window.sudokuStats().frames}));
    const busy = ((t1 - t0) * 1000) / seconds;
    // A page that keeps no count of its own runs one engine frame per animation frame.
    const frames = ((s1.frames ?? s1.raf) - (s0.frames ?? s0.raf)) / seconds;
    console.log(`Idle ${where}: main thread busy ${ms(busy)} per second, ${frames.toFixed(1)} engine frames and ` +
      `${((s1.raf - s0.raf) / seconds).toFixed(1)} animation-frame requests per second`);
    return {busy, frames};
  };
  const menuIdle = await idle('main menu');

  // ---- a level tap to the painted game screen
  const levelTap = async () => {
    const loads = [];
    for (let i = 0; i < runs; ++i) {
      await page.evaluate(() => {
        window.__sudokuLatency = () => {
          const s0 = performance.now();
          requestAnimationFrame(() => {
            const ch = new MessageChannel();
            ch.port1.onmessage = () => { window.__load = performance.now() - window.__down; };
            ch.port2.postMessage(0);
          });
          window.__handled = s0 - window.__down;
        };
        window.addEventListener('pointerup', () => { window.__down = performance.now(); }, {capture: true, once: true});
      });
      await startLevel(page, 'Easy');
      await page.waitForFunction(() => window.__load !== undefined);
      loads.push(await page.evaluate(() => [window.__handled, window.__load]));
      await page.evaluate(() => { window.__load = undefined; window.__sudokuLatency = undefined; });
      await page.getByRole('button', {name: 'Menu', exact: true}).tap();
      await page.waitForFunction(() => document.documentElement.dataset.scene === 'MainMenu');
    }
    return {built: pct(loads.map((l) => l[0]), 50), painted: pct(loads.map((l) => l[1]), 50)};
  };
  const load1 = await levelTap();
  await throttle(cdp, {cpu: CPU_SLOWDOWN});
  const load4 = await levelTap();
  await throttle(cdp, {cpu: 1});
  console.log(`Level tap to the painted game screen: ${ms(load1.painted)} (built and mirrored in ${ms(load1.built)}), ` +
    `${ms(load4.painted)} with ${CPU_SLOWDOWN}x CPU throttling (medians of ${runs})`);
  goals.push(['level tap -> game screen painted', `${ms(load1.painted)} (4x CPU: ${ms(load4.painted)})`, '<= 33 ms']);

  await startLevel(page, 'Easy');
  const gameIdle = await idle('game (clock running)');
  goals.push(['main-thread busy per second, idle menu / idle game',
    `${ms(menuIdle.busy)} / ${ms(gameIdle.busy)}; engine frames ${menuIdle.frames.toFixed(1)}/s on the menu`,
    '0 engine frames on the menu; <= 2 ms/s on the game']);

  // ---- DOM mutations per idle second
  {
    const seconds = 5;
    const count = await page.evaluate((s) => new Promise((done) => {
      let n = 0;
      const o = new MutationObserver((records) => { n += records.length; });
      o.observe(document, {subtree: true, childList: true, attributes: true, characterData: true});
      setTimeout(() => { o.disconnect(); done(n); }, s * 1000);
    }), seconds);
    console.log(`DOM mutations per idle second on the game screen: ${(count / seconds).toFixed(2)}`);
  }

  // ---- tap-to-paint in the game
  {
    await page.evaluate(() => {
      // From the moment the page gets the pointerup (headless chromium delivers synthetic
      // touches late, so the event's own time stamp says more about the driver than the game)
      // to the end of the next painted frame.
      window.__seen = [];
      let seen = 0;
      window.addEventListener('pointerup', () => { seen = performance.now(); }, {capture: true});
      window.__sudokuLatency = () => {
        const s0 = seen;
        requestAnimationFrame(() => {
          const ch = new MessageChannel();
          ch.port1.onmessage = () => window.__seen.push(performance.now() - s0);
          ch.port2.postMessage(0);
        });
      };
    });
    const givens = await readBoard(page);
    const empties = givens.map((v, i) => (v ? -1 : i)).filter((i) => i >= 0);
    await page.getByRole('button', {name: 'Notes off'}).tap();
    const tapRun = async (taps) => {
      await page.evaluate(() => { window.__seen = []; });
      const r0 = await metric(cdp, 'RecalcStyleCount');
      for (let i = 0; i < taps / 2; ++i) {
        await cell(page, empties[i % empties.length]).tap();
        await key(page, (i % 9) + 1).tap();
      }
      await page.waitForTimeout(300);
      const recalcs = ((await metric(cdp, 'RecalcStyleCount')) - r0) / taps;
      const seen = await page.evaluate(() => window.__seen);
      return {p50: pct(seen, 50), p95: pct(seen, 95), n: seen.length, recalcs};
    };
    const t1 = await tapRun(120);
    await throttle(cdp, {cpu: CPU_SLOWDOWN});
    const t4 = await tapRun(40);
    await throttle(cdp, {cpu: 1});
    console.log(`Tap to painted frame (a cell, then a note key): p95 ${ms(t1.p95)} (median ${ms(t1.p50)}, ${t1.n} taps), ` +
      `${CPU_SLOWDOWN}x CPU p95 ${ms(t4.p95)} (median ${ms(t4.p50)}, ${t4.n} taps); ${t1.recalcs.toFixed(1)} style recalculations per tap`);
    goals.push(['tap-to-paint p95, unthrottled / 4x CPU', `${ms(t1.p95)} / ${ms(t4.p95)}`, '<= 16.7 ms / <= 50 ms']);
    goals.push(['style recalculations per tap', t1.recalcs.toFixed(1), '1']);
    await page.getByRole('button', {name: 'Notes on'}).tap();
  }

  // ---- memory after ten games
  {
    const before = await page.evaluate(() => ({js: performance.memory.usedJSHeapSize, ...window.sudokuStats()}));
    await page.getByRole('button', {name: 'Menu', exact: true}).tap();
    for (let g = 0; g < 10; ++g) {
      await startLevel(page, ['Easy', 'Medium', 'Hard', 'Very Hard'][g % 4]);
      const givens = await readBoard(page);
      const solution = solve(givens);
      const empties = givens.map((v, i) => (v ? -1 : i)).filter((i) => i >= 0);
      for (const i of empties.slice(0, 8)) {
        await cell(page, i).tap();
        await key(page, solution[i]).tap();
      }
      await page.getByRole('button', {name: 'Menu', exact: true}).tap();
      await page.waitForFunction(() => document.documentElement.dataset.scene === 'MainMenu');
    }
    await page.evaluate(() => window.gc && window.gc());
    const after = await page.evaluate(() => ({js: performance.memory.usedJSHeapSize, ...window.sudokuStats()}));
    console.log(`Memory after ten games (back on the menu): JS heap ${kib(after.js)}, WebAssembly memory ${kib(after.wasmBytes)}, ` +
      `${after.elements} elements for ${after.objects} objects (first game screen: JS heap ${kib(before.js)}, ${before.elements} elements)`);
  }
  await context.close();

  // ---- Lighthouse, mobile
  if (withLighthouse) {
    const {default: lighthouse} = await import('lighthouse');
    const {launch: launchChrome} = await import('chrome-launcher');
    const flags = ['--headless=new', '--disable-gpu', '--disable-dev-shm-usage'];
    if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
    const chrome = await launchChrome({chromePath: chromiumPath(), chromeFlags: flags});
    try {
      const result = await lighthouse(env.url, {port: chrome.port,
        onlyCategories: ['performance', 'accessibility', 'best-practices', 'seo'], logLevel: 'error', output: 'json'});
      const lhr = result.lhr;
      if (lhr.runtimeError) console.log(`Lighthouse could not measure the page: ${lhr.runtimeError.code} ${lhr.runtimeError.message}`);
      const audit = (id) => lhr.audits[id]?.displayValue ?? '?';
      const score = Math.round(lhr.categories.performance.score * 100);
      console.log(`Lighthouse ${lhr.lighthouseVersion} (mobile, simulated slow 4G and 4x CPU): performance ${score}; ` +
        `FCP ${audit('first-contentful-paint')}, LCP ${audit('largest-contentful-paint')}, TBT ${audit('total-blocking-time')}, ` +
        `CLS ${audit('cumulative-layout-shift')}, Speed Index ${audit('speed-index')}, TTI ${audit('interactive')}`);
      goals.push(['Lighthouse mobile performance score', String(score), '(reported)']);
      // The page's other scores, and what keeps each below 100.
      for (const id of ['accessibility', 'best-practices', 'seo']) {
        const category = lhr.categories[id];
        const short = category.auditRefs.filter((ref) => ref.weight > 0 && lhr.audits[ref.id].score !== null &&
          lhr.audits[ref.id].score < 1).map((ref) => ref.id);
        const value = Math.round(category.score * 100);
        console.log(`Lighthouse ${category.title}: ${value}` + (short.length ? ` (short of 100: ${short.join(', ')})` : ''));
        goals.push([`Lighthouse mobile ${category.title.toLowerCase()} score`, String(value), '100']);
      }
    } finally {
      await chrome.kill();
    }
  }
} finally {
  await env.close();
}

// ---- the native figures beside them
{
  const bench = resolve(here, '../../build/native/bench/sudoku_bench');
  if (existsSync(bench)) {
    const out = JSON.parse(execFileSync(bench, ['--benchmark_filter=^BM_CorrectEntry/manual_time$|^BM_LoadGameSceneWithBoard$',
      '--benchmark_format=json'], {encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore']}));
    const time = (name) => {
      const b = out.benchmarks.find((x) => x.name === name);
      return b ? `${b.real_time.toFixed(1)} ${b.time_unit}` : '?';
    };
    goals.push(['native tap chain / scene load', `${time('BM_CorrectEntry/manual_time')} / ${time('BM_LoadGameSceneWithBoard')}`,
      'no worse than 16 us / 0.7 ms']);
  }
}

console.log('\nGoals');
const width = Math.max(...goals.map((g) => g[0].length));
for (const [what, measured, goal] of goals) console.log(`  ${what.padEnd(width)}  ${measured.padEnd(40)}  goal ${goal}`);
