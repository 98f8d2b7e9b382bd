// The game in two modules: the menu and a whole game run on the first alone; a control whose code
// is in the rest works when tapped before the rest has arrived; the installed game has the rest
// offline on every screen; the rest of another version is never linked.
import assert from 'node:assert/strict';
import {readFileSync, writeFileSync} from 'node:fs';
import {join} from 'node:path';
import {after, before, test} from 'node:test';
import {controlled, launch, openGame, phone, withSiteCopy} from './browser.mjs';
import {cell, key, readBoard, solve, startLevel} from './game.mjs';

let env;
before(async () => {
  env = await launch();
});
after(async () => {
  await env?.close();
});

const restState = (page) => page.evaluate(() => window.sudokuStats().rest);

// The page's own fetch of the rest, in idle time, never answered; `allowNow` says whether a call
// that cannot wait may have it at once (its synchronous request).
async function restHeldBack(page, allowNow) {
  const asked = [];
  await page.route('**/sudoku-rest.wasm', async (route) => {
    const kind = route.request().resourceType();
    asked.push(kind);
    if (kind === 'xhr' && allowNow) await route.continue();
    else if (kind === 'xhr') await route.abort();
    // An idle-time fetch is left waiting: the rest has not arrived.
  });
  return asked;
}

test('settings, statistics and the puzzle entry board work when tapped before the rest has arrived', async () => {
  const {page, context} = await phone(env.browser, {viewport: {width: 390, height: 844}});
  const asked = await restHeldBack(page, true);
  await openGame(page, env.url, '?nosw');
  await page.waitForFunction(() => window.sudokuStats().rest === 'loading');
  await page.getByRole('button', {name: 'Settings', exact: true}).tap();
  assert.equal(await restState(page), 'linked at once');
  const look = page.locator('[data-name="SettingLookState"]');
  const before = (await look.textContent()).trim();
  await page.locator('[data-name="SettingLook"]').tap();
  assert.notEqual((await look.textContent()).trim(), before, 'the look control answers');
  await page.locator('[data-name="SettingsClose"]').tap();
  await page.getByRole('button', {name: 'Statistics', exact: true}).tap();
  await page.getByRole('dialog', {name: 'Statistics'}).waitFor();
  await page.locator('[data-name="StatsClose"]').tap();
  await page.locator('[data-name="EnterPuzzle"]').tap();
  await page.waitForFunction(() => document.documentElement.dataset.scene === 'PuzzleEntry');
  assert.deepEqual(asked.filter((k) => k === 'xhr'), ['xhr'], 'the rest is fetched at once only once');
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('a whole game plays to the win on the first module alone, and a call that needs the rest it cannot have ends cleanly', async () => {
  const {page, context} = await phone(env.browser, {viewport: {width: 390, height: 844}});
  await restHeldBack(page, false);
  await openGame(page, env.url, '?nosw&seed=5');
  // The game's files in local storage, each with its text.
  const saved = () => page.evaluate(() => JSON.stringify(Object.keys(localStorage).filter((k) => k.startsWith('/data/'))
    .sort().map((k) => [k, localStorage.getItem(k)])));
  for (const level of ['Easy', 'Medium']) {
    await startLevel(page, level);
    const givens = await readBoard(page);
    const solution = solve(givens);
    const empties = givens.flatMap((v, i) => (v ? [] : [i]));
    await cell(page, empties[0]).tap();
    await key(page, (solution[empties[0]] % 9) + 1).tap();  // a mistake
    await page.getByRole('button', {name: 'Undo'}).tap();
    await page.getByRole('button', {name: 'Hint'}).tap();
    if (level === 'Medium') {
      // Off to the menu and back, the game kept.
      await page.locator('[data-name="Menu"]').tap();
      await page.waitForFunction(() => document.documentElement.dataset.scene === 'MainMenu');
      await page.getByRole('button', {name: 'Continue'}).tap();
      await page.waitForFunction(() => document.documentElement.dataset.scene === 'GameScene');
    }
    const board = await readBoard(page);
    for (const i of empties) {
      if (board[i] === solution[i]) continue;
      await cell(page, i).tap();
      await key(page, solution[i]).tap();
    }
    await page.getByRole('dialog', {name: 'You won'}).waitFor();
    await page.locator('[data-name="WinExit"]').tap();
    await page.waitForFunction(() => document.documentElement.dataset.scene === 'MainMenu');
  }
  assert.deepEqual(page.errors, []);
  assert.equal(await restState(page), 'loading');

  // A game kept, then a control whose code is in the rest, which cannot be had: the game stops
  // and says so, and the kept game is as it was.
  await startLevel(page, 'Hard');
  await cell(page, (await readBoard(page)).indexOf(0)).tap();
  await page.locator('[data-name="Menu"]').tap();
  await page.waitForFunction(() => document.documentElement.dataset.scene === 'MainMenu');
  const kept = await saved();
  assert.notEqual(kept, '[]');
  await page.getByRole('button', {name: 'Settings', exact: true}).tap();
  await page.getByText('The game stopped because of a fault.').waitFor();
  assert.equal(await restState(page), 'failed');
  assert.equal(await saved(), kept);
  await context.close();
});

test('the installed game has the rest offline from its start: settings, statistics and the puzzle entry board', async () => {
  const {page: first, context} = await phone(env.browser, {viewport: {width: 390, height: 844}});
  await openGame(first, env.url);
  await controlled(first);
  assert.ok(await first.evaluate(() => caches.match('./sudoku-rest.wasm').then((r) => !!r)), 'kept at install');
  await first.close();  // one tab owns the game at a time
  await context.setOffline(true);
  const page = await context.newPage();
  page.errors = [];
  page.on('pageerror', (err) => page.errors.push(String(err)));
  // Linked before the game starts: no idle moment is needed (they never come here).
  await page.addInitScript(() => {
    window.requestIdleCallback = () => 0;
  });
  await openGame(page, env.url);
  assert.equal(await restState(page), 'linked');
  await page.getByRole('button', {name: 'Settings', exact: true}).tap();
  await page.locator('[data-name="SettingsClose"]').tap();
  await page.getByRole('button', {name: 'Statistics', exact: true}).tap();
  await page.locator('[data-name="StatsClose"]').tap();
  await page.locator('[data-name="EnterPuzzle"]').tap();
  await page.waitForFunction(() => document.documentElement.dataset.scene === 'PuzzleEntry');
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('the rest of another version is never linked: a call that needs it ends the game cleanly', () =>
  withSiteCopy(async ({dir, url}) => {
    // Another build's mark: the section is last in the file.
    const rest = readFileSync(join(dir, 'sudoku-rest.wasm'));
    rest[rest.length - 1] ^= 0xFF;
    writeFileSync(join(dir, 'sudoku-rest.wasm'), rest);
    const {page, context} = await phone(env.browser, {viewport: {width: 390, height: 844}});
    await openGame(page, url, '?nosw');
    await page.waitForFunction(() => window.sudokuStats().rest === 'failed');
    await page.getByRole('button', {name: 'Settings', exact: true}).tap();
    await page.getByText('The game stopped because of a fault.').waitFor();
    assert.ok(page.errors.some((e) => e.includes('of another version')), page.errors.join('\n'));
    await context.close();
  }));
