// Every way a page can end keeps the last move: the saved game is in local storage before the
// game's call returns, written when the page is hidden, frozen or left, and at the first frame
// after each move. A game won and left through the win panel never comes back, two tabs never
// write over each other's newer game, and a store that throws leaves play and the earlier game
// alone.
import assert from 'node:assert/strict';
import {after, before, test} from 'node:test';
import {launch, openGame, phone, waitScene} from './browser.mjs';
import {cell, key, readBoard, solve, startLevel} from './game.mjs';

const SAVED = '/data/%5Cboard_data.ini';

let env;
before(async () => {
  env = await launch();
});
after(async () => {
  await env?.close();
});

// Two right numbers and one wrong one; the board as it then stands.
async function playMoves(page, level = 'Easy') {
  await startLevel(page, level);
  const givens = await readBoard(page);
  const solution = solve(givens);
  const empties = givens.map((v, i) => (v ? -1 : i)).filter((i) => i >= 0);
  for (const [n, i] of empties.slice(0, 3).entries()) {
    await cell(page, i).tap();
    await key(page, n === 1 ? (solution[i] % 9) + 1 : solution[i]).tap();
  }
  return {board: await readBoard(page), solution, empties};
}

const savedText = (page) => page.evaluate((k) => localStorage.getItem(k), SAVED);

// The numbers of the saved game's current line.
function savedNumbers(text) {
  const line = (text || '').split('\n').find((l) => l.startsWith('#unsolved:'));
  return line ? line.slice(10).split(',').slice(0, 81).map(Number) : [];
}

async function continueGame(page) {
  const cont = page.getByRole('button', {name: /^Continue/});
  assert.equal(await cont.getAttribute('aria-disabled'), null, 'the continue control is on');
  await cont.tap();
  await waitScene(page, 'GameScene');
  await page.waitForFunction(() => document.querySelectorAll('[data-name="Board"] > .k > [data-name^="Cell"]').length === 81);
  return readBoard(page);
}

const endings = [
  ['a reload', async ({page}) => {
    await page.reload();
    return page;
  }],
  ['a navigation away and back', async ({page}) => {
    await page.goto(env.url + 'manifest.webmanifest');
    await page.goBack();
    return page;
  }],
  ['a reload with the pause panel up', async ({page}) => {
    await page.getByRole('button', {name: 'Pause'}).tap();
    await page.getByRole('dialog', {name: 'Paused'}).waitFor();
    await page.reload();
    return page;
  }],
  ['the tab closed and opened again', async ({page, context}) => {
    await page.close();
    return context.newPage();
  }],
  ['the tab frozen, then discarded', async ({page, context}) => {
    const cdp = await context.newCDPSession(page);
    await cdp.send('Page.setWebLifecycleState', {state: 'frozen'});
    await page.close();
    return context.newPage();
  }],
  ['the renderer crashing after the move reached storage', async ({page, context}) => {
    const crashed = new Promise((resolve) => page.once('crash', resolve));
    const cdp = await context.newCDPSession(page);
    cdp.send('Page.crash').catch(() => {});
    await crashed;
    await page.close().catch(() => {});
    return context.newPage();
  }],
];

for (const [ending, end] of endings) {
  test(`${ending} keeps the last move`, async () => {
    const {page, context} = await phone(env.browser);
    await openGame(page, env.url);
    const {board} = await playMoves(page);
    if (ending.startsWith('the renderer')) {
      // No page event at all comes before a crash: the checkpoint after the move is all there is.
      await page.waitForFunction(([k, b]) => {
        const line = (localStorage.getItem(k) || '').split('\n').find((l) => l.startsWith('#unsolved:'));
        return line === '#unsolved:' + b.join(',') + ',';
      }, [SAVED, board]);
    }
    const next = await end({page, context});
    await openGame(next, env.url);
    assert.deepEqual(await continueGame(next), board);
    assert.equal(await next.getByRole('img', {name: /^Mistakes/}).getAttribute('aria-label'), 'Mistakes 1 of 3, 2 lives left');
    await context.close();
  });
}

// Taps on the board then the number pad, as touches in one go, and waits for the end of the
// display frame that follows them (the game's frames run in animation frames, and its own was
// asked for by the taps, before this one).
async function enterAtOnce(page, i, n) {
  await page.evaluate(([i, n]) => {
    for (const name of [`Cell${i}`, `Key${n}`]) {
      const el = document.querySelector(`[data-name="${name}"]`);
      const r = el.getBoundingClientRect();
      const at = {pointerId: 7, pointerType: 'touch', isPrimary: true, bubbles: true, button: 0,
        clientX: r.left + r.width / 2, clientY: r.top + r.height / 2};
      el.dispatchEvent(new PointerEvent('pointerdown', at));
      el.dispatchEvent(new PointerEvent('pointerup', at));
    }
    return new Promise((resolve) => requestAnimationFrame(() => resolve()));
  }, [i, n]);
}

