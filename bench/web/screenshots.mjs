#!/usr/bin/env node
// Screenshots of every state a cell can show, on both board looks, at each phone and tablet
// size, for a person to look at: the menu, the game in each state of tests/web/states.mjs, a
// hint, the pause panel.
//   node bench/web/screenshots.mjs [OUT_DIR] [WIDTHxHEIGHT ...]
// Writes OUT_DIR/WIDTHxHEIGHT/NN-state-look.png (default build/web/screenshots, and 360x780,
// 390x844, 844x390 and 768x1024).
import {mkdirSync} from 'node:fs';
import {launch, openGame, phone} from '../../tests/web/browser.mjs';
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
    console.log(`${dir}: ${n} screenshots${page.errors.length ? `, errors: ${page.errors.join('; ')}` : ''}`);
    await context.close();
  }
} finally {
  await env.close();
}
