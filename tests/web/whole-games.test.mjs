// Whole games by touch: one solved to the win panel, one lost by three mistakes.
import assert from 'node:assert/strict';
import {after, before, test} from 'node:test';
import {launch, openGame, phone} from './browser.mjs';
import {cell, key, readBoard, solve, startLevel, text} from './game.mjs';

let env;
before(async () => {
  env = await launch();
});
after(async () => {
  await env?.close();
});

test('solving the whole puzzle by taps shows the win panel with the final time', async () => {
  const {page, context} = await phone(env.browser);
  await openGame(page, env.url);
  await startLevel(page, 'Medium');
  const givens = await readBoard(page);
  const solution = solve(givens);
  const win = page.getByRole('dialog', {name: 'You won'});
  for (let i = 0; i < 81; ++i) {
    if (givens[i]) continue;
    assert.equal(await win.isVisible(), false, 'no win before the last number');
    await cell(page, i).tap();
    await key(page, solution[i]).tap();
  }
  await win.waitFor();
  assert.deepEqual(await readBoard(page), solution);
  assert.equal(await page.getByRole('img', {name: /^Mistakes/}).getAttribute('aria-label'), 'Mistakes 0 of 3, 3 lives left');
  const final = (await text(page, 'Clock')).trim();
  assert.equal((await text(page, 'WinTime')).trim(), final);
  await page.waitForTimeout(1200);
  assert.equal((await text(page, 'Clock')).trim(), final, 'the clock stopped');
  // Every key is used up, so every key is off.
  for (let n = 1; n <= 9; ++n) assert.equal(await key(page, n).getAttribute('aria-disabled'), 'true');
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('three mistakes show the game-over panel, which blocks the board behind it', async () => {
  const {page, context} = await phone(env.browser);
  await openGame(page, env.url);
  await startLevel(page, 'Hard');
  const givens = await readBoard(page);
  const solution = solve(givens);
  const empties = givens.map((v, i) => (v ? -1 : i)).filter((i) => i >= 0);
  const over = page.getByRole('dialog', {name: 'Game over'});
  for (const [n, i] of empties.slice(0, 3).entries()) {
    assert.equal(await over.isVisible(), false);
    await cell(page, i).tap();
    await key(page, (solution[i] % 9) + 1).tap();
    assert.equal(await page.getByRole('img', {name: /^Mistakes/}).getAttribute('aria-label'), `Mistakes ${n + 1} of 3, ${['2 lives', '1 life', 'no lives'][n]} left`);
  }
  await over.waitFor();
  const final = (await text(page, 'Clock')).trim();
  assert.equal((await text(page, 'GameOverTime')).trim(), final);

  const spare = empties[3];
  const before = await cell(page, spare).getAttribute('aria-label');
  await page.touchscreen.tap(...(await centre(cell(page, spare))));
  await page.touchscreen.tap(...(await centre(key(page, solution[spare]))));
  assert.equal(await cell(page, spare).getAttribute('aria-label'), before, 'no entry through the panel');

  await page.getByRole('button', {name: 'Keep playing'}).tap();
  await over.waitFor({state: 'hidden'});
  assert.equal(await page.getByRole('img', {name: /^Mistakes/}).getAttribute('aria-label'), 'Mistakes 0 of 3, 3 lives left');
  assert.deepEqual(page.errors, []);
  await context.close();
});

async function centre(locator) {
  const box = await locator.boundingBox();
  return [box.x + box.width / 2, box.y + box.height / 2];
}
