// Frames on demand: an idle page sleeps, and the game still keeps its time. The page's clock is
// Playwright's fake one, so time passes only when the test says.
import assert from 'node:assert/strict';
import {after, before, test} from 'node:test';
import {launch, openGame, phone, waitScene} from './browser.mjs';
import {cell, key, readBoard, settledFill, startLevel, text} from './game.mjs';

let env;
before(async () => {
  env = await launch();
});
after(async () => {
  await env?.close();
});

const frames = (page) => page.evaluate(() => document.documentElement.dataset.frames);
const clock = async (page) => (await text(page, 'Clock')).trim();

function setHidden(page, hidden) {
  return page.evaluate((h) => {
    Object.defineProperty(document, 'visibilityState', {configurable: true, get: () => (h ? 'hidden' : 'visible')});
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

test('an idle main menu asks for no animation frame', async () => {
  const {page, context} = await phone(env.browser);
  await page.addInitScript(() => {
    window.__frameRequests = 0;
    const request = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = (f) => {
      ++window.__frameRequests;
      return request(f);
    };
  });
  await openGame(page, env.url);
  await page.waitForFunction(() => document.documentElement.dataset.frames === 'asleep');
  await page.evaluate(() => { window.__frameRequests = 0; });
  await page.waitForTimeout(1000);
  assert.equal(await page.evaluate(() => window.__frameRequests), 0);
  assert.equal(await frames(page), 'asleep');
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('the clock counts the seconds in sight across sleeps, not those in the background, and the saved game keeps them', async () => {
  const {page, context} = await phone(env.browser);
  await page.clock.install();
  await openGame(page, env.url);
  await page.clock.pauseAt(Date.now() + 60_000);  // from here on, time moves only by runFor
  await startLevel(page, 'Easy');
  await page.clock.runFor(100);
  assert.equal(await clock(page), '00:00:00');
  assert.equal(await frames(page), 'timer', 'between seconds the page sleeps');

  await page.clock.runFor(10_000);
  assert.equal(await clock(page), '00:00:10');

  await setHidden(page, true);
  assert.equal(await frames(page), 'asleep');
  await page.clock.runFor(10_000);
  await setHidden(page, false);
  await page.clock.runFor(1_000);
  assert.equal(await clock(page), '00:00:11', 'ten seconds in the background are not play time');

  // A tap in the middle of a sleep: the time before it still counts.
  await page.clock.runFor(500);
  await page.getByRole('button', {name: 'Menu', exact: true}).tap();
  await waitScene(page, 'MainMenu');
  await page.clock.runFor(100);
  const cont = page.getByRole('button', {name: /^Continue/});
  assert.equal(await cont.getAttribute('aria-label'), 'Continue, 00:00:11, Easy');
  await cont.tap();
  await waitScene(page, 'GameScene');
  await page.clock.runFor(400);
  assert.equal(await clock(page), '00:00:12', 'the continued game goes on from 11.6 s');

  // Taps between the clock's wake-ups leave one wake-up a second, not one more for each tap.
  for (let i = 0; i < 4; ++i) {
    await cell(page, i * 10).tap();
    await page.clock.runFor(300);
  }
  const engineFrames = () => page.evaluate(() => window.sudokuStats().frames);
  const before = await engineFrames();
  await page.clock.runFor(5_000);
  const ran = (await engineFrames()) - before;
  assert.ok(ran >= 5 && ran <= 6, `${ran} engine frames in five idle seconds`);
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('a flash ends after its time while the page sleeps between frames', async () => {
  const {page, context} = await phone(env.browser);
  await page.clock.install();
  await openGame(page, env.url);
  await page.clock.pauseAt(Date.now() + 60_000);
  await startLevel(page, 'Easy');
  await page.clock.runFor(100);
  const givens = await readBoard(page);
  const target = givens.findIndex((v) => v === 0);
  const row = Math.floor(target / 9) * 9;
  const holder = row + givens.slice(row, row + 9).findIndex((v) => v > 0);
  await cell(page, target).tap();
  await page.getByRole('button', {name: 'Notes off'}).tap();
  await key(page, givens[holder]).tap();  // refused: the number stands in the row, its cell flashes
  await page.clock.runFor(300);
  assert.equal(await settledFill(cell(page, holder)), 'rgb(255, 255, 0)');
  await page.clock.runFor(1_500);
  assert.equal(await settledFill(cell(page, holder)), 'rgb(255, 255, 0)', 'still flashing at 1.8 s');
  await page.clock.runFor(500);
  assert.notEqual(await settledFill(cell(page, holder)), 'rgb(255, 255, 0)', 'the flash is over after 2 s');
  assert.equal(await frames(page), 'timer', 'only the clock wakes the page now');
  assert.deepEqual(page.errors, []);
  await context.close();
});
