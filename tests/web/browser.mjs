// Shared by the web tests and the figure scripts: Debian's chromium through playwright-core, the
// game's own static server, and a phone-sized context.
import {execFileSync} from 'node:child_process';
import {existsSync, readFileSync} from 'node:fs';
import {dirname, resolve} from 'node:path';
import {fileURLToPath} from 'node:url';
import {chromium} from 'playwright-core';
import {startServer} from '../../platform/web/serve.mjs';

const here = dirname(fileURLToPath(import.meta.url));
export const siteDir = process.env.SUDOKU_SITE || resolve(here, '../../build/web/site');

// The name the built game module gives one of its own imports or exports: the build shortens
// them, in the .wasm and the page alike (platform/web/wasm-names.mjs), and keeps the list beside
// the site.
export function wasmName(name) {
  const list = resolve(siteDir, '../page/wasm-names.json');
  return (existsSync(list) && JSON.parse(readFileSync(list, 'utf8'))[name]) || name;
}

export function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      const path = execFileSync('sh', ['-c', `command -v ${name}`], {encoding: 'utf8'}).trim();
      if (path) return path;
    } catch {
      // not this one
    }
  }
  throw new Error('No chromium on PATH (Debian: apt-get install -y chromium)');
}

export async function launch() {
  if (!existsSync(resolve(siteDir, 'index.html'))) {
    throw new Error(`No site in ${siteDir}: run platform/web/build.sh first`);
  }
  const args = ['--disable-gpu', '--disable-dev-shm-usage', '--enable-precise-memory-info', '--js-flags=--expose-gc'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await chromium.launch({executablePath: chromiumPath(), headless: true, args});
  const {server, url} = await startServer({dir: siteDir, port: 0});
  return {
    browser,
    url,
    server,
    async close() {
      await browser.close();
      await new Promise((r) => server.close(r));
    },
  };
}

// A phone held upright: touch, a small portrait viewport, a dense screen.
export const PHONE = {viewport: {width: 360, height: 740}, deviceScaleFactor: 3, isMobile: true, hasTouch: true};

export async function phone(browser, options = {}) {
  const context = await browser.newContext({...PHONE, ...options});
  const page = await context.newPage();
  page.errors = [];
  page.on('pageerror', (err) => page.errors.push(String(err)));
  page.on('console', (msg) => {
    if (msg.type() === 'error') page.errors.push(msg.text());
  });
  return {context, page};
}

// Opens the game and waits for the interactive main menu.
export async function openGame(page, url, query = '') {
  await page.goto(url + query);
  await page.waitForFunction(() => document.documentElement.dataset.ready === 'menu' &&
    document.documentElement.dataset.scene === 'MainMenu');
}

export async function waitScene(page, name) {
  await page.waitForFunction((n) => document.documentElement.dataset.scene === n, name);
}

// The page is controlled by its service worker.
export async function controlled(page) {
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(() => !!navigator.serviceWorker.controller);
}

// Polls an asynchronous check in the page until it holds (10 s at most): waitForFunction does not
// wait for a promise's answer.
export async function until(page, check) {
  for (let i = 0; i < 200; ++i) {
    if (await page.evaluate(check)) return;
    await page.waitForTimeout(50);
  }
  throw new Error(`never true: ${check}`);
}
