// The hint finder comes as a module of its own (hints.wasm), fetched once the game screen is up
// and not before: a hint asked for while it is on its way says so and shows itself when it
// arrives; one that cannot be fetched says hints are unavailable and the game plays on; once
// fetched, the service worker keeps it for offline play.
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {join} from 'node:path';
import {after, before, test} from 'node:test';
import {controlled, findUpdate, hide, launch, openGame, phone, recordRequests, serveNewVersion, until, withSiteCopy}
  from './browser.mjs';
import {cell, key, readBoard, solve, startLevel, text} from './game.mjs';

const PENDING = 'Looking for a hint…';
const UNAVAILABLE = 'Hints are not available right now. Tap Hint to try again.';
// The nudge a hint shows first on an easy board: where to look, for a single.
const A_STEP = /^Look at (row|column|box) \d: one (cell|number) /;

let env;
before(async () => {
  env = await launch();
});
after(async () => {
  await env?.close();
});

async function hintText(page) {
  return (await text(page, 'HintText')).trim();
}

// Waits until the hint text is `expected` (a string or a pattern); if it never is, says what it
// was and where the finder stood.
async function hintShows(page, expected) {
  try {
    await page.waitForFunction((e) => {
      const t = document.querySelector('[data-name="HintText"]')?.firstChild?.data?.trim() ?? '';
      return e.source ? new RegExp(e.source).test(t) : t === e.text;
    }, typeof expected === 'string' ? {text: expected} : {source: expected.source});
  } catch (err) {
    const finder = await page.evaluate(() => window.sudokuStats().hints);
    throw new Error(`the hint text stayed "${await hintText(page)}" (finder ${finder}; ${page.errors.join('; ')}): ${err.message}`);
  }
}

const tapHint = (page) => page.getByRole('button', {name: 'Hint'}).tap();

const kept = () => caches.match('./hints.wasm').then((r) => !!r);

// The page has been idle (nothing left to do at once) twice over.
async function idle(page) {
  for (let i = 0; i < 2; ++i) await page.evaluate(() => new Promise((r) => requestIdleCallback(() => r())));
}

