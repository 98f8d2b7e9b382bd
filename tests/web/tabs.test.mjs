// Two tabs over plain http on an address other than localhost, as a phone reaches the game on the
// local network: no secure context, so no Web Locks. One tab owns the game all the same, and
// whatever the tabs believe, neither ever writes an older game over a newer one.
import assert from 'node:assert/strict';
import {after, before, test} from 'node:test';
import {hide, launch, openGame, phone, waitScene} from './browser.mjs';
import {cell, key, readBoard, solve, startLevel} from './game.mjs';

const SAVED = '/data/%5Cboard_data.ini';
const HOST = 'sudoku-lan.test';

let env;
let url;
before(async () => {
  env = await launch({args: [`--host-resolver-rules=MAP ${HOST} 127.0.0.1`]});
  url = env.url.replace('127.0.0.1', HOST);
});
after(async () => {
  await env?.close();
});

const savedNumbers = (page) => page.evaluate((k) => {
  const line = (localStorage.getItem(k) || '').split('\n').find((l) => l.startsWith('#unsolved:'));
  return line ? line.slice(10).split(',').slice(0, 81).map(Number) : [];
}, SAVED);

const untilSaved = (page, board) => page.waitForFunction(([k, b]) =>
  (localStorage.getItem(k) || '').includes('#unsolved:' + b.join(',') + ','), [SAVED, board]);

async function enter(page, i, n) {
  await cell(page, i).tap();
  await key(page, n).tap();
}

async function continueGame(page) {
  await page.getByRole('button', {name: /^Continue/}).tap();
  await waitScene(page, 'GameScene');
  await page.waitForFunction(() => document.querySelectorAll('[data-name="Board"] > .k > [data-name^="Cell"]').length === 81);
}

// How the second tab comes to play while the first still has its older game on screen: the
// first tab lets go when asked; it cannot answer at all while the second opens (its main thread
// stopped, as a phone stops a tab in the background); or the tabs cannot talk to each other.
const ways = [
  ['the second tab asked to play here', {
    async opened(first, second) {
      const notice = second.locator('#notice');
      await notice.waitFor({state: 'visible'});
      assert.match(await notice.textContent(), /open in another tab/);
      await second.getByRole('button', {name: 'Play here'}).click();
      await second.waitForFunction(() => document.documentElement.dataset.ready === 'menu');
      await first.locator('#notice').waitFor({state: 'visible'});
    },
  }],
  ['the first tab stopped while the second opened', {
    async opening(first, cdp) {
      await cdp.send('Debugger.enable');
      await cdp.send('Debugger.pause');
    },
    async opened(first, second, cdp) {
      assert.equal(await second.locator('#notice').isVisible(), false, 'no owner answered: the second tab plays');
      await cdp.send('Debugger.resume');
      await cdp.send('Debugger.disable');
    },
  }],
  ['no channel between the tabs', {
    init: () => delete window.BroadcastChannel,
    async opened(first, second) {
      assert.equal(await second.locator('#notice').isVisible(), false, 'the second tab plays');
    },
  }],
];

for (const [way, steps] of ways) {
  test(`two tabs on a LAN address, ${way}: the older game never overwrites the newer`, async () => {
    const {page: first, context} = await phone(env.browser);
    if (steps.init) await context.addInitScript(steps.init);
    await openGame(first, url);
    assert.deepEqual(await first.evaluate(() => [isSecureContext, 'locks' in navigator]), [false, false]);
    await startLevel(first, 'Easy');
    const givens = await readBoard(first);
    const solution = solve(givens);
    const empties = givens.map((v, i) => (v ? -1 : i)).filter((i) => i >= 0);
    for (const i of empties.slice(0, 2)) await enter(first, i, solution[i]);
    const older = await readBoard(first);
    await untilSaved(first, older);

    const cdp = await context.newCDPSession(first);
    await steps.opening?.(first, cdp);
    const second = await context.newPage();
    const errors = [];
    second.on('pageerror', (err) => errors.push(String(err)));
    await openGame(second, url);
    await steps.opened(first, second, cdp);

    await continueGame(second);
    assert.deepEqual(await readBoard(second), older);
    for (const i of empties.slice(2, 5)) await enter(second, i, solution[i]);
    const newer = await readBoard(second);
    await untilSaved(second, newer);

    // The first tab, shown and hidden again, saves its game as it goes: its older board stays out.
    await first.bringToFront();
    await hide(first);
    await first.locator('#notice').waitFor({state: 'visible'});
    assert.match(await first.locator('#notice').textContent(), /another tab/);
    assert.deepEqual(await savedNumbers(second), newer);

    // The second tab goes on saving.
    await enter(second, empties[5], solution[empties[5]]);
    const newest = await readBoard(second);
    await untilSaved(second, newest);
    await hide(first);
    await first.close();
    assert.deepEqual(await savedNumbers(second), newest);
    assert.deepEqual(errors, []);
    await context.close();
  });
}

test('one tab on a LAN address, reloaded, sent away and back, or closed and opened again, keeps the game', async () => {
  const {page, context} = await phone(env.browser);
  await openGame(page, url);
  await startLevel(page, 'Medium');
  const givens = await readBoard(page);
  const solution = solve(givens);
  const empties = givens.map((v, i) => (v ? -1 : i)).filter((i) => i >= 0);
  const endings = [
    ['a reload', async (p) => {
      await p.reload();
      return p;
    }],
    ['a navigation away and back', async (p) => {
      await p.goto(url + 'manifest.webmanifest');
      await p.goBack();
      return p;
    }],
    ['the tab closed and opened again', async (p) => {
      await p.close();
      return context.newPage();
    }],
  ];
  let tab = page;
  for (const [n, [ending, end]] of endings.entries()) {
    await enter(tab, empties[n], solution[empties[n]]);
    const board = await readBoard(tab);
    tab = await end(tab);
    await openGame(tab, url);
    // The page it replaced answers no more: no other tab claims the game.
    assert.equal(await tab.locator('#notice').isVisible(), false, ending);
    await continueGame(tab);
    assert.deepEqual(await readBoard(tab), board, ending);
  }
  await context.close();
});
