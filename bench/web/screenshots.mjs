#!/usr/bin/env node
// Phone-sized screenshots of the menu and of the board in both looks, for a person to look at.
//   node bench/web/screenshots.mjs [OUT_DIR] [WIDTHxHEIGHT]
import {mkdirSync} from 'node:fs';
import {launch, openGame, phone, waitScene} from '../../tests/web/browser.mjs';

const out = process.argv[2] || 'build/web/screenshots';
const [w, h] = (process.argv[3] || '360x740').split('x').map(Number);
mkdirSync(out, {recursive: true});
const env = await launch();
try {
  const {page} = await phone(env.browser, {viewport: {width: w, height: h}});
  await openGame(page, env.url, '?seed=7');
  await page.screenshot({path: `${out}/menu-${w}.png`});
  await page.getByRole('button', {name: 'Easy'}).tap();
  await waitScene(page, 'GameScene');
  const empty = page.getByRole('button', {name: /empty/}).first();
  await empty.tap();
  await page.screenshot({path: `${out}/board-dark-${w}.png`});
  await page.getByRole('button', {name: 'Hint'}).tap();
  await page.waitForTimeout(100);
  await page.screenshot({path: `${out}/board-hint-${w}.png`});
  await page.getByRole('button', {name: 'Light board'}).tap();
  await page.waitForTimeout(300);
  await page.screenshot({path: `${out}/board-light-${w}.png`});
  console.log(`Screenshots in ${out}/, errors: ${page.errors.length ? page.errors.join('; ') : 'none'}`);
} finally {
  await env.close();
}
