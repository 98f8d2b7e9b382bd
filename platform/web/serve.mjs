#!/usr/bin/env node
// Serves the built web game (build/web/site/) with the right MIME types and brotli or gzip.
//
//   node platform/web/serve.mjs [--port N] [--lan] [--dir DIR]
//
// Without --lan it listens on 127.0.0.1 only. --lan listens on every interface, IPv6 as well as
// IPv4 where the machine has it, and prints the addresses a phone on the same network can open.
// --port 0 takes any free port. The address is printed as "Serving http://HOST:PORT/" on the
// first line. A bad option or a port that cannot be had ends with one line and exit status 2.
//
// --lan puts this server in front of every phone on the network, so it serves the site folder
// and nothing else: paths are checked after symlinks are resolved, and the page is sent with a
// policy that lets it run only its own scripts and never inside another site's frame. No
// connection holds on to the server for long: one that says nothing, sends its request slowly,
// reads its answer slowly or sits idle between requests is closed (TIMEOUTS), and one address
// holds at most CONNECTIONS_PER_ADDRESS at once, so a crowd of them cannot use up the
// descriptors a real phone needs. The compressed files are made before the
// server listens, off the thread that answers requests.
import {createHash} from 'node:crypto';
import {createServer} from 'node:http';
import {readFile, readdir, realpath, stat} from 'node:fs/promises';
import {networkInterfaces} from 'node:os';
import {basename, dirname, extname, join, resolve, sep} from 'node:path';
import {fileURLToPath} from 'node:url';
import {promisify} from 'node:util';
import {brotliCompress, constants as zlib, gzip} from 'node:zlib';

const brotli = promisify(brotliCompress);
const gzipped = promisify(gzip);

const here = dirname(fileURLToPath(import.meta.url));
export const defaultSiteDir = resolve(here, '../../build/web/site');

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.ico': 'image/x-icon',
  '.txt': 'text/plain; charset=utf-8',
};
// The page runs its own module script and compiles its own WebAssembly (which needs
// 'wasm-unsafe-eval'; nothing else is evaluated); styles set through the CSSOM need no
// 'unsafe-inline'. The pictures come as data URLs inside their stylesheet (an image runs no
// script). Everything else is off. The page carries its stylesheet and its script inside it:
// those two run by their SHA-256 (`inline`, from pagePolicy), and no other inline code.
export function contentSecurityPolicy({scripts = [], styles = []} = {}) {
  return [
    "default-src 'none'",
    ["script-src 'self' 'wasm-unsafe-eval'", ...scripts].join(' '),
    ["style-src 'self'", ...styles].join(' '),
    "img-src 'self' data:",
    "connect-src 'self'",
    "manifest-src 'self'",
    "worker-src 'self'",
    "base-uri 'none'",
    "form-action 'none'",
    "frame-ancestors 'none'",
  ].join('; ');
}
export const CONTENT_SECURITY_POLICY = contentSecurityPolicy();

// The policy of an HTML page: the hashes of its inline scripts and styles allowed.
export function pagePolicy(html) {
  const hashes = (tag) => [...html.matchAll(new RegExp(`<${tag}(\\s[^>]*)?>([\\s\\S]*?)</${tag}>`, 'gi'))]
    .filter((m) => !/\bsrc=/i.test(m[1] || ''))
    .map((m) => `'sha256-${createHash('sha256').update(m[2]).digest('base64')}'`);
  return contentSecurityPolicy({scripts: hashes('script'), styles: hashes('style')});
}
// The service worker's own: it fetches the game's files and nothing else, and runs no other
// script (a worker has no frames, forms or base URL to govern).
export const WORKER_CONTENT_SECURITY_POLICY = "default-src 'none'; connect-src 'self'";

