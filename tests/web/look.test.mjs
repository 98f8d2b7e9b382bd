// What a player sees on a phone: every number legible in every state on both board looks
// (measured from the painted pixels), targets big enough for a thumb at every screen size, the
// whole screen used, nothing outside it, zoom allowed and motion reduced when asked.
import assert from 'node:assert/strict';
import {after, before, test} from 'node:test';
import {launch, openGame, phone} from './browser.mjs';
import {candidates, cell, fadeTime, key, readBoard, solve, startLevel} from './game.mjs';
import {contrast, cornerContrast, decodePng, fillAndInk, hex} from './pixels.mjs';
import {cellStates, theme} from './states.mjs';

let env;
before(async () => {
  env = await launch();
});
after(async () => {
  await env?.close();
});

async function pixelsOf(page, locator) {
  const box = await locator.boundingBox();
  return decodePng(await page.screenshot({clip: box, scale: 'device'}));
}

const INSET = {number: 0.2, notes: 0.07, wrong: 0.25};

test('every state of a cell is legible on both looks: ink against fill, from the pixels', async () => {
  const {page, context} = await phone(env.browser, {viewport: {width: 390, height: 844}, reducedMotion: 'reduce'});
  await page.clock.install();
  await openGame(page, env.url, '?seed=7');
  const rows = [];
  const keys = [];
  for await (const state of cellStates(page)) {
    for (const look of ['dark', 'light']) {
      for (const c of state.cells) {
        const img = await pixelsOf(page, cell(page, c.index));
        const {fill, ink, ratio} = fillAndInk(img, INSET[c.kind]);
        rows.push({state: c.what, look, fill: hex(fill), ink: hex(ink), ratio: +ratio.toFixed(2),
          mark: c.kind === 'wrong' ? +cornerContrast(img).toFixed(2) : '', weight: await cell(page, c.index)
            .locator('[data-name="NumberText"]').evaluate((el) => getComputedStyle(el).fontWeight)});
      }
      if (state.key) {
        const done = page.locator(`[data-name="Key${state.key}"]`);
        const finished = fillAndInk(await pixelsOf(page, done), 0.1);
        const live = fillAndInk(await pixelsOf(page, page.locator(`[data-name="Key${state.key % 9 + 1}"]`)), 0.1);
        // The tint the game gives it, as the page writes it on the key's face.
        const tint = await done.evaluate((el) => getComputedStyle(el.querySelector(':scope > .face')).backgroundColor);
        const screen = await page.evaluate(() => getComputedStyle(document.body).backgroundColor);
        const [sr, sg, sb] = /(\d+), (\d+), (\d+)/.exec(screen).slice(1).map(Number);
        keys.push({look, finished: hex(finished.fill), live: hex(live.fill), grey: finished.fill, tint,
          'finished face': +contrast(finished.fill, [sr, sg, sb]).toFixed(2), 'live face': +contrast(live.fill, [sr, sg, sb]).toFixed(2),
          'finished number': +finished.ratio.toFixed(2), 'live number': +live.ratio.toFixed(2)});
      }
      await theme(page).tap();
    }
  }
  console.log('Ink against fill, 390 x 844:');
  console.table(rows);
  console.table(keys.map((k) => ({look: k.look, 'finished key': k.finished, 'live key': k.live,
    'finished number on its key': k['finished number'], 'live number on its key': k['live number'],
    'finished key on the screen': k['finished face'], 'live key on the screen': k['live face']})));

  for (const r of rows) assert.ok(r.ratio >= 4.5, `${r.state} on the ${r.look} look: ${r.ink} on ${r.fill} is ${r.ratio}:1`);
  for (const r of rows.filter((x) => x.mark !== '')) {
    assert.ok(r.mark >= 3, `${r.state} on the ${r.look} look: its mark shows in greyscale (${r.mark}:1)`);
  }
  for (const look of ['dark', 'light']) {
    const given = rows.find((r) => r.look === look && r.state === 'given');
    const entry = rows.find((r) => r.look === look && r.state === 'entry');
    assert.notEqual(given.weight, entry.weight, 'givens and entries differ in weight');
    const [p, q] = [hexToRgb(given.ink), hexToRgb(entry.ink)];
    assert.ok(Math.abs(p[0] - q[0]) + Math.abs(p[1] - q[1]) + Math.abs(p[2] - q[2]) > 60, `and in ink: ${given.ink}, ${entry.ink}`);
  }
  // A finished key is grey, as the game tints it (0.5), and looks done: its number stands out
  // from its face far less than a live key's, and its face from the screen no more than a live
  // key's, so that it reads as no longer in play (never as the one that is selected).
  assert.equal(keys.length, 2);
  for (const k of keys) {
    const [r, g, b] = k.grey;
    assert.ok(Math.max(r, g, b) - Math.min(r, g, b) <= 6 && r > 40, `a finished key is grey: ${k.finished}`);
    assert.equal(k.tint, 'rgb(128, 128, 128)', 'the tree tints it grey (0.5)');
    assert.notEqual(k.finished, k.live);
    assert.ok(k['finished number'] * 2 <= k['live number'],
      `on the ${k.look} look a finished key's number stands back: ${k['finished number']}:1 against ${k['live number']}:1`);
    assert.ok(k['finished face'] <= k['live face'],
      `on the ${k.look} look a finished key stands back from the screen: ${k['finished face']}:1 against ${k['live face']}:1`);
  }
  assert.deepEqual(page.errors, []);
  await context.close();
});