test('a hint asked for while the finder is on its way shows itself when it arrives', async () => {
  // No service worker: the page's own request is the one held back.
  const {page, context} = await phone(env.browser, {serviceWorkers: 'block'});
  let release;
  const released = new Promise((r) => (release = r));
  let asked = 0;
  await page.route('**/hints.wasm', async (route) => {
    ++asked;
    await released;
    await route.continue();
  });
  await openGame(page, env.url);
  await startLevel(page, 'Easy');
  const givens = await readBoard(page);

  await tapHint(page);
  await hintShows(page, PENDING);
  assert.equal(await page.locator('[data-name="HintMark"]:visible').count(), 0, 'no cell marked yet');
  release();
  await hintShows(page, A_STEP);
  assert.equal(await page.evaluate(() => window.sudokuStats().hints), 'ready');
  assert.equal(await page.locator('[data-name="HintMark"]:visible').count(), 0, 'the nudge marks no cell');
  await tapHint(page);
  await hintShows(page, /\((Naked|Hidden) single\)$/);
  assert.ok(await page.locator('[data-name="HintTarget"]:visible').count() > 0, 'the cell it changes marked');
  assert.deepEqual(await readBoard(page), givens, 'shown, not yet applied');
  await tapHint(page);
  await page.waitForFunction(() => !document.querySelector('[data-name="HintText"]')?.firstChild?.data?.trim());
  const placed = (await readBoard(page)).filter((v, i) => v !== givens[i]);
  assert.equal(placed.length, 1, 'the third tap places one number');
  assert.equal(asked, 1, 'fetched once');
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('a first visit that stays on the menu does not fetch the finder', () => withSiteCopy(async ({server, url}) => {
  const paths = recordRequests(server);
  const {page, context} = await phone(env.browser);
  await openGame(page, url);
  await controlled(page);
  await idle(page);
  assert.ok(paths.includes('/sudoku.wasm'), paths.join(' '));
  assert.ok(!paths.includes('/hints.wasm'), `fetched on the menu: ${paths.join(' ')}`);
  assert.equal(await page.evaluate(kept), false);

  // The game screen fetches it, once, and the worker keeps it.
  await startLevel(page, 'Easy');
  await page.waitForFunction(() => window.sudokuStats().hints === 'ready');
  await until(page, kept);
  assert.equal(paths.filter((p) => p === '/hints.wasm').length, 1);
  await context.close();
}));

test('with the finder out of reach Hint says so and the game plays on', async () => {
  const {page, context} = await phone(env.browser, {serviceWorkers: 'block'});
  await page.route('**/hints.wasm', (route) => route.abort());
  await openGame(page, env.url);
  await startLevel(page, 'Easy');
  const givens = await readBoard(page);
  const solution = solve(givens);

  await tapHint(page);
  await hintShows(page, UNAVAILABLE);
  assert.equal(await page.locator('[data-name="HintMark"]:visible').count(), 0);

  // A number goes in as ever and clears the text; auto-notes and undo need no finder.
  const i = givens.findIndex((v) => v === 0);
  await cell(page, i).tap();
  await key(page, solution[i]).tap();
  await page.waitForFunction((n) => /, \d$/.test(
      document.querySelector(`[data-name="Board"] > .k > [data-name="Cell${n}"]`).getAttribute('aria-label')), i);
  assert.equal((await readBoard(page))[i], solution[i]);
  assert.equal(await hintText(page), '');
  const j = givens.findIndex((v, k) => v === 0 && k !== i);
  await page.locator('[data-name="AutoNotes"]').tap();
  await page.waitForFunction((n) => /, notes \d/.test(
      document.querySelector(`[data-name="Board"] > .k > [data-name="Cell${n}"]`).getAttribute('aria-label')), j);
  await page.locator('[data-name="Undo"]').tap();
  await page.waitForFunction((n) => /, empty$/.test(
      document.querySelector(`[data-name="Board"] > .k > [data-name="Cell${n}"]`).getAttribute('aria-label')), j);

  // Back in reach, the next tap fetches it and shows the hint.
  await page.unroute('**/hints.wasm');
  await tapHint(page);
  await hintShows(page, A_STEP);
  // Only the requests held back failed.
  assert.deepEqual(page.errors.filter((e) => !/^Failed to load resource/.test(e)), []);
  await context.close();
});

test('once fetched, hints work offline', async () => {
  const {page, context} = await phone(env.browser);
  await openGame(page, env.url);
  await controlled(page);
  await startLevel(page, 'Easy');
  await until(page, kept);
  await context.setOffline(true);
  await page.reload();
  await openGame(page, env.url);
  await startLevel(page, 'Easy');
  await tapHint(page);
  await hintShows(page, A_STEP);
  await context.close();
});

test('an update renews a kept finder, so hints still work offline after it', () => withSiteCopy(async ({dir, url}) => {
  const {page, context} = await phone(env.browser);
  await openGame(page, url);
  await controlled(page);
  await startLevel(page, 'Easy');
  await until(page, kept);

  // A new version whose finder differs (a custom section appended: the same code, other bytes),
  // with a worker that lists it.
  const old = readFileSync(join(dir, 'hints.wasm'));
  const name = Buffer.from('next');
  const next = Buffer.concat([old, Buffer.from([0, name.length + 1, name.length]), name]);
  serveNewVersion(dir, 'hints.wasm', next);

  await findUpdate(page);
  await hide(page);
  await until(page, () => caches.keys().then((k) => k.length === 1 && k[0].endsWith('-next')));
  const keptBytes = await page.evaluate(() => caches.match('./hints.wasm').then((r) => r && r.arrayBuffer())
    .then((b) => b ? b.byteLength : 0));
  assert.equal(keptBytes, next.length, 'the new version keeps the new finder');

  await context.setOffline(true);
  await page.reload();
  await openGame(page, url);
  await startLevel(page, 'Easy');
  await tapHint(page);
  await hintShows(page, A_STEP);
  await context.close();
}));

// The hint's words on a phone 360 px wide: at least 14 px, and with the browser's text size at
// 200% twice that; at either size every line of the reason lies inside its card (scrolled to,
// where the card has no room for them all), and the card on the screen.
test('the hint reads at 14 px on a small phone and follows the text size to 200%, inside its card', async () => {
  const sizes = {};
  for (const standard of [16, 32]) {
    const {page, context} = await phone(env.browser, {viewport: {width: 360, height: 780}});
    const cdp = await context.newCDPSession(page);
    await cdp.send('Page.setFontSizes', {fontSizes: {standard}});
    await openGame(page, env.url, '?seed=7');
    await startLevel(page, 'Very Hard');
    await page.waitForFunction(() => window.sudokuStats().hints === 'ready');
    await tapHint(page);
    await hintShows(page, /^Look at /);
    await tapHint(page);
    await hintShows(page, /\)$/);
    const seen = await page.evaluate(cardSeen, []);
    assert.ok(seen.inside, `every line inside the card at ${standard} px`);
    assert.ok(seen.onScreen, `the card on the screen at ${standard} px`);
    sizes[standard] = seen;
    assert.deepEqual(page.errors, []);
    await context.close();
  }
  assert.ok(sizes[16].px >= 14, `${sizes[16].px} px`);
  assert.ok(Math.abs(sizes[32].px / sizes[16].px - 2) < 0.05, `${sizes[32].px} px at 200%`);
  assert.ok(sizes[32].lines > sizes[16].lines, 'the larger words wrap onto more lines');
});

// On a German or a Polish phone the hint and the technique cards are in its language, and on a
// small phone every line of them stays inside its band, the longest card's too, in English as well.
test('a hint and its cards speak the phone\'s language and stay inside their bands', async () => {
  const inside = (page, name) => page.locator(`[data-name="${name}"]`).evaluate((el) => {
    const box = el.getBoundingClientRect();
    const range = document.createRange();
    range.selectNodeContents(el.firstChild);
    return [...range.getClientRects()].every((r) => r.left >= box.left - 1 && r.right <= box.right + 1 &&
      r.top >= box.top - 1 && r.bottom <= box.bottom + 1);
  });
  const phones = [
    {locale: 'de-DE', easy: 'Leicht', nudge: /^Sieh dir (Zeile|Spalte|Block) \d an: /, title: 'Singles'},
    {locale: 'pl-PL', easy: 'Łatwy', nudge: /^Spójrz tutaj: (wiersz|kolumna|blok) \d\. /, title: 'Single'},
    {locale: 'en-US', easy: 'Easy', nudge: /^Look at (row|column|box) \d/, title: 'Singles', english: true},
  ];
  for (const p of phones) {
    const {page, context} = await phone(env.browser, {locale: p.locale, viewport: {width: 360, height: 780}});
    await openGame(page, env.url, '?seed=5');
    await startLevel(page, p.easy);
    await page.locator('[data-name="Hint"]').tap();
    await hintShows(page, p.nudge);
    assert.ok(await inside(page, 'HintText'), `${p.locale}: the nudge inside its band`);
    await page.locator('[data-name="Hint"]').tap();
    await hintShows(page, /\)$/);
    if (!p.english) assert.doesNotMatch(await hintText(page), /\b(row|column|box|is left|every other)\b/, p.locale);
    assert.ok(await inside(page, 'HintText'), `${p.locale}: the reason inside its band`);
    await page.locator('[data-name="HintLearn"]').tap();
    const titles = [];
    for (let card = 0; card < 7; ++card) {
      if (card > 0) {
        await page.locator('[data-name="HintCardNext"]').tap();
        await page.waitForFunction((before) => document.querySelector('[data-name="HintCardTitle"]')?.textContent.trim()
          !== before, titles[card - 1]);
      }
      titles.push((await text(page, 'HintCardTitle')).trim());
      for (const name of ['HintCardTitle', 'HintCardText', 'HintCardCaption']) {
        assert.ok(await inside(page, name), `${p.locale}: card ${titles[card]}, ${name} inside its band`);
      }
    }
    assert.equal(titles[0], p.title);
    if (!p.english) assert.ok(!titles.includes('Chains') && !titles.includes('Simple colouring'), titles.join(', '));
    assert.deepEqual(page.errors, []);
    await context.close();
  }
});

