// The game for a player who uses a screen reader or a keyboard alone: panels that are modal
// dialogs and take the focus and give it back, announcements in a polite live region, every
// control reached by Tab with a visible focus ring, and axe-core finding nothing wrong on any
// screen, panel or look at phone, landscape and tablet sizes.
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {createRequire} from 'node:module';
import {after, before, test} from 'node:test';
import {launch, openGame, phone, waitScene} from './browser.mjs';
import {cell, key, readBoard, solve, startLevel} from './game.mjs';

const require = createRequire(import.meta.url);
const axeSource = readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');

const VIEWPORTS = [{width: 360, height: 780}, {width: 390, height: 844}, {width: 844, height: 390},
  {width: 768, height: 1024}];

let env;
before(async () => {
  env = await launch();
});
after(async () => {
  await env?.close();
});

// The page's content policy refuses injected scripts; axe comes in through the debugger instead.
async function axeViolations(page) {
  await page.evaluate(axeSource);
  const violations = await page.evaluate(async () => (await window.axe.run(document, {resultTypes: ['violations']}))
    .violations.map((v) => `${v.id}: ${v.help} at ${v.nodes.map((n) => n.target.join(' ')).join(' | ')}`));
  return violations;
}

const focused = (page) => page.evaluate(() => {
  const el = document.activeElement;
  return el && el.dataset ? el.dataset.name || el.id || el.tagName : null;
});

// The elements beside the shown dialog that a screen reader and the keyboard cannot reach.
const inertOutside = (page) => page.evaluate(() => {
  const dialog = [...document.querySelectorAll('[role="dialog"][aria-modal="true"]')].find((d) => !d.closest('[hidden]'));
  if (!dialog) return null;
  const controls = [...document.querySelectorAll('.o.ctl')].filter((el) => !dialog.contains(el) && !el.closest('[hidden]'));
  return {dialog: dialog.dataset.name, outside: controls.length, reachable: controls.filter((el) => !el.closest('[inert]')).length,
    inside: [...dialog.querySelectorAll('.o.ctl')].filter((el) => el.closest('[inert]')).length};
});

const said = (page) => page.evaluate(() => document.getElementById('said').textContent);

// Fills every empty cell with its solution the way a screen reader activates controls.
async function solveByClicks(page, givens) {
  const solution = solve(givens);
  await page.evaluate(({givens, solution}) => {
    const byName = (name) => document.querySelector(`[data-name="${name}"]`);
    for (let i = 0; i < 81; ++i) {
      if (givens[i]) continue;
      document.querySelector(`[data-name="Board"] > .k > [data-name="Cell${i}"]`).click();
      byName(`Key${solution[i]}`).click();
    }
  }, {givens, solution});
}

async function threeMistakes(page, givens) {
  const solution = solve(givens);
  const empties = givens.map((v, i) => (v ? -1 : i)).filter((i) => i >= 0);
  for (const i of empties.slice(0, 3)) {
    await cell(page, i).tap();
    await key(page, (solution[i] % 9) + 1).tap();
  }
}

test('axe-core finds no violation on the menu, the game in both looks and every panel, at four sizes', async () => {
  const found = [];
  const check = async (page, where) => {
    for (const v of await axeViolations(page)) found.push(`${where}: ${v}`);
  };
  for (const viewport of VIEWPORTS) {
    const size = `${viewport.width}x${viewport.height}`;
    const {page, context} = await phone(env.browser, {viewport, bypassCSP: true});
    await openGame(page, env.url);
    await check(page, `${size} menu`);
    await page.getByRole('button', {name: 'How to play'}).click();
    await page.getByRole('dialog', {name: 'How to play'}).waitFor();
    await check(page, `${size} how-to panel`);
    await page.getByRole('button', {name: 'Got it'}).click();
    await page.getByRole('button', {name: 'Statistics', exact: true}).click();
    await page.getByRole('dialog', {name: 'Statistics'}).waitFor();
    await check(page, `${size} statistics panel`);
    await page.getByRole('button', {name: 'Reset statistics'}).click();
    await check(page, `${size} statistics panel, asking before a reset`);
    await page.getByRole('button', {name: 'Keep'}).click();
    await page.locator('[data-name="StatsClose"]').click();
    await page.getByRole('button', {name: 'Settings', exact: true}).click();
    await page.getByRole('dialog', {name: 'Settings'}).waitFor();
    await check(page, `${size} settings panel`);
    await page.locator('[data-name="SettingsClose"]').click();

    await startLevel(page, 'Easy');
    const givens = await readBoard(page);
    await check(page, `${size} game, dark board`);
    await page.getByRole('button', {name: 'Light board'}).click();
    await page.waitForFunction(() => document.querySelector('[data-name="BoardPanel"]').dataset.pic === 'board-white');
    await check(page, `${size} game, light board`);
    await page.getByRole('button', {name: 'Pause'}).click();
    await page.getByRole('dialog', {name: 'Paused'}).waitFor();
    await check(page, `${size} pause panel`);
    await page.getByRole('button', {name: 'Resume'}).click();

    await threeMistakes(page, givens);
    await page.getByRole('dialog', {name: 'Game over'}).waitFor();
    await check(page, `${size} game-over panel`);
    await page.getByRole('button', {name: 'Keep playing'}).click();
    await solveByClicks(page, givens);
    // After a game over and Keep playing, the win is named for what it was.
    await page.getByRole('dialog', {name: 'Solved after game over'}).waitFor();
    await check(page, `${size} win panel`);
    assert.deepEqual(page.errors, []);
    await context.close();
  }
  assert.deepEqual(found, []);
});