// A wrong number reads as wrong at a glance: red ink (whatever the tree's label tint, which is
// the same green as an entry's equals), legible on its cell in both looks and still so with the
// colours taken away; the numbers it repeats wear a mark of their own, and only while it stands.
test('a wrong number is red, legible in colour and in greyscale, and marks the numbers it repeats', async () => {
  const {page, context} = await phone(env.browser, {viewport: {width: 390, height: 844}, reducedMotion: 'reduce'});
  await page.clock.install();
  await openGame(page, env.url, '?seed=7');
  const marks = () => page.evaluate(() => [...document.querySelectorAll('[data-name="Board"] [data-name="ClashMark"]')]
    .filter((m) => !m.hidden && m.getClientRects().length).map((m) => m.closest('[data-name^="Cell"]').dataset.name));
  const greyscale = (on) => page.evaluate((g) => { document.documentElement.style.filter = g ? 'grayscale(1)' : ''; }, on);
  const rows = [];
  let sawWrong = false;
  for await (const state of cellStates(page)) {
    if (state.wrong === undefined) {
      if (sawWrong) assert.deepEqual(await marks(), [], `${state.name}: the marks went with the wrong number`);
      continue;
    }
    sawWrong = true;
    assert.deepEqual(await marks(), [`Cell${state.clash}`], `${state.name}: only the given it repeats is marked`);
    const wrong = cell(page, state.wrong);
    for (const look of ['dark', 'light']) {
      const colour = fillAndInk(await pixelsOf(page, wrong), INSET.wrong);
      await greyscale(true);
      const img = await pixelsOf(page, wrong);
      const grey = fillAndInk(img, INSET.wrong);
      const mark = cornerContrast(img);
      const ring = fillAndInk(await pixelsOf(page, cell(page, state.clash).locator('[data-name="ClashMark"]')), 0.02);
      await greyscale(false);
      const [r, g, b] = colour.ink;
      rows.push({state: state.name, look, fill: hex(colour.fill), ink: hex(colour.ink), ratio: +colour.ratio.toFixed(2),
        'greyscale ratio': +grey.ratio.toFixed(2), 'greyscale mark': +mark.toFixed(2)});
      const where = `${state.name} on the ${look} look`;
      assert.ok(r >= g + 80 && r >= b + 80, `${where}: the ink ${hex(colour.ink)} is red`);
      assert.ok(colour.ratio >= 4.5 && grey.ratio >= 4.5, `${where}: ${colour.ratio}:1, in greyscale ${grey.ratio}:1`);
      assert.ok(mark >= 3, `${where}: its frame shows in greyscale (${mark}:1)`);
      assert.ok(ring.ratio >= 3, `${where}: the mark on the repeated number shows (${ring.ratio}:1)`);
      await theme(page).tap();
    }
  }
  assert.ok(sawWrong);
  console.log('A wrong number, 390 x 844:');
  console.table(rows);
  assert.deepEqual(page.errors, []);
  await context.close();
});