// Two right numbers, the second in the display frame after the first (the quickest a player's
// second move can follow); the board as it then stands.
async function twoQuickMoves(page) {
  await startLevel(page, 'Easy');
  const givens = await readBoard(page);
  const solution = solve(givens);
  const [a, b] = givens.map((v, i) => (v ? -1 : i)).filter((i) => i >= 0);
  await enterAtOnce(page, a, solution[a]);
  await enterAtOnce(page, b, solution[b]);
  const board = await readBoard(page);
  assert.equal(board[b], solution[b]);
  return board;
}

for (const [ending, end] of endings) {
  test(`${ending} right after two quick moves keeps both`, async () => {
    const {page, context} = await phone(env.browser);
    await openGame(page, env.url);
    // The page ends one display frame after the second move, whatever it has written by then:
    // nothing but the move's own checkpoint comes before a crash.
    const board = await twoQuickMoves(page);
    const next = await end({page, context});
    await openGame(next, env.url);
    assert.deepEqual(await continueGame(next), board);
    await context.close();
  });
}

test('a game won and left through the win panel never comes back, however often it was saved', async () => {
  const {page, context} = await phone(env.browser);
  await openGame(page, env.url);
  await startLevel(page, 'Medium');
  const givens = await readBoard(page);
  const solution = solve(givens);
  let moves = 0;
  for (let i = 0; i < 81; ++i) {
    if (givens[i]) continue;
    await cell(page, i).tap();
    await key(page, solution[i]).tap();
    // Now and then the page is hidden and shown, and reloaded: more saves of the same game.
    if (++moves % 15 === 0) {
      await page.reload();
      await openGame(page, env.url);
      await continueGame(page);
    }
  }
  await page.getByRole('dialog', {name: 'You won'}).waitFor();
  // The winning entry took the saved game away before the panel came.
  assert.equal(await savedText(page), null);
  await page.getByRole('button', {name: 'Main menu'}).tap();
  await waitScene(page, 'MainMenu');
  assert.equal(await savedText(page), null);
  for (let round = 0; round < 3; ++round) {
    await page.reload();
    await openGame(page, env.url);
    assert.equal(await page.getByRole('button', {name: /^Continue/}).getAttribute('aria-disabled'), 'true');
  }
  assert.deepEqual(page.errors, []);
  await context.close();
});

// A game one entry short of solved, as the game saved it, and that entry; played once, in a
// context of its own.
let nearlyWon = null;
async function nearlyWonGame() {
  if (nearlyWon) return nearlyWon;
  const {page, context} = await phone(env.browser);
  await openGame(page, env.url);
  await startLevel(page, 'Easy');
  const givens = await readBoard(page);
  const solution = solve(givens);
  const empties = givens.map((v, i) => (v ? -1 : i)).filter((i) => i >= 0);
  for (const i of empties.slice(0, -1)) {
    await cell(page, i).tap();
    await key(page, solution[i]).tap();
  }
  const board = await readBoard(page);
  await page.waitForFunction(([k, b]) => (localStorage.getItem(k) || '').includes('#unsolved:' + b.join(',') + ','),
    [SAVED, board]);
  nearlyWon = {text: await savedText(page), last: empties.at(-1), digit: solution[empties.at(-1)]};
  await context.close();
  return nearlyWon;
}

for (const [ending, end] of endings.filter(([name]) => !name.includes('pause panel'))) {
  test(`${ending}, the win panel up, leaves no game to continue`, async () => {
    const {text, last, digit} = await nearlyWonGame();
    const {page, context} = await phone(env.browser);
    await openGame(page, env.url);
    await page.evaluate(([k, t]) => localStorage.setItem(k, t), [SAVED, text]);
    await page.reload();
    await openGame(page, env.url);
    await continueGame(page);
    await cell(page, last).tap();
    await key(page, digit).tap();
    await page.getByRole('dialog', {name: 'You won'}).waitFor();
    const next = await end({page, context});
    await openGame(next, env.url);
    assert.equal(await next.getByRole('button', {name: /^Continue/}).getAttribute('aria-disabled'), 'true');
    assert.equal(await savedText(next), null);
    await context.close();
  });
}

