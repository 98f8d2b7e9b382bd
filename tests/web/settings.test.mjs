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
    for (const name of ['Key1', 'Notes', 'Menu']) {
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

// The hint's bulb: how many of the picture's pixels are a bulb's yellow (red and green high, blue
// low), in the game's tool row.
async function bulbPixels(page) {
  const box = await page.locator('[data-name="Hint"]').boundingBox();
  const {data} = decodePng(await page.screenshot({clip: box, scale: 'device'}));
  let n = 0;
  for (let i = 0; i < data.length; i += 4) if (data[i] > 200 && data[i + 1] > 150 && data[i + 2] < 110) ++n;
  return n;
}

test('the menu and its panels take the look as it is chosen; the hint\'s bulb stays yellow in both looks', async () => {
  const rows = [];
  const bulbs = [];
  for (const viewport of [{width: 390, height: 844}, {width: 844, height: 390}]) {
    const {page, context} = await phone(env.browser, {viewport, reducedMotion: 'reduce'});
    await openGame(page, env.url, '?seed=3');
    for (const look of ['Dark', 'Light', 'Dark']) {
      await chooseLook(page, look);
      const at = `${viewport.width}x${viewport.height} ${look}`;
      assert.equal(await isLight(page), look === 'Light', `the menu, ${at}`);
      const measure = async (name) => {
        const {fill, ink, ratio} = await fillOf(page, name);
        // The primary blue turned over is the darkest light fill (about 0.34), the dark look's own
        // blue the lightest dark one (about 0.16).
        rows.push({at, name, fill: hex(fill), ink: hex(ink), ratio: +ratio.toFixed(2), light: luminance(fill) > 0.25});
      };
      for (const name of ['Easy', 'HowTo', 'Settings']) await measure(name);
      await page.getByRole('button', {name: 'Settings', exact: true}).tap();
      await measure('SoundToggle');
      await page.locator('[data-name="SettingsClose"]').tap();
      await page.getByRole('button', {name: 'Statistics', exact: true}).tap();
      await measure('StatsEasyPlayed');  // a figure in its level's column, on the card
      await page.locator('[data-name="StatsClose"]').tap();
      await startLevel(page, 'Easy');
      bulbs.push({at, yellow: await bulbPixels(page)});
      await page.locator('[data-name="Menu"]').tap();
      await page.waitForFunction(() => document.documentElement.dataset.scene === 'MainMenu');
    }
    assert.deepEqual(page.errors, []);
    await context.close();
  }
  console.table(rows);
  console.table(bulbs);
  for (const r of rows) {
    assert.equal(r.light, r.at.endsWith('Light'), `${r.name}, ${r.at}: ${r.fill}`);
    assert.ok(r.ratio >= 4.5, `${r.name}, ${r.at}: ${r.ink} on ${r.fill} is ${r.ratio}:1`);
  }
  // As much yellow in the light look as in the dark, on the same phone.
  for (const b of bulbs) {
    const dark = bulbs.find((d) => d.at === b.at.replace('Light', 'Dark'));
    assert.ok(b.yellow > 0.5 * dark.yellow && dark.yellow > 100, `the bulb, ${b.at}: ${b.yellow} yellow pixels`);
  }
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

test('as the phone: the menu follows the phone\'s look while it is on the screen, and the entry board too', async () => {
  const {page, context} = await phone(env.browser, {viewport: {width: 390, height: 844}, colorScheme: 'dark'});
  await openGame(page, env.url, '?seed=3');
  await chooseLook(page, 'As the phone');
  assert.equal(await isLight(page), false);
  await page.emulateMedia({colorScheme: 'light'});
  await page.waitForFunction(() => document.body.classList.contains('light-bg'));
  await page.getByRole('button', {name: 'Your puzzle', exact: true}).tap();
  await page.waitForFunction(() => document.documentElement.dataset.scene === 'PuzzleEntry');
  assert.equal(await isLight(page), true);
  assert.equal(await page.locator('[data-name="EntryBoardPanel"]').getAttribute('data-pic'), 'board-white');
  await page.emulateMedia({colorScheme: 'dark'});
  await page.waitForFunction(() => !document.body.classList.contains('light-bg'));
  assert.equal(await page.locator('[data-name="EntryBoardPanel"]').getAttribute('data-pic'), 'board-black');
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('a backup is downloaded and shown as text, and pasted back on a fresh phone restores the game', async () => {
  const first = await phone(env.browser, {viewport: {width: 390, height: 844}, acceptDownloads: true});
  await openGame(first.page, env.url, '?seed=3');
  await startLevel(first.page, 'Easy');
  await first.page.locator('[data-name="Menu"]').tap();
  await first.page.waitForFunction(() => document.documentElement.dataset.scene === 'MainMenu');
  const continueTime = (await first.page.locator('[data-name="ContinueTime"]').textContent()).trim();
  await first.page.getByRole('button', {name: 'Settings', exact: true}).tap();
  const download = first.page.waitForEvent('download');
  await first.page.locator('[data-name="Backup"]').tap();
  const file = await download;
  assert.equal(file.suggestedFilename(), 'sudoku-backup.txt');
  const shown = first.page.getByRole('dialog', {name: 'Backup'});
  const text = await shown.locator('textarea').inputValue();
  assert.match(text, /^sudoku-backup 1\n/);
  assert.equal(text, await (await import('node:fs/promises')).readFile(await file.path(), 'utf8'), 'the file is the text');
  await shown.getByRole('button', {name: 'Close'}).tap();
  assert.equal(await first.page.locator('#share').count(), 0);

  const second = await phone(env.browser, {viewport: {width: 390, height: 844}});
  await openGame(second.page, env.url, '?seed=4');
  await second.page.getByRole('button', {name: 'Settings', exact: true}).tap();
  await second.page.locator('[data-name="Restore"]').tap();
  const ask = second.page.getByRole('dialog', {name: 'Restore'});
  // A damaged paste first: refused, nothing asked.
  await ask.locator('textarea').fill(text.replace('sudoku-statistics', 'sudoku-statistix'));
  await ask.getByRole('button', {name: 'Read the backup'}).tap();
  await second.page.waitForFunction(() =>
    /damaged/.test(document.querySelector('[data-name="BackupMessage"]').textContent));
  // The back key in the dialog closes the dialog only, not the settings under it.
  await second.page.locator('[data-name="Restore"]').tap();
  await second.page.getByRole('dialog', {name: 'Restore'}).locator('textarea').press('Escape');
  assert.equal(await second.page.locator('#share').count(), 0);
  assert.equal(await second.page.locator('[data-name="SettingsCard"]').isVisible(), true);
  await second.page.locator('[data-name="Restore"]').tap();
  await second.page.getByRole('dialog', {name: 'Restore'}).locator('textarea').fill(text);
  await second.page.getByRole('dialog', {name: 'Restore'}).getByRole('button', {name: 'Read the backup'}).tap();
  await second.page.locator('[data-name="RestoreConfirm"]').waitFor();
  assert.match(await second.page.locator('[data-name="RestoreText"]').textContent(), /1 game played; saved game: Easy/);
  await second.page.locator('[data-name="RestoreConfirm"]').tap();
  await second.page.waitForFunction((t) =>
    document.querySelector('[data-name="ContinueTime"]')?.textContent.trim() === t, continueTime);
  assert.deepEqual(first.page.errors, []);
  assert.deepEqual(second.page.errors, []);
  await first.context.close();
  await second.context.close();
});

test('the phone\'s language: its words only, fetched when used; an English phone fetches none', async () => {
  const requested = [];
  const listen = (req) => requested.push(new URL(req.url, 'http://x').pathname);
  env.server.on('request', listen);
  try {
    const english = await phone(env.browser, {locale: 'en-GB'});
    await openGame(english.page, env.url);
    await startLevel(english.page, 'Easy');
    assert.equal((await english.page.locator('[data-name="UndoLabel"]').textContent()).trim(), 'Undo');
    assert.deepEqual(requested.filter((p) => p.includes('/words/')), [], 'no words for an English phone');
    await english.context.close();

    const german = await phone(env.browser, {locale: 'de-DE'});
    await openGame(german.page, env.url);
    await german.page.waitForFunction(() => document.documentElement.lang === 'de');
    await german.page.getByRole('button', {name: 'Optionen', exact: true}).tap();
    assert.equal((await german.page.locator('[data-name="SettingLanguageState"]').textContent()).trim(), 'System');
    // Chosen in the settings: French words come, and they alone.
    for (let i = 0; i < 3; ++i) await german.page.locator('[data-name="SettingLanguage"]').tap();  // English, Deutsch, Français
    await german.page.waitForFunction(() => document.documentElement.lang === 'fr');
    await german.page.locator('[data-name="SettingsClose"]').tap();
    await startLevel(german.page, 'Facile');
    assert.equal((await german.page.locator('[data-name="UndoLabel"]').textContent()).trim(), 'Annuler');
    assert.deepEqual([...new Set(requested.filter((p) => p.includes('/words/')))].sort(),
      ['/words/de.txt', '/words/fr.txt'], 'the words of the languages used, and no others');
    // The page says its language to the browser and a screen reader, English too.
    await german.page.locator('[data-name="Menu"]').tap();
    await german.page.waitForFunction(() => document.documentElement.dataset.scene === 'MainMenu');
    await german.page.locator('[data-name="Settings"]').tap();
    for (let i = 0; i < 7; ++i) await german.page.locator('[data-name="SettingLanguage"]').tap();  // ... phone, English
    await german.page.waitForFunction(() => document.documentElement.lang === 'en');
    assert.equal((await german.page.locator('[data-name="SettingsCloseLabel"]').textContent()).trim(), 'Close');
    assert.deepEqual(german.page.errors, []);
    await german.context.close();
  } finally {
    env.server.off('request', listen);
  }
});

test('every settings control keeps a thumb\'s size on a phone upright and on its side', async () => {
  const rows = [];
  for (const viewport of [{width: 360, height: 780}, {width: 844, height: 390}]) {
    const {page, context} = await phone(env.browser, {viewport});
    await openGame(page, env.url);
    await page.getByRole('button', {name: 'Settings', exact: true}).tap();
    for (const name of ['SoundToggle', 'SettingMistakes', 'SettingLanguage', 'Backup', 'Restore', 'SettingsClose']) {
      const box = await page.locator(`[data-name="${name}"]`).boundingBox();
      rows.push({viewport: `${viewport.width}x${viewport.height}`, name, width: Math.round(box.width),
        height: Math.round(box.height), inside: box.x >= 0 && box.y >= 0 && box.x + box.width <= viewport.width &&
          box.y + box.height <= viewport.height});
    }
    await context.close();
  }
  console.table(rows);
  for (const r of rows) {
    assert.ok(r.height >= 44 && r.width >= 44, `${r.name} at ${r.viewport}: ${r.width} x ${r.height}`);
    assert.ok(r.inside, `${r.name} at ${r.viewport} is on the screen`);
  }
});