function hexToRgb(h) {
  return [1, 3, 5].map((i) => parseInt(h.slice(i, i + 2), 16));
}

// Everything the page shows, with its rectangle on the screen; cells and other controls apart.
async function measure(page) {
  return page.evaluate(() => {
    const out = {cells: [], controls: [], shown: [], notes: []};
    for (const el of document.querySelectorAll('#stage .o')) {
      const r = el.getBoundingClientRect();
      if (r.width === 0 || r.height === 0) continue;
      const item = {name: el.dataset.name, x: r.left, y: r.top, w: r.width, h: r.height};
      out.shown.push(item);
      if (!el.classList.contains('ctl')) continue;
      (/^Cell\d+$/.test(el.dataset.name) ? out.cells : out.controls).push(item);
    }
    // A pencil note that is shown (one with no number takes no room on the page).
    const note = [...document.querySelectorAll('[data-name="Board"] [data-name^="Note"]')].find((el) => el.offsetHeight > 0);
    if (note) {
      const scale = note.getBoundingClientRect().height / note.offsetHeight;
      out.noteFont = parseFloat(getComputedStyle(note).fontSize) * scale;
    }
    const board = document.querySelector('[data-name="BoardPanel"]');
    if (board) out.board = board.getBoundingClientRect().toJSON();
    return out;
  });
}

// At 360 px across, nine cells and the board's edges within 8 px of each side leave 36 px a
// cell (38 px would need the board to touch the edges, where phones catch the back swipe).
const VIEWPORTS = [
  {w: 360, h: 780, control: 44, cell: 36, note: 11},
  {w: 390, h: 844, control: 44, cell: 38, note: 11},
  {w: 320, h: 568, control: 40},
  {w: 844, h: 390, control: 44, cell: 38, boardOfHeight: 0.85},
  {w: 768, h: 1024, control: 44, cell: 38, boardOfShorter: 0.7},
];

