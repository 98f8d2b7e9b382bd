// The main menu the page paints itself before the game's module has arrived: the game's own menu,
// standing where the game's will, heard alike by a screen reader, in the player's look; a tap on
// it is acted on once the game runs, a tap on nothing is no tap at all; in the player's language;
// and where the page cannot know what the game will show (a linked puzzle, settings of an earlier
// version) it paints nothing of its own.
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {createRequire} from 'node:module';
import {after, before, test} from 'node:test';
import {holdBack, launch, phone, waitScene} from './browser.mjs';
import {text} from './game.mjs';

let env;
before(async () => {
  env = await launch();
});
after(async () => {
  await env?.close();
});

const SETTINGS = '/data/sudoku-settings.txt';
const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

// A page whose game module is held back until `release()`: the page alone is there. `files` are
// in local storage first; without the worker, so that the page itself asks for the module.
async function heldBack(options = {}, files = {}, query = '') {
  const {page, context} = await phone(env.browser, options);
  const {asked: moduleAsked, release} = await holdBack(page, '**/sudoku.wasm');
  if (Object.keys(files).length) {
    await page.goto(env.url + 'manifest.webmanifest');
    await page.evaluate((f) => {
      for (const [k, v] of Object.entries(f)) localStorage.setItem(k, v);
    }, files);
  }
  await page.goto(env.url + '?nosw' + query);
  await moduleAsked;
  return {page, context, release};
}

const earlyPainted = (page) => page.waitForFunction(() => document.documentElement.dataset.ready === 'early');
const gameReady = (page) => page.waitForFunction(() => document.documentElement.dataset.ready === 'menu');

// Every element of the menu that is shown: its name, its box on the page, its colours, its own
// words and what a screen reader is told of it.
function shownMenu(page) {
  return page.evaluate(() => [...document.querySelectorAll('#scene .o')].filter((e) => e.getClientRects().length)
    .map((e) => {
      const r = e.getBoundingClientRect();
      const cs = getComputedStyle(e);
      const words = e.firstChild && e.firstChild.nodeType === Node.TEXT_NODE ? e.firstChild.data : '';
      // The place and size as written, to the digit: the same numbers draw the same pixels.
      const place = ['transform', 'left', 'top', 'width', 'height'].map((p) => e.style.getPropertyValue(p)).join(' ');
      return {box: [r.x, r.y, r.width, r.height], look: [e.dataset.id, e.dataset.name, place, cs.backgroundColor, cs.color,
        cs.fontSize, cs.fontWeight, cs.borderRadius, words,
        ...['role', 'aria-label', 'aria-disabled', 'tabindex'].map((a) => e.getAttribute(a))].join(' | ')};
    }));
}

// The same elements, looking the same, each within a tenth of a pixel of its place.
function assertSameMenu(early, game, where) {
  assert.deepEqual(early.map((e) => e.look), game.map((e) => e.look), where);
  early.forEach((e, i) => e.box.forEach((v, k) => {
    assert.ok(Math.abs(v - game[i].box[k]) < 0.1, `${where}: ${e.look} at ${e.box} for ${game[i].box}`);
  }));
}

