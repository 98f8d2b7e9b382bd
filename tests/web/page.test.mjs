// What the page shows and how it shows it: accessible roles and names, a mirror that changes only
// what changed, the layout on small and large screens, legible labels on both board looks.
import assert from 'node:assert/strict';
import {after, before, test} from 'node:test';
import {launch, openGame, phone} from './browser.mjs';
import {candidates, cell, fadeTime, key, readBoard, solve, startLevel} from './game.mjs';

let env;
before(async () => {
  env = await launch();
});
after(async () => {
  await env?.close();
});

test('cells and controls carry roles and names, kept current', async () => {
  const {page, context} = await phone(env.browser);
  const missing = [];
  page.on('response', (r) => r.status() >= 400 && missing.push(r.url()));
  await openGame(page, env.url);
  for (const name of ['Easy', 'Medium', 'Hard', 'Very Hard', 'How to play']) {
    assert.equal(await page.getByRole('button', {name, exact: true}).count(), 1, name);
  }
  const cont = page.getByRole('button', {name: /^Continue/});
  assert.equal(await cont.getAttribute('aria-disabled'), 'true', 'nothing to continue yet');

  await startLevel(page, 'Easy');
  assert.equal(await page.getByRole('button', {name: /^Row \d, column \d, (\d|empty)$/}).count(), 81);
  for (let n = 1; n <= 9; ++n) assert.equal(await key(page, n).count(), 1);
  for (const name of ['Notes off', 'Erase', 'Light board', 'Pause', 'Menu']) {
    assert.equal(await page.getByRole('button', {name, exact: true}).count(), 1, name);
  }
  assert.equal(await page.getByRole('group', {name: 'Board'}).count(), 1);
  assert.equal(await page.getByRole('timer').count(), 1);
  assert.equal(await page.getByRole('dialog').count(), 0, 'hidden panels are out of the tree');

  const givens = await readBoard(page);
  const solution = solve(givens);
  const i = givens.indexOf(0);
  const where = `Row ${Math.floor(i / 9) + 1}, column ${i % 9 + 1}`;
  await page.getByRole('button', {name: `${where}, empty`}).tap();
  await page.getByRole('button', {name: 'Notes off'}).tap();
  await key(page, solution[i]).tap();
  assert.equal(await page.getByRole('button', {name: `${where}, empty, notes ${solution[i]}`}).count(), 1);
  await page.getByRole('button', {name: 'Notes on'}).tap();
  await key(page, solution[i]).tap();
  assert.equal(await page.getByRole('button', {name: `${where}, ${solution[i]}`}).count(), 1);
  assert.deepEqual(missing, [], 'every picture and file the page asks for exists');
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('the mirror changes only what changed: an idle second rewrites the clock alone', async () => {
  const {page, context} = await phone(env.browser);
  await openGame(page, env.url);
  await startLevel(page, 'Easy');
  const keep = await cell(page, 40).elementHandle();
  const counts = await page.evaluate(() => new Promise((resolve) => {
    const seen = [];
    const observer = new MutationObserver((records) => {
      for (const r of records) {
        const el = r.target.nodeType === Node.TEXT_NODE ? r.target.parentElement : r.target;
        seen.push(`${r.type}:${el.dataset.name || el.id}`);
      }
    });
    observer.observe(document, {subtree: true, childList: true, attributes: true, characterData: true});
    setTimeout(() => {
      observer.disconnect();
      resolve(seen);
    }, 3500);
  }));
  assert.ok(counts.length >= 3 && counts.length <= 4, `three or four clock ticks, got ${counts.join(' ')}`);
  assert.ok(counts.every((c) => c === 'characterData:Clock'), counts.join(' '));

  // A tap repaints the cells in place: the same elements, not new ones.
  await cell(page, 40).tap();
  await key(page, 5).tap();
  assert.ok(await keep.evaluate((el) => el.isConnected && el.dataset.name === 'Cell40'));
  assert.equal(await page.locator('[data-name^="Cell"]').count(), 82, '81 cells and the template');
  await context.close();
});

test('the board fits from a small phone to a tablet, and labels stay legible on both looks', async () => {
  for (const viewport of [{width: 320, height: 568}, {width: 412, height: 915}, {width: 820, height: 1180}]) {
    const {page, context} = await phone(env.browser, {viewport});
    await openGame(page, env.url);
    await startLevel(page, 'Easy');
    const board = await page.locator('[data-name="Board"]').boundingBox();
    const pad = await page.locator('[data-name="NumberPad"]').boundingBox();
    for (const box of [board, pad]) {
      assert.ok(box.x >= 0 && box.y >= 0 && box.x + box.width <= viewport.width + 0.5 &&
        box.y + box.height <= viewport.height + 0.5, `${JSON.stringify(box)} inside ${JSON.stringify(viewport)}`);
    }
    assert.ok(Math.abs(board.width - board.height) < 1, 'the board stays square');
    assert.ok(board.width >= viewport.width * 0.85 || board.height >= viewport.height * 0.45, 'and uses the screen');

    // Each look writes its numbers in its own ink: light on the dark board, dark on the light one
    // (look.test.mjs measures the contrast from the pixels).
    for (const look of ['dark', 'light']) {
      if (look === 'light') await page.getByRole('button', {name: 'Light board'}).tap();
      const unreadable = await page.evaluate((dark) => [...document.querySelectorAll('[data-name="NumberText"]')]
        .filter((el) => el.offsetParent && el.textContent.trim())
        .filter((el) => {
          const [r, g, b] = /(\d+), (\d+), (\d+)/.exec(getComputedStyle(el).color).slice(1).map(Number);
          const light = 0.2126 * r + 0.7152 * g + 0.0722 * b > 128;
          return light !== dark;
        })
        .map((el) => el.parentElement.parentElement.dataset.name), look === 'dark');
      assert.deepEqual(unreadable, [], `every number is in the ${look} board's ink`);
    }
    assert.equal(await page.locator('[data-name="BoardPanel"]').getAttribute('data-pic'), 'board-white');

    // A notch and a home bar: the game moves inside the safe area (the probe stands in for env()).
    // Set through the CSSOM: the page's content policy refuses an injected style element.
    await page.evaluate(() => document.getElementById('insets').style.setProperty('padding', '44px 10px 34px 10px', 'important'));
    await page.evaluate(() => window.dispatchEvent(new Event('resize')));
    const stage = await page.locator('#stage').boundingBox();
    assert.ok(stage.y >= 44 - 0.5 && stage.y + stage.height <= viewport.height - 34 + 0.5 &&
      stage.x >= 10 - 0.5 && stage.x + stage.width <= viewport.width - 10 + 0.5, JSON.stringify(stage));
    // A cell's picture and its tint lie on its face.
    assert.equal(await fadeTime(cell(page, 0)), '0.1s', 'the cells fade as their control says');
    await context.close();
  }
});

test('a control held down looks pressed until it is let go, and a quick tap leaves no pressed look', async () => {
  const {page, context} = await phone(env.browser);
  await openGame(page, env.url);
  const easy = page.getByRole('button', {name: 'Easy', exact: true});
  const pressed = () => page.evaluate(() => [...document.querySelectorAll('.o.pressed')].map((el) => el.dataset.id));
  const box = await easy.boundingBox();
  await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
  await page.mouse.down();
  await page.waitForFunction(() => document.querySelector('.o.pressed') !== null);
  assert.deepEqual(await pressed(), [await easy.getAttribute('data-id')]);
  // Let go somewhere else: nothing is tapped, and the look goes.
  await page.mouse.move(1, 1);
  await page.mouse.up();
  await page.waitForFunction(() => document.querySelector('.o.pressed') === null);
  assert.equal(await page.evaluate(() => document.documentElement.dataset.scene), 'MainMenu');

  await startLevel(page, 'Easy');
  await cell(page, 0).tap();
  await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
  assert.deepEqual(await pressed(), []);
  assert.deepEqual(page.errors, []);
  await context.close();
});

// A tap is a press and a release on one object. A finger that lands on one key and slides onto
// another before it lifts has tapped neither: not the key it left, nor the one it lifted on.
test('a press that slides onto another object taps neither', async () => {
  const {page, context} = await phone(env.browser);
  await openGame(page, env.url);
  await startLevel(page, 'Easy');
  const givens = await readBoard(page);
  const i = givens.indexOf(0);
  const j = givens.indexOf(0, i + 1);
  const [a, b] = [1, 2, 3, 4, 5, 6, 7, 8, 9].filter((n) => n !== solve(givens)[i]);
  await cell(page, i).tap();
  const centre = async (locator) => {
    const r = await locator.boundingBox();
    return {x: r.x + r.width / 2, y: r.y + r.height / 2};
  };
  const cdp = await context.newCDPSession(page);
  const touch = (type, at) => cdp.send('Input.dispatchTouchEvent', {type, touchPoints: at ? [at] : []});
  // From one object to the other in small steps: by mouse, whose release comes on the other
  // object, so that the page itself must refuse it; and by touch, which the browser may also
  // take for a pan and cancel.
  const slides = {
    async mouse(from, to) {
      await page.mouse.move(from.x, from.y);
      await page.mouse.down();
      await page.mouse.move(to.x, to.y, {steps: 5});
      await page.mouse.up();
    },
    async touch(from, to) {
      await touch('touchStart', from);
      for (let k = 1; k <= 5; ++k) {
        await touch('touchMove', {x: from.x + (to.x - from.x) * k / 5, y: from.y + (to.y - from.y) * k / 5});
      }
      await touch('touchEnd');
    },
  };
  const selected = () => page.evaluate(() => document.querySelector('[data-name="Board"] [aria-current="true"]')?.dataset.name);
  const frames = () => page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
  for (const [how, slide] of Object.entries(slides)) {
    await slide(await centre(key(page, a)), await centre(key(page, b)));
    await frames();
    assert.equal((await readBoard(page))[i], 0, `${how}: a slide from key ${a} to key ${b} enters nothing`);
    await slide(await centre(cell(page, j)), await centre(cell(page, i)));
    await frames();
    assert.equal(await selected(), `Cell${i}`, `${how}: a slide between cells selects neither anew`);
    await slide(await centre(cell(page, i)), await centre(cell(page, j)));
    await frames();
    assert.equal(await selected(), `Cell${i}`, `${how}: nor the other way`);
  }
  // And a press and release on one object still taps it.
  await slides.touch(await centre(key(page, a)), await centre(key(page, a)));
  await frames();
  assert.equal((await readBoard(page))[i], a);
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('labels with nothing to show are left out of the page, and show again once written', async () => {
  const {page, context} = await phone(env.browser);
  await openGame(page, env.url);
  await startLevel(page, 'Easy');
  // The objects inside a cell that are shown: name and words.
  const shown = (i) => cell(page, i).evaluate((el) => [...el.querySelectorAll('.o')]
    .filter((o) => o.checkVisibility({visibilityProperty: true}))
    .map((o) => `${o.dataset.name}:${o.firstChild.nodeType === Node.TEXT_NODE ? o.firstChild.data.trim() : ''}`));
  const givens = await readBoard(page);
  const solution = solve(givens);
  // An empty cell where two numbers besides its answer may be noted.
  const i = givens.findIndex((v, at) => v === 0 && candidates(givens, at).length >= 3);
  const g = givens.findIndex((v) => v > 0);
  assert.deepEqual(await shown(i), [], 'an empty cell shows no label');
  assert.deepEqual(await shown(g), [`NumberText:${givens[g]}`]);

  const [a, b] = candidates(givens, i).filter((n) => n !== solution[i]);
  await cell(page, i).tap();
  await page.getByRole('button', {name: 'Notes off'}).tap();
  for (const n of [a, b]) await key(page, n).tap();
  assert.deepEqual(await shown(i), [`Note${a}:${a}`, `Note${b}:${b}`]);
  await key(page, a).tap();  // a second tap takes the note away
  assert.deepEqual(await shown(i), [`Note${b}:${b}`]);
  await page.getByRole('button', {name: 'Notes on'}).tap();
  await key(page, solution[i]).tap();
  assert.deepEqual(await shown(i), [`NumberText:${solution[i]}`], 'the entry replaces the notes');

  const hiddenControls = await page.evaluate(() => [...document.querySelectorAll('.o.ctl')]
    .filter((o) => !o.closest('[hidden]') && !o.checkVisibility({visibilityProperty: true})).map((o) => o.dataset.name));
  assert.deepEqual(hiddenControls, [], 'a control is always shown');
  assert.deepEqual(page.errors, []);
  await context.close();
});
