#!/usr/bin/env node
// Serves the built web game (build/web/site/) with the right MIME types and brotli or gzip.
//
//   node platform/web/serve.mjs [--port N] [--lan] [--dir DIR]
//
// Without --lan it listens on 127.0.0.1 only. --lan listens on every interface and prints the
// addresses a phone on the same network can open. --port 0 takes any free port. The address is
// printed as "Serving http://HOST:PORT/" on the first line.
import {createServer} from 'node:http';
import {readFile, stat} from 'node:fs/promises';
import {networkInterfaces} from 'node:os';
import {dirname, extname, join, normalize, resolve, sep} from 'node:path';
import {fileURLToPath} from 'node:url';
import {brotliCompressSync, constants as zlib, gzipSync} from 'node:zlib';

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
const COMPRESSIBLE = new Set(['.html', '.js', '.mjs', '.css', '.wasm', '.svg', '.json', '.webmanifest', '.txt']);

// Compressed bodies are made once per file version and kept.
const cache = new Map();

async function load(file) {
  const info = await stat(file);
  if (!info.isFile()) return null;
  const key = `${file}:${info.mtimeMs}:${info.size}`;
  let entry = cache.get(file);
  if (!entry || entry.key !== key) {
    const body = await readFile(file);
    entry = {key, body, etag: `"${info.size.toString(36)}-${Math.round(info.mtimeMs).toString(36)}"`, br: null, gz: null};
    cache.set(file, entry);
  }
  return entry;
}

function encodingFor(header, ext, entry) {
  if (!COMPRESSIBLE.has(ext) || entry.body.length < 256) return null;
  const accepted = String(header || '').toLowerCase();
  if (/\bbr\b/.test(accepted)) {
    entry.br ??= brotliCompressSync(entry.body, {params: {[zlib.BROTLI_PARAM_QUALITY]: 11,
      [zlib.BROTLI_PARAM_SIZE_HINT]: entry.body.length}});
    return ['br', entry.br];
  }
  if (/\bgzip\b/.test(accepted)) {
    entry.gz ??= gzipSync(entry.body, {level: 9});
    return ['gzip', entry.gz];
  }
  return null;
}

export function startServer({dir = defaultSiteDir, port = 8080, host = '127.0.0.1'} = {}) {
  const root = resolve(dir);
  const server = createServer(async (req, res) => {
    try {
      if (req.method !== 'GET' && req.method !== 'HEAD') {
        res.writeHead(405, {Allow: 'GET, HEAD'}).end();
        return;
      }
      const path = decodeURIComponent(new URL(req.url, 'http://x').pathname);
      let file = normalize(join(root, path));
      if (file !== root && !file.startsWith(root + sep)) {
        res.writeHead(403).end();
        return;
      }
      if (path.endsWith('/')) file = join(file, 'index.html');
      const entry = await load(file).catch(() => null);
      if (!entry) {
        res.writeHead(404, {'Content-Type': 'text/plain; charset=utf-8'}).end('Not found\n');
        return;
      }
      const ext = extname(file);
      const headers = {
        'Content-Type': TYPES[ext] || 'application/octet-stream',
        // Always revalidate: the service worker keeps the offline copy, the server the truth.
        'Cache-Control': 'no-cache',
        'ETag': entry.etag,
        'Vary': 'Accept-Encoding',
        'X-Content-Type-Options': 'nosniff',
      };
      if (ext === '.js' && file.endsWith('sw.js')) headers['Service-Worker-Allowed'] = '/';
      if (req.headers['if-none-match'] === entry.etag) {
        res.writeHead(304, headers).end();
        return;
      }
      const encoded = encodingFor(req.headers['accept-encoding'], ext, entry);
      const body = encoded ? encoded[1] : entry.body;
      if (encoded) headers['Content-Encoding'] = encoded[0];
      headers['Content-Length'] = body.length;
      res.writeHead(200, headers);
      res.end(req.method === 'HEAD' ? undefined : body);
    } catch (err) {
      res.writeHead(500, {'Content-Type': 'text/plain; charset=utf-8'}).end(String(err) + '\n');
    }
  });
  return new Promise((resolvePromise, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => {
      const address = server.address();
      const shown = host === '0.0.0.0' || host === '::' ? '127.0.0.1' : host;
      resolvePromise({server, port: address.port, url: `http://${shown}:${address.port}/`});
    });
  });
}

function lanAddresses(port) {
  const out = [];
  for (const list of Object.values(networkInterfaces())) {
    for (const a of list || []) {
      if (a.family === 'IPv4' && !a.internal) out.push(`http://${a.address}:${port}/`);
    }
  }
  return out;
}

async function main(argv) {
  const option = (name) => {
    const i = argv.indexOf(name);
    return i >= 0 ? argv[i + 1] : undefined;
  };
  if (argv.includes('--help') || argv.includes('-h')) {
    console.log('usage: node platform/web/serve.mjs [--port N] [--lan] [--dir DIR]');
    return;
  }
  const lan = argv.includes('--lan');
  const dir = option('--dir') || defaultSiteDir;
  const port = Number(option('--port') ?? 8080);
  try {
    await stat(join(dir, 'index.html'));
  } catch {
    console.error(`No site in ${dir}: build it first with platform/web/build.sh`);
    process.exit(1);
  }
  const {url, port: actual} = await startServer({dir, port, host: lan ? '0.0.0.0' : '127.0.0.1'});
  console.log(`Serving ${url}`);
  if (lan) {
    for (const address of lanAddresses(actual)) console.log(`On the local network: ${address}`);
    console.log('Phones reach it over plain http: the game plays and saves, but offline install needs https or localhost.');
  }
  console.log('Press Ctrl+C to stop.');
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  main(process.argv.slice(2));
}