test('the menu the page paints alone is the game\'s, in place, in both looks, upright and on its side', async () => {
  for (const viewport of [{width: 390, height: 844}, {width: 844, height: 390}, {width: 768, height: 1024}]) {
    for (const look of ['dark', 'light']) {
      const {page, context, release} = await heldBack({viewport, colorScheme: look},
        {[SETTINGS]: 'sudoku-settings 1\nboard-look phone\n'});
      await earlyPainted(page);
      const early = await shownMenu(page);
      const where = `${viewport.width}x${viewport.height} ${look}`;
      // axe-core, through the debugger (the page's policy refuses injected scripts), finds nothing
      // wrong with the painted menu.
      await page.evaluate(axeSource);
      assert.deepEqual(await page.evaluate(async () => (await window.axe.run(document, {resultTypes: ['violations']}))
        .violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(' | ')}`)), [], where);
      assert.ok(early.length > 20, `${where}: the menu is painted (${early.length} elements)`);
      assert.equal(await page.evaluate(() => document.body.classList.contains('light-bg')), look === 'light', where);
      release();
      await gameReady(page);
      assertSameMenu(early, await shownMenu(page), where);
      assert.deepEqual(page.errors, []);
      await context.close();
    }
  }
});

test('a level tapped before the game is there starts once it is; a tap on nothing or on Continue off is no tap', async () => {
  const {page, context, release} = await heldBack({}, {'/data/sudoku-settings.txt': 'sudoku-settings 1\n'});
  await earlyPainted(page);
  // Nothing lies at the top corner; Continue is off without a saved game.
  await page.touchscreen.tap(5, 5);
  await page.getByRole('button', {name: 'Continue'}).tap({force: true});
  await page.getByRole('button', {name: 'Medium', exact: true}).tap();
  // The tap is seen as taken.
  assert.ok(await page.locator('[data-name="Medium"]').evaluate((el) => el.classList.contains('pressed')));
  assert.equal(await page.evaluate(() => document.documentElement.dataset.scene), undefined);
  release();
  await waitScene(page, 'GameScene');
  assert.equal(await text(page, 'Difficulty'), 'Medium');
  // The tap was the player's gesture: the history entry that makes the phone's back key the
  // game's is there, as after any tap.
  assert.equal(await page.evaluate(() => history.state && history.state.sudoku), 'guard');
  assert.deepEqual(page.errors, []);
  await context.close();

  // Alone, the tap on nothing and the one on Continue leave the game on its menu.
  const second = await heldBack();
  await earlyPainted(second.page);
  await second.page.touchscreen.tap(5, 5);
  await second.page.touchscreen.tap(200, 2);
  await second.page.getByRole('button', {name: 'Continue'}).tap({force: true});
  second.release();
  await gameReady(second.page);
  assert.equal(await second.page.evaluate(() => document.documentElement.dataset.scene), 'MainMenu');
  assert.equal(await second.page.locator('.pressed').count(), 0);
  await second.context.close();
});

test('a screen reader\'s click or the keyboard on the painted menu is kept too, and the focus stays on its control', async () => {
  const {page, context, release} = await heldBack();
  await earlyPainted(page);
  const howTo = page.getByRole('button', {name: 'How to play'});
  await howTo.focus();
  await page.keyboard.press('Enter');
  release();
  await page.waitForFunction(() => !document.querySelector('[data-name="HowToPanel"]')?.hidden);
  await page.getByRole('button', {name: 'Got it'}).click();
  await page.waitForFunction(() => document.activeElement?.dataset.name === 'HowTo');
  await context.close();

  const second = await heldBack();
  await earlyPainted(second.page);
  await second.page.getByRole('button', {name: 'Hard', exact: true}).evaluate((el) => el.click());
  second.release();
  await waitScene(second.page, 'GameScene');
  assert.equal(await text(second.page, 'Difficulty'), 'Hard');
  await second.context.close();
});

test('with a saved game the painted Continue waits, off, for the game to check it', async () => {
  // A game saved by playing one.
  const {page, context} = await phone(env.browser);
  await page.goto(env.url + '?nosw');
  await page.getByRole('button', {name: 'Easy', exact: true}).tap();
  await waitScene(page, 'GameScene');
  await page.locator('[data-name="Cell0"]').first().waitFor();
  await page.getByRole('button', {name: 'Menu'}).tap();
  await waitScene(page, 'MainMenu');
  const files = await page.evaluate(() => Object.fromEntries(Object.keys(localStorage).map((k) => [k, localStorage.getItem(k)])));
  await context.close();

  const held = await heldBack({}, files);
  await earlyPainted(held.page);
  const cont = held.page.getByRole('button', {name: 'Continue'});
  assert.equal(await cont.getAttribute('aria-disabled'), 'true');
  held.release();
  await gameReady(held.page);
  await held.page.waitForFunction(() => document.querySelector('[data-name="Continue"]').getAttribute('aria-disabled') === null);
  await held.context.close();
});

test('on a German phone, or with French chosen, the painted menu and the game\'s first frame speak it', async () => {
  for (const [options, files, easy, lang] of [
    [{locale: 'de-DE'}, {}, 'Leicht', 'de'],
    [{}, {[SETTINGS]: 'sudoku-settings 1\nlanguage fr\n'}, 'Facile', 'fr'],
  ]) {
    const {page, context, release} = await heldBack(options, files);
    // What the Easy button says in the frame where the game's menu is first shown.
    await page.evaluate(() => new MutationObserver(() => {
      if (document.documentElement.dataset.ready === 'menu' && window.firstFrameSays === undefined) {
        window.firstFrameSays = document.querySelector('[data-name="Easy"]').getAttribute('aria-label');
      }
    }).observe(document.documentElement, {attributes: true, attributeFilter: ['data-ready']}));
    await earlyPainted(page);
    const early = await shownMenu(page);
    assert.equal(await page.getByRole('button', {name: easy, exact: true}).count(), 1, lang);
    assert.equal(await page.evaluate(() => document.documentElement.lang), lang);
    release();
    await gameReady(page);
    assert.equal(await page.evaluate(() => window.firstFrameSays), easy, `${lang}: the game's first frame`);
    assertSameMenu(early, await shownMenu(page), lang);
    assert.deepEqual(page.errors, []);
    await context.close();
  }
});

test('for a linked puzzle, and with settings of an earlier version, the page waits for the game', async () => {
  for (const [files, query] of [
    [{}, '#p=' + '0'.repeat(81)],
    [{[SETTINGS]: 'sudoku-settings 1\nremember-look on\nlook light\n'}, ''],
  ]) {
    const {page, context, release} = await heldBack({}, files, query);
    // The page has been read and painted once, without a menu of its own.
    await page.waitForFunction(() => document.readyState !== 'loading');
    await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
    assert.equal(await page.evaluate(() => document.getElementById('scene').children.length), 0);
    assert.equal(await page.evaluate(() => document.documentElement.dataset.ready), undefined);
    release();
    await gameReady(page);
    await context.close();
  }
});

test('the game\'s script is fetched once the painted menu is on screen, and at once where no menu is painted', async () => {
  for (const [files, query, painted] of [
    [{[SETTINGS]: 'sudoku-settings 1\n'}, '', true],
    [{}, '#p=' + '0'.repeat(81), false],
  ]) {
    const {page, context} = await phone(env.browser);
    // When the painted menu's frame came.
    await page.addInitScript(() => new MutationObserver(() => {
      if (document.documentElement.dataset.ready === 'early') window.earlyAt = performance.now();
    }).observe(document, {subtree: true, attributes: true, attributeFilter: ['data-ready']}));
    await page.addInitScript((f) => {
      for (const [k, v] of Object.entries(f)) localStorage.setItem(k, v);
    }, files);
    await page.goto(env.url + '?nosw' + query);
    await gameReady(page);
    const {asked, earlyAt, read} = await page.evaluate(() => ({
      asked: performance.getEntriesByType('resource').find((e) => e.name.endsWith('/app.js')).startTime,
      earlyAt: window.earlyAt, read: performance.getEntriesByType('navigation')[0].domInteractive}));
    if (painted) assert.ok(asked > earlyAt, `asked for at ${asked} ms, the menu painted at ${earlyAt} ms`);
    else assert.ok(earlyAt === undefined && asked < read, `${query}: asked for at ${asked} ms, the page read at ${read} ms`);
    assert.deepEqual(page.errors, []);
    await context.close();
  }
});

test('a level tapped before the pictures\' stylesheet is there opens, once it is, on a board with its pictures', async () => {
  const {page, context, release} = await heldBack({}, {[SETTINGS]: 'sudoku-settings 1\n'});
  const {asked, release: releaseSheet} = await holdBack(page, '**/pictures.css');
  // Whether the game screen's first frame shows a cell's picture.
  await page.evaluate(() => new MutationObserver(() => {
    if (document.documentElement.dataset.scene !== 'GameScene' || window.boardPictured !== undefined) return;
    const face = document.querySelector('[data-name="Board"] > .k > [data-name="Cell0"] > .face');
    window.boardPictured = !!face && getComputedStyle(face).backgroundImage.startsWith('url(');
  }).observe(document.documentElement, {attributes: true, attributeFilter: ['data-scene']}));
  await earlyPainted(page);
  await page.getByRole('button', {name: 'Easy', exact: true}).tap();
  await asked;
  release();
  // The module arrives and is compiled; the game waits for the stylesheet all the same.
  await page.waitForFunction(() => performance.getEntriesByType('resource').some((e) => e.name.endsWith('/sudoku.wasm') && e.responseEnd > 0));
  await page.waitForTimeout(300);
  assert.equal(await page.evaluate(() => document.documentElement.dataset.scene), undefined);
  releaseSheet();
  await waitScene(page, 'GameScene');
  assert.equal(await page.evaluate(() => window.boardPictured), true);
  assert.deepEqual(page.errors, []);
  await context.close();
});