test('targets are thumb-sized and the screen is used at every size, with nothing outside it', async () => {
  const figures = [];
  for (const v of VIEWPORTS) {
    const {page, context} = await phone(env.browser, {viewport: {width: v.w, height: v.h}});
    await openGame(page, env.url, '?seed=7');
    const screens = {menu: await measure(page)};
    await startLevel(page, 'Easy');
    // A pencil note in the first empty cell, to measure the notes' letters on the screen.
    const givens = await readBoard(page);
    const empty = givens.indexOf(0);
    await cell(page, empty).tap();
    await page.getByRole('button', {name: 'Notes off'}).tap();
    await key(page, candidates(givens, empty)[0]).tap();
    await page.getByRole('button', {name: 'Notes on'}).tap();
    screens.game = await measure(page);
    await page.locator('[data-name="Pause"]').tap();
    await page.waitForFunction(() => !document.querySelector('[data-name="PausePanel"]').hidden);
    screens.pause = await measure(page);
    const where = `${v.w} x ${v.h}`;
    for (const [name, m] of Object.entries(screens)) {
      for (const c of m.controls) {
        assert.ok(c.w >= v.control - 0.01 && c.h >= v.control - 0.01,
          `${where}, ${name}: ${c.name} is ${c.w.toFixed(1)} x ${c.h.toFixed(1)} px`);
      }
      for (const s of m.shown) {
        assert.ok(s.x >= -0.5 && s.y >= -0.5 && s.x + s.w <= v.w + 0.5 && s.y + s.h <= v.h + 0.5,
          `${where}, ${name}: ${s.name} reaches outside the screen (${JSON.stringify(s)})`);
      }
    }
    const g = screens.game;
    const smallestCell = Math.min(...g.cells.map((c) => Math.min(c.w, c.h)));
    const keys = g.controls.filter((c) => /^Key\d$/.test(c.name));
    const row = {viewport: where, 'cell px': +smallestCell.toFixed(1),
      'key px': `${Math.min(...keys.map((k) => k.w)).toFixed(1)} x ${Math.min(...keys.map((k) => k.h)).toFixed(1)}`,
      'smallest control px': +Math.min(...Object.values(screens).flatMap((m) => m.controls.map((c) => Math.min(c.w, c.h)))).toFixed(1),
      'note px': +g.noteFont.toFixed(1), 'board px': +g.board.height.toFixed(1),
      'board / height': +(g.board.height / v.h).toFixed(3), 'board / shorter side': +(g.board.height / Math.min(v.w, v.h)).toFixed(3)};
    figures.push(row);
    if (v.cell) assert.ok(smallestCell >= v.cell, `${where}: cells of ${smallestCell} px`);
    if (v.note) assert.ok(g.noteFont >= v.note, `${where}: notes of ${g.noteFont} px`);
    if (v.boardOfHeight) assert.ok(g.board.height >= v.boardOfHeight * v.h, `${where}: the board is ${row['board / height']} of the height`);
    if (v.boardOfShorter) {
      assert.ok(g.board.height >= v.boardOfShorter * Math.min(v.w, v.h), `${where}: the board is ${row['board / shorter side']} of the shorter side`);
    }
    if (v.h > v.w * 1.6) {
      // Portrait: the top bar at the top, the pad at the bottom: no band left unused.
      const top = Math.min(...g.shown.map((s) => s.y));
      const bottom = Math.max(...g.shown.map((s) => s.y + s.h));
      assert.ok(top <= 12 && bottom >= v.h - 12, `${where}: the screen is used from ${top} to ${bottom}`);
    }
    assert.ok(g.board.left >= 8 && v.w - g.board.right >= 8,
      `${where}: the board keeps 8 px from the side edges (${g.board.left.toFixed(1)}, ${(v.w - g.board.right).toFixed(1)})`);
    if (v.w > v.h) {
      const pad = keys.reduce((m, k) => Math.min(m, k.x), Infinity);
      assert.ok(pad >= g.board.right, `${where}: the pad stands beside the board`);
    }
    assert.deepEqual(page.errors, []);
    await context.close();
  }
  console.log('Sizes measured (CSS px):');
  console.table(figures);
});

// The lines a shown label's words take on the screen, for every label of a control (or of the
// status row, or named in `also`) on the page: a caption that wraps has more than one. A
// control's caption whose words reach out of the control counts too.
function wrappedCaptions(page, also = []) {
  return page.evaluate((names) => [...document.querySelectorAll('#stage .o')].filter((el) => {
    const t = el.firstChild;
    if (!t || t.nodeType !== Node.TEXT_NODE || !t.data.trim() || !el.checkVisibility()) return false;
    const control = el.closest('.o.ctl');
    if (!control && !names.includes(el.dataset.name)) return false;
    const range = document.createRange();
    range.selectNodeContents(t);
    const rects = [...range.getClientRects()];
    const box = control?.getBoundingClientRect();
    return new Set(rects.map((r) => Math.round(r.top))).size > 1 ||
      (box && rects.some((r) => r.left < box.left - 0.5 || r.right > box.right + 0.5));
  }).map((el) => `${el.dataset.name}: "${el.firstChild.data}"`), ['Difficulty', 'Clock', ...also]);
}

