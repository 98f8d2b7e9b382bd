#!/usr/bin/env node
// Where an idle game screen's main-thread time goes: a trace of some idle seconds on the game
// screen (clock running), the renderer main thread's time per event, per second, with the same
// TaskDuration figure figures.mjs prints beside it, and what posted the tasks that woke it. With
// --taps N the same for N taps in the game instead (a cell, then its number, at a player's pace),
// each figure per tap, and with --timeline K the main thread's tasks around the first K taps, one
// line a task: when it ran after the tap's pointerup, for how long, and what it did. The
// compositor's own threads' time is printed beside (a fade the compositor runs costs there).
// With --first-tap the first level tap after opening instead (the menu left idle as a player
// leaves it a moment), with the game's own split of it (the game's call, reading its answer,
// writing the screen). Build first (platform/web/build.sh).
//   node bench/web/idle-trace.mjs [--seconds N] [--taps N | --first-tap] [--timeline K] [--cpu RATE] [--level Easy]
//                                 [--out trace.json]
import {writeFileSync} from 'node:fs';
import {launch, openGame, phone} from '../../tests/web/browser.mjs';
import {readBoard, solve, startLevel} from '../../tests/web/game.mjs';

const argv = process.argv.slice(2);
const arg = (name, fallback) => (argv.includes(name) ? argv[argv.indexOf(name) + 1] : fallback);
const seconds = Number(arg('--seconds', 10));
const level = arg('--level', 'Easy');
const out = arg('--out', '');
const taps = Number(arg('--taps', 0));
const rate = Number(arg('--cpu', 1));
const timeline = Number(arg('--timeline', 0));
const firstTap = argv.includes('--first-tap');

