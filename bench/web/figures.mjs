#!/usr/bin/env node
// Figures of the web version, printed (not tests): transfer size, time to an interactive main
// menu (cold and warm), tap-to-paint latency, DOM mutations per idle second, memory after ten
// games. Build first (platform/web/build.sh).
//   node bench/web/figures.mjs [--runs N]
import {readFileSync, readdirSync, statSync} from 'node:fs';
import {join, relative} from 'node:path';
import {brotliCompressSync, constants as zlib} from 'node:zlib';
import {launch, openGame, phone, siteDir} from '../../tests/web/browser.mjs';
import {cell, key, readBoard, solve, startLevel} from '../../tests/web/game.mjs';

const runs = Number(process.argv[process.argv.indexOf('--runs') + 1]) || 10;
const kb = (n) => `${(n / 1024).toFixed(1)} KiB`;
const ms = (n) => `${n.toFixed(1)} ms`;
const pct = (list, p) => {
  const s = [...list].sort((a, b) => a - b);
  return s[Math.min(s.length - 1, Math.ceil((p / 100) * s.length) - 1)];
};

function files(dir) {
  return readdirSync(dir).flatMap((f) => {
    const path = join(dir, f);
    return statSync(path).isDirectory() ? files(path) : [path];
  });
}

const env = await launch();
try {
  // ---- transfer size: what a first visit loads, as it goes over the wire
  {
    const {page, context} = await phone(env.browser);
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.enable');
    await cdp.send('Network.setCacheDisabled', {cacheDisabled: true});
    const sizes = new Map();
    const urls = new Map();
    cdp.on('Network.responseReceived', (e) => urls.set(e.requestId, e.response.url));
    cdp.on('Network.loadingFinished', (e) => sizes.set(e.requestId, e.encodedDataLength));
    await page.goto(env.url + '?nosw');
    await page.waitForFunction(() => document.documentElement.dataset.ready === 'menu');
    await page.waitForLoadState('networkidle');
    const menuBytes = [...sizes.values()].reduce((a, b) => a + b, 0);
    await startLevel(page, 'Easy');
    await page.getByRole('button', {name: 'Light board'}).tap();
    await page.waitForLoadState('networkidle');
    await page.waitForTimeout(300);
    const rows = [...sizes.entries()].map(([id, n]) => [relative(env.url, urls.get(id) || '?').replace(/\?.*/, '') || 'index.html', n]);
    rows.sort((a, b) => b[1] - a[1]);
    const total = rows.reduce((a, [, n]) => a + n, 0);
    console.log(`Transfer, first visit (brotli, headers included): ${kb(menuBytes)} to the menu, ${kb(total)} with the game screen in both looks (${rows.length} requests)`);
    for (const [name, n] of rows.slice(0, 6)) console.log(`  ${name.padEnd(28)} ${kb(n)}`);
    let raw = 0;
    let packed = 0;
    for (const f of files(siteDir)) {
      if (f.endsWith('.png')) continue;
      const body = readFileSync(f);
      raw += body.length;
      packed += brotliCompressSync(body, {params: {[zlib.BROTLI_PARAM_QUALITY]: 11}}).length;
    }
    console.log(`  every file but the PNG icons: ${kb(raw)} raw, ${kb(packed)} brotli`);
    await context.close();
  }

  // ---- time to an interactive main menu
  {
    const cold = [];
    const warm = [];
    for (let i = 0; i < runs; ++i) {
      const {page, context} = await phone(env.browser);
      await openGame(page, env.url);
      cold.push(await page.evaluate(() => performance.getEntriesByName('sudoku-interactive')[0].startTime));
      await page.evaluate(() => navigator.serviceWorker.ready);
      for (let j = 0; j < 2; ++j) {
        await openGame(page, env.url);
        warm.push(await page.evaluate(() => performance.getEntriesByName('sudoku-interactive')[0].startTime));
      }
      await context.close();
    }
    console.log(`Navigation to an interactive main menu: cold median ${ms(pct(cold, 50))} (p95 ${ms(pct(cold, 95))}), ` +
      `warm median ${ms(pct(warm, 50))} (p95 ${ms(pct(warm, 95))}), ${runs} cold and ${warm.length} warm loads`);
  }

  const {page, context} = await phone(env.browser);
  await openGame(page, env.url);
  {
    // The game screen: 81 cells and their labels built, mirrored and painted after one tap.
    const loads = [];
    for (let i = 0; i < 5; ++i) {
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
    console.log(`Menu to game screen, one tap: built and mirrored in ${ms(pct(loads.map((l) => l[0]), 50))}, ` +
      `painted after ${ms(pct(loads.map((l) => l[1]), 50))} (medians of ${loads.length})`);
  }
  await startLevel(page, 'Easy');

  // ---- DOM mutations per idle second
  {
    const seconds = 5;
    const count = await page.evaluate((s) => new Promise((resolve) => {
      let n = 0;
      const o = new MutationObserver((records) => { n += records.length; });
      o.observe(document, {subtree: true, childList: true, attributes: true, characterData: true});
      setTimeout(() => { o.disconnect(); resolve(n); }, s * 1000);
    }), seconds);
    console.log(`DOM mutations per idle second on the game screen: ${(count / seconds).toFixed(2)}`);
  }

  // ---- tap-to-paint latency
  {
    await page.evaluate(() => {
      // From the event's time stamp, and from the moment the page gets the event (headless
      // chromium delivers synthetic touches late): both to the end of the next painted frame.
      window.__lat = [];
      window.__seen = [];
      let seen = 0;
      window.addEventListener('pointerup', () => { seen = performance.now(); }, {capture: true});
      window.__sudokuLatency = (t0) => {
        const s0 = seen;
        requestAnimationFrame(() => {
          const ch = new MessageChannel();
          ch.port1.onmessage = () => {
            window.__lat.push(performance.now() - t0);
            window.__seen.push(performance.now() - s0);
          };
          ch.port2.postMessage(0);
        });
      };
      window.__evt = [];
      new PerformanceObserver((list) => {
        for (const e of list.getEntries()) if (e.name === 'pointerup') window.__evt.push(e.duration);
      }).observe({type: 'event', durationThreshold: 16, buffered: false});
    });
    const givens = await readBoard(page);
    const empties = givens.map((v, i) => (v ? -1 : i)).filter((i) => i >= 0);
    await page.getByRole('button', {name: 'Notes off'}).tap();
    const taps = 120;
    for (let i = 0; i < taps / 2; ++i) {
      await cell(page, empties[i % empties.length]).tap();
      await key(page, (i % 9) + 1).tap();
    }
    await page.waitForTimeout(300);
    const lat = await page.evaluate(() => window.__lat);
    const seen = await page.evaluate(() => window.__seen);
    const slow = await page.evaluate(() => window.__evt.length);
    console.log(`Tap to painted frame (${lat.length} taps: a cell, then a note key):`);
    console.log(`  from the page receiving the pointerup: median ${ms(pct(seen, 50))}, p95 ${ms(pct(seen, 95))}, ` +
      `max ${ms(Math.max(...seen))}`);
    console.log(`  from the event's time stamp: median ${ms(pct(lat, 50))}, p95 ${ms(pct(lat, 95))}, ` +
      `max ${ms(Math.max(...lat))}; Event Timing counted ${slow} of them over 16 ms`);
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
    console.log(`Memory after ten games (back on the menu): JS heap ${kb(after.js)}, WebAssembly memory ${kb(after.wasmBytes)}, ` +
      `${after.elements} elements for ${after.objects} objects (first game screen: JS heap ${kb(before.js)}, ${before.elements} elements)`);
  }
  await context.close();
} finally {
  await env.close();
}
