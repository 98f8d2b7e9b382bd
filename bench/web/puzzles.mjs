#!/usr/bin/env node
// Figures of the puzzles beyond the bank on the web (printed, not tests):
//   - hints.wasm (the hint finder with the solver, grader and puzzle maker) raw and brotli, and
//     a first visit's bytes at the server (to the running menu, service worker on), here and,
//     with --before DIR, for an earlier built site
//   - in the module, 4x CPU: the check and grade of an entered puzzle (a table of puzzles), and a
//     fresh puzzle of each level (median and slowest of --runs seeds)
//   - on the phone's path, 4x CPU: an entered puzzle pasted to its verdict on screen
// Build first (platform/web/build.sh).
//   node bench/web/puzzles.mjs [--runs N] [--before DIR]
import {readFileSync} from 'node:fs';
import {resolve} from 'node:path';
import {brotliCompressSync, constants as zlib} from 'node:zlib';
import {startServer} from '../../platform/web/serve.mjs';
import {launch, openGame, phone, siteDir, waitScene} from '../../tests/web/browser.mjs';

const argv = process.argv.slice(2);
const option = (name, fallback) => (argv.includes(name) ? argv[argv.indexOf(name) + 1] : fallback);
const runs = Number(option('--runs', 20));
const beforeDir = option('--before', '');
const kb = (n) => `${(n / 1000).toFixed(1)} KB`;
const ms = (n) => `${n.toFixed(2)} ms`;
const median = (l) => [...l].sort((a, b) => a - b)[Math.floor(l.length / 2)];

const PUZZLES = {
  'Easy (the bank\'s Easy 0)': '014000030300510800080009006001800600003256400006007200900700040005084002040000710',
  'Hard (the bank\'s Hard 1)': '000100000600098021000003890032000005006080070090402000080007150527000060060005280',
  'Very Hard (the bank\'s Very Hard 1)': '006040205050200160040005300090430020203000400000009650530000047028100000000070010',
  'beyond Very Hard (21 givens)': '100007090030020008009600500005300900010080002600004000300000010040000007007000300',
  'more than one solution': '000000000000000000000000000000050407008000300001090000300400200050100000000806000',
};

const sites = [{name: 'now', dir: siteDir}];
if (beforeDir) sites.push({name: 'before', dir: resolve(beforeDir)});
for (const site of sites) {
  const body = readFileSync(resolve(site.dir, 'hints.wasm'));
  const br = brotliCompressSync(body, {params: {[zlib.BROTLI_PARAM_QUALITY]: 11}}).length;
  console.log(`hints.wasm (${site.name}): ${kb(body.length)} raw, ${kb(br)} brotli`);
}

