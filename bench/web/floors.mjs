// The floor pages the figures compare the game with: bare pages doing what the game does, as
// little as a page can, measured in the same run. Each marks its moments the way the game does,
// so that one watcher times both: `data-ready` set in the animation frame that shows its menu, a
// tap acted on in its pointerup, `data-scene` naming the screen it shows.
//   repeat/  a bare menu of five buttons with a service worker of its own that keeps it
//   board/   the game's own menu and game screen as the game wrote them (captured from the game
//            in this run, with its stylesheet): a level tap puts the whole game screen in by one
//            template clone, a cell tap changes that one cell's colour, Menu goes back
//   clock/   a bare page whose clock ticks once a second
//   bytes/   a bare page as many bytes on the wire as the game's own page, painting one line
import {randomBytes} from 'node:crypto';
import {mkdirSync, readFileSync, writeFileSync} from 'node:fs';
import {createServer} from 'node:http';
import {extname, join, normalize} from 'node:path';
import {brotliCompressSync, constants as zlib} from 'node:zlib';

const HEAD = '<!doctype html><html lang="en"><head><meta charset="utf-8">' +
  '<meta name="viewport" content="width=device-width, initial-scale=1"><title>Floor</title>';

// Shown: the frame that paints it says so.
const READY = "requestAnimationFrame(()=>{document.documentElement.dataset.ready='menu'});";

function repeatFloor() {
  const buttons = ['Continue', 'Easy', 'Medium', 'Hard', 'Very Hard']
    .map((b) => `<button style="display:block;margin:12px auto;width:70%;font-size:22px">${b}</button>`).join('');
  const html = `${HEAD}</head><body style="background:#000;color:#fff;font-family:sans-serif">` +
    `<h1 style="text-align:center">Sudoku</h1>${buttons}<script type="module">${READY}` +
    "navigator.serviceWorker.register('sw.js');</script></body></html>";
  const sw = "self.addEventListener('install',e=>e.waitUntil(caches.open('floor').then(c=>c.add('./'))));" +
    "self.addEventListener('activate',e=>e.waitUntil(self.clients.claim()));" +
    "self.addEventListener('fetch',e=>{if(e.request.mode==='navigate')e.respondWith(caches.match('./').then(r=>r||fetch(e.request)))});";
  return {'index.html': html, 'sw.js': sw};
}