// The page's own preloads (its <link rel="preload">) as a Link header: the browser starts them
// as the page's headers arrive, before it has parsed the page (the .wasm, the longest download
// of a first visit, about 40 ms sooner on a throttled phone).
export function preloadLinks(html) {
  const links = [];
  for (const [tag] of html.matchAll(/<link\s[^>]*>/gi)) {
    const attr = (name) => new RegExp(`\\s${name}(?:="([^"]*)")?(?=[\\s>])`, 'i').exec(tag);
    if (attr('rel')?.[1] !== 'preload' || !attr('href')?.[1] || !attr('as')?.[1]) continue;
    let link = `<${attr('href')[1]}>; rel=preload; as=${attr('as')[1]}`;
    if (attr('type')?.[1]) link += `; type="${attr('type')[1]}"`;
    const cors = attr('crossorigin');
    if (cors) link += cors[1] === 'use-credentials' ? '; crossorigin=use-credentials' : '; crossorigin';
    links.push(link);
  }
  return links.join(', ');
}

// Each header goes only where it has an effect (every response's headers are on a phone's
// first visit, about half a kilobyte a set).
//   - Every response: nosniff makes the browser take it as the type it is (a script or a style of
//     another type is refused, nothing turns into a page), and CORP keeps other sites from
//     loading it into their own pages.
//   - Anything a browser may show as a document (the page, an SVG, a text, an error): the content
//     policy, no referrer, a browsing group of its own and no framing by other sites. These act
//     on documents only.
//   - The service worker: its script's content policy and referrer policy are the worker's own,
//     for every fetch it makes.
//   - Scripts and stylesheets: their referrer policy is the one of the fetches they make
//     themselves (a module's imports, a stylesheet's url()s).
// The .wasm, the manifest and the pictures make no fetches of their own: they carry the first
// two only.
const EVERY_RESPONSE = {
  'Cross-Origin-Resource-Policy': 'same-origin',
  'X-Content-Type-Options': 'nosniff',
};
export const SECURITY_HEADERS = {
  'Content-Security-Policy': CONTENT_SECURITY_POLICY,
  'Referrer-Policy': 'no-referrer',
  'Cross-Origin-Opener-Policy': 'same-origin',
  ...EVERY_RESPONSE,
  'X-Frame-Options': 'DENY',
};
const WORKER_HEADERS = {
  'Content-Security-Policy': WORKER_CONTENT_SECURITY_POLICY,
  'Referrer-Policy': 'no-referrer',
  ...EVERY_RESPONSE,
};
const FETCHING_HEADERS = {'Referrer-Policy': 'no-referrer', ...EVERY_RESPONSE};
const DOCUMENTS = new Set(['.html', '.svg', '.txt']);
const FETCHING = new Set(['.js', '.mjs', '.css']);

// The security headers for a file of the site (`entry` as load() keeps it); the worker is the
// site's one sw.js, which sits beside the page and so needs no Service-Worker-Allowed to control it.
export function securityHeaders(path, entry) {
  const ext = extname(path);
  if (ext === '.html') {
    entry.policy ??= pagePolicy(entry.body.toString('utf8'));
    return {...SECURITY_HEADERS, 'Content-Security-Policy': entry.policy};
  }
  if (DOCUMENTS.has(ext)) return SECURITY_HEADERS;
  if (basename(path) === 'sw.js') return WORKER_HEADERS;
  return FETCHING.has(ext) ? FETCHING_HEADERS : EVERY_RESPONSE;
}

const COMPRESSIBLE = new Set(['.html', '.js', '.mjs', '.css', '.wasm', '.svg', '.json', '.webmanifest', '.txt']);

// How long a connection may take, in milliseconds: to send its request's headers (a silent or
// trickling client), to send the whole request, to go without a byte either way (a client that
// stops reading its answer), to finish receiving one answer (one that reads it a trickle at a
// time), and to stay open idle between requests. The slowest phone on a slow network takes a
// few seconds for the largest file, the .wasm.
export const TIMEOUTS = {headers: 10_000, request: 20_000, silence: 15_000, answer: 60_000, idle: 5_000};
// Connections one address may hold at once. A browser opens six to a site; a host that opens
// hundreds would otherwise hold every descriptor the server has until its timeouts come.
export const CONNECTIONS_PER_ADDRESS = 64;

