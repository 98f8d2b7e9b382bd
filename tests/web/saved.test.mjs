// The saved game in the browser: kept in local storage across reloads and closed tabs, written
// when the page is hidden; and a game that still plays when the browser keeps nothing.
import assert from 'node:assert/strict';
import {after, before, test} from 'node:test';
import {PHONE, launch, openGame, phone, waitScene} from './browser.mjs';
import {cell, key, readBoard, solve, startLevel, text} from './game.mjs';

let env;
before(async () => {
  env = await launch();
});
after(async () => {
  await env?.close();
});

// Plays a few moves: two right numbers and one wrong one. Returns the board as it then stands.
async function playSome(page) {
  return (await play(page)).board;
}

async function play(page) {
  const givens = await readBoard(page);
  const solution = solve(givens);
  const empties = givens.map((v, i) => (v ? -1 : i)).filter((i) => i >= 0);
  for (const [n, i] of empties.slice(0, 3).entries()) {
    await cell(page, i).tap();
    await key(page, n < 2 ? solution[i] : (solution[i] % 9) + 1).tap();
  }
  // Let the clock pass a second, and leave just after it turns: the continue control adds one
  // frame's duration to the saved time (a fresh page adds none), which must not cross a second.
  const shown = await text(page, 'Clock');
  await page.waitForFunction((before) => {
    const el = document.querySelector('[data-name="Clock"]');
    const now = el && el.firstChild ? el.firstChild.data : '';
    return now !== before && now !== '00:00:00';
  }, shown);
  return {givens, board: await readBoard(page)};
}

async function continueShows(page) {
  const cont = page.getByRole('button', {name: /^Continue/});
  assert.equal(await cont.getAttribute('aria-disabled'), null, 'the continue control is on');
  return (await cont.getAttribute('aria-label')).split(', ');
}

test('a game left to the menu survives a reload and continues where it was', async () => {
  const {page, context} = await phone(env.browser);
  await openGame(page, env.url);
  await startLevel(page, 'Medium');
  const board = await playSome(page);
  await page.getByRole('button', {name: 'Menu', exact: true}).tap();
  await waitScene(page, 'MainMenu');
  const [, time, level] = await continueShows(page);
  assert.match(time, /^00:00:0[1-9]$/);
  assert.equal(level, 'Medium');

  await page.reload();
  await openGame(page, env.url);
  assert.deepEqual(await continueShows(page), ['Continue', time, level]);
  await page.getByRole('button', {name: /^Continue/}).tap();
  await waitScene(page, 'GameScene');
  await page.waitForFunction(() => document.querySelectorAll('[data-name="Board"] > .k > [data-name^="Cell"]').length === 81);
  assert.deepEqual(await readBoard(page), board);
  assert.equal((await text(page, 'Difficulty')).trim(), 'Medium');
  assert.equal(await page.getByRole('img', {name: /^Mistakes/}).getAttribute('aria-label'), 'Mistakes 1 of 3, 2 lives left');
  await context.close();
});

test('a page hidden in the middle of a game and then closed finds the game again', async () => {
  const context = await env.browser.newContext(PHONE);
  const page = await context.newPage();
  await openGame(page, env.url);
  await startLevel(page, 'Easy');
  const board = await playSome(page);
  await page.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', {configurable: true, get: () => 'hidden'});
    document.dispatchEvent(new Event('visibilitychange'));
  });
  await page.close();

  const again = await context.newPage();
  await openGame(again, env.url);
  const [, , level] = await continueShows(again);
  assert.equal(level, 'Easy');
  await again.getByRole('button', {name: /^Continue/}).tap();
  await waitScene(again, 'GameScene');
  await again.waitForFunction(() => document.querySelectorAll('[data-name="Board"] > .k > [data-name^="Cell"]').length === 81);
  assert.deepEqual(await readBoard(again), board);
  await context.close();
});

// A phone whose browser refuses the page its storage, as a private window or a strict setting may.
function blockStorage(page) {
  return page.addInitScript(() => {
    Object.defineProperty(window, 'localStorage', {configurable: true, get: () => {
      throw new DOMException('The user denied storage', 'SecurityError');
    }});
  });
}

