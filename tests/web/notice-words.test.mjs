// The page's own words speak the player's language: the notice over a second tab (said in
// English until the table comes and in German after, its action too) and the backup's dialogs.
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

test('the backup dialogs are written in the phone\'s language', async () => {
  const {page, context} = await phone(env.browser, {locale: 'de-DE', acceptDownloads: true});
  await page.goto(env.url);
  await page.waitForFunction(() => document.documentElement.dataset.ready === 'menu' && document.documentElement.lang === 'de');
  await page.locator('[data-name="Settings"]').tap();
  await page.locator('[data-name="Backup"]').tap();
  const out = page.getByRole('dialog', {name: 'Sichern'});
  await out.waitFor();
  assert.match(await out.locator('p').textContent(), /^Gespeichert als sudoku-backup\.txt\. /);
  assert.equal(await out.locator('textarea').getAttribute('aria-label'), 'Die Sicherung als Text');
  assert.deepEqual(await out.getByRole('button').allTextContents(), ['Kopieren', 'Schließen']);
  await out.getByRole('button', {name: 'Schließen'}).tap();
  await page.locator('[data-name="Restore"]').tap();
  const back = page.getByRole('dialog', {name: 'Wiederherstellen'});
  await back.waitFor();
  assert.deepEqual(await back.locator('.actions button').allTextContents(), ['Sicherung lesen', 'Abbrechen']);
  assert.equal(await back.locator('input[type=file]').getAttribute('aria-label'), 'Eine Sicherungsdatei');
  assert.equal(await back.locator('textarea').getAttribute('placeholder'), 'oder füge hier eine Sicherung ein');
  assert.deepEqual(page.errors, []);
  await context.close();
});
