// Offline play: after one visit the game loads with the network off; a new version served later
// takes over cleanly once the page has been out of sight, and the old copy is gone.
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {join} from 'node:path';
import {after, before, test} from 'node:test';
import {controlled, findUpdate, hide, launch, openGame, phone, recordRequests, serveNewVersion, until, withSiteCopy}
  from './browser.mjs';
import {startLevel} from './game.mjs';

let env;
before(async () => {
  env = await launch();
});
after(async () => {
  await env?.close();
});

test('a first visit fetches each file once, the page and its worker together', () => withSiteCopy(async ({server, url}) => {
  const paths = recordRequests(server);
  const {page, context} = await phone(env.browser);
  await openGame(page, url);
  await controlled(page);
  await until(page, () => caches.keys().then((k) => k.length === 1));
  const twice = paths.filter((p, i) => paths.indexOf(p) !== i);
  assert.deepEqual(twice, [], `asked for more than once, of ${paths.join(' ')}`);
  assert.ok(paths.includes('/') && paths.includes('/sudoku.wasm'), paths.join(' '));
  assert.ok(!paths.some((p) => p.endsWith('.png')), 'no PNG icon before the browser asks for one');
  await context.close();
}));

test('after one visit the game loads and plays with the network off', async () => {
  const {page, context} = await phone(env.browser);
  await openGame(page, env.url);
  await controlled(page);
  await context.setOffline(true);
  await page.reload();
  await openGame(page, env.url);
  await startLevel(page, 'Easy');
  assert.equal(await page.getByRole('button', {name: /^Row \d, column \d/}).count(), 81);
  await context.close();
});

test('a new version installs beside the old one and takes over after the page was hidden', () =>
  withSiteCopy(async ({dir, server, url}) => {
    const {page, context} = await phone(env.browser);
    await openGame(page, url);
    await controlled(page);
    const oldCaches = await page.evaluate(() => caches.keys());
    assert.equal(oldCaches.length, 1);

    // Serve a new version: another page text, and a worker of another version that lists it.
    const index = readFileSync(join(dir, 'index.html'), 'utf8');
    serveNewVersion(dir, 'index.html', index.replace('<title>Sudoku</title>', '<title>Sudoku 2</title>'));
    const paths = recordRequests(server);

    await findUpdate(page);
    assert.equal(await page.title(), 'Sudoku', 'the running game keeps its version');
    assert.deepEqual(await page.evaluate(() => caches.keys().then((k) => k.length)), 2, 'both copies while it waits');
    assert.deepEqual([...new Set(paths)].sort(), ['/', '/sw.js'], 'the update downloads only what changed');

    await hide(page);
    await until(page, async () => {
      const keys = await caches.keys();
      return keys.length === 1 && keys[0].endsWith('-next');
    });
    await page.reload();
    await openGame(page, url);
    assert.equal(await page.title(), 'Sudoku 2');
    await context.close();
  }));
