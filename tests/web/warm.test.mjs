// What the menu makes ready in idle moments for the first level tap (warm.js): the page the
// player sees stays as it was, and the game screen that follows is whole.
import assert from 'node:assert/strict';
import {after, before, test} from 'node:test';
import {launch, openGame, phone} from './browser.mjs';
import {readBoard, startLevel} from './game.mjs';

let env;
before(async () => {
  env = await launch();
});
after(async () => {
  await env?.close();
});

const WARM_ROUNDS = 9;  // eight of the menu's own state, then the game screen built ahead

test('the menu\'s rehearsals of a new screen change nothing on the page, and the game screen after them is whole', async () => {
  for (const look of ['dark', 'light']) await rehearsalsChangeNothing(look);
});

// In the phone's look: light on a light phone, which the game learns from the page.
async function rehearsalsChangeNothing(look) {
  const {page, context} = await phone(env.browser, {colorScheme: look});
  await page.addInitScript(() => localStorage.setItem('/data/sudoku-settings.txt', 'sudoku-settings 1\nboard-look phone\n'));
  // Every change inside the game's layers, and to the page's own colour and look (the body's
  // style and classes), from the moment the menu is the game's own.
  await page.addInitScript(() => {
    window.__changed = [];
    let watching = false;
    new MutationObserver((records) => {
      for (const r of records) {
        if (r.target === document.documentElement && r.attributeName === 'data-ready') {
          watching = document.documentElement.dataset.ready === 'menu';
          continue;
        }
        const el = r.target.nodeType === Node.ELEMENT_NODE ? r.target : r.target.parentElement;
        if (watching && el && (el === document.body ? r.type === 'attributes' : el.closest('#scene, #kept'))) {
          window.__changed.push(`${r.type} ${r.attributeName || ''} on ${el.dataset.name || el.id || el.className}`);
        }
      }
    }).observe(document, {subtree: true, childList: true, attributes: true, characterData: true});
  });
  await openGame(page, env.url);
  const objects = await page.evaluate(() => window.sudokuStats().objects);
  const stored = () => page.evaluate(() => Object.entries(localStorage).sort());
  const storedBefore = await stored();
  await page.waitForFunction((n) => window.sudokuStats().warmed === n, WARM_ROUNDS, {timeout: 20000});
  assert.deepEqual(await page.evaluate(() => window.__changed), [], look);
  assert.equal(await page.evaluate(() => document.body.classList.contains('light-bg')), look === 'light');
  assert.deepEqual(await stored(), storedBefore, 'nothing stored');
  assert.equal(await page.evaluate(() => window.sudokuStats().objects), objects, 'the rehearsals\' objects are gone');

  await startLevel(page, 'Easy');
  const board = await readBoard(page);
  assert.ok(board.filter((v) => v > 0).length >= 17, `a dealt board: ${board.join('')}`);
  const named = await page.evaluate(() => [...document.querySelectorAll('[data-name="Board"] > .k > [data-name^="Cell"]')]
    .filter((c) => c.getAttribute('role') === 'button' && /^Row \d, column \d, /.test(c.getAttribute('aria-label') || '')).length);
  assert.equal(named, 81, 'every cell a named button');
  assert.equal(await page.evaluate(() => document.querySelectorAll('[data-id]').length), await page.evaluate(() => window.sudokuStats().objects),
    'one element per object of the game, none of a rehearsal');
  assert.deepEqual(page.errors, []);
  await context.close();
}

test('the warming stops once the menu is left', async () => {
  const {page, context} = await phone(env.browser);
  await openGame(page, env.url);
  await startLevel(page, 'Easy');
  const at = await page.evaluate(() => window.sudokuStats().warmed);
  await page.waitForTimeout(1500);
  assert.equal(await page.evaluate(() => window.sudokuStats().warmed), at);
  assert.deepEqual(page.errors, []);
  await context.close();
});
