#!/usr/bin/env node
// The killed-browser window, printed (a figure, not a test): a fresh profile, a new game and one
// move, then the whole browser killed with SIGKILL a set time after the move; started again on
// the same profile, is the move there? Each delay's rounds kept, and the longest delay at which
// a move was lost.
// Build first (platform/web/build.sh). SUDOKU_SITE=DIR measures another built site.
//   node bench/web/killed.mjs [--rounds N] [--delays 0,100,500,...]
import {mkdtempSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {startServer} from '../../platform/web/serve.mjs';
import {launchKillable, openGame, siteDir, waitScene} from '../../tests/web/browser.mjs';
import {cell, key, readBoard, solve} from '../../tests/web/game.mjs';

const argv = process.argv.slice(2);
const option = (name) => (argv.includes(name) ? argv[argv.indexOf(name) + 1] : undefined);
const rounds = Number(option('--rounds')) || 4;
const delays = (option('--delays') || '0,100,250,500,1000,2000,3000,4000,6000').split(',').map(Number);

const {server, url} = await startServer({dir: siteDir, port: 0});

async function open(browser) {
  const page = await browser.context.newPage();
  await page.setViewportSize({width: 390, height: 844});
  await openGame(page, url);
  return page;
}

// One round: answers whether the move was there after the kill.
async function round(delay) {
  const profile = mkdtempSync(join(tmpdir(), 'sudoku-killed-'));
  try {
    const first = await launchKillable(profile);
    let board;
    try {
      const page = await open(first);
      await page.getByRole('button', {name: 'Easy', exact: true}).click();
      await waitScene(page, 'GameScene');
      await page.waitForFunction(() => document.querySelectorAll('[data-name="Board"] > .k > [data-name^="Cell"]').length === 81);
      const givens = await readBoard(page);
      const i = givens.indexOf(0);
      await cell(page, i).click();
      await key(page, solve(givens)[i]).click();
      const moved = Date.now();
      board = await readBoard(page);
      const left = moved + delay - Date.now();
      if (left > 0) await new Promise((r) => setTimeout(r, left));
    } finally {
      await first.kill();
    }
    const again = await launchKillable(profile);
    try {
      const page = await open(again);
      const cont = page.getByRole('button', {name: /^Continue/});
      if ((await cont.getAttribute('aria-disabled')) === 'true') return false;
      await cont.click();
      await waitScene(page, 'GameScene');
      await page.waitForFunction(() => document.querySelectorAll('[data-name="Board"] > .k > [data-name^="Cell"]').length === 81);
      return JSON.stringify(await readBoard(page)) === JSON.stringify(board);
    } finally {
      await again.close();
    }
  } finally {
    rmSync(profile, {recursive: true, force: true});
  }
}

try {
  console.log(`site: ${siteDir}`);
  let longestLost = -1;
  for (const delay of delays) {
    let kept = 0;
    for (let r = 0; r < rounds; ++r) kept += (await round(delay)) ? 1 : 0;
    if (kept < rounds) longestLost = delay;
    console.log(`killed ${String(delay).padStart(5)} ms after the move: kept in ${kept} of ${rounds}`);
  }
  console.log(longestLost < 0 ? 'no move lost at any delay' : `a move was lost when killed ${longestLost} ms after it`);
} finally {
  await new Promise((r) => server.close(r));
}