// Compressed bodies are made once per file version and kept (as promises: the compression runs
// on zlib's threads while requests go on).
const cache = new Map();
const reading = new Map();  // a file version being read: requests that come meanwhile share it

async function load(file) {
  const info = await stat(file);
  if (!info.isFile()) return null;
  const key = `${file}:${info.mtimeMs}:${info.size}`;
  const entry = cache.get(file);
  if (entry && entry.key === key) return entry;
  if (!reading.has(key)) {
    reading.set(key, readFile(file).then((body) => {
      const fresh = {key, body, etag: `"${info.size.toString(36)}-${Math.round(info.mtimeMs).toString(36)}"`, br: null,
        gz: null, policy: null, links: null};
      cache.set(file, fresh);
      return fresh;
    }).finally(() => reading.delete(key)));
  }
  return reading.get(key);
}

const compressible = (ext, entry) => COMPRESSIBLE.has(ext) && entry.body.length >= 256;

// Bodies compressed so far in this process, for the tests.
let made = 0;
export const compressionsMade = () => made;

function compressed(entry, encoding) {
  if (!entry[encoding === 'br' ? 'br' : 'gz']) ++made;
  if (encoding === 'br') {
    entry.br ??= brotli(entry.body, {params: {[zlib.BROTLI_PARAM_QUALITY]: 11,
      [zlib.BROTLI_PARAM_SIZE_HINT]: entry.body.length}});
    return entry.br;
  }
  entry.gz ??= gzipped(entry.body, {level: 9});
  return entry.gz;
}

// Every file of the site read and compressed both ways, ahead of the first request.
async function prepare(realRoot) {
  const files = [];
  const walk = async (dir) => {
    for (const d of await readdir(dir, {withFileTypes: true})) {
      const path = join(dir, d.name);
      if (d.isDirectory()) await walk(path);
      else if (d.isFile() && COMPRESSIBLE.has(extname(d.name))) files.push(path);
    }
  };
  await walk(realRoot);
  await Promise.all(files.map(async (file) => {
    const entry = await load(file);
    if (entry && compressible(extname(file), entry)) await Promise.all([compressed(entry, 'br'), compressed(entry, 'gzip')]);
  }));
}

// The encodings the client takes, by their weight: "br;q=0" refuses brotli, "*" stands for any
// encoding it does not name.
export function acceptedEncodings(header) {
  const weights = new Map();
  for (const part of String(header || '').toLowerCase().split(',')) {
    const [name, ...params] = part.split(';').map((t) => t.trim());
    if (!name) continue;
    let q = 1;
    for (const p of params) {
      const m = /^q=([0-9.]+)$/.exec(p);
      if (m) q = Math.min(1, Number(m[1]) || 0);
    }
    weights.set(name, q);
  }
  const weight = (name) => weights.get(name) ?? weights.get('*') ?? 0;
  return ['br', 'gzip'].filter((e) => weight(e) > 0).sort((a, b) => weight(b) - weight(a));
}

async function encodingFor(header, ext, entry) {
  if (!compressible(ext, entry)) return null;
  const [best] = acceptedEncodings(header);
  return best ? [best, await compressed(entry, best)] : null;
}

function inside(root, path) {
  return path === root || path.startsWith(root + sep);
}

// The real file a URL path names inside the site, or null: a path that climbs out, a NUL byte,
// or a symlink (of a file or of a folder on the way) that leads out of the site.
async function siteFile(realRoot, path) {
  if (path.includes('\0')) return null;
  let file = resolve(realRoot, '.' + path);
  if (!inside(realRoot, file)) return null;
  if (path.endsWith('/')) file = join(file, 'index.html');
  try {
    const real = await realpath(file);
    return inside(realRoot, real) ? {file, real} : null;
  } catch {
    return null;
  }
}

function answer(res, status, text, extra = {}) {
  res.writeHead(status, {...SECURITY_HEADERS, 'Content-Type': 'text/plain; charset=utf-8', ...extra});
  res.end(text === undefined ? undefined : `${text}\n`);
}

