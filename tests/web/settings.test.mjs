// The player's board look on the page: the whole game screen follows it (the pad, the tools and
// the cards, not only the board), and "As the phone" follows the phone's light or dark look while
// the game is on the screen.
import assert from 'node:assert/strict';
import {after, before, test} from 'node:test';
import {launch, openGame, phone} from './browser.mjs';
import {startLevel} from './game.mjs';
import {decodePng, fillAndInk, hex, luminance} from './pixels.mjs';

let env;
before(async () => {
  env = await launch();
});
after(async () => {
  await env?.close();
});

async function fillOf(page, name) {
  const box = await page.locator(`[data-name="${name}"]`).first().boundingBox();
  const img = decodePng(await page.screenshot({clip: box, scale: 'device'}));
  return fillAndInk(img, 0.12);
}

// The settings panel's board look, tapped until it shows `choice`.
async function chooseLook(page, choice) {
  await page.getByRole('button', {name: 'Settings', exact: true}).tap();
  const control = page.locator('[data-name="SettingLookState"]');
  for (let i = 0; i < 3 && (await control.textContent()).trim() !== choice; ++i) {
    await page.locator('[data-name="SettingLook"]').tap();
  }
  assert.equal((await control.textContent()).trim(), choice);
  await page.locator('[data-name="SettingsClose"]').tap();
}

const isLight = (page) => page.evaluate(() => document.body.classList.contains('light-bg'));

test('the light look is the whole screen\'s: keys, tools and top controls turn light, legible', async () => {
  const {page, context} = await phone(env.browser, {viewport: {width: 390, height: 844}, reducedMotion: 'reduce'});
  await openGame(page, env.url, '?seed=3');
  const rows = [];
  for (const look of ['Dark', 'Light']) {
    await chooseLook(page, look);
    await startLevel(page, 'Easy');
    assert.equal(await isLight(page), look === 'Light');
    for (const name of ['Key1', 'Undo', 'Menu']) {
      const {fill, ink, ratio} = await fillOf(page, name);
      rows.push({look, name, fill: hex(fill), ink: hex(ink), ratio: +ratio.toFixed(2), light: luminance(fill) > 0.4});
    }
    await page.locator('[data-name="Menu"]').tap();
    await page.waitForFunction(() => document.documentElement.dataset.scene === 'MainMenu');
  }
  console.table(rows);
  for (const r of rows) {
    assert.equal(r.light, r.look === 'Light', `${r.name} on the ${r.look} look: ${r.fill}`);
    assert.ok(r.ratio >= 4.5, `${r.name} on the ${r.look} look: ${r.ink} on ${r.fill} is ${r.ratio}:1`);
  }
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('as the phone: the game screen follows the phone\'s look at the start and while playing', async () => {
  const {page, context} = await phone(env.browser, {viewport: {width: 390, height: 844}, colorScheme: 'light'});
  await openGame(page, env.url, '?seed=3');
  await chooseLook(page, 'As the phone');
  await startLevel(page, 'Easy');
  const board = page.locator('[data-name="BoardPanel"]');
  assert.equal(await isLight(page), true);
  assert.equal(await board.getAttribute('data-pic'), 'board-white');
  await page.emulateMedia({colorScheme: 'dark'});
  await page.waitForFunction(() => !document.body.classList.contains('light-bg'));
  assert.equal(await board.getAttribute('data-pic'), 'board-black');
  await page.emulateMedia({colorScheme: 'light'});
  await page.waitForFunction(() => document.body.classList.contains('light-bg'));
  assert.equal(await board.getAttribute('data-pic'), 'board-white');
  assert.deepEqual(page.errors, []);
  await context.close();
});
