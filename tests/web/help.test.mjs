// The player's helpers in the browser: a hint shown and read out through the live region and applied by a
// second tap, auto-notes taken back with Ctrl+Z, and the numbers left on the keys.
import assert from 'node:assert/strict';
import {after, before, test} from 'node:test';
import {launch, openGame, phone} from './browser.mjs';
import {cell, readBoard, startLevel, text} from './game.mjs';

let env;
before(async () => {
  env = await launch();
});
after(async () => {
  await env?.close();
});

test('hint, auto-notes and undo by touch and by keyboard', async () => {
  const {page} = await phone(env.browser);
  await openGame(page, env.url);
  await startLevel(page, 'Easy');
  const givens = await readBoard(page);

  // The keys say how many cells still need their number.
  const fives = 9 - givens.filter((v) => v === 5).length;
  await page.getByRole('button', {name: fives ? `Number 5, ${fives} left` : 'Number 5'}).waitFor();

  // The hint finder, a module of its own, is fetched once the game screen is up.
  await page.waitForFunction(() => window.sudokuStats().hints === 'ready');
  await page.getByRole('button', {name: 'Hint'}).tap();
  const hint = (await text(page, 'HintText')).trim();
  assert.match(hint, /^Look at (row|column|box) \d: /);
  await page.waitForFunction((t) => document.getElementById('said').textContent.includes(t), hint);
  await page.getByRole('button', {name: 'Hint'}).tap();
  const reason = (await text(page, 'HintText')).trim();
  assert.match(reason, /\((Naked|Hidden) single\)$/);
  await page.waitForFunction((t) => document.getElementById('said').textContent.includes(t), reason);
  await page.getByRole('button', {name: 'Hint'}).tap();
  const placed = (await readBoard(page)).filter((v, i) => v !== givens[i]);
  assert.equal(placed.length, 1, 'the third tap places one number');
  assert.equal((await text(page, 'HintText')).trim(), '');

  // Auto-notes from the keyboard, taken back with Ctrl+Z.
  const empty = (await readBoard(page)).findIndex((v) => v === 0);
  await page.keyboard.press('a');
  await page.waitForFunction(
      (i) => /, notes \d/.test(document.querySelector(`[data-name="Cell${i}"]`).getAttribute('aria-label')), empty);
  assert.match(await cell(page, empty).getAttribute('aria-label'), /, notes \d/);
  await page.keyboard.press('Control+z');
  await page.waitForFunction(
      (i) => /, empty$/.test(document.querySelector(`[data-name="Cell${i}"]`).getAttribute('aria-label')), empty);
  assert.match(await cell(page, empty).getAttribute('aria-label'), /, empty$/);
  assert.deepEqual(page.errors, []);
});
