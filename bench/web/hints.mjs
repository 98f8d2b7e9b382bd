#!/usr/bin/env node
// Figures of the hint finder, which the web game loads as a module of its own (printed, not
// tests):
//   - sudoku.wasm and hints.wasm, raw and brotli (quality 11, as the server sends them)
//   - the finder's fetch and start on the game screen (from the game screen's request to ready)
//   - a Hint tap to the hint on screen once the finder is there (the nudge, the first of its three
//     taps, which asks the finder): the first one and the median of the rest, on a game of each
//     level, with the engine call's share; with --cpu N the CPU slowed N times (4 stands in for a
//     mid-range phone)
// Build first (platform/web/build.sh). SUDOKU_SITE=DIR measures another built site.
//   node bench/web/hints.mjs [--runs N] [--cpu N]
import {existsSync, readFileSync} from 'node:fs';
import {resolve} from 'node:path';
import {brotliCompressSync, constants as zlib} from 'node:zlib';
import {launch, openGame, phone, siteDir} from '../../tests/web/browser.mjs';
import {startLevel} from '../../tests/web/game.mjs';

const argv = process.argv.slice(2);
const runs = Number(argv[argv.indexOf('--runs') + 1]) || 10;
const cpu = argv.includes('--cpu') ? Number(argv[argv.indexOf('--cpu') + 1]) || 1 : 1;
const kb = (n) => `${(n / 1000).toFixed(1)} KB`;
const ms = (n) => `${n.toFixed(2)} ms`;
const median = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)];

// A site built with the finder linked into the game has no hints.wasm: its hints are timed alike.
const lazy = existsSync(resolve(siteDir, 'hints.wasm'));
for (const file of lazy ? ['sudoku.wasm', 'hints.wasm'] : ['sudoku.wasm']) {
  const body = readFileSync(resolve(siteDir, file));
  const br = brotliCompressSync(body, {params: {[zlib.BROTLI_PARAM_QUALITY]: 11}}).length;
  console.log(`${file}: ${kb(body.length)} raw, ${kb(br)} brotli`);
}

const env = await launch();
try {
  for (const level of ['Easy', 'Very Hard']) {
    const {page, context} = await phone(env.browser, {serviceWorkers: 'block'});
    await openGame(page, env.url, '?seed=3');
    await startLevel(page, level);
    if (lazy) await page.waitForFunction(() => window.sudokuStats().hints === 'ready');
    if (cpu > 1) {
      const cdp = await context.newCDPSession(page);
      await cdp.send('Emulation.setCPUThrottlingRate', {rate: cpu});
    }
    const load = await page.evaluate(() => {
      const e = performance.getEntriesByType('resource').find((r) => r.name.endsWith('/hints.wasm'));
      return e ? e.responseEnd - e.startTime : NaN;
    });
    // Each tap that shows a hint, timed from the touch to the hint text's change in the page.
    await page.evaluate(() => {
      window.hintTimes = [];
      let touched = 0;
      addEventListener('pointerdown', () => (touched = performance.now()), {capture: true});
      const text = document.querySelector('[data-name="HintText"]');
      new MutationObserver(() => {
        const t = text.firstChild?.data?.trim() ?? '';
        if (t && touched) window.hintTimes.push({ms: performance.now() - touched, engine: window.sudokuStats().lastCall.game});
        touched = 0;
      }).observe(text, {childList: true, characterData: true, subtree: true});
    });
    const hint = page.locator('[data-name="Hint"]');
    for (let i = 0; i < runs; ++i) {
      const before = await page.evaluate(() => window.hintTimes.length);
      await hint.tap();  // the nudge: the step is found
      await page.waitForFunction((n) => window.hintTimes.length > n, before);
      const shown = await page.evaluate(() => window.hintTimes.length);
      await hint.tap();  // the reason
      await page.waitForFunction((n) => window.hintTimes.length > n, shown);
      await hint.tap();  // the move
      await page.waitForFunction(() => !document.querySelector('[data-name="HintText"]')?.firstChild?.data?.trim());
    }
    // Every third shown text is a nudge, the tap that asks the finder.
    const times = (await page.evaluate(() => window.hintTimes)).filter((_, k) => k % 2 === 0);
    const rest = times.slice(1);
    console.log(`${level}${cpu > 1 ? ` (CPU ${cpu}x slower)` : ''}: ${lazy ? `hints.wasm fetched in ${ms(load)}` : 'the finder linked in'}; first hint ${ms(times[0].ms)} (engine ${ms(times[0].engine)}), ` +
      `then median ${ms(median(rest.map((t) => t.ms)))} (engine ${ms(median(rest.map((t) => t.engine)))}) over ${rest.length}`);
    await context.close();
  }
} finally {
  await env.close();
}