// `game` is what the game wrote: {style, stageStyle, bodyClass, bodyStyle, menu, board} with the
// scene layer's inner HTML on the menu and on a new game screen.
const attr = (text) => text.replace(/&/g, '&amp;').replace(/"/g, '&quot;');

function boardFloor(game) {
  const script = `
const scene=document.getElementById('scene');const menu=document.getElementById('menu');
const board=document.getElementById('board');let selected=null;
const show=(t,name)=>{scene.replaceChildren(t.content.cloneNode(true));selected=null;document.documentElement.dataset.scene=name;};
show(menu,'MainMenu');${READY}
addEventListener('pointerdown',(ev)=>ev.preventDefault());
addEventListener('pointerup',(ev)=>{
  const hit=document.elementFromPoint(ev.clientX,ev.clientY);const c=hit&&hit.closest('.o.ctl');
  if(!c)return;const name=c.dataset.name||'';
  if(document.documentElement.dataset.scene==='MainMenu'){if(/^(Easy|Medium|Hard|VeryHard)/.test(name)||c.textContent.trim()==='Easy')show(board,'GameScene');return;}
  if(name==='Menu'||c.getAttribute('aria-label')==='Menu'){show(menu,'MainMenu');return;}
  if(name.startsWith('Cell')){if(selected)selected.style.backgroundColor='';selected=c;c.style.backgroundColor='#3d5a80';}
  else if(selected){selected.style.backgroundColor='#98c1d9';}
});`;
  const html = `${HEAD}<style>${game.style}</style></head><body class="${attr(game.bodyClass)}" style="${attr(game.bodyStyle)}">` +
    `<main id="stage" style="${attr(game.stageStyle)}"><div id="scene" class="layer" style="${attr(game.layerStyle)}">` +
    '</div></main>' +
    `<template id="menu">${game.menu}</template><template id="board">${game.board}</template>` +
    `<script type="module">${script}</script></body></html>`;
  return {'index.html': html};
}

function clockFloor() {
  const script = `const c=document.getElementById('c');const t0=Date.now();
const tick=()=>{const s=Math.floor((Date.now()-t0)/1000);c.textContent=String(Math.floor(s/60)).padStart(2,'0')+':'+String(s%60).padStart(2,'0');
setTimeout(tick,1000-(Date.now()-t0)%1000);};tick();${READY}`;
  const html = `${HEAD}</head><body style="background:#000;color:#fff;font:32px sans-serif">` +
    `<p id="c" style="text-align:center">00:00</p><script type="module">${script}</script></body></html>`;
  return {'index.html': html};
}

const brotli = (text) => brotliCompressSync(Buffer.from(text), {params: {[zlib.BROTLI_PARAM_QUALITY]: 11}}).length;

// A page of `wireBytes` brotli bytes: one line and the rest an incompressible comment.
function bytesFloor(wireBytes) {
  const start = `${HEAD}</head><body style="background:#000;color:#fff;font:24px sans-serif"><p>Sudoku</p><!--`;
  const end = `--><script type="module">${READY}</script></body></html>`;
  let pad = Math.max(0, wireBytes - brotli(start + end));
  let html = '';
  for (let i = 0; i < 8; ++i) {
    html = start + randomBytes(Math.ceil(pad * 0.75)).toString('base64').slice(0, pad).replace(/-/g, '+') + end;
    const got = brotli(html);
    if (Math.abs(got - wireBytes) < 64) break;
    pad = Math.max(0, Math.round(pad * wireBytes / got));
  }
  return {'index.html': html};
}

export function writeFloors(dir, {game, pageWireBytes}) {
  const floors = {repeat: repeatFloor(), board: boardFloor(game), clock: clockFloor(), bytes: bytesFloor(pageWireBytes)};
  for (const [name, files] of Object.entries(floors)) {
    mkdirSync(join(dir, name), {recursive: true});
    for (const [file, text] of Object.entries(files)) writeFileSync(join(dir, name, file), text);
  }
}

// What the game wrote on its menu and on a new game screen, for the board floor.
export async function captureGame(page, startLevel) {
  const grab = () => page.evaluate(() => document.getElementById('scene').innerHTML);
  const menu = await grab();
  await startLevel(page, 'Easy');
  const board = await grab();
  const rest = await page.evaluate(() => ({
    // Every stylesheet in force, the pictures' own file too (a <link> the page adds), rule by rule.
    style: [...document.styleSheets].map((sheet) => [...sheet.cssRules].map((rule) => rule.cssText).join('\n')).join('\n'),
    stageStyle: document.getElementById('stage').getAttribute('style') || '',
    layerStyle: document.getElementById('scene').getAttribute('style') || '',
    bodyClass: document.body.className,
    bodyStyle: document.body.getAttribute('style') || '',
    elements: document.getElementById('scene').getElementsByTagName('*').length,
  }));
  return {menu, board, ...rest};
}

// The floors' own server: plain files, no content policy (the board floor's captured markup
// carries inline styles, which the game writes through the CSSOM instead), no compression but
// where a floor's bytes are the figure (bytes/, sent as brotli like the game's page).
export async function serveFloors(dir) {
  const server = createServer((req, res) => {
    let path = normalize(decodeURIComponent(new URL(req.url, 'http://x').pathname)).replace(/^(\.\.[/\\])+/, '');
    if (path.endsWith('/')) path += 'index.html';
    let body;
    try {
      body = readFileSync(join(dir, path));
    } catch {
      res.writeHead(404).end();
      return;
    }
    const headers = {'Content-Type': extname(path) === '.js' ? 'text/javascript' : 'text/html; charset=utf-8', 'Cache-Control': 'no-cache'};
    if (path.startsWith('/bytes/') && /\bbr\b/.test(req.headers['accept-encoding'] || '')) {
      body = brotliCompressSync(body, {params: {[zlib.BROTLI_PARAM_QUALITY]: 11}});
      headers['Content-Encoding'] = 'br';
    }
    res.writeHead(200, headers).end(body);
  });
  await new Promise((r) => server.listen(0, '127.0.0.1', r));
  return {server, url: `http://127.0.0.1:${server.address().port}/`};
}
