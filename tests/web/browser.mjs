// Shared by the web tests and the figure scripts: Debian's chromium through playwright-core, the
// game's own static server, and a phone-sized context.
import assert from 'node:assert/strict';
import {execFileSync, spawn} from 'node:child_process';
import {createHash} from 'node:crypto';
import {cpSync, existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {dirname, join, resolve} from 'node:path';
import {fileURLToPath} from 'node:url';
import {chromium} from 'playwright-core';
import {startServer} from '../../platform/web/serve.mjs';

const here = dirname(fileURLToPath(import.meta.url));
export const siteDir = process.env.SUDOKU_SITE || resolve(here, '../../build/web/site');

// The name the built game module gives one of its own imports or exports: the build keeps each
// name as the game gives it.
export function wasmName(name) {
  return name;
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

// `args`: more of chromium's command-line switches.
export async function launch({args: more = []} = {}) {
  if (!existsSync(resolve(siteDir, 'index.html'))) {
    throw new Error(`No site in ${siteDir}: run platform/web/build.sh first`);
  }
  const args = ['--disable-gpu', '--disable-dev-shm-usage', '--enable-precise-memory-info', '--js-flags=--expose-gc',
    ...more];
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

// A browser of its own on a profile kept in `profileDir`, run as a child process in a process
// group of its own, so that kill() ends the whole browser at once with SIGKILL, as a phone's
// system ends it: nothing of it gets to finish what it was doing. Playwright drives it over the
// DevTools protocol; `context` is the profile's own (pages made in it keep their data on disk).
// Touch is not on in that context: pages take clicks.
export async function launchKillable(profileDir, args = []) {
  const flags = ['--headless', '--remote-debugging-port=0', `--user-data-dir=${profileDir}`, '--no-first-run',
    '--no-default-browser-check', '--disable-gpu', '--disable-dev-shm-usage', ...args];
  if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
  const child = spawn(chromiumPath(), [...flags, 'about:blank'], {detached: true, stdio: ['ignore', 'ignore', 'pipe']});
  const ended = new Promise((resolve) => child.once('exit', resolve));
  const ws = await new Promise((resolve, reject) => {
    let said = '';
    const listen = (chunk) => {
      said += chunk;
      const m = /DevTools listening on (ws:\/\/\S+)/.exec(said);
      if (!m) return;
      child.stderr.off('data', listen);
      child.stderr.resume();
      resolve(m[1]);
    };
    child.stderr.on('data', listen);
    ended.then((code) => reject(new Error(`chromium ended (${code}) before it listened: ${said}`)));
  });
  const browser = await chromium.connectOverCDP(ws);
  return {
    browser,
    context: browser.contexts()[0],
    async kill() {
      try {
        process.kill(-child.pid, 'SIGKILL');
      } catch {
        // gone already
      }
      await ended;
    },
    async close() {
      await browser.close().catch(() => {});
      await this.kill();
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

// Holds back the page's requests for `glob` until `release()`: `asked` settles once the page has
// asked for it.
export async function holdBack(page, glob) {
  let release, asked;
  const held = new Promise((resolve) => {
    release = resolve;
  });
  const askedFor = new Promise((resolve) => {
    asked = resolve;
  });
  await page.route(glob, async (route) => {
    asked();
    await held;
    await route.continue();
  });
  return {asked: askedFor, release};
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

// For a test that changes what the server holds (a new version of the game): a copy of the built
// site in a folder of its own, served on a port of its own while `run` runs, then removed.
export async function withSiteCopy(run) {
  const dir = mkdtempSync(join(tmpdir(), 'sudoku-site-'));
  cpSync(siteDir, dir, {recursive: true});
  const {server, url} = await startServer({dir, port: 0});
  try {
    return await run({dir, server, url});
  } finally {
    await new Promise((r) => server.close(r));
    rmSync(dir, {recursive: true, force: true});
  }
}

// The paths the server is asked for from now on, in order.
export function recordRequests(server) {
  const paths = [];
  server.on('request', (req) => paths.push(new URL(req.url, 'http://x').pathname));
  return paths;
}

export const sha256 = (bytes) => createHash('sha256').update(bytes).digest('hex');

// A new version in a site copy: `file` becomes `next`, and the worker, under another version,
// lists it by its new hash instead of the old one.
export function serveNewVersion(dir, file, next) {
  const old = readFileSync(join(dir, file));
  writeFileSync(join(dir, file), next);
  const sw = readFileSync(join(dir, 'sw.js'), 'utf8');
  assert.ok(sw.includes(sha256(old)), `the worker lists ${file} by its hash`);
  writeFileSync(join(dir, 'sw.js'), sw.replace(/const VERSION ?= ?(['"])([^'"]*)\1/, "const VERSION='$2-next'")
    .replace(sha256(old), sha256(next)));
}

// The browser looks for a new worker now and then; asks it to look now, and waits until the new
// one is installed and waiting.
export async function findUpdate(page) {
  await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
  await until(page, () => navigator.serviceWorker.getRegistration().then((r) => !!(r && r.waiting)));
}

// The page goes out of sight, as when the player switches away.
export async function hide(page) {
  await page.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', {configurable: true, get: () => 'hidden'});
    document.dispatchEvent(new Event('visibilitychange'));
  });
}
