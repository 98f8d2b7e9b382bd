#!/usr/bin/env node
// Figures of the saved game in the browser, printed (not tests):
//   - one save: the page hidden on the game screen (the handler writes the game to local storage
//     before it returns), the store's own write within it, and the time until the save is
//     committed to disk in IndexedDB (where the page keeps that second copy)
//   - one restore: the continue tap, from the call into the game to the restored game screen
//   - each unthrottled and with 4x CPU throttling (a mid-range phone), median and p95
//   - the bytes of the game's files in local storage
// Build first (platform/web/build.sh). SUDOKU_SITE=DIR measures another built site.
//   node bench/web/storage.mjs [--runs N]
import {launch, openGame, phone, waitScene} from '../../tests/web/browser.mjs';
import {cell, key, readBoard, solve, startLevel} from '../../tests/web/game.mjs';

const argv = process.argv.slice(2);
const runs = Number(argv[argv.indexOf('--runs') + 1]) || 40;
const pct = (list, p) => {
  const s = [...list].sort((a, b) => a - b);
  return s[Math.max(0, Math.min(s.length - 1, Math.ceil((p / 100) * s.length) - 1))];
};
const line = (what, list) =>
  console.log(`${what.padEnd(44)} median ${pct(list, 50).toFixed(2)} ms   p95 ${pct(list, 95).toFixed(2)} ms`);

const env = await launch();
try {
  for (const slowdown of [1, 4]) {
    const {page, context} = await phone(env.browser);
    const cdp = await context.newCDPSession(page);
    await cdp.send('Emulation.setCPUThrottlingRate', {rate: slowdown});
    await openGame(page, env.url);
    await startLevel(page, 'Medium');
    // A game with moves and notes in many cells: a large file, as games near their end are.
    const givens = await readBoard(page);
    const solution = solve(givens);
    const empties = givens.map((v, i) => (v ? -1 : i)).filter((i) => i >= 0);
    for (const i of empties.slice(0, 10)) {
      await cell(page, i).tap();
      await key(page, solution[i]).tap();
    }
    await page.getByRole('button', {name: /^Notes/}).first().tap();
    for (const i of empties.slice(10, 30)) {
      await cell(page, i).tap();
      await key(page, solution[i]).tap();
    }
    await page.getByRole('button', {name: /^Notes/}).first().tap();
    await page.evaluate(() => {
      const files = globalThis.sudokuFiles;
      const write = files.write.bind(files);
      window.__writes = [];
      files.write = (path, text) => {
        const t0 = performance.now();
        const ok = write(path, text);
        window.__writes.push(performance.now() - t0);
        return ok;
      };
    });
    const saves = [];
    const onDisk = [];
    for (let r = 0; r < runs; ++r) {
      const [took, durable] = await page.evaluate(async () => {
        let hidden = true;
        Object.defineProperty(document, 'visibilityState', {configurable: true, get: () => (hidden ? 'hidden' : 'visible')});
        const t0 = performance.now();
        document.dispatchEvent(new Event('visibilitychange'));
        const took = performance.now() - t0;
        hidden = false;
        document.dispatchEvent(new Event('visibilitychange'));
        if (!globalThis.sudokuFiles.durable) return [took, -1];
        await globalThis.sudokuFiles.durable();
        return [took, performance.now() - t0];
      });
      saves.push(took);
      if (durable >= 0) onDisk.push(durable);
    }
    const writes = await page.evaluate(() => window.__writes.slice());
    const bytes = await page.evaluate(() => {
      let n = 0;
      for (let i = 0; i < localStorage.length; ++i) {
        const k = localStorage.key(i);
        if (k.startsWith('/data/')) n += localStorage.getItem(k).length;
      }
      return n;
    });

    const restores = [];
    for (let r = 0; r < runs; ++r) {
      await page.getByRole('button', {name: 'Menu', exact: true}).tap();
      await waitScene(page, 'MainMenu');
      await page.getByRole('button', {name: /^Continue/}).tap();
      await waitScene(page, 'GameScene');
      restores.push(await page.evaluate(() => window.sudokuStats().lastCall.game));
    }
    const cpu = slowdown === 1 ? 'unthrottled' : `${slowdown}x CPU throttling`;
    console.log(`\n${cpu}:`);
    line('save (page hidden on the game screen)', saves);
    line('  of which the local storage write', writes);
    if (onDisk.length) line('save committed to disk in IndexedDB', onDisk);
    line('restore (continue tap to the game screen)', restores);
    console.log(`game files in local storage: ${bytes} bytes`);
    await context.close();
  }
} finally {
  await env.close();
}