const env = await launch();
const throttle = async (page, rate) => {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Emulation.setCPUThrottlingRate', {rate});
};
try {
  // ---- a first visit's bytes, counted at the server
  for (const site of sites) {
    const {server, url} = await startServer({dir: site.dir, port: 0});
    let bytes = 0;
    const files = [];
    server.on('request', (req, res) => {
      const {write, end} = res;
      let n = 0;
      res.write = function (c, ...r) { if (c && typeof c !== 'function') n += Buffer.byteLength(c); return write.call(this, c, ...r); };
      res.end = function (c, ...r) { if (c && typeof c !== 'function') n += Buffer.byteLength(c); return end.call(this, c, ...r); };
      res.on('close', () => { bytes += n; files.push(new URL(req.url, 'http://x').pathname); });
    });
    const {page, context} = await phone(env.browser);
    await openGame(page, url);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForLoadState('networkidle');
    await new Promise((r) => setTimeout(r, 1000));
    console.log(`first visit (${site.name}): ${kb(bytes)} on the wire, ${files.length} responses (${[...new Set(files)].join(' ')})`);
    await context.close();
    await new Promise((r) => server.close(r));
  }

  // ---- the module's own work, 4x CPU
  const {page, context} = await phone(env.browser, {serviceWorkers: 'block'});
  await openGame(page, env.url);
  await throttle(page, 4);
  const timed = await page.evaluate(async ({puzzles, runs}) => {
    const quiet = () => {};
    const imports = new Proxy({}, {get: () => new Proxy({}, {get: (_, n) => (n === 'emscripten_notify_memory_growth' ? quiet : () => { throw new Error(String(n)); })})});
    const {instance} = await WebAssembly.instantiateStreaming(fetch('./hints.wasm'), imports);
    const x = instance.exports;
    if (x._initialize) x._initialize();
    const out = {check: {}, fresh: []};
    for (const [name, text] of Object.entries(puzzles)) {
      const times = [];
      let verdict = null;
      for (let r = 0; r < 5; ++r) {
        new Uint8Array(x.memory.buffer, x.puzzle_io(), 81).set([...text].map(Number));
        const t0 = performance.now();
        const n = x.puzzle_check();
        times.push(performance.now() - t0);
        const b = new Uint8Array(x.memory.buffer, x.puzzle_io(), n);
        verdict = {solutions: b[0], level: b[1]};
      }
      out.check[name] = {times, verdict};
    }
    for (let level = 0; level < 4; ++level) {
      const times = [];
      for (let s = 0; s < runs; ++s) {
        const t0 = performance.now();
        x.puzzle_fresh(level, 12345, s);
        times.push(performance.now() - t0);
      }
      out.fresh.push(times);
    }
    const t0 = performance.now();
    x.puzzle_daily(2027, 1, 10);
    out.daily = performance.now() - t0;
    return out;
  }, {puzzles: PUZZLES, runs});
  const levelNames = ['Easy', 'Medium', 'Hard', 'Very Hard'];
  for (const [name, {times, verdict}] of Object.entries(timed.check)) {
    console.log(`check and grade, in the module, 4x CPU: ${name}: median ${ms(median(times))} (solutions ${verdict.solutions}, level ${verdict.level === 255 ? 'beyond Very Hard' : levelNames[verdict.level]})`);
  }
  timed.fresh.forEach((times, level) => {
    console.log(`a fresh ${levelNames[level]} puzzle, in the module, 4x CPU: median ${ms(median(times))}, slowest ${ms(Math.max(...times))} of ${runs}`);
  });
  console.log(`the day's puzzle (a Sunday, Very Hard), in the module, 4x CPU: ${ms(timed.daily)}`);
  await context.close();

  // ---- on the phone's path: pasted to the verdict on screen, 4x CPU, the module already there
  {
    const {page, context} = await phone(env.browser, {serviceWorkers: 'block'});
    await openGame(page, env.url);
    await page.getByRole('button', {name: 'Your puzzle'}).tap();
    await waitScene(page, 'PuzzleEntry');
    await throttle(page, 4);
    for (const [name, text] of Object.entries(PUZZLES)) {
      await page.getByRole('button', {name: 'Clear'}).tap();
      await page.getByRole('button', {name: 'Paste'}).tap();
      const box = page.getByRole('dialog', {name: 'Paste a puzzle'});
      await box.getByRole('textbox').fill(text);
      const before = await page.evaluate(() => document.querySelector('[data-name="PuzzleVerdict"]')?.textContent);
      await page.evaluate(() => {
        window.__t0 = performance.now();
        const seen = new MutationObserver(() => {
          window.__t1 = performance.now();
        });
        seen.observe(document.querySelector('[data-name="PuzzleVerdict"]'), {childList: true, characterData: true, subtree: true});
        window.__seen = seen;
      });
      await box.getByRole('button', {name: 'Use it'}).tap();
      await page.waitForFunction((b) => {
        const t = document.querySelector('[data-name="PuzzleVerdict"]')?.textContent ?? '';
        return t !== b && !/Checking/.test(t);
      }, before);
      const took = await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => r(performance.now() - window.__t0))));
      const shown = (await page.evaluate(() => document.querySelector('[data-name="PuzzleVerdict"]')?.textContent)).trim();
      console.log(`pasted to its verdict painted, 4x CPU (first check fetches the module): ${name}: ${ms(took)} "${shown}"`);
    }
    await context.close();
  }
} finally {
  await env.close();
}
