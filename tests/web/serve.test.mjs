// The static server: MIME types, compression that decodes to the very file, revalidation, and
// nothing outside the site.
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {request} from 'node:http';
import {after, before, test} from 'node:test';
import {brotliDecompressSync, gunzipSync} from 'node:zlib';
import {startServer} from '../../platform/web/serve.mjs';
import {siteDir} from './browser.mjs';

let server;
let base;
before(async () => {
  ({server, url: base} = await startServer({dir: siteDir, port: 0}));
});
after(() => new Promise((r) => server.close(r)));

function get(path, headers = {}) {
  return new Promise((resolve, reject) => {
    const req = request(new URL(path, base), {headers}, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => resolve({status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks)}));
    });
    req.on('error', reject);
    req.end();
  });
}

test('files go out with their MIME types, compressed as the browser asks', async () => {
  const cases = [
    ['/', 'text/html; charset=utf-8', 'index.html'],
    ['/sudoku.wasm', 'application/wasm', 'sudoku.wasm'],
    ['/sudoku.js', 'text/javascript; charset=utf-8', 'sudoku.js'],
    ['/style.css', 'text/css; charset=utf-8', 'style.css'],
    ['/manifest.webmanifest', 'application/manifest+json', 'manifest.webmanifest'],
    ['/pictures/board-white.svg', 'image/svg+xml', 'pictures/board-white.svg'],
    ['/icons/icon-192.png', 'image/png', 'icons/icon-192.png'],
  ];
  for (const [path, type, file] of cases) {
    const original = readFileSync(`${siteDir}/${file}`);
    for (const [accept, decode] of [['br, gzip', brotliDecompressSync], ['gzip', gunzipSync], ['', (b) => b]]) {
      const res = await get(path, accept ? {'Accept-Encoding': accept} : {});
      assert.equal(res.status, 200, path);
      assert.equal(res.headers['content-type'], type, path);
      const encoding = res.headers['content-encoding'];
      if (type === 'image/png' || !accept) {
        assert.equal(encoding, undefined, `${path} ${accept}`);
      } else {
        assert.equal(encoding, accept.split(',')[0], `${path} ${accept}`);
      }
      assert.ok((encoding ? decode(res.body) : res.body).equals(original), `${path} ${accept}`);
    }
  }
});

test('a known version answers 304, and nothing outside the site is served', async () => {
  const first = await get('/app.js');
  const again = await get('/app.js', {'If-None-Match': first.headers.etag});
  assert.equal(again.status, 304);
  assert.equal((await get('/no-such-file.js')).status, 404);
  for (const path of ['/../package.json', '/%2e%2e/package.json', '/..%2fpackage.json']) {
    assert.ok([403, 404].includes((await get(path)).status), path);
  }
});