test('a panel is a modal dialog: the focus goes into it, the rest is inert, and the focus comes back', async () => {
  const {page, context} = await phone(env.browser, {hasTouch: false, isMobile: false});
  await openGame(page, env.url);

  // The how-to panel, opened and closed from the keyboard, and closed by Escape.
  await page.locator('[data-name="HowTo"]').focus();
  await page.keyboard.press('Enter');
  await page.getByRole('dialog', {name: 'How to play'}).waitFor();
  assert.equal(await focused(page), 'HowToClose', 'the focus goes into the panel');
  const howTo = await inertOutside(page);
  assert.ok(howTo.outside >= 6, "the menu's controls lie outside the panel");
  assert.deepEqual(howTo, {dialog: 'HowToPanel', outside: howTo.outside, reachable: 0, inside: 0});
  await page.keyboard.press('Tab');
  assert.equal(await focused(page), 'HowToTechniques', 'Tab goes to the panel\'s other control');
  await page.keyboard.press('Tab');
  assert.equal(await focused(page), 'HowToClose', 'Tab stays in the panel');
  await page.keyboard.press('Enter');
  await page.getByRole('dialog', {name: 'How to play'}).waitFor({state: 'hidden'});
  assert.equal(await focused(page), 'HowTo', 'and comes back to the control that opened it');
  assert.equal(await inertOutside(page), null);
  assert.equal(await page.locator('[inert]').count(), 0, 'nothing stays inert');
  await page.keyboard.press('Enter');
  await page.getByRole('dialog', {name: 'How to play'}).waitFor();
  await page.keyboard.press('Escape');
  await page.getByRole('dialog', {name: 'How to play'}).waitFor({state: 'hidden'});
  assert.equal(await focused(page), 'HowTo');

  // The statistics and settings panels, closed by their own controls.
  for (const [opener, title, close] of [['Stats', 'Statistics', 'StatsClose'], ['Settings', 'Settings', 'SettingsClose']]) {
    await page.locator(`[data-name="${opener}"]`).focus();
    await page.keyboard.press('Enter');
    const dialog = page.getByRole('dialog', {name: title});
    await dialog.waitFor();
    assert.ok(await dialog.evaluate((el) => el.contains(document.activeElement)), `the focus goes into ${title}`);
    assert.equal((await inertOutside(page)).reachable, 0);
    await page.locator(`[data-name="${close}"]`).focus();
    await page.keyboard.press('Enter');
    await dialog.waitFor({state: 'hidden'});
    assert.equal(await focused(page), opener, `back from ${title}`);
  }

  // The pause panel.
  await page.getByRole('button', {name: 'Easy', exact: true}).focus();
  await page.keyboard.press('Enter');
  await waitScene(page, 'GameScene');
  await page.locator('[data-name="Pause"]').focus();
  await page.keyboard.press('Enter');
  await page.getByRole('dialog', {name: 'Paused'}).waitFor();
  assert.equal(await focused(page), 'Resume');
  const paused = await inertOutside(page);
  assert.equal(paused.reachable, 0, JSON.stringify(paused));
  assert.ok(paused.outside > 90, 'the board, the pad and the tools are out of reach');
  await page.keyboard.press('Enter');
  await page.getByRole('dialog', {name: 'Paused'}).waitFor({state: 'hidden'});
  assert.equal(await focused(page), 'Pause');

  // The game-over panel comes by itself on the third mistake, with the focus on a number key.
  const givens = await readBoard(page);
  const solution = solve(givens);
  const empties = givens.map((v, i) => (v ? -1 : i)).filter((i) => i >= 0);
  for (const i of empties.slice(0, 3)) {
    await cell(page, i).click();
    const wrong = (solution[i] % 9) + 1;
    await key(page, wrong).focus();
    await page.keyboard.press('Enter');
  }
  await page.getByRole('dialog', {name: 'Game over'}).waitFor();
  assert.equal(await focused(page), 'GameOverContinue');
  const lastKey = `Key${(solution[empties[2]] % 9) + 1}`;
  await page.keyboard.press('Enter');
  await page.getByRole('dialog', {name: 'Game over'}).waitFor({state: 'hidden'});
  assert.equal(await focused(page), lastKey, 'back on the key that made the mistake');

  // The win panel takes the focus too.
  await solveByClicks(page, givens);
  await page.getByRole('dialog', {name: 'Solved after game over'}).waitFor();
  assert.equal(await focused(page), 'WinExit');
  assert.equal((await inertOutside(page)).reachable, 0);
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('the live region tells a mistake with the lives left, a refused note, and the win', async () => {
  const {page, context} = await phone(env.browser);
  await openGame(page, env.url);
  await startLevel(page, 'Easy');
  const live = page.locator('#said');
  assert.equal(await live.getAttribute('aria-live'), 'polite');
  assert.equal(await live.evaluate((el) => !el.closest('[inert]') && !el.closest('[aria-hidden="true"]')), true);

  const givens = await readBoard(page);
  const solution = solve(givens);
  const i = givens.indexOf(0);
  await cell(page, i).tap();
  await key(page, (solution[i] % 9) + 1).tap();
  await page.waitForFunction(() => document.getElementById('said').textContent === 'Wrong number. 2 lives left.');
  // The next words are a new line, so a screen reader says them. (Another wrong number: the one
  // the cell shows already is no new mistake.)
  const line = await live.evaluate((el) => el.firstChild);
  await key(page, ((solution[i] + 1) % 9) + 1).tap();
  await page.waitForFunction(() => document.getElementById('said').textContent === 'Wrong number. 1 life left.');
  assert.equal(await live.evaluate((el, old) => el.firstChild !== old, line), true);

  await page.getByRole('button', {name: 'Erase'}).tap();
  const row = Math.floor(i / 9) * 9;
  const inRow = givens.slice(row, row + 9).find((v) => v);
  await page.getByRole('button', {name: 'Notes off'}).tap();
  await key(page, inRow).tap();
  assert.match(await said(page), new RegExp(`^Note ${inRow} not added: ${inRow} is already in this row`));
  await page.getByRole('button', {name: 'Notes on'}).tap();

  await solveByClicks(page, givens);
  await page.getByRole('dialog', {name: 'You won'}).waitFor();
  const time = (await page.locator('[data-name="WinTime"]').textContent()).trim();
  assert.equal(await said(page), `Solved! Time ${time}.`);
  assert.deepEqual(page.errors, []);
  await context.close();
});

// A ring shows where the keyboard's focus is; a finger needs none. The focus still goes where a
// screen reader needs it (into a panel a touch opened), without a ring until a key is pressed.
test('focus rings follow the keyboard only: none after a touch, whatever has the focus', async () => {
  const {page, context} = await phone(env.browser, {viewport: {width: 390, height: 844}});
  await openGame(page, env.url);
  await startLevel(page, 'Easy');
  const ring = () => page.evaluate(() => {
    const el = document.activeElement;
    return {name: el?.dataset?.name || el?.tagName, ring: el && el !== document.body ? getComputedStyle(el).boxShadow !== 'none' : false};
  });
  const panel = (shown) => page.waitForFunction((s) => document.querySelector('[data-name="PausePanel"]').hidden !== s, shown);
  // Each step, then where the focus is and whether it shows a ring.
  const steps = [
    ['a cell touched', () => cell(page, 0).tap(), null, false],
    ['the pause panel opened by touch', async () => {
      await page.locator('[data-name="Pause"]').tap();
      await panel(true);
    }, 'Resume', false],
    ['closed by touch', async () => {
      await page.locator('[data-name="Resume"]').tap();
      await panel(false);
    }, null, false],
    ['Tab', () => page.keyboard.press('Tab'), null, true],
    ['then a touch elsewhere', () => page.locator('[data-name="Notes"]').tap(), null, false],
    ['an arrow key', () => page.keyboard.press('ArrowRight'), null, true],
    ['then a cell touched', () => cell(page, 5).tap(), null, false],
    ['the pause panel opened by a key after that', async () => {
      await page.locator('[data-name="Pause"]').focus();
      await page.keyboard.press('Enter');
      await panel(true);
    }, 'Resume', true],
  ];
  for (const [what, act, name, shows] of steps) {
    await act();
    const now = await ring();
    if (name) assert.equal(now.name, name, `${what}: the focus is on ${name}`);
    assert.equal(now.ring, shows, `${what}: ${now.name} ${shows ? 'shows' : 'shows no'} focus ring`);
  }
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('every control is reached by Tab and shows a focus ring; arrows move through the board', async () => {
  const {page, context} = await phone(env.browser, {hasTouch: false, isMobile: false});
  await openGame(page, env.url);
  await page.getByRole('button', {name: 'Easy', exact: true}).click();
  await page.getByRole('group', {name: 'Board'}).waitFor();
  const stops = [];
  for (let n = 0; n < 40; ++n) {
    await page.keyboard.press('Tab');
    const name = await focused(page);
    if (name === 'BODY') continue;  // past the last control Tab visits the browser's own stops
    if (stops.includes(name)) break;
    stops.push(name);
    const ring = await page.evaluate(() => getComputedStyle(document.activeElement).boxShadow);
    assert.notEqual(ring, 'none', `${name} shows where the focus is`);
  }
  const controls = await page.evaluate(() => [...document.querySelectorAll('.o.ctl')]
    .filter((el) => el.getClientRects().length && !el.closest('[hidden]') && el.closest('[data-name="Canvas"]'))
    .map((el) => el.dataset.name));
  const cells = controls.filter((name) => /^Cell\d+$/.test(name));
  const others = controls.filter((name) => !/^Cell\d+$/.test(name));
  for (const name of others) assert.ok(stops.includes(name), `${name} is reached by Tab (${stops.join(' ')})`);
  assert.deepEqual(stops.filter((name) => /^Cell\d+$/.test(name)), ['Cell0'], 'the board is one stop');
  assert.equal(cells.length, 81);

  // From the board's stop the arrows move the focus and the selection together (the first one
  // selects the top-left cell).
  await page.locator('[data-name="Cell0"]').focus();
  await page.keyboard.press('ArrowRight');
  assert.equal(await focused(page), 'Cell0');
  await page.keyboard.press('ArrowRight');
  await page.keyboard.press('ArrowDown');
  assert.equal(await focused(page), 'Cell10');
  assert.equal(await cell(page, 10).getAttribute('aria-current'), 'true');
  assert.equal(await cell(page, 10).getAttribute('tabindex'), '0', 'Tab comes back to the selected cell');
  assert.equal(await cell(page, 0).getAttribute('tabindex'), '-1');
  assert.equal(await key(page, 5).getAttribute('aria-keyshortcuts'), '5');
  assert.equal(await page.getByRole('button', {name: 'Light board'}).getAttribute('aria-pressed'), 'false');
  await page.getByRole('button', {name: 'Light board'}).focus();
  await page.keyboard.press(' ');
  assert.equal(await page.getByRole('button', {name: 'Light board'}).getAttribute('aria-pressed'), 'true');
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('the manifest lets the installed game turn, with a maskable icon and what an install screen shows', async () => {
  const {page, context} = await phone(env.browser);
  await openGame(page, env.url);
  const manifest = await (await page.request.get(env.url + 'manifest.webmanifest')).json();
  assert.equal(manifest.orientation, undefined, 'no orientation lock');
  for (const field of ['id', 'name', 'short_name', 'description', 'start_url', 'display', 'theme_color', 'background_color']) {
    assert.ok(manifest[field], field);
  }
  const maskable = manifest.icons.filter((i) => i.purpose.split(' ').includes('maskable'));
  assert.ok(maskable.some((i) => i.sizes === '512x512' && i.type === 'image/png'), JSON.stringify(maskable));
  assert.ok(manifest.screenshots.some((s) => s.form_factor === 'narrow') && manifest.screenshots.some((s) => s.form_factor === 'wide'));
  for (const file of [...manifest.icons, ...manifest.screenshots]) {
    const response = await page.request.get(env.url + file.src);
    assert.equal(response.status(), 200, file.src);
    assert.equal(response.headers()['content-type'].split(';')[0], file.type, file.src);
    if (file.type === 'image/png') {
      // The sizes said are the sizes drawn: width and height from the PNG's header.
      const png = await response.body();
      assert.equal(`${png.readUInt32BE(16)}x${png.readUInt32BE(20)}`, file.sizes, file.src);
    }
  }
  const cdp = await context.newCDPSession(page);
  const {errors} = await cdp.send('Page.getAppManifest');
  assert.deepEqual(errors, [], 'the browser reads the manifest without a complaint');
  const description = await page.locator('meta[name="description"]').getAttribute('content');
  assert.ok(description && description.length > 50, description);
  await context.close();
});