// Where the hint's card lies on the screen, and what of `names` it covers: `inside`, every line
// inside its width and, scrolled through to its end where the words need more room than the
// card has, inside its height; `scrolls`, the card holds more than it shows and scrolls under
// the finger; `px`, its words' size on the screen; `learn`, the Learn control's smaller side.
function cardSeen(names) {
  const card = document.querySelector('[data-name="HintText"]');
  const box = card.getBoundingClientRect();
  const lines = () => {
    const range = document.createRange();
    range.selectNodeContents(card.firstChild);
    return [...range.getClientRects()];
  };
  const across = (r) => r.left >= box.left - 1 && r.right <= box.right + 1;
  const down = (r) => r.top >= box.top - 1 && r.bottom <= box.bottom + 1;
  const style = getComputedStyle(card);
  const scrolls = card.scrollHeight > card.clientHeight + 1;
  const atRest = lines();
  let inside = atRest.every(across) && (scrolls ? down(atRest[0]) : atRest.every(down));
  if (scrolls) {
    inside &&= ['auto', 'scroll'].includes(style.overflowY) && style.pointerEvents !== 'none';
    card.scrollTop = card.scrollHeight;
    const atEnd = lines();
    inside &&= down(atEnd[atEnd.length - 1]);
    card.scrollTop = 0;
  }
  const covered = names.filter((name) => {
    const el = document.querySelector(`[data-name="${name}"]`);
    if (!el || !el.getClientRects().length) return false;
    const r = el.getBoundingClientRect();
    return r.left < box.right - 0.5 && box.left < r.right - 0.5 && r.top < box.bottom - 0.5 && box.top < r.bottom - 0.5;
  });
  const onScreen = (r) => r.top >= 0 && r.bottom <= innerHeight && r.left >= 0 && r.right <= innerWidth;
  const learn = document.querySelector('[data-name="HintLearn"]');
  const learnBox = learn?.getClientRects().length ? learn.getBoundingClientRect() : null;
  const learnCovers = !learnBox ? [] : names.filter((name) => {
    const el = document.querySelector(`[data-name="${name}"]`);
    if (name === 'HintLearn' || !el || !el.getClientRects().length) return false;
    const r = el.getBoundingClientRect();
    return r.left < learnBox.right && learnBox.left < r.right && r.top < learnBox.bottom && learnBox.top < r.bottom;
  });
  return {inside, covered, scrolls, onScreen: onScreen(box), lines: new Set(atRest.map((r) => Math.round(r.top))).size,
    px: parseFloat(style.fontSize) * box.height / card.offsetHeight, learnCovers,
    learn: learnBox ? Math.min(learnBox.width, learnBox.height) : 0, learnOnScreen: !!learnBox && onScreen(learnBox)};
}