test('two tabs: the second leaves the game to the first until asked, and no older game overwrites a newer', async () => {
  const {page: first, context} = await phone(env.browser);
  await openGame(first, env.url);
  const played = await playMoves(first, 'Hard');

  const second = await context.newPage();
  await openGame(second, env.url);
  const notice = second.locator('#notice');
  await notice.waitFor({state: 'visible'});
  assert.match(await notice.textContent(), /open in another tab/);
  // The first tab plays on and keeps saving.
  const next = played.empties[3];
  await cell(first, next).tap();
  await key(first, played.solution[next]).tap();
  const newer = await readBoard(first);
  await first.waitForFunction(([k, b]) => (localStorage.getItem(k) || '').includes('#unsolved:' + b.join(',') + ','),
    [SAVED, newer]);
  // The second tab, hidden and shown (a checkpoint), writes nothing.
  await second.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', {configurable: true, get: () => 'hidden'});
    document.dispatchEvent(new Event('visibilitychange'));
  });
  assert.deepEqual(savedNumbers(await savedText(first)), newer);

  // Play here: the second tab takes over with the newest game, the first stops writing.
  await second.getByRole('button', {name: 'Play here'}).click();
  await second.waitForFunction(() => document.documentElement.dataset.ready === 'menu');
  await first.locator('#notice').waitFor({state: 'visible'});
  assert.match(await first.locator('#notice').textContent(), /another tab/);
  assert.deepEqual(await continueGame(second), newer);
  const last = played.empties[4];
  await cell(second, last).tap();
  await key(second, played.solution[last]).tap();
  const newest = await readBoard(second);
  await second.waitForFunction(([k, b]) => (localStorage.getItem(k) || '').includes('#unsolved:' + b.join(',') + ','),
    [SAVED, newest]);
  // The first tab leaving its older game behind changes nothing.
  await first.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', {configurable: true, get: () => 'hidden'});
    document.dispatchEvent(new Event('visibilitychange'));
  });
  await first.close();
  assert.deepEqual(savedNumbers(await savedText(second)), newest);
  await context.close();
});

test('a store that throws: one calm message, play goes on, the earlier saved game stays', async () => {
  const {page, context} = await phone(env.browser);
  await page.addInitScript(() => {
    const setItem = Storage.prototype.setItem;
    Storage.prototype.setItem = function (k, v) {
      if (window.__storageFull) throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
      return setItem.call(this, k, v);
    };
  });
  await openGame(page, env.url);
  await playMoves(page, 'Easy');
  await page.getByRole('button', {name: 'Menu', exact: true}).tap();
  await waitScene(page, 'MainMenu');
  const earlier = await savedText(page);
  assert.ok(earlier && earlier.includes('#level:Easy'));
  assert.equal(await page.evaluate(() => window.__sudokuPersistAsked), true, 'persistent storage asked at the first save');

  await page.evaluate(() => (window.__storageFull = true));
  // A new game is saved at once, over the earlier one: that first save is refused.
  await startLevel(page, 'Medium');
  const givens = await readBoard(page);
  const solution = solve(givens);
  const empties = givens.map((v, i) => (v ? -1 : i)).filter((i) => i >= 0);
  const notice = page.locator('#notice');
  await notice.waitFor({state: 'visible'});
  assert.match(await notice.textContent(), /not keeping games/);
  assert.equal(await notice.getByRole('button').count(), 1);
  await notice.getByRole('button', {name: 'OK'}).tap();
  await notice.waitFor({state: 'hidden'});
  // Play goes on: the moves are taken as ever.
  for (const i of empties.slice(0, 4)) {
    await cell(page, i).tap();
    await key(page, solution[i]).tap();
  }
  const board = await readBoard(page);
  for (const i of empties.slice(0, 4)) assert.equal(board[i], solution[i]);
  await page.getByRole('button', {name: 'Menu', exact: true}).tap();
  await waitScene(page, 'MainMenu');
  assert.equal(await savedText(page), earlier, 'the earlier game is untouched');
  assert.equal(await notice.isVisible(), false, 'said once');
  assert.deepEqual(page.errors, []);
  await context.close();
});

// The second copy of the files, in IndexedDB: its stamp and the saved game.
const durableCopy = (page) => page.evaluate(async (k) => {
  const db = await new Promise((resolve, reject) => {
    const open = indexedDB.open('sudoku-files');
    open.onsuccess = () => resolve(open.result);
    open.onerror = () => reject(open.error);
  });
  const store = db.transaction('files', 'readonly').objectStore('files');
  const get = (key) => new Promise((resolve) => {
    const r = store.get(key);
    r.onsuccess = () => resolve(r.result ?? null);
  });
  const [stamp, text] = [await get('#stamp'), await get(k)];
  db.close();
  return {stamp, text};
}, SAVED);

