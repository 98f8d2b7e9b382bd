// The page's own notices speak the player's language: the one over a second tab, said in
// English until the table comes and in German after, its action too.
import assert from 'node:assert/strict';
import {after, before, test} from 'node:test';
import {launch, phone} from './browser.mjs';

let env;
before(async () => {
  env = await launch();
});
after(async () => {
  await env?.close();
});

test('a second tab\'s notice is written in the phone\'s language, its action too', async () => {
  const {page, context} = await phone(env.browser, {locale: 'de-DE'});
  await page.goto(env.url);
  await page.waitForFunction(() => document.documentElement.dataset.ready === 'menu' && document.documentElement.lang === 'de');
  const second = await context.newPage();
  await second.goto(env.url);
  const notice = second.locator('#notice');
  await notice.waitFor({state: 'visible'});
  await second.waitForFunction(() => /anderen Tab offen/.test(document.getElementById('notice').textContent));
  assert.equal((await notice.locator('button').textContent()).trim(), 'Hier spielen');
  assert.doesNotMatch(await notice.textContent(), /another tab|Play here/);
  await context.close();
});