// The menu's captions (with a Very Hard game saved, whose level the continue control shows), the
// lines of How to play, each a label of its own, and the captions and choices of the statistics
// and the settings, in every language the game speaks, upright and on its side: a line that
// wrapped would run into the next one.
test('the menu\'s captions, How to play\'s lines, the statistics and the settings stay on one line in every language', async () => {
  const lines = ['StatsDaily', 'StatsEntered', ...Array.from({length: 12}, (_, i) => `HowToLine${i + 1}`)];
  for (const locale of ['en-US', 'de-DE', 'es-ES', 'fr-FR', 'it-IT', 'nl-NL', 'pl-PL', 'pt-PT']) {
    const {page, context} = await phone(env.browser, {locale, viewport: {width: 360, height: 780}});
    await openGame(page, env.url);
    await page.locator('[data-name="VeryHard"]').tap();
    await page.waitForFunction(() => document.documentElement.dataset.scene === 'GameScene');
    await page.locator('[data-name="Menu"]').tap();
    await page.waitForFunction(() => document.documentElement.dataset.scene === 'MainMenu' &&
      document.querySelector('[data-name="ContinueLevel"]')?.textContent.trim());
    for (const [w, h] of [[360, 780], [844, 390]]) {
      await page.setViewportSize({width: w, height: h});
      await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
      assert.deepEqual(await wrappedCaptions(page), [], `${locale} at ${w} x ${h}: the menu`);
      for (const panel of ['HowTo', 'Stats', 'Settings']) {
        await page.locator(`[data-name="${panel}"]`).tap();
        await page.waitForFunction((n) => !document.querySelector(`[data-name="${n}Panel"]`).hidden, panel);
        assert.deepEqual(await wrappedCaptions(page, lines), [], `${locale} at ${w} x ${h}: the ${panel} panel`);
        if (panel === 'Stats') {
          await page.locator('[data-name="StatsReset"]').tap();
          await page.locator('[data-name="StatsResetConfirm"]').waitFor();
          assert.deepEqual(await wrappedCaptions(page, ['StatsResetText']), [], `${locale} at ${w} x ${h}: the reset question`);
          await page.locator('[data-name="StatsResetCancel"]').tap();
        }
        await page.keyboard.press('Escape');
        await page.waitForFunction((n) => document.querySelector(`[data-name="${n}Panel"]`).hidden, panel);
      }
    }
    assert.deepEqual(page.errors, []);
    await context.close();
  }
});

test('every caption is on one line at 360 wide: the menu, its panels, the game and the pause panel', async () => {
  const {page, context} = await phone(env.browser, {viewport: {width: 360, height: 780}});
  await openGame(page, env.url);
  assert.deepEqual(await wrappedCaptions(page), [], 'the menu');
  for (const panel of ['HowTo', 'Stats', 'Settings']) {
    await page.locator(`[data-name="${panel}"]`).tap();
    await page.waitForFunction((n) => !document.querySelector(`[data-name="${n}Panel"]`).hidden, panel);
    assert.deepEqual(await wrappedCaptions(page), [], `the ${panel} panel`);
    await page.keyboard.press('Escape');
    await page.waitForFunction((n) => document.querySelector(`[data-name="${n}Panel"]`).hidden, panel);
  }
  await startLevel(page, 'Very Hard');
  assert.deepEqual(await wrappedCaptions(page), [], 'the game');
  await page.locator('[data-name="Pause"]').tap();
  await page.waitForFunction(() => !document.querySelector('[data-name="PausePanel"]').hidden);
  assert.deepEqual(await wrappedCaptions(page), [], 'the pause panel');
  assert.deepEqual(page.errors, []);
  await context.close();
});

