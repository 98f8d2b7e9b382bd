// The device back key: Escape and the browser history's back close the how-to and pause panels;
// on the main menu it quits, and the page is left as a back press would leave it.
import assert from 'node:assert/strict';
import {after, before, test} from 'node:test';
import {launch, openGame, phone} from './browser.mjs';
import {startLevel, text} from './game.mjs';

let env;
before(async () => {
  env = await launch();
});
after(async () => {
  await env?.close();
});

const ways = {
  'the Escape key': (page) => page.keyboard.press('Escape'),
  'the history back': (page) => page.evaluate(() => history.back()),
};

for (const [way, press] of Object.entries(ways)) {
  test(`${way} closes the how-to panel, then the pause panel`, async () => {
    const {page, context} = await phone(env.browser);
    await openGame(page, env.url);
    const howTo = page.getByRole('dialog', {name: 'How to play'});
    await page.getByRole('button', {name: 'How to play'}).tap();
    await howTo.waitFor();
    await press(page);
    await howTo.waitFor({state: 'hidden'});
    assert.equal(page.url(), env.url, 'still on the game');

    await startLevel(page, 'Easy');
    const paused = page.getByRole('dialog', {name: 'Paused'});
    await page.getByRole('button', {name: 'Pause'}).tap();
    await paused.waitFor();
    await press(page);
    await paused.waitFor({state: 'hidden'});
    const t = (await text(page, 'Clock')).trim();
    await page.waitForTimeout(1200);
    assert.notEqual((await text(page, 'Clock')).trim(), t, 'the clock runs again');
    // Back with no panel left does nothing in the game, and the page stays.
    await press(page);
    await page.waitForTimeout(200);
    assert.equal(page.url(), env.url);
    assert.ok(await page.getByRole('button', {name: 'Pause'}).isVisible());
    assert.deepEqual(page.errors, []);
    await context.close();
  });

  test(`${way} on the main menu quits and leaves the page`, async () => {
    const {page, context} = await phone(env.browser);
    const before = env.url + 'manifest.webmanifest';
    await page.goto(before);
    await openGame(page, env.url);
    await page.locator('[data-name="Title"]').tap({force: true});  // the page has seen the player
    await press(page);
    await page.waitForURL(before);
    await context.close();
  });
}
