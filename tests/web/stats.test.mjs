// Statistics and settings in the browser: both survive a reload, the win panel deals a new game,
// each setting a toggle a screen reader can tell, and a wrong number vibrates the phone
// where the browser can, until the player switches that off.
import assert from 'node:assert/strict';
import {after, before, test} from 'node:test';
import {launch, openGame, phone, waitScene} from './browser.mjs';
import {cell, key, readBoard, solve, startLevel, text} from './game.mjs';

let env;
before(async () => {
  env = await launch();
});
after(async () => {
  await env?.close();
});

async function solveByTaps(page) {
  const givens = await readBoard(page);
  const solution = solve(givens);
  for (let i = 0; i < 81; ++i) {
    if (givens[i]) continue;
    await cell(page, i).tap();
    await key(page, solution[i]).tap();
  }
}

async function statsShown(page, level) {
  await page.getByRole('button', {name: 'Statistics'}).tap();
  const shown = {};
  for (const figure of ['Played', 'Won', 'Best', 'Average', 'Streak']) {
    shown[figure] = (await text(page, `Stats${level}${figure}`)).trim();
  }
  await page.getByRole('dialog', {name: 'Statistics'}).getByRole('button', {name: 'Close'}).tap();
  return shown;
}

test('statistics and settings survive a reload; the win panel deals a new game of the level', async () => {
  const {page, context} = await phone(env.browser);
  await openGame(page, env.url);
  // From the keyboard like every control: Enter on the focused control.
  await page.getByRole('button', {name: 'Settings'}).focus();
  await page.keyboard.press('Enter');
  await page.getByRole('dialog', {name: 'Settings'}).waitFor();
  const highlight = page.getByRole('button', {name: 'Highlight equal numbers'});
  assert.equal(await highlight.getAttribute('aria-pressed'), 'false');
  await highlight.tap();
  assert.equal(await highlight.getAttribute('aria-pressed'), 'true');
  await page.getByRole('dialog', {name: 'Settings'}).getByRole('button', {name: 'Close'}).tap();

  await startLevel(page, 'Easy');
  await solveByTaps(page);
  const win = page.getByRole('dialog', {name: 'You won'});
  await win.waitFor();
  const time = (await text(page, 'WinTime')).trim();
  // A first win has no best to beat: it shows its own time, and how the game went.
  assert.equal((await text(page, 'WinBest')).trim(), `Best ${time}`);
  assert.equal((await text(page, 'WinMistakes')).trim(), 'Mistakes: 0');
  assert.equal((await text(page, 'WinHints')).trim(), 'Hints: 0');
  await page.getByRole('button', {name: 'New game'}).tap();
  await page.waitForFunction(() => !document.querySelector('[data-name="WinPanel"]')?.checkVisibility());
  const board = await readBoard(page);
  assert.ok(board.includes(0), 'a new puzzle, not the solved one');
  assert.equal((await text(page, 'Difficulty')).trim(), 'Easy');

  await page.getByRole('button', {name: 'Menu', exact: true}).tap();
  await waitScene(page, 'MainMenu');
  // Every file is kept before the write returns: a reload straight away loses nothing.
  await page.reload();
  await openGame(page, env.url);
  assert.deepEqual(await statsShown(page, 'Easy'), {Played: '2', Won: '1', Best: time, Average: time, Streak: '1'});
  assert.deepEqual(await statsShown(page, 'Hard'), {Played: '0', Won: '0', Best: '', Average: '', Streak: '0'});
  // A screen reader hears each level's column whole.
  await page.getByRole('button', {name: 'Statistics'}).tap();
  await page.getByRole('group', {name: `Easy: played 2, won 1, best ${time}, average ${time}, streak 1`}).waitFor();
  await page.getByRole('group', {name: 'Very Hard: played 0, won 0, streak 0'}).waitFor();
  await page.keyboard.press('Escape');
  await page.getByRole('dialog', {name: 'Statistics'}).waitFor({state: 'hidden'});
  await page.getByRole('button', {name: 'Settings'}).tap();
  assert.equal(await highlight.getAttribute('aria-pressed'), 'true');
  assert.equal(await page.getByRole('button', {name: 'Sound'}).getAttribute('aria-pressed'), 'true');
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('a wrong number vibrates the phone, until the player switches it off', async () => {
  const {page, context} = await phone(env.browser);
  await context.addInitScript(() => {
    window.__buzzes = [];
    Object.defineProperty(Navigator.prototype, 'vibrate', {
      configurable: true,
      value(pattern) {
        window.__buzzes.push(pattern);
        return true;
      },
    });
  });
  await openGame(page, env.url);
  const buzzes = () => page.evaluate(() => window.__buzzes.length);
  const wrongEntry = async () => {
    const givens = await readBoard(page);
    const solution = solve(givens);
    const i = givens.indexOf(0);
    await cell(page, i).tap();
    await key(page, (solution[i] % 9) + 1).tap();
    await key(page, solution[i]).tap();
  };
  await startLevel(page, 'Medium');
  await wrongEntry();
  await page.waitForFunction(() => window.__buzzes.length === 1);
  assert.equal(await buzzes(), 1, 'one buzz for one mistake, none for the right number');

  await page.getByRole('button', {name: 'Menu', exact: true}).tap();
  await waitScene(page, 'MainMenu');
  await page.getByRole('button', {name: 'Settings'}).tap();
  await page.getByRole('button', {name: 'Vibrate on a mistake'}).tap();
  await page.keyboard.press('Escape');
  await page.getByRole('dialog', {name: 'Settings'}).waitFor({state: 'hidden'});
  await startLevel(page, 'Medium');
  await wrongEntry();
  await page.waitForTimeout(200);
  assert.equal(await buzzes(), 1);
  assert.deepEqual(page.errors, []);
  await context.close();
});