// The longest reason the bank's games give when played by Hint alone: a very hard puzzle's naked
// quad, after 21 steps, 289 letters in English and about as many in German. At every shape of
// screen the card that holds it lies over none of the tools, Menu, Auto notes, Pause, the board
// nor its Learn control (a thumb's size), and on the screen, every line inside it or, where it
// has to scroll, scrolled to. Portrait keeps the number keys in sight too, and lets the card
// grow over the status row only; landscape and wide let it lie over the keys but not the status
// row. In portrait it holds at twice the usual text size as well, and on the common phones it
// shows the whole reason in English and in German, with no need to scroll.
const LONGEST = '079040030210009560004500008000900002002084050000000007100806709000000320005200806';
const TOOLS = ['Undo', 'Redo', 'Notes', 'Eraser', 'Theme', 'Hint', 'Menu', 'Pause', 'AutoNotes', 'Board', 'HintLearn'];
const KEYS = ['Key1', 'Key2', 'Key3', 'Key4', 'Key5', 'Key6', 'Key7', 'Key8', 'Key9'];
const STATUS = ['Difficulty', 'Lives', 'Clock'];
const PORTRAIT = [...TOOLS, ...KEYS];
const SCREENS = [
  {size: [360, 640], clear: PORTRAIT}, {size: [360, 780], clear: PORTRAIT, whole: ['en-US']},
  {size: [390, 844], clear: PORTRAIT, whole: ['en-US']}, {size: [412, 915], clear: PORTRAIT, whole: ['en-US', 'de-DE']},
  {size: [844, 390], clear: [...TOOLS, ...STATUS]}, {size: [667, 375], clear: [...TOOLS, ...STATUS]},
  {size: [1280, 800], clear: [...TOOLS, ...STATUS]}, {size: [768, 1024], clear: [...TOOLS, ...STATUS]},
];