const env = await launch();
try {
  const {page, context} = await phone(env.browser);
  const cdp = await context.newCDPSession(page);
  await cdp.send('Performance.enable');
  await openGame(page, env.url);
  await page.evaluate(() => navigator.serviceWorker.ready);
  if (!firstTap) await startLevel(page, level);
  await page.waitForTimeout(1500);

  const events = [];
  cdp.on('Tracing.dataCollected', ({value}) => events.push(...value));
  const done = new Promise((r) => cdp.once('Tracing.tracingComplete', r));
  await cdp.send('Tracing.start', {
    transferMode: 'ReportEvents',
    traceConfig: {includedCategories: ['devtools.timeline', 'disabled-by-default-devtools.timeline',
      'blink', 'cc', 'toplevel', 'v8.execute', 'disabled-by-default-devtools.timeline.frame']},
  });
  const td0 = (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
  if (firstTap) {
    const [x, y] = await page.evaluate((name) => {
      const r = document.querySelector(`[data-name="${name}"]`).getBoundingClientRect();
      return [r.left + r.width / 2, r.top + r.height / 2];
    }, level);
    await cdp.send('Emulation.setCPUThrottlingRate', {rate});
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [{x, y}]});
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
    await page.waitForFunction(() => document.documentElement.dataset.scene === 'GameScene');
    await page.waitForTimeout(500);
    await cdp.send('Emulation.setCPUThrottlingRate', {rate: 1});
    const c = await page.evaluate(() => window.sudokuStats().lastCall);
    console.log(`The tap's own split: the game's call ${c.game.toFixed(1)} ms, reading its answer ${c.read.toFixed(1)} ms, ` +
      `writing the screen ${c.apply.toFixed(1)} ms (${c.entries} entries); the browser's part is below`);
  } else if (taps) {
    const givens = await readBoard(page);
    const solution = solve(givens);
    const empties = givens.map((v, k) => (v ? -1 : k)).filter((k) => k >= 0);
    const centre = (sel) => page.evaluate((s) => {
      const r = document.querySelector(s).getBoundingClientRect();
      return [r.left + r.width / 2, r.top + r.height / 2];
    }, sel);
    const where = [];
    for (let k = 0; k < taps / 2; ++k) {
      where.push(await centre(`[data-name="Board"] > .k > [data-name="Cell${empties[k % empties.length]}"]`));
      where.push(await centre(`[data-name="Key${solution[empties[k % empties.length]]}"]`));
    }
    await cdp.send('Emulation.setCPUThrottlingRate', {rate});
    for (const [x, y] of where) {
      await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [{x, y}]});
      await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
      await page.waitForTimeout(250);
    }
    await cdp.send('Emulation.setCPUThrottlingRate', {rate: 1});
  } else {
    await page.waitForTimeout(seconds * 1000);
  }
  const td1 = (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
  await cdp.send('Tracing.end');
  await done;
  if (out) writeFileSync(out, JSON.stringify(events));

  const names = new Map();
  for (const e of events) if (e.ph === 'M' && e.name === 'thread_name') names.set(`${e.pid}:${e.tid}`, e.args.name);
  const main = [...names.entries()].filter(([, n]) => n === 'CrRendererMain').map(([k]) => k);
  // The renderer of this page: the main thread with the most events.
  const count = new Map();
  for (const e of events) {
    const k = `${e.pid}:${e.tid}`;
    if (main.includes(k)) count.set(k, (count.get(k) || 0) + 1);
  }
  const thread = [...count.entries()].sort((a, b) => b[1] - a[1])[0][0];
  const mine = events.filter((e) => `${e.pid}:${e.tid}` === thread && (e.ph === 'X' || e.ph === 'B' || e.ph === 'E'));
  // Self time per event name, from complete events nested by time.
  const xs = mine.filter((e) => e.ph === 'X' && e.dur !== undefined).sort((a, b) => a.ts - b.ts || b.dur - a.dur);
  const self = new Map();
  const total = new Map();
  const calls = new Map();
  const stack = [];
  for (const e of xs) {
    while (stack.length && stack[stack.length - 1].ts + stack[stack.length - 1].dur <= e.ts) stack.pop();
    const parent = stack[stack.length - 1];
    if (parent) self.set(parent.name, (self.get(parent.name) || 0) - e.dur);
    self.set(e.name, (self.get(e.name) || 0) + e.dur);
    if (!stack.some((s) => s.name === e.name)) total.set(e.name, (total.get(e.name) || 0) + e.dur);
    calls.set(e.name, (calls.get(e.name) || 0) + 1);
    stack.push(e);
  }
  const per = firstTap ? 1 : taps || seconds;
  const unit = firstTap || taps ? 'tap' : 's';
  const tasks = xs.filter((e) => e.name === 'ThreadControllerImpl::RunTask' || e.name === 'RunTask');
  console.log(`TaskDuration: ${(((td1 - td0) * 1000) / per).toFixed(2)} ms/${unit} over ${firstTap ? 'the first level tap' : `${per} ${taps ? 'taps' : 's'}`}; ` +
    `${(tasks.length / per).toFixed(1)} tasks/${unit}`);
  const rows = [...total.entries()].sort((a, b) => b[1] - a[1]).slice(0, 40);
  console.log('event'.padEnd(48), `total ms/${unit}`, ` self ms/${unit}`, ` calls/${unit}`);
  for (const [name, t] of rows) {
    console.log(name.slice(0, 47).padEnd(48), (t / 1000 / per).toFixed(3).padStart(10),
      ((self.get(name) || 0) / 1000 / per).toFixed(3).padStart(10), ((calls.get(name) || 0) / per).toFixed(1).padStart(8));
  }
  // The compositor's threads: the page's and the display compositor's.
  const threadTime = new Map();
  for (const e of events) {
    if (e.ph !== 'X' || !e.dur || (e.name !== 'ThreadControllerImpl::RunTask' && e.name !== 'RunTask')) continue;
    const n = names.get(`${e.pid}:${e.tid}`);
    if (n === 'Compositor' || n === 'VizCompositorThread') threadTime.set(n, (threadTime.get(n) || 0) + e.dur);
  }
  console.log(`compositor threads: ${[...threadTime].map(([n, t]) => `${n} ${(t / 1000 / per).toFixed(2)} ms/${unit}`).join(', ') || 'none'}`);
  if (timeline) {
    // Each task of the main thread around a tap, with the events in it that say what it did.
    const shown = new Set(['EventDispatch', 'FunctionCall', 'ProxyMain::BeginMainFrame', 'Document::recalcStyle', 'Layout',
      'Paint', 'HitTest', 'FireAnimationFrame', 'TimerFire', 'Commit', 'PaintArtifactCompositor::Update']);
    const ups = mine.filter((e) => e.name === 'EventDispatch' && e.args?.data?.type === 'pointerup').map((e) => e.ts);
    for (const at of ups.slice(0, timeline)) {
      console.log(`\ntap at ${(at / 1000).toFixed(1)} ms: tasks from its pointerup (ms after, ms long, what ran in it)`);
      for (const t of xs.filter((x) => x.name === 'ThreadControllerImpl::RunTask' && x.ts > at - 25000 && x.ts < at + 250000 && x.dur > 150)) {
        const what = new Map();
        for (const e of xs) {
          if (e.ts < t.ts || e.ts + e.dur > t.ts + t.dur || !shown.has(e.name)) continue;
          const name = e.name === 'EventDispatch' ? e.args?.data?.type : e.name;
          what.set(name, (what.get(name) || 0) + e.dur);
        }
        console.log(((t.ts - at) / 1000).toFixed(1).padStart(8), (t.dur / 1000).toFixed(2).padStart(7), ' ',
          [...what].map(([n, d]) => `${n} ${(d / 1000).toFixed(2)}`).join(', '));
      }
    }
  }
  // What wakes the page: the tasks by what posted them, their time per second.
  const wakes = new Map();
  for (const e of xs) {
    if (e.name !== 'ThreadControllerImpl::RunTask') continue;
    const from = e.args?.src_func || e.args?.src_file || '?';
    const w = wakes.get(from) || {n: 0, dur: 0};
    w.n += 1;
    w.dur += e.dur;
    wakes.set(from, w);
  }
  console.log('\ntasks posted by'.padEnd(49), `ms/${unit}`.padStart(10), ` tasks/${unit}`);
  for (const [from, w] of [...wakes.entries()].sort((a, b) => b[1].dur - a[1].dur).slice(0, 12)) {
    console.log(from.slice(0, 47).padEnd(48), (w.dur / 1000 / per).toFixed(3).padStart(10), (w.n / per).toFixed(1).padStart(8));
  }
  await context.close();
} finally {
  await env.close();
}