function handler(realRoot, limits) {
  return async (req, res) => {
    // An answer not taken in full in time ends with its connection.
    const deadline = setTimeout(() => res.destroy(), limits.answer);
    deadline.unref();
    res.once('close', () => clearTimeout(deadline));
    try {
      if (req.method !== 'GET' && req.method !== 'HEAD') {
        answer(res, 405, 'Method not allowed', {Allow: 'GET, HEAD'});
        return;
      }
      let path;
      try {
        path = decodeURIComponent(new URL(req.url, 'http://site.invalid').pathname);
      } catch {
        // Say no more than that: the runtime's own message is not for the network.
        answer(res, 400, 'Bad request');
        return;
      }
      const found = await siteFile(realRoot, path);
      const entry = found && (await load(found.real).catch(() => null));
      if (!entry) {
        answer(res, 404, 'Not found');
        return;
      }
      const ext = extname(found.file);
      const headers = {
        ...securityHeaders(found.file, entry),
        'Content-Type': TYPES[ext] || 'application/octet-stream',
        // Always revalidate: the service worker keeps the offline copy, the server the truth.
        'Cache-Control': 'no-cache',
        'ETag': entry.etag,
        'Vary': 'Accept-Encoding',
      };
      if (ext === '.html') {
        entry.links ??= preloadLinks(entry.body.toString('utf8'));
        if (entry.links) headers.Link = entry.links;
      }
      if (req.headers['if-none-match'] === entry.etag) {
        res.writeHead(304, headers).end();
        return;
      }
      const encoded = await encodingFor(req.headers['accept-encoding'], ext, entry);
      const body = encoded ? encoded[1] : entry.body;
      if (encoded) headers['Content-Encoding'] = encoded[0];
      headers['Content-Length'] = body.length;
      res.writeHead(200, headers);
      res.end(req.method === 'HEAD' ? undefined : body);
    } catch (err) {
      console.error(`serve.mjs: ${req.method} ${JSON.stringify(req.url)}: ${err && err.stack ? err.stack : err}`);
      if (!res.headersSent) answer(res, 500, 'Internal error');
      else res.destroy();
    }
  };
}

function listen(server, port, host) {
  return new Promise((resolvePromise, reject) => {
    const failed = (err) => reject(err);
    server.once('error', failed);
    // On '::' Linux takes IPv4 as well (mapped addresses) unless told otherwise.
    server.listen({port, host, ipv6Only: false}, () => {
      server.off('error', failed);
      resolvePromise();
    });
  });
}

// `lan` listens on every interface: IPv6 and IPv4 together where the machine has IPv6, IPv4
// alone where it has not. Answers the server, its port, the local address to open, and whether
// IPv6 is served.
// `timeouts` replaces some of TIMEOUTS.
export async function startServer({dir = defaultSiteDir, port = 8080, host = '127.0.0.1', lan = false, timeouts = {},
  perAddress = CONNECTIONS_PER_ADDRESS} = {}) {
  const realRoot = await realpath(resolve(dir));
  await prepare(realRoot);
  const limits = {...TIMEOUTS, ...timeouts};
  const server = createServer({
    headersTimeout: limits.headers,
    requestTimeout: limits.request,
    keepAliveTimeout: limits.idle,
    // How often the server looks for requests over their time: often enough for the shortest.
    connectionsCheckingInterval: Math.max(10, Math.min(1000, Math.floor(Math.min(limits.headers, limits.request) / 4))),
  }, handler(realRoot, limits));
  // A connection without a byte either way for that long is closed (no listener: node destroys it).
  server.setTimeout(limits.silence);
  const held = new Map();
  server.on('connection', (socket) => {
    const who = socket.remoteAddress;
    const n = (held.get(who) || 0) + 1;
    if (n > perAddress) {
      socket.destroy();
      return;
    }
    held.set(who, n);
    socket.once('close', () => {
      const left = held.get(who) - 1;
      if (left > 0) held.set(who, left);
      else held.delete(who);
    });
  });
  let ipv6 = false;
  if (lan) {
    try {
      await listen(server, port, '::');
      ipv6 = true;
    } catch (err) {
      if (!['EAFNOSUPPORT', 'EADDRNOTAVAIL', 'EINVAL'].includes(err.code)) throw err;
      await listen(server, port, '0.0.0.0');
    }
  } else {
    await listen(server, port, host);
    ipv6 = host.includes(':');
  }
  const actual = server.address().port;
  const shown = lan || host === '0.0.0.0' || host === '::' ? '127.0.0.1' : host.includes(':') ? `[${host}]` : host;
  return {server, port: actual, url: `http://${shown}:${actual}/`, ipv6};
}