// Laid out for the screen's new shape: the board inside it and the card at rest for two frames.
const settled = () => new Promise((done) => {
  const at = () => JSON.stringify(document.querySelector('[data-name="HintText"]').getBoundingClientRect());
  const before = at();
  requestAnimationFrame(() => requestAnimationFrame(() => done(at() === before &&
    document.querySelector('[data-name="Board"]').getBoundingClientRect().bottom <= innerHeight)));
});

// The parts of the status row that show while the card lies over them, even in part: none, as
// what the card covers is hidden whole rather than peeking out at its edge.
function statusPeeking(names) {
  const box = document.querySelector('[data-name="HintText"]').getBoundingClientRect();
  return names.filter((name) => {
    const el = document.querySelector(`[data-name="${name}"]`);
    if (!el || !el.getClientRects().length || getComputedStyle(el).visibility === 'hidden') return false;
    const r = el.getBoundingClientRect();
    return r.left < box.right && box.left < r.right && r.top < box.bottom && box.top < r.bottom;
  });
}

async function assertCard(page, where, clear) {
  const seen = await page.evaluate(cardSeen, clear);
  assert.deepEqual(seen.covered, [], `${where}: the card covers ${seen.covered.join(', ')}`);
  assert.deepEqual(await page.evaluate(statusPeeking, STATUS), [], `${where}: half covered, yet showing`);
  assert.ok(seen.onScreen && seen.inside, `${where}: the card on the screen, every line inside it`);
  assert.ok(seen.px >= 12, `${where}: words of ${seen.px.toFixed(1)} px`);
  assert.ok(seen.learn >= 44 && seen.learnOnScreen, `${where}: Learn is ${seen.learn.toFixed(1)} px across, on the screen`);
  assert.deepEqual(seen.learnCovers, [], `${where}: Learn covers ${seen.learnCovers.join(', ')}`);
  return seen;
}

test('the longest hint\'s card covers no tool, key, nor the board on any screen', async () => {
  const phones = [
    {locale: 'en-US', reason: /^row 4, column 3; .* \(Naked quad\)$/, screens: SCREENS},
    {locale: 'de-DE', reason: /^Zeile 4, Spalte 3; .* \(Nacktes Quadrupel\)$/, screens: SCREENS},
    {locale: 'en-US', reason: /^row 4, column 3; .* \(Naked quad\)$/, screens: SCREENS.slice(0, 3), standard: 32},
  ];
  for (const {locale, reason, screens, standard} of phones) {
    const {page, context} = await phone(env.browser, {locale, viewport: {width: 390, height: 844}});
    if (standard) await (await context.newCDPSession(page)).send('Page.setFontSizes', {fontSizes: {standard}});
    await page.goto(`${env.url}#p=${LONGEST}`);
    await page.waitForFunction(() => document.documentElement.dataset.scene === 'GameScene');
    await page.waitForFunction(() => window.sudokuStats().hints === 'ready');
    for (let taps = 0; !reason.test(await hintText(page)); ++taps) {
      assert.ok(taps < 100, `${locale}: no such hint after ${taps} taps, at "${await hintText(page)}"`);
      const before = await hintText(page);
      await page.locator('[data-name="Hint"]').tap();
      await page.waitForFunction((b) => (document.querySelector('[data-name="HintText"]')?.firstChild?.data?.trim() ?? '') !== b,
        before);
    }
    assert.ok((await hintText(page)).length >= 280, `${locale}: ${await hintText(page)}`);
    for (const {size: [width, height], clear, whole = []} of screens) {
      await page.setViewportSize({width, height});
      for (let frames = 0; !(await page.evaluate(settled)); ++frames) assert.ok(frames < 100, `${width} x ${height}`);
      const where = `${locale}${standard ? ` at ${standard} px` : ''} at ${width} x ${height}`;
      const seen = await assertCard(page, where, clear);
      if (!standard && whole.includes(locale)) assert.ok(!seen.scrolls, `${where}: the reason is whole, not scrolled`);
    }
    assert.deepEqual(page.errors, []);
    await context.close();
  }
});

