// Puzzles beyond the bank in the browser: the day's puzzle from the menu, a puzzle pasted into
// the entry board, one opened from a link (which asks before a saved game is given up), Share,
// and a fresh puzzle once a level's bank is all dealt. The puzzle maker, the solver and the grader
// come with the hint module, which the first visit does not fetch: asked for, it arrives and the
// game goes on.
import assert from 'node:assert/strict';
import {after, before, test} from 'node:test';
import {launch, openGame, phone, recordRequests, waitScene} from './browser.mjs';
import {readBoard, text} from './game.mjs';

const SAVED = '/data/%5Cboard_data.ini';
const DEALT = '/data/sudoku-dealt.txt';
// The bank's first Easy puzzle.
const EASY = '014000030300510800080009006001800600003256400006007200900700040005084002040000710';

let env;
before(async () => {
  env = await launch();
});
after(async () => {
  await env?.close();
});

const boardText = async (page) => (await readBoard(page)).join('');

test('the daily puzzle comes from the menu on a first visit, its maker fetched only then', async () => {
  const requests = recordRequests(env.server);
  const {page, context} = await phone(env.browser);
  await page.clock.install({time: new Date('2027-01-10T09:00:00')});  // a Sunday
  await openGame(page, env.url);
  assert.ok(!requests.some((p) => p.endsWith('hints.wasm')), 'the menu fetches no puzzle maker');
  await page.getByRole('button', {name: 'Daily'}).tap();
  await waitScene(page, 'GameScene');
  assert.equal((await text(page, 'Difficulty')).trim(), 'Very Hard');
  // The committed first row of that day (tests/logic/fresh_puzzles_test.cpp).
  assert.equal((await boardText(page)).slice(0, 9), '000100400');
  await page.waitForFunction((k) => (localStorage.getItem(k) || '').includes('#givens:daily-2027-01-10:'), SAVED);
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('a pasted puzzle is checked and played; a link opens one, asking first over a saved game', async () => {
  const {page, context} = await phone(env.browser);
  await openGame(page, env.url);
  await page.getByRole('button', {name: 'Your puzzle'}).tap();
  await waitScene(page, 'PuzzleEntry');
  await page.getByRole('button', {name: 'Paste'}).tap();
  const box = page.getByRole('dialog', {name: 'Paste a puzzle'});
  await box.getByRole('textbox').fill('1' + EASY.slice(1));
  await box.getByRole('button', {name: 'Use it'}).tap();
  await page.waitForFunction(() => /clash/.test(document.querySelector('[data-name="PuzzleVerdict"]')?.textContent));
  await page.getByRole('button', {name: 'Paste'}).tap();
  await box.getByRole('textbox').fill(EASY.replace(/0/g, '.'));
  await box.getByRole('button', {name: 'Use it'}).tap();
  await page.waitForFunction(() => document.querySelector('[data-name="PuzzleVerdict"]')?.textContent.trim() === 'One solution: Easy');
  await page.getByRole('button', {name: 'Play'}).tap();
  await waitScene(page, 'GameScene');
  assert.equal(await boardText(page), EASY);
  await page.waitForFunction(([k, e]) => (localStorage.getItem(k) || '').includes('#givens:entered:' + e), [SAVED, EASY]);

  // Another puzzle's link, with that game saved: it asks, and "Back" keeps the saved game.
  const other = EASY.replace('014', '010');
  await page.goto(`${env.url}#p=${other}`);
  await page.waitForFunction(() => document.documentElement.dataset.ready === 'menu');
  await page.getByRole('dialog', {name: 'Linked puzzle'}).waitFor();
  assert.equal(new URL(page.url()).hash, '', 'the link is taken off the address');
  await page.getByRole('button', {name: 'Back'}).tap();
  assert.ok((await page.evaluate((k) => localStorage.getItem(k), SAVED)).includes('#givens:entered:' + EASY));
  assert.deepEqual(page.errors, []);
  await context.close();
});

// A link opened in the tab that runs the game, on the menu and in a game: the page starts again
// with it and asks, and the game never takes it for a back press (which closes it on the menu).
test('a link opened in the running game\'s tab asks about the saved game, from the menu and from a game', async () => {
  for (const from of ['MainMenu', 'GameScene']) {
    const {page, context} = await phone(env.browser);
    await openGame(page, env.url);
    await page.getByRole('button', {name: 'Medium', exact: true}).tap();
    await waitScene(page, 'GameScene');
    if (from === 'MainMenu') {
      await page.locator('[data-name="Menu"]').tap();
      await waitScene(page, 'MainMenu');
    }
    await page.evaluate((p) => {
      location.hash = `#p=${p}`;
    }, EASY);
    await page.getByRole('dialog', {name: 'Linked puzzle'}).waitFor();
    assert.equal(await page.getByText('The game has closed.').count(), 0, `from ${from}`);
    await page.getByRole('button', {name: 'Play it'}).tap();
    await waitScene(page, 'GameScene');
    assert.equal(await boardText(page), EASY, `from ${from}`);
    assert.deepEqual(page.errors, []);
    await context.close();
  }
});

test('a bad link says what is wrong and leaves the menu; Share hands on the puzzle alone', async () => {
  const {page, context} = await phone(env.browser);
  await page.goto(`${env.url}#p=${EASY.slice(5)}`);
  await page.waitForFunction(() => document.documentElement.dataset.ready === 'menu');
  await page.getByRole('dialog', {name: 'Linked puzzle'}).waitFor();
  assert.equal((await text(page, 'LinkText')).trim(), 'This link holds no puzzle: it has 76 cells, not 81.');
  await page.getByRole('button', {name: 'Back'}).tap();

  await page.evaluate(() => { delete Navigator.prototype.share; });
  await page.getByRole('button', {name: 'Easy', exact: true}).tap();
  await waitScene(page, 'GameScene');
  const givens = await boardText(page);
  await page.locator('[data-name="Pause"]').tap();
  await page.getByRole('button', {name: 'Share'}).tap();
  const link = await page.getByRole('dialog', {name: 'Share'}).getByRole('textbox').inputValue();
  assert.equal(new URL(link).hash, `#p=${givens}`);
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('once a level has dealt all its bank puzzles it deals fresh ones, made ahead of time', async () => {
  const {page, context} = await phone(env.browser);
  await page.addInitScript((k) => {
    if (localStorage.getItem(k) === null) {
      localStorage.setItem(k, `sudoku-dealt 1\nbank Hard ${Array.from({length: 50}, (_, i) => i).join(' ')}\n`);
    }
  }, DEALT);
  await openGame(page, env.url);
  // The first game screen fetches the module; the fresh puzzles are made in idle time after.
  await page.getByRole('button', {name: 'Easy', exact: true}).tap();
  await waitScene(page, 'GameScene');
  await page.waitForFunction(() => window.sudokuStats().hints === 'ready');
  await page.waitForTimeout(1500);
  await page.locator('[data-name="Menu"]').tap();
  await waitScene(page, 'MainMenu');
  await page.getByRole('button', {name: 'Hard', exact: true}).tap();
  await waitScene(page, 'GameScene');
  await page.waitForFunction((k) => /\nfresh Hard [0-9a-f]{16}\n/.test(localStorage.getItem(k) || ''), DEALT);
  await page.waitForFunction((k) => (localStorage.getItem(k) || '').includes('#givens:fresh:'), SAVED);
  assert.equal((await readBoard(page)).filter((v) => v).length, 30);
  assert.deepEqual(page.errors, []);
  await context.close();
});
