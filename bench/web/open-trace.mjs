#!/usr/bin/env node
// Where a repeat visit's time goes before its menu is painted: the installed game opened again
// (its worker stopped, or running with --running; --floor: the bare page with a worker of its
// own) at 4x CPU, traced. Prints the medians over the runs of the time to the painted menu and of
// the main-thread events on the way (their wall time, and the thread's own time beside it), and
// with --tasks each task of the page's main thread and of the worker's thread from the
// navigation's start to the frame after the menu's, with the events in it. Build first
// (platform/web/build.sh). SUDOKU_SITE=DIR traces another built site.
//   node bench/web/open-trace.mjs [--floor] [--running] [--cpu RATE] [--runs N] [--tasks] [--out trace.json]
import {mkdtempSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {launch, phone} from '../../tests/web/browser.mjs';
import {serveFloors, writeFloors} from './floors.mjs';

const argv = process.argv.slice(2);
const arg = (name, fallback) => (argv.includes(name) ? argv[argv.indexOf(name) + 1] : fallback);
const running = argv.includes('--running');
const rate = Number(arg('--cpu', 4));
const runs = Number(arg('--runs', 1));
const out = arg('--out', '');
const floor = argv.includes('--floor');
const listTasks = argv.includes('--tasks');

const sleep = (t) => new Promise((r) => setTimeout(r, t));
const SHOWN = new Set(['ParseHTML', 'ParseAuthorStyleSheet', 'EvaluateScript', 'v8.compile', 'v8.compileModule',
  'UpdateLayoutTree', 'Layout', 'Paint', 'PrePaint', 'Layerize', 'FunctionCall', 'FireAnimationFrame', 'HitTest',
  'ResourceReceivedData', 'ResourceFinish', 'ResourceReceiveResponse', 'CommitLoad', 'v8.run', 'ScheduleStyleRecalculation',
  'v8.parseOnBackground', 'EventDispatch', 'ServiceWorker.FetchEvent', 'v8.produceCache', 'v8.compile', 'MarkDOMContent',
  'MarkLoad', 'ParseHTML', 'ScriptCompile', 'TimerFire', 'GCEvent', 'MinorGC', 'MajorGC', 'Document::updateStyleAndLayoutTree']);

const env = await launch();
let floors = null;
try {
  // --floor: the bare page with a worker of its own instead (floors.mjs).
  if (floor) {
    const dir = mkdtempSync(join(tmpdir(), 'sudoku-floors-'));
    writeFloors(dir, {game: {menu: '', board: '', style: '', stageStyle: '', layerStyle: '', bodyClass: '', bodyStyle: ''}, pageWireBytes: 0});
    floors = await serveFloors(dir);
  }
  const url = floor ? `${floors.url}repeat/` : env.url;
  const {page, context} = await phone(env.browser);
  await page.addInitScript(() => {
    new MutationObserver(() => {
      const ready = document.documentElement && document.documentElement.dataset.ready;
      if (window.__menu || !(ready === 'menu' || ready === 'early')) return;
      window.__menu = -1;
      const ch = new MessageChannel();
      ch.port1.onmessage = () => {
        window.__menu = performance.now();
        performance.mark('menu-painted');
      };
      ch.port2.postMessage(0);
    }).observe(document, {subtree: true, attributes: true, attributeFilter: ['data-ready']});
  });
  const cdp = await context.newCDPSession(page);
  await cdp.send('ServiceWorker.enable');
  await page.goto(url);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(() => !!navigator.serviceWorker.controller);
  await page.waitForFunction(() => window.__menu > 0);
  await sleep(500);
  for (let i = 0; i < 3; ++i) {
    await page.goto(url);
    await page.waitForFunction(() => window.__menu > 0);
    await sleep(300);
  }
  const summary = new Map();
  const add = (name, v) => summary.set(name, [...(summary.get(name) || []), v]);
  for (let run = 0; run < runs; ++run) {
    await page.goto('about:blank');
    await sleep(200);
    if (!running) await cdp.send('ServiceWorker.stopAllWorkers');
    const events = [];
    const onData = ({value}) => events.push(...value);
    cdp.on('Tracing.dataCollected', onData);
    const done = new Promise((r) => cdp.once('Tracing.tracingComplete', r));
    await cdp.send('Tracing.start', {
      transferMode: 'ReportEvents',
      traceConfig: {includedCategories: ['devtools.timeline', 'disabled-by-default-devtools.timeline', 'blink', 'loading',
        'blink.user_timing', 'toplevel', 'v8', 'v8.execute', 'ServiceWorker', 'navigation', 'disabled-by-default-v8.compile', 'fonts', 'blink.debug']},
    });
    await cdp.send('Emulation.setCPUThrottlingRate', {rate});
    await page.goto(url);
    await page.waitForFunction(() => window.__menu > 0);
    const menu = await page.evaluate(() => window.__menu);
    await cdp.send('Emulation.setCPUThrottlingRate', {rate: 1});
    await sleep(300);
    await cdp.send('Tracing.end');
    await done;
    cdp.off('Tracing.dataCollected', onData);
    if (out) writeFileSync(out, JSON.stringify(events));

    const names = new Map();
    for (const e of events) if (e.ph === 'M' && e.name === 'thread_name') names.set(`${e.pid}:${e.tid}`, e.args.name);
    const key = (e) => `${e.pid}:${e.tid}`;
    const nav = events.filter((e) => e.name === 'navigationStart' && e.args?.data?.isLoadingMainFrame && e.args?.data?.documentLoaderURL?.startsWith('http'))
      .sort((a, b) => b.ts - a.ts)[0];
    const mark = events.find((e) => e.name === 'menu-painted');
    if (!nav || !mark) {
      console.log('no navigationStart or menu mark in the trace');
      continue;
    }
    const t0 = nav.ts;
    const end = mark.ts + 2000;
    const thread = key(nav);
    add('menu painted', menu);
    const inPage = events.filter((e) => key(e) === key(nav) && e.ph === 'X' && e.ts >= t0 && e.ts + (e.dur || 0) <= mark.ts);
    for (const name of ['ParseHTML', 'EvaluateScript', 'UpdateLayoutTree', 'Layout', 'PrePaint', 'Paint', 'Layerize', 'CommitLoad']) {
      add(name, inPage.filter((e) => e.name === name).reduce((a, e) => a + e.dur, 0) / 1000);
    }
    // The thread's own CPU time, unthrottled, which the machine's other work sways least.
    for (const name of ['EvaluateScript', 'ParseHTML', 'UpdateLayoutTree', 'Layout']) {
      add(`${name} (cpu)`, inPage.filter((e) => e.name === name).reduce((a, e) => a + (e.tdur || 0), 0) / 1000);
    }
    const tasks = inPage.filter((e) => e.name === 'ThreadControllerImpl::RunTask');
    add('main-thread tasks', tasks.reduce((a, e) => a + e.dur, 0) / 1000);
    add('main-thread tasks (cpu)', tasks.reduce((a, e) => a + (e.tdur || 0), 0) / 1000);
    if (!listTasks) continue;
    console.log(`\nrun ${run + 1}: menu painted at ${menu.toFixed(1)} ms after the navigation's start (trace: ${((mark.ts - t0) / 1000).toFixed(1)})`);
    const workerThreads = [...names].filter(([, n]) => /ServiceWorker/i.test(n)).map(([k]) => k);
    for (const [label, th] of [['page', thread], ...workerThreads.map((k) => [`worker ${names.get(k)}`, k])]) {
      const xs = events.filter((e) => key(e) === th && e.ph === 'X' && e.ts >= t0 - 50000 && e.ts <= end)
        .sort((a, b) => a.ts - b.ts);
      const tasks = xs.filter((e) => e.name === 'ThreadControllerImpl::RunTask' || e.name === 'RunTask');
      let busy = 0;
      console.log(`${label}: tasks (ms from the start, ms long, what ran in it)`);
      for (const t of tasks) {
        busy += t.dur;
        if (t.dur < 300) continue;
        const what = new Map();
        for (const e of xs) {
          if (e === t || e.ts < t.ts || e.ts + (e.dur || 0) > t.ts + t.dur || !SHOWN.has(e.name)) continue;
          const name = e.name === 'EventDispatch' ? e.args?.data?.type : e.name;
          what.set(name, (what.get(name) || 0) + (e.dur || 0));
        }
        console.log(((t.ts - t0) / 1000).toFixed(1).padStart(8), (t.dur / 1000).toFixed(2).padStart(7), ' ',
          [...what].map(([n, d]) => `${n} ${(d / 1000).toFixed(2)}`).join(', '));
      }
      console.log(`  busy ${(busy / 1000).toFixed(1)} ms in ${tasks.length} tasks`);
    }
    const marks = events.filter((e) => key(e) === thread && (e.cat || '').includes('loading') && e.ts >= t0 && e.ts <= end && e.ph !== 'X');
    console.log(`marks: ${marks.map((e) => `${e.name} ${((e.ts - t0) / 1000).toFixed(1)}`).join(', ')}`);
  }
  const median = (l) => [...l].sort((a, b) => a - b)[Math.floor((l.length - 1) / 2)];
  console.log(`medians of ${runs} runs (range), ms from the navigation's start to the painted menu, and in it:`);
  for (const [name, l] of summary) {
    console.log(`  ${name.padEnd(20)} ${median(l).toFixed(1).padStart(7)} (${Math.min(...l).toFixed(1)}–${Math.max(...l).toFixed(1)})`);
  }
  await context.close();
} finally {
  if (floors) floors.server.close();
  await env.close();
}