// In landscape the status row stands in the column beside the board: the level's name and the
// clock keep clear of the lives, at the browser's font size and a third larger (labels follow it
// that far), for the longest name.
test('in landscape the level and the clock never run into the lives, nor wrap, even with larger text', async () => {
  for (const [w, h] of [[844, 390], [640, 360]]) {
    const {page, context} = await phone(env.browser, {viewport: {width: w, height: h}});
    await openGame(page, env.url);
    for (const level of ['Medium', 'Very Hard']) {
      await startLevel(page, level);
      for (const font of ['', `${16 * 4 / 3}px`]) {
        await page.evaluate((f) => {
          document.documentElement.style.fontSize = f;
          window.dispatchEvent(new Event('resize'));
        }, font);
        await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
        const {words, hearts} = await page.evaluate(() => {
          const textRects = (name) => {
            const range = document.createRange();
            range.selectNodeContents(document.querySelector(`[data-name="${name}"]`).firstChild);
            return [...range.getClientRects()].map((r) => r.toJSON());
          };
          const heart = (name) => document.querySelector(`[data-name="${name}"]`).getBoundingClientRect().toJSON();
          return {words: {Difficulty: textRects('Difficulty'), Clock: textRects('Clock')},
            hearts: ['Slot0', 'Slot1', 'Slot2'].map(heart)};
        });
        const where = `${w} x ${h}, ${level}, text ${font || 'as the browser'}`;
        for (const [name, rects] of Object.entries(words)) {
          assert.equal(new Set(rects.map((r) => Math.round(r.top))).size, 1, `${where}: ${name} is on one line`);
          for (const r of rects) {
            for (const l of hearts) {
              const apart = r.right <= l.left || l.right <= r.left || r.bottom <= l.top || l.bottom <= r.top;
              assert.ok(apart, `${where}: ${name} runs into the lives (${JSON.stringify(r)}, ${JSON.stringify(l)})`);
            }
          }
        }
      }
      await page.evaluate(() => {
        document.documentElement.style.fontSize = '';
        window.dispatchEvent(new Event('resize'));
      });
      await page.locator('[data-name="Menu"]').tap();
      await page.waitForFunction(() => document.documentElement.dataset.scene === 'MainMenu');
    }
    assert.deepEqual(page.errors, []);
    await context.close();
  }
});

// The level's name in the status row, in every language the game speaks: on one line, inside
// its place and clear of the lives, on a small phone upright, a tablet and a phone on its side.
// "Very Hard" is each language's longest name.
test('every language\'s level name stays on one line beside the lives, upright, on a tablet and on its side', async () => {
  for (const locale of ['en-US', 'de-DE', 'es-ES', 'fr-FR', 'it-IT', 'nl-NL', 'pl-PL', 'pt-PT']) {
    const {page, context} = await phone(env.browser, {locale, viewport: {width: 360, height: 780}});
    await openGame(page, env.url);
    await page.locator('[data-name="VeryHard"]').tap();
    await page.waitForFunction(() => document.documentElement.dataset.scene === 'GameScene');
    for (const [w, h] of [[360, 780], [768, 1024], [844, 390], [640, 360]]) {
      await page.setViewportSize({width: w, height: h});
      await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
      const seen = await page.evaluate(() => {
        const el = document.querySelector('[data-name="Difficulty"]');
        const range = document.createRange();
        range.selectNodeContents(el.firstChild);
        const rects = [...range.getClientRects()];
        const box = el.getBoundingClientRect();
        const heart = document.querySelector('[data-name="Slot0"]').getBoundingClientRect();
        return {name: el.firstChild.data, lines: new Set(rects.map((r) => Math.round(r.top))).size,
          inside: rects.every((r) => r.left >= box.left - 0.5 && r.right <= box.right + 0.5),
          apart: rects.every((r) => r.right <= heart.left)};
      });
      const where = `${locale} at ${w} x ${h}: "${seen.name}"`;
      assert.equal(seen.lines, 1, `${where} wraps`);
      assert.ok(seen.inside && seen.apart, `${where} leaves its place or runs into the lives`);
    }
    assert.deepEqual(page.errors, []);
    await context.close();
  }
});

