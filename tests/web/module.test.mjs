// The game's WebAssembly module as the page loads it with its own few lines: compiled as it
// downloads, or from its bytes when the browser will not stream it; its memory read and written
// after it grew; a module that cannot start says so, in the player's language; a fault inside it
// while playing ends the game with a notice, not a dead page.
import assert from 'node:assert/strict';
import {after, before, test} from 'node:test';
import {launch, openGame, phone, wasmName} from './browser.mjs';
import {cell, key, readBoard, solve, startLevel} from './game.mjs';

let env;
before(async () => {
  env = await launch();
});
after(async () => {
  await env?.close();
});

// The notice the page shows over everything, once it is up.
async function notice(page) {
  const box = page.locator('#notice');
  await box.waitFor({state: 'visible'});
  return {text: await box.textContent(), buttons: await box.getByRole('button').allTextContents()};
}

test('a module served under another type than application/wasm is compiled from its bytes', async () => {
  const {page, context} = await phone(env.browser);
  const warnings = [];
  page.on('console', (msg) => msg.type() === 'warning' && warnings.push(msg.text()));
  await page.route('**/sudoku.wasm', async (route) => {
    const response = await route.fetch();
    await route.fulfill({response, headers: {...response.headers(), 'content-type': 'application/octet-stream'}});
  });
  await openGame(page, env.url, '?nosw');
  await startLevel(page, 'Easy');
  assert.ok(warnings.some((w) => /sudoku\.wasm: compiled after download/.test(w)), warnings.join('\n'));
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('a browser that cannot compile while it downloads starts the game from the bytes, fetched once', async () => {
  const {page, context} = await phone(env.browser);
  await page.addInitScript(() => {
    delete WebAssembly.instantiateStreaming;
  });
  const fetched = [];
  page.on('request', (r) => r.url().endsWith('/sudoku.wasm') && fetched.push(r.url()));
  await openGame(page, env.url, '?nosw');
  await startLevel(page, 'Easy');
  assert.equal(fetched.length, 1);
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('after the memory grows the page still reads the answers and the files it writes', async () => {
  const {page, context} = await phone(env.browser);
  await page.addInitScript((start) => {
    const streaming = WebAssembly.instantiateStreaming;
    WebAssembly.instantiateStreaming = async (...args) => {
      const result = await streaming(...args);
      if (result.instance.exports[start]) window.__memory = result.instance.exports.memory;
      return result;
    };
  }, wasmName('web_start'));
  await openGame(page, env.url, '?nosw');
  // Growing replaces the buffer: every view of the old one now reads nothing.
  const grown = await page.evaluate(() => {
    const before = window.__memory.buffer.byteLength;
    window.__memory.grow(16);
    return window.__memory.buffer.byteLength - before;
  });
  assert.equal(grown, 16 * 65536);
  await startLevel(page, 'Easy');
  const givens = await readBoard(page);
  const empty = givens.findIndex((v) => !v);
  await cell(page, empty).tap();
  await key(page, solve(givens)[empty]).tap();
  const board = await readBoard(page);
  assert.equal(board[empty], solve(givens)[empty]);
  // The move's checkpoint comes in the frame after it: the files are read once it has.
  await page.waitForFunction((b) => (localStorage.getItem('/data/%5Cboard_data.ini') || '').includes(`#unsolved:${b},`),
    board.join(','));
  await page.reload();
  await page.waitForFunction(() => document.documentElement.dataset.ready === 'menu');
  assert.ok(await page.getByRole('button', {name: /^Continue/}).count() > 0, 'the saved game is offered again');
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('a module that cannot be had or cannot compile leaves a notice to try again', async () => {
  const cases = [
    ['not found', (route) => route.fulfill({status: 404, contentType: 'text/plain', body: 'Not found\n'}), /HTTP 404/],
    ['not WebAssembly', (route) => route.fulfill({status: 200, contentType: 'application/wasm', body: 'no module here'}),
      /could not start/],
    ['cut short', async (route) => {
      const response = await route.fetch();
      await route.fulfill({response, body: (await response.body()).subarray(0, 5000)});
    }, /could not start/],
  ];
  for (const [what, serve, says] of cases) {
    const {page, context} = await phone(env.browser);
    await page.route('**/sudoku.wasm', serve);
    await page.goto(env.url + '?nosw');
    const shown = await notice(page);
    assert.match(shown.text, /^The game could not start: /, what);
    assert.match(shown.text, says, what);
    assert.deepEqual(shown.buttons, ['Try again'], what);
    await context.close();
  }
});

// Without the module no table of words comes: the notice speaks the player's language by itself,
// the phone's or the one chosen in the settings, the reason after it.
test('a module that cannot be had says so in the player\'s language', async () => {
  const cases = [
    ['de-DE', null, /^Das Spiel konnte nicht starten: .*HTTP 500/, 'Erneut versuchen'],
    ['de-DE', 'fr', /^Le jeu n'a pas pu démarrer: .*HTTP 500/, 'Réessayer'],
    ['pl-PL', 'phone', /^Nie udało się uruchomić gry: .*HTTP 500/, 'Spróbuj ponownie'],
    ['de-DE', 'en', /^The game could not start: .*HTTP 500/, 'Try again'],
    ['ja-JP', null, /^The game could not start: .*HTTP 500/, 'Try again'],
  ];
  for (const [locale, chosen, says, action] of cases) {
    const {page, context} = await phone(env.browser, {locale});
    if (chosen) {
      await page.addInitScript((code) => localStorage.setItem('/data/sudoku-settings.txt',
        `sudoku-settings 1\nsound on\nlanguage ${code}\n`), chosen);
    }
    await page.route('**/sudoku.wasm', (route) => route.fulfill({status: 500, contentType: 'text/plain', body: 'Oops\n'}));
    await page.goto(env.url + '?nosw');
    const shown = await notice(page);
    assert.match(shown.text, says, `${locale}, ${chosen}`);
    assert.deepEqual(shown.buttons, [action], `${locale}, ${chosen}`);
    await context.close();
  }
});

test('a fault inside the module during a tap ends the game with a notice, and the page calls in no more', async () => {
  const faults = [
    // A real trap, raised inside the module: a C string read far outside its memory.
    ['a trap', 'trap', /memory access out of bounds/],
    // A WebAssembly exception that nothing inside the module caught, as a C++ throw leaves it.
    ['an exception the module let out', 'exception', /./],
  ];
  for (const [what, fault, says] of faults) {
    const {page, context} = await phone(env.browser);
    // The game's input calls raise the fault; every call in is counted.
    await page.addInitScript(([[tap, tapObject, key], fault]) => {
      const streaming = WebAssembly.instantiateStreaming;
      WebAssembly.instantiateStreaming = async (...args) => {
        const {module, instance} = await streaming(...args);
        if (!instance.exports[tap]) return {module, instance};
        const real = instance.exports;
        const raise = fault === 'trap' ? () => real[key](0x7ffffff0) : () => {
          throw new WebAssembly.Exception(new WebAssembly.Tag({parameters: []}), []);
        };
        window.__calls = 0;
        const exports = {};
        for (const [name, value] of Object.entries(real)) {
          const f = [tap, tapObject, key].includes(name) ? raise : value;
          exports[name] = typeof f === 'function' ? (...a) => (++window.__calls, f(...a)) : f;
        }
        return {module, instance: {exports}};
      };
    }, [['web_tap', 'web_tap_object', 'web_key'].map(wasmName), fault]);
    await openGame(page, env.url, '?nosw');
    await page.getByRole('button', {name: 'Easy', exact: true}).tap();
    const shown = await notice(page);
    assert.match(shown.text, /^The game stopped because of a fault\./, what);
    assert.deepEqual(shown.buttons, ['Play again'], what);
    assert.ok(page.errors.some((e) => says.test(e)), `${what}: ${page.errors.join('\n')}`);
    const calls = await page.evaluate(() => window.__calls);
    await page.touchscreen.tap(180, 100);
    await page.keyboard.press('ArrowDown');
    await page.evaluate(() => document.dispatchEvent(new Event('visibilitychange')));
    assert.equal(await page.evaluate(() => window.__calls), calls, `${what}: the page called into the stopped game`);
    assert.equal(await page.evaluate(() => document.documentElement.dataset.scene), 'MainMenu', what);
    await context.close();
  }
});
