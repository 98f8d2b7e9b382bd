#!/usr/bin/env node
// Screenshots of every state a cell can show, on both board looks, at each phone and tablet
// size, for a person to look at: the menu, the game in each state of tests/web/states.mjs, a
// hint, the pause panel, and the win on both looks.
//   node bench/web/screenshots.mjs [OUT_DIR] [WIDTHxHEIGHT ...]
// Writes OUT_DIR/WIDTHxHEIGHT/NN-state-look.png (default build/web/screenshots, and 360x780,
// 390x844, 844x390 and 768x1024).
import {mkdirSync} from 'node:fs';
import {launch, openGame, phone} from '../../tests/web/browser.mjs';
import {cell, key, readBoard, solve, startLevel} from '../../tests/web/game.mjs';
import {cellStates, theme} from '../../tests/web/states.mjs';

const out = process.argv[2] || 'build/web/screenshots';
const sizes = process.argv.length > 3 ? process.argv.slice(3) : ['360x780', '390x844', '844x390', '768x1024'];
const env = await launch();
const slug = (s) => s.replace(/[^a-z0-9]+/gi, '-').replace(/^-|-$/g, '').toLowerCase();
try {
  for (const size of sizes) {
    const [w, h] = size.split('x').map(Number);
    const dir = `${out}/${w}x${h}`;
    mkdirSync(dir, {recursive: true});
    const {page, context} = await phone(env.browser, {viewport: {width: w, height: h}, reducedMotion: 'reduce'});
    await page.clock.install();
    await openGame(page, env.url, '?seed=7');
    let n = 0;
    const shot = (name) => page.screenshot({path: `${dir}/${String(n++).padStart(2, '0')}-${slug(name)}.png`});
    await shot('menu');
    for await (const state of cellStates(page)) {
      for (const look of ['dark', 'light']) {
        await shot(`${state.name}-${look}`);
        await theme(page).tap();
      }
    }
    // A hint, with the cells it speaks of marked.
    await page.locator('[data-name="Hint"]').tap();
    // The first hint may wait for the hint finder's module, then shows itself.
    await page.waitForFunction(() => window.sudokuStats().hints === 'ready' &&
      !/^Looking/.test(document.querySelector('[data-name="HintText"]')?.textContent ?? ''));
    for (const look of ['dark', 'light']) {
      await shot(`hint-${look}`);
      await theme(page).tap();
    }
    await page.locator('[data-name="Pause"]').tap();
    await shot('pause panel');
    const errors = [...page.errors];
    await context.close();
    // The win, on each look, while the last entry's groups still flash.
    for (const look of ['dark', 'light']) {
      const won = await phone(env.browser, {viewport: {width: w, height: h}, reducedMotion: 'reduce'});
      await won.page.clock.install();
      await openGame(won.page, env.url, '?seed=7');
      await won.page.clock.pauseAt(Date.now() + 1000);
      await startLevel(won.page, 'Easy');
      if (look === 'light') await theme(won.page).tap();
      const givens = await readBoard(won.page);
      const solution = solve(givens);
      for (let i = 0; i < 81; ++i) {
        if (givens[i]) continue;
        await cell(won.page, i).tap();
        await key(won.page, solution[i]).tap();
      }
      await won.page.waitForFunction(() => !document.querySelector('[data-name="WinPanel"]').hidden);
      await won.page.clock.runFor(500);
      await won.page.screenshot({path: `${dir}/${String(n++).padStart(2, '0')}-win-${look}.png`});
      errors.push(...won.page.errors);
      await won.context.close();
    }
    console.log(`${dir}: ${n} screenshots${errors.length ? `, errors: ${errors.join('; ')}` : ''}`);
  }
} finally {
  await env.close();
}