// The win shows with the finished board in sight: the card beside or below the board, never on
// it, under a veil light enough that the last group's flash shows through; its actions still
// thumb-sized.
test('the win panel leaves the finished board in sight at every size', async () => {
  for (const v of VIEWPORTS) {
    const {page, context} = await phone(env.browser, {viewport: {width: v.w, height: v.h}});
    await openGame(page, env.url, '?seed=7');
    await startLevel(page, 'Easy');
    const givens = await readBoard(page);
    const solution = solve(givens);
    for (let i = 0; i < 81; ++i) {
      if (givens[i]) continue;
      await cell(page, i).tap();
      await key(page, solution[i]).tap();
    }
    await page.waitForFunction(() => !document.querySelector('[data-name="WinPanel"]').hidden);
    const m = await page.evaluate(() => {
      const rect = (name) => document.querySelector(`[data-name="${name}"]`).getBoundingClientRect().toJSON();
      const veil = getComputedStyle(document.querySelector('[data-name="WinPanel"]')).backgroundColor;
      return {board: rect('BoardPanel'), card: rect('WinCard'), foot: rect('WinCardFoot'),
        buttons: ['WinExit', 'WinNewGame', 'WinShare'].map(rect), veil: /^rgba\(/.test(veil) ? Number(/([\d.]+)\)$/.exec(veil)[1]) : 1};
    });
    const where = `${v.w} x ${v.h}`;
    for (const [name, r] of [['card', m.card], ['foot', m.foot]]) {
      if (r.width === 0 || r.height === 0) continue;
      const apart = r.right <= m.board.left + 0.5 || m.board.right <= r.left + 0.5 ||
        r.bottom <= m.board.top + 0.5 || m.board.bottom <= r.top + 0.5;
      assert.ok(apart, `${where}: the win ${name} covers the board (${JSON.stringify(r)}, ${JSON.stringify(m.board)})`);
    }
    assert.ok(m.veil <= 0.3, `${where}: the veil over the board is ${m.veil}`);
    for (const b of m.buttons) assert.ok(b.width >= v.control && b.height >= v.control, `${where}: ${JSON.stringify(b)}`);
    assert.deepEqual(page.errors, []);
    await context.close();
  }
});

test('zoom is allowed, taps do not wait for a double tap, and reduced motion stops the fades', async () => {
  const {page, context} = await phone(env.browser, {reducedMotion: 'reduce'});
  await openGame(page, env.url);
  const viewport = await page.locator('meta[name="viewport"]').getAttribute('content');
  assert.doesNotMatch(viewport, /user-scalable\s*=\s*(no|0)|maximum-scale/);
  assert.equal(await page.evaluate(() => getComputedStyle(document.body).touchAction), 'manipulation');
  await startLevel(page, 'Easy');
  assert.equal(await fadeTime(cell(page, 0)), '0s');
  await context.close();

  const moving = await phone(env.browser);
  await openGame(moving.page, env.url);
  await startLevel(moving.page, 'Easy');
  assert.equal(await fadeTime(cell(moving.page, 0)), '0.1s', 'without the request the cells fade');
  await moving.context.close();
});

test('labels follow the browser font size, up to a third larger', async () => {
  const {page, context} = await phone(env.browser);
  await openGame(page, env.url);
  // As when the player has chosen a larger default font size in the browser.
  await page.evaluate(() => {
    document.documentElement.style.fontSize = '20px';
    window.dispatchEvent(new Event('resize'));
  });
  const size = (p) => p.locator('[data-name="EasyLabel"]').evaluate((el) => parseFloat(getComputedStyle(el).fontSize));
  const plain = await phone(env.browser);
  await openGame(plain.page, env.url);
  assert.equal(Math.round((await size(page)) / (await size(plain.page)) * 100), 125);
  await context.close();
  await plain.context.close();
});
