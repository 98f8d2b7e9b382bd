// The whole browser killed with SIGKILL on a profile kept on disk, as a phone's system ends a
// browser in the background: every change to the game's files is committed where it survives
// that, beside local storage (which Chromium puts on disk seconds later). Half a second after a
// move, the move is kept; half a second after the winning move, the won game stays gone.
import assert from 'node:assert/strict';
import {mkdtempSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {after, before, test} from 'node:test';
import {startServer} from '../../platform/web/serve.mjs';
import {launchKillable, openGame, siteDir, until, waitScene} from './browser.mjs';
import {cell, key, readBoard, solve} from './game.mjs';

const SAVED = '/data/%5Cboard_data.ini';

let server;
let url;
const profiles = [];
before(async () => {
  ({server, url} = await startServer({dir: siteDir, port: 0}));
});
after(async () => {
  await new Promise((r) => server.close(r));
  for (const dir of profiles) rmSync(dir, {recursive: true, force: true});
});

async function openIn(browser) {
  const page = await browser.context.newPage();
  await page.setViewportSize({width: 390, height: 844});
  await openGame(page, url);
  return page;
}

async function startLevel(page, level) {
  await page.getByRole('button', {name: level, exact: true}).click();
  await waitScene(page, 'GameScene');
  await page.waitForFunction(() => document.querySelectorAll('[data-name="Board"] > .k > [data-name^="Cell"]').length === 81);
  const givens = await readBoard(page);
  return {givens, solution: solve(givens), empties: givens.map((v, i) => (v ? -1 : i)).filter((i) => i >= 0)};
}

async function enter(page, i, n) {
  await cell(page, i).click();
  await key(page, n).click();
}

// Waits until the saved game in local storage holds `board` (null: no saved game).
async function saved(page, board) {
  await page.waitForFunction(([k, b]) => {
    const text = localStorage.getItem(k);
    if (b === null) return text === null;
    const line = (text || '').split('\n').find((l) => l.startsWith('#unsolved:'));
    return line === '#unsolved:' + b.join(',') + ',';
  }, [SAVED, board]);
}

// Waits until the saved game holds `board`, then until every change so far is committed in the
// durable copy, then until half a second has passed since `since`.
async function savedAndDurable(page, board, since) {
  await saved(page, board);
  await until(page, () => globalThis.sudokuFiles.durable().then((s) => s === globalThis.sudokuFiles.stamp));
  const left = since + 500 - Date.now();
  if (left > 0) await page.waitForTimeout(left);
}

async function continueGame(page) {
  const cont = page.getByRole('button', {name: /^Continue/});
  assert.equal(await cont.getAttribute('aria-disabled'), null, 'the continue control is on');
  await cont.click();
  await waitScene(page, 'GameScene');
  await page.waitForFunction(() => document.querySelectorAll('[data-name="Board"] > .k > [data-name^="Cell"]').length === 81);
  return readBoard(page);
}

// Each case first plays a game and closes the browser properly, so that local storage holds it
// on disk; then, in a browser started again, makes one more change and is killed half a second
// later. What it answers is the board a third start continues, or null for none.
const cases = [
  ['a move keeps the move', async (page) => {
    const {solution, empties} = await startLevel(page, 'Easy');
    await enter(page, empties[0], solution[empties[0]]);
    await saved(page, await readBoard(page));
    return {solution, empties};
  }, async (page, {solution, empties}) => {
    await continueGame(page);
    await enter(page, empties[1], (solution[empties[1]] % 9) + 1);
    const since = Date.now();
    const board = await readBoard(page);
    await savedAndDurable(page, board, since);
    return board;
  }],
  ['the winning move leaves no game to continue', async (page) => {
    const {solution, empties} = await startLevel(page, 'Medium');
    for (const i of empties.slice(0, -1)) await enter(page, i, solution[i]);
    await saved(page, await readBoard(page));
    return {solution, empties};
  }, async (page, {solution, empties}) => {
    await continueGame(page);
    await enter(page, empties.at(-1), solution[empties.at(-1)]);
    const since = Date.now();
    await page.getByRole('dialog', {name: 'You won'}).waitFor();
    await savedAndDurable(page, null, since);
    return null;
  }],
];

for (const [what, setUp, play] of cases) {
  test(`the whole browser killed half a second after ${what}`, async () => {
    const profile = mkdtempSync(join(tmpdir(), 'sudoku-profile-'));
    profiles.push(profile);
    const first = await launchKillable(profile);
    let game;
    try {
      game = await setUp(await openIn(first));
    } finally {
      await first.close();
    }
    const second = await launchKillable(profile);
    let board;
    try {
      board = await play(await openIn(second), game);
    } finally {
      await second.kill();
    }

    const third = await launchKillable(profile);
    try {
      const page = await openIn(third);
      if (board === null) {
        assert.equal(await page.getByRole('button', {name: /^Continue/}).getAttribute('aria-disabled'), 'true',
          'no game to continue');
        return;
      }
      assert.deepEqual(await continueGame(page), board);
      assert.equal(await page.getByRole('img', {name: /^Mistakes/}).getAttribute('aria-label'), 'Mistakes 1 of 3, 2 lives left');
    } finally {
      await third.close();
    }
  });
}