test('with storage blocked the game still plays, and says once that it cannot keep a game', async () => {
  const {page, context} = await phone(env.browser);
  await blockStorage(page);
  await openGame(page, env.url);
  await startLevel(page, 'Easy');
  // The new game's first save is refused: the message comes at once, over the game.
  const notice = page.locator('#notice');
  await notice.waitFor({state: 'visible'});
  assert.match(await notice.textContent(), /not keeping games/);
  await notice.getByRole('button', {name: 'OK'}).tap();
  const {givens, board} = await play(page);
  const filled = (b) => b.filter((v) => v).length;
  assert.equal(filled(board), filled(givens) + 3);
  await page.getByRole('button', {name: 'Menu', exact: true}).tap();
  await waitScene(page, 'MainMenu');
  await startLevel(page, 'Easy');
  await page.getByRole('button', {name: 'Menu', exact: true}).tap();
  await waitScene(page, 'MainMenu');
  assert.equal(await notice.isVisible(), false, 'the message is given once');
  assert.equal(await page.getByRole('button', {name: /^Continue/}).getAttribute('aria-disabled'), 'true');
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('the storage message hides no cell and no control, upright or on its side, and the game takes the room back', async () => {
  for (const viewport of [{width: 360, height: 740}, {width: 390, height: 844}, {width: 844, height: 390}]) {
    const {page, context} = await phone(env.browser, {viewport});
    await blockStorage(page);
    await openGame(page, env.url);
    await startLevel(page, 'Easy');
    const notice = page.locator('#notice');
    await notice.waitFor({state: 'visible'});
    const board = () => page.locator('[data-name="Board"]').evaluate((el) => el.getBoundingClientRect().toJSON());
    const covered = await page.evaluate(() => {
      const n = document.getElementById('notice').getBoundingClientRect();
      const hit = [];
      for (const el of document.querySelectorAll('[data-name="Board"], .ctl')) {
        const r = el.getBoundingClientRect();
        if (r.width && r.height && r.left < n.right && n.left < r.right && r.top < n.bottom && n.top < r.bottom) {
          hit.push(el.getAttribute('aria-label') || el.dataset.name);
        }
      }
      return hit;
    });
    assert.deepEqual(covered, [], `${viewport.width}x${viewport.height}`);
    const smaller = await board();
    await notice.getByRole('button', {name: 'OK'}).tap();
    await notice.waitFor({state: 'hidden'});
    assert.ok((await board()).width > smaller.width, 'the board grows back once the message is gone');
    await context.close();
  }
});

test('the storage message stays up under the finger whose tap brought it, and goes at a tap of its own', async () => {
  const {page, context} = await phone(env.browser, {viewport: {width: 844, height: 390}});
  await blockStorage(page);
  await openGame(page, env.url);
  await startLevel(page, 'Easy');
  const notice = page.locator('#notice');
  await notice.waitFor({state: 'visible'});
  // A press on the game whose click comes once the message stands where the finger is.
  await page.evaluate(() => {
    const ok = document.querySelector('#notice button');
    document.querySelector('[data-name="Board"]').dispatchEvent(new PointerEvent('pointerdown', {bubbles: true}));
    ok.dispatchEvent(new MouseEvent('click', {bubbles: true, detail: 1}));
  });
  assert.equal(await notice.isVisible(), true, 'the tap that began elsewhere is no answer');
  await notice.getByRole('button', {name: 'OK'}).tap();
  await notice.waitFor({state: 'hidden'});
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('with IndexedDB never answering the game starts all the same and keeps its game in local storage', async () => {
  const {page, context} = await phone(env.browser);
  await page.addInitScript(() => {
    const open = IDBFactory.prototype.open;
    IDBFactory.prototype.open = function (name, ...rest) {
      // A request that never succeeds nor fails, as a stuck database leaves it.
      return name === 'sudoku-files' ? Object.create(IDBOpenDBRequest.prototype) : open.call(this, name, ...rest);
    };
  });
  await openGame(page, env.url);
  await startLevel(page, 'Easy');
  const board = await playSome(page);
  await page.reload();
  await openGame(page, env.url);
  await page.getByRole('button', {name: /^Continue/}).tap();
  await waitScene(page, 'GameScene');
  await page.waitForFunction(() => document.querySelectorAll('[data-name="Board"] > .k > [data-name^="Cell"]').length === 81);
  assert.deepEqual(await readBoard(page), board);
  assert.deepEqual(page.errors, []);
  await context.close();
});