// One copy left behind the other, as a killed browser leaves local storage (Chromium had not yet
// put it on disk) or a crashed tab the IndexedDB copy (its last transactions never committed):
// at the next start the newer copy stands, and the other is brought level with it.
const behind = [
  ['local storage', async (page, older) => {
    await page.evaluate(([k, t, stamp]) => {
      localStorage.setItem(k, t);
      localStorage.setItem('sudoku-files-stamp', String(stamp));
    }, [SAVED, older.text, older.stamp]);
  }],
  ['the IndexedDB copy', async (page, older, stamp) => {
    await page.evaluate(([k, t, s]) => new Promise((resolve, reject) => {
      const open = indexedDB.open('sudoku-files');
      open.onsuccess = () => {
        const tx = open.result.transaction('files', 'readwrite');
        tx.objectStore('files').put(t, k);
        tx.objectStore('files').put(s, '#stamp');
        tx.oncomplete = () => resolve(open.result.close());
        tx.onerror = () => reject(tx.error);
      };
    }), [SAVED, older.text, older.stamp]);
    assert.ok(stamp > older.stamp);
  }],
];

for (const [copy, setBack] of behind) {
  test(`${copy} behind the other copy: the newer game stands and both hold it after the start`, async () => {
    const {page, context} = await phone(env.browser);
    await openGame(page, env.url);
    const {board, solution, empties} = await playMoves(page);
    await page.waitForFunction(([k, b]) => (localStorage.getItem(k) || '').includes('#unsolved:' + b.join(',') + ','),
      [SAVED, board]);
    await page.evaluate(() => globalThis.sudokuFiles.durable());
    const older = {...(await durableCopy(page)), text: await savedText(page)};
    await cell(page, empties[3]).tap();
    await key(page, solution[empties[3]]).tap();
    const newer = await readBoard(page);
    await page.getByRole('button', {name: 'Menu', exact: true}).tap();
    await waitScene(page, 'MainMenu');
    const stamp = await page.evaluate(() => globalThis.sudokuFiles.durable());
    const newest = await savedText(page);
    await setBack(page, older, stamp);
    await page.reload();
    await openGame(page, env.url);
    assert.equal(await page.evaluate(() => globalThis.sudokuFiles.durable()), stamp);
    assert.deepEqual(await durableCopy(page), {stamp, text: newest});
    assert.equal(await savedText(page), newest);
    assert.deepEqual(await continueGame(page), newer);
    await context.close();
  });
}

test('a game saved by an earlier version in IndexedDB moves to local storage once', async () => {
  const {page, context} = await phone(env.browser);
  await openGame(page, env.url);
  const {board} = await playMoves(page, 'Hard');
  await page.getByRole('button', {name: 'Menu', exact: true}).tap();
  await waitScene(page, 'MainMenu');
  // The same file as the earlier version kept it: a record of Emscripten's IDBFS.
  await page.evaluate(async (k) => {
    const text = localStorage.getItem(k);
    localStorage.clear();
    const contents = Uint8Array.from(text, (c) => c.charCodeAt(0));
    const db = await new Promise((resolve, reject) => {
      const open = indexedDB.open('/data', 21);
      open.onupgradeneeded = () => open.result.createObjectStore('FILE_DATA');
      open.onsuccess = () => resolve(open.result);
      open.onerror = () => reject(open.error);
    });
    await new Promise((resolve, reject) => {
      const tx = db.transaction('FILE_DATA', 'readwrite');
      tx.objectStore('FILE_DATA').put({timestamp: new Date(), mode: 16877}, '/data');
      tx.objectStore('FILE_DATA').put({timestamp: new Date(), mode: 33188, contents}, k);
      tx.oncomplete = resolve;
      tx.onerror = () => reject(tx.error);
    });
    db.close();
  }, SAVED);
  await page.reload();
  await openGame(page, env.url);
  assert.deepEqual(await continueGame(page), board);
  // Moved once: the old database is gone, and a game deleted later stays deleted.
  assert.equal((await page.evaluate(() => indexedDB.databases())).some((d) => d.name === '/data'), false);
  await page.getByRole('button', {name: 'Menu', exact: true}).tap();
  await page.evaluate((k) => localStorage.removeItem(k), SAVED);
  await page.reload();
  await openGame(page, env.url);
  assert.equal(await page.getByRole('button', {name: /^Continue/}).getAttribute('aria-disabled'), 'true');
  await context.close();
});