// The Learn control is narrow: in every language its word lies inside it, in portrait, in
// landscape and on a wide screen.
test('Learn\'s word fits its control in every language', async () => {
  const wordInside = () => {
    const el = document.querySelector('[data-name="HintLearnLabel"]');
    const box = document.querySelector('[data-name="HintLearn"]').getBoundingClientRect();
    const range = document.createRange();
    range.selectNodeContents(el.firstChild);
    const rects = [...range.getClientRects()];
    return rects.length > 0 && rects.every((r) => r.left >= box.left && r.right <= box.right &&
      r.top >= box.top && r.bottom <= box.bottom) && new Set(rects.map((r) => Math.round(r.top))).size === 1;
  };
  for (const locale of ['en-US', 'de-DE', 'es-ES', 'fr-FR', 'it-IT', 'nl-NL', 'pl-PL', 'pt-PT']) {
    const {page, context} = await phone(env.browser, {locale, viewport: {width: 360, height: 780}});
    await page.goto(`${env.url}#p=${LONGEST}`);
    await page.waitForFunction(() => document.documentElement.dataset.scene === 'GameScene');
    await page.waitForFunction(() => window.sudokuStats().hints === 'ready');
    await page.locator('[data-name="Hint"]').tap();
    await page.waitForFunction(() => document.querySelector('[data-name="HintText"]')?.firstChild?.data?.trim());
    await page.locator('[data-name="Hint"]').tap();
    await page.locator('[data-name="HintLearn"]').waitFor();
    for (const [width, height] of [[360, 780], [844, 390], [768, 1024]]) {
      await page.setViewportSize({width, height});
      for (let frames = 0; !(await page.evaluate(settled)); ++frames) assert.ok(frames < 100, `${width} x ${height}`);
      const word = (await text(page, 'HintLearnLabel')).trim();
      assert.ok(await page.evaluate(wordInside), `${locale} at ${width} x ${height}: "${word}" spills out of Learn`);
    }
    assert.deepEqual(page.errors, []);
    await context.close();
  }
});

// A nudge of a line or two, in portrait: the card fits between the status row and the board and
// covers nothing at all, the status row neither, so that the player finds and enters the number.
test('a short nudge in portrait covers nothing, the status row neither', async () => {
  for (const [width, height] of [[390, 844], [360, 780]]) {
    const {page, context} = await phone(env.browser, {viewport: {width, height}});
    await openGame(page, env.url, '?seed=7');
    await startLevel(page, 'Easy');
    await page.waitForFunction(() => window.sudokuStats().hints === 'ready');
    await tapHint(page);
    await hintShows(page, A_STEP);
    for (let frames = 0; !(await page.evaluate(settled)); ++frames) assert.ok(frames < 100, `${width} x ${height}`);
    const seen = await page.evaluate(cardSeen, [...PORTRAIT, ...STATUS]);
    assert.deepEqual(seen.covered, [], `${width} x ${height}: the nudge covers ${seen.covered.join(', ')}`);
    assert.ok(seen.onScreen && seen.inside && !seen.scrolls, `${width} x ${height}: the nudge on the screen, whole`);
    assert.deepEqual(page.errors, []);
    await context.close();
  }
});

test('with no hint up, its card takes no room on the screen', async () => {
  for (const viewport of [{width: 390, height: 844}, {width: 844, height: 390}]) {
    const {page, context} = await phone(env.browser, {viewport});
    await openGame(page, env.url, '?seed=3');
    await startLevel(page, 'Easy');
    const card = page.locator('[data-name="HintText"]');
    const size = `${viewport.width} x ${viewport.height}`;
    assert.equal(await card.evaluate((el) => getComputedStyle(el).display), 'none', `${size}: at the start`);
    await tapHint(page);
    await hintShows(page, A_STEP);
    assert.ok(await card.isVisible(), `${size}: the nudge shows`);
    await tapHint(page);
    await tapHint(page);
    await page.waitForFunction(() => !document.querySelector('[data-name="HintText"]')?.firstChild?.data?.trim());
    assert.equal(await card.evaluate((el) => getComputedStyle(el).display), 'none', `${size}: after the hint's move`);
    assert.deepEqual(page.errors, []);
    await context.close();
  }
});
