// One game by touch on a phone: start, select, right and wrong entries, notes, erase, lives,
// highlight, the clock, pause and resume; then the same controls from the keyboard.
import assert from 'node:assert/strict';
import {after, before, test} from 'node:test';
import {launch, openGame, phone} from './browser.mjs';
import {candidates, cell, key, readBoard, settledFill, solve, startLevel, text} from './game.mjs';
import {decodePng, edgeColor} from './pixels.mjs';

let env;
before(async () => {
  env = await launch();
});
after(async () => {
  await env?.close();
});

const label = (locator) => locator.getAttribute('aria-label');

test('a game by touch: entries, notes, erase, lives, highlight, clock, pause', async () => {
  const {page, context} = await phone(env.browser);
  await openGame(page, env.url);
  await startLevel(page, 'Easy');
  assert.equal((await text(page, 'Difficulty')).trim(), 'Easy');

  const givens = await readBoard(page);
  const solution = solve(givens);
  const target = givens.findIndex((v) => v === 0);
  const row = Math.floor(target / 9) + 1, column = target % 9 + 1;
  const name = `Row ${row}, column ${column}`;
  const right = solution[target];
  const wrong = [1, 2, 3, 4, 5, 6, 7, 8, 9].find((v) => v !== right);

  // Selecting highlights the row, column and box and leaves a far cell clear.
  await cell(page, target).tap();
  assert.equal(await cell(page, target).getAttribute('aria-current'), 'true');
  const rowmate = Math.floor(target / 9) * 9 + ((target % 9) + 4) % 9;
  const far = ((Math.floor(target / 9) + 4) % 9) * 9 + ((target % 9) + 4) % 9;
  const highlight = await settledFill(cell(page, rowmate));
  assert.notEqual(highlight, 'rgba(0, 0, 0, 0)');
  assert.match(await settledFill(cell(page, far)), /^rgba\(\d+, \d+, \d+, 0\)$/, 'a far cell stays clear');
  assert.equal(await settledFill(cell(page, target)), 'rgb(255, 255, 255)');

  // Notes: one that fits is written, one already in the row is refused and the holder flashes.
  const notes = page.getByRole('button', {name: 'Notes off'});
  await notes.tap();
  await page.getByRole('button', {name: 'Notes on'}).waitFor();
  await key(page, right).tap();
  assert.equal(await label(cell(page, target)), `${name}, empty, notes ${right}`);
  const inRow = givens.slice(Math.floor(target / 9) * 9, Math.floor(target / 9) * 9 + 9).find((v) => v > 0);
  const holder = Math.floor(target / 9) * 9 + givens.slice(Math.floor(target / 9) * 9).indexOf(inRow);
  await key(page, inRow).tap();
  assert.equal(await label(cell(page, target)), `${name}, empty, notes ${right}`);
  assert.equal(await settledFill(cell(page, holder)), 'rgb(255, 255, 0)');
  await page.getByRole('button', {name: 'Notes on'}).tap();
  await page.getByRole('button', {name: 'Notes off'}).waitFor();

  // A wrong number costs a life and shows red once another cell is selected.
  const lives = page.getByRole('img', {name: /^Mistakes/});
  assert.equal(await label(lives), 'Mistakes 0 of 3, 3 lives left');
  await key(page, wrong).tap();
  assert.equal(await label(cell(page, target)), `${name}, ${wrong}, wrong`, 'the name says it is wrong');
  assert.equal(await label(lives), 'Mistakes 1 of 3, 2 lives left');
  assert.ok(await page.locator('[data-name="Life0"]').isVisible());
  // Its cell wears the wrong look, framed in red as painted (the tree's red tint says it is wrong;
  // the page draws the picture in its own colours, legible in greyscale too).
  assert.equal(await cell(page, target).getAttribute('data-pic'), 'cell-wrong');
  const [r, g, b] = edgeColor(decodePng(await page.screenshot({clip: await cell(page, target).boundingBox(), scale: 'device'})));
  assert.ok(r >= 200 && r - g >= 100 && r - b >= 100, `the wrong cell's frame is red: ${r}, ${g}, ${b}`);

  // Erase empties it; the right number then stays.
  await page.getByRole('button', {name: 'Erase'}).tap();
  assert.equal(await label(cell(page, target)), `${name}, empty`);
  await key(page, right).tap();
  assert.equal(await label(cell(page, target)), `${name}, ${right}`);
  await page.getByRole('button', {name: 'Erase'}).tap();
  assert.equal(await label(cell(page, target)), `${name}, ${right}`, 'a correct number is locked');

  // The clock runs, stops while paused and runs again after resuming.
  const clock = async () => (await text(page, 'Clock')).trim();
  const t0 = await clock();
  await page.waitForTimeout(1300);
  assert.notEqual(await clock(), t0);
  await page.getByRole('button', {name: 'Pause'}).tap();
  const dialog = page.getByRole('dialog', {name: 'Paused'});
  await dialog.waitFor();
  const frozen = await clock();
  assert.equal((await text(page, 'PauseTime')).trim(), frozen);
  await page.waitForTimeout(1300);
  assert.equal(await clock(), frozen);
  await page.getByRole('button', {name: 'Resume'}).tap();
  await dialog.waitFor({state: 'hidden'});
  await page.waitForTimeout(1300);
  assert.notEqual(await clock(), frozen);

  assert.ok(await page.evaluate(() => window.__sudokuSounds) > 0, 'the keys click');
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('the keyboard acts through the same controls', async () => {
  const {page, context} = await phone(env.browser, {hasTouch: false, isMobile: false});
  await openGame(page, env.url);
  await page.getByRole('button', {name: 'Easy', exact: true}).click();
  await page.waitForFunction(() => document.querySelectorAll('[data-name="Board"] > .k > [data-name^="Cell"]').length === 81);
  const givens = await readBoard(page);
  const solution = solve(givens);

  // The first arrow selects the top-left cell; arrows then move as a tap on the neighbour would.
  await page.keyboard.press('ArrowDown');
  assert.equal(await cell(page, 0).getAttribute('aria-current'), 'true');
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('ArrowRight');
  assert.equal(await cell(page, 10).getAttribute('aria-current'), 'true');
  await page.keyboard.press('ArrowUp');
  await page.keyboard.press('ArrowUp');
  await page.keyboard.press('ArrowLeft');
  await page.keyboard.press('ArrowLeft');
  assert.equal(await cell(page, 0).getAttribute('aria-current'), 'true', 'the edge stops the selection');

  // Walk to the first empty cell and fill it by digit keys, notes by N, erase by Backspace.
  const target = givens.findIndex((v) => v === 0);
  for (let c = 0; c < target % 9; ++c) await page.keyboard.press('ArrowRight');
  for (let r = 0; r < Math.floor(target / 9); ++r) await page.keyboard.press('ArrowDown');
  assert.equal(await cell(page, target).getAttribute('aria-current'), 'true');
  const name = `Row ${Math.floor(target / 9) + 1}, column ${target % 9 + 1}`;
  const right = solution[target];
  await page.keyboard.press('n');
  await page.keyboard.press(String(right));
  assert.equal(await cell(page, target).getAttribute('aria-label'), `${name}, empty, notes ${right}`);
  await page.keyboard.press('N');
  assert.ok(await page.getByRole('button', {name: 'Notes off'}).isVisible());
  const wrong = candidates(givens, target).find((v) => v !== right) ?? (right % 9) + 1;
  await page.keyboard.press(String(wrong));
  assert.equal(await cell(page, target).getAttribute('aria-label'), `${name}, ${wrong}, wrong`);
  await page.keyboard.press('Backspace');
  assert.equal(await cell(page, target).getAttribute('aria-label'), `${name}, empty`);
  await page.keyboard.press('Delete');
  await page.keyboard.press(String(right));
  assert.equal(await cell(page, target).getAttribute('aria-label'), `${name}, ${right}`);

  // Behind the pause panel the keys land on the panel, as a finger would.
  await page.getByRole('button', {name: 'Pause'}).click();
  await page.getByRole('dialog', {name: 'Paused'}).waitFor();
  await page.keyboard.press('ArrowRight');
  assert.equal(await cell(page, target).getAttribute('aria-current'), 'true');

  // A focused control takes Enter, and a screen reader's click (no pointer) lands on it too.
  await page.getByRole('button', {name: 'Resume'}).focus();
  await page.keyboard.press('Enter');
  await page.getByRole('dialog', {name: 'Paused'}).waitFor({state: 'hidden'});
  await page.getByRole('button', {name: 'Menu', exact: true}).evaluate((el) => el.click());
  await page.waitForFunction(() => document.documentElement.dataset.scene === 'MainMenu');
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('the click plays through Web Audio after the first touch, one source per click so they overlap', async () => {
  const {page, context} = await phone(env.browser);
  await page.addInitScript(() => {
    window.__starts = [];
    const start = AudioBufferSourceNode.prototype.start;
    AudioBufferSourceNode.prototype.start = function (...args) {
      window.__starts.push({at: this.context.currentTime, length: this.buffer.duration});
      return start.apply(this, args);
    };
  });
  await openGame(page, env.url);
  assert.equal(await page.evaluate(() => window.__starts.length), 0, 'silent before any gesture');
  await startLevel(page, 'Easy');  // the level control clicks
  await page.waitForFunction(() => window.__starts.length === 1);
  await key(page, 3).tap();
  await page.waitForFunction(() => window.__starts.length === 2);
  // Two keys in quick succession: two sources, the second starting while the first still sounds.
  await page.evaluate(() => {
    for (const k of ['4', '5']) window.dispatchEvent(new KeyboardEvent('keydown', {key: k}));
  });
  await page.waitForFunction(() => window.__starts.length === 4);
  const starts = await page.evaluate(() => window.__starts);
  assert.ok(starts.every((s) => s.length > 0.02 && s.length < 0.1), 'a short click');
  assert.ok(starts[3].at - starts[2].at < starts[2].length, 'the clicks overlap');
  await context.close();
});

test('the win has a chime of its own, once, after the last click', async () => {
  const {page, context} = await phone(env.browser);
  await page.addInitScript(() => {
    window.__starts = [];
    const start = AudioBufferSourceNode.prototype.start;
    AudioBufferSourceNode.prototype.start = function (...args) {
      window.__starts.push(this.buffer.duration);
      return start.apply(this, args);
    };
  });
  await openGame(page, env.url);
  await startLevel(page, 'Easy');
  const givens = await readBoard(page);
  const solution = solve(givens);
  for (let i = 0; i < 81; ++i) {
    if (givens[i]) continue;
    await cell(page, i).tap();
    await key(page, solution[i]).tap();
  }
  await page.getByRole('dialog', {name: 'You won'}).waitFor();
  await page.waitForFunction(() => window.__starts.some((d) => d > 0.3));
  const starts = await page.evaluate(() => window.__starts);
  const chimes = starts.filter((d) => d > 0.3);
  assert.equal(chimes.length, 1, `one chime among ${starts.length} sounds`);
  assert.ok(chimes[0] < 1, `a short one: ${chimes[0]} s`);
  assert.ok(starts[starts.length - 1] > 0.3, 'it comes after the winning key\'s click');
  assert.ok(starts.slice(0, -1).every((d) => d < 0.1), 'every other sound is a click');
  assert.deepEqual(page.errors, []);
  await context.close();
});