// What a phone on the same network can open. IPv6 link-local addresses are left out: a browser
// cannot be given the interface they need.
export function lanAddresses(port, ipv6) {
  const out = [];
  for (const list of Object.values(networkInterfaces())) {
    for (const a of list || []) {
      if (a.internal) continue;
      if (a.family === 'IPv4') out.push(`http://${a.address}:${port}/`);
      else if (ipv6 && a.family === 'IPv6' && !/^fe[89ab]/i.test(a.address)) out.push(`http://[${a.address}]:${port}/`);
    }
  }
  return out;
}

const USAGE = 'usage: node platform/web/serve.mjs [--port N] [--lan] [--dir DIR]';

class UsageError extends Error {}

export function parseOptions(argv) {
  const options = {port: 8080, lan: false, dir: defaultSiteDir, help: false};
  for (let i = 0; i < argv.length; ++i) {
    const arg = argv[i];
    if (arg === '--help' || arg === '-h') {
      options.help = true;
    } else if (arg === '--lan') {
      options.lan = true;
    } else if (arg === '--port' || arg === '--dir') {
      const value = argv[++i];
      if (value === undefined || value === '' || value.startsWith('--')) throw new UsageError(`${arg} needs a value`);
      if (arg === '--dir') {
        options.dir = value;
      } else if (/^[0-9]{1,5}$/.test(value) && Number(value) <= 65535) {
        options.port = Number(value);
      } else {
        throw new UsageError(`--port needs a whole number from 0 to 65535, not ${JSON.stringify(value)}`);
      }
    } else {
      throw new UsageError(`unknown option ${JSON.stringify(arg)}`);
    }
  }
  return options;
}

function listenProblem(err, port) {
  if (err.code === 'EADDRINUSE') return `port ${port} is already in use; choose another with --port N (0 takes any free port)`;
  if (err.code === 'EACCES') return `no permission to listen on port ${port}; choose one above 1023 with --port N`;
  return `cannot listen on port ${port}: ${err.code || err.message}`;
}

function stop(message) {
  console.error(`serve.mjs: ${message}`);
  process.exit(2);
}

async function main(argv) {
  let options;
  try {
    options = parseOptions(argv);
  } catch (err) {
    if (!(err instanceof UsageError)) throw err;
    stop(`${err.message} (${USAGE})`);
  }
  if (options.help) {
    console.log(USAGE);
    return;
  }
  const {dir, lan, port} = options;
  try {
    if (!(await stat(join(dir, 'index.html'))).isFile()) throw new Error('not a file');
  } catch {
    stop(`no site in ${dir}: build it first with platform/web/build.sh`);
  }
  let started;
  try {
    started = await startServer({dir, port, lan});
  } catch (err) {
    stop(listenProblem(err, port));
  }
  console.log(`Serving ${started.url}`);
  if (lan) {
    for (const address of lanAddresses(started.port, started.ipv6)) console.log(`On the local network: ${address}`);
    console.log('Phones reach it over plain http: the game plays and saves, but offline install needs https or localhost.');
  }
  console.log('Press Ctrl+C to stop.');
  // Last, where it is seen below the build's output.
  console.log(`Open ${started.url} in a browser.`);
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  main(process.argv.slice(2));
}
