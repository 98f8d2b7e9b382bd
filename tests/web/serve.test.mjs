// The static server: MIME types, compression that decodes to the very file, revalidation, and
// nothing outside the site; the headers that keep the page to itself, and a clear word for a bad
// option.
import assert from 'node:assert/strict';
import {createHash} from 'node:crypto';
import {spawn} from 'node:child_process';
import {cpSync, mkdirSync, mkdtempSync, readFileSync, rmSync, symlinkSync, writeFileSync} from 'node:fs';
import {request} from 'node:http';
import {connect} from 'node:net';
import {networkInterfaces, tmpdir} from 'node:os';
import {join} from 'node:path';
import {after, before, test} from 'node:test';
import {fileURLToPath} from 'node:url';
import {brotliDecompressSync, gunzipSync} from 'node:zlib';
import {CONNECTIONS_PER_ADDRESS, compressionsMade, startServer} from '../../platform/web/serve.mjs';
import {launch, openGame, phone, siteDir} from './browser.mjs';
import {cell, key, startLevel} from './game.mjs';

const serveScript = fileURLToPath(new URL('../../platform/web/serve.mjs', import.meta.url));

// The built site, and beside its files a stylesheet and a script of their own (the page carries
// its own inside it): the server serves any such file as well.
let server;
let base;
let site;
before(async () => {
  site = mkdtempSync(join(tmpdir(), 'sudoku-serve-site-'));
  cpSync(siteDir, site, {recursive: true});
  writeFileSync(join(site, 'extra.css'), '.extra { color: #123456; }\n'.repeat(20));
  writeFileSync(join(site, 'extra.js'), 'export const extra = "a script of its own";\n'.repeat(10));
  ({server, url: base} = await startServer({dir: site, port: 0}));
});
after(async () => {
  await new Promise((r) => server.close(r));
  rmSync(site, {recursive: true, force: true});
});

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
    ['/sw.js', 'text/javascript; charset=utf-8', 'sw.js'],
    ['/extra.js', 'text/javascript; charset=utf-8', 'extra.js'],
    ['/extra.css', 'text/css; charset=utf-8', 'extra.css'],
    ['/manifest.webmanifest', 'application/manifest+json', 'manifest.webmanifest'],
    ['/icons/icon.svg', 'image/svg+xml', 'icons/icon.svg'],
    ['/icons/icon-192.png', 'image/png', 'icons/icon-192.png'],
  ];
  for (const [path, type, file] of cases) {
    const original = readFileSync(`${site}/${file}`);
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

test('the encodings a browser refuses with q=0 are never sent, and its weights choose between the others', async () => {
  const original = readFileSync(`${site}/sudoku.wasm`);
  const cases = [
    ['br;q=0, gzip', 'gzip'],
    ['br;q=0', undefined],
    ['gzip;q=0, br;q=0', undefined],
    ['gzip, br;q=0.0', 'gzip'],
    ['gzip;q=0.9, br;q=0.5', 'gzip'],
    ['gzip;q=0.5, br', 'br'],
    ['*', 'br'],
    ['*;q=0.5, br;q=0', 'gzip'],
    ['identity', undefined],
    ['BR;Q=1', 'br'],
  ];
  for (const [accept, expected] of cases) {
    const res = await get('/sudoku.wasm', {'Accept-Encoding': accept});
    assert.equal(res.headers['content-encoding'], expected, accept);
    const decode = {br: brotliDecompressSync, gzip: gunzipSync}[expected] || ((b) => b);
    assert.ok(decode(res.body).equals(original), accept);
  }
});

test('every compressed file is made before the server listens, once, and again only for a new version', async () => {
  const dir = mkdtempSync(join(tmpdir(), 'sudoku-serve-made-'));
  cpSync(siteDir, dir, {recursive: true});
  const before = compressionsMade();
  const {server: own, url} = await startServer({dir, port: 0});
  try {
    const made = compressionsMade() - before;
    assert.ok(made >= 8, `the page, the script, the .wasm and the rest, both ways (${made})`);
    const at = (path, accept) => new Promise((resolve, reject) => {
      request(new URL(path, url), {headers: {'Accept-Encoding': accept}}, (res) => {
        res.resume();
        res.on('end', () => resolve(res.headers['content-encoding']));
      }).on('error', reject).end();
    });
    const paths = ['/', '/sudoku.wasm', '/hints.wasm', '/sw.js', '/manifest.webmanifest'];
    for (const accept of ['br', 'gzip']) {
      assert.deepEqual(await Promise.all(paths.map((p) => at(p, accept))), paths.map(() => accept));
    }
    assert.equal(compressionsMade() - before, made, 'no request compressed anything');
    writeFileSync(join(dir, 'sw.js'), readFileSync(join(dir, 'sw.js'), 'utf8') + '\n// a new version\n');
    await Promise.all([at('/sw.js', 'br'), at('/sw.js', 'br')]);
    assert.equal(compressionsMade() - before, made + 1, 'the new version once, for the encoding asked');
  } finally {
    await new Promise((r) => own.close(r));
    rmSync(dir, {recursive: true, force: true});
  }
});

// Clients that would hold a connection for ever, each closed by the server; a real client is
// served all along. The server here has short limits. Whatever happens, the test ends: at its
// timeout every connection it made is cut.
test('silent, slow and idle connections are closed, and a crowd of them starves no one', {timeout: 30_000}, async (t) => {
  const dir = mkdtempSync(join(tmpdir(), 'sudoku-serve-slow-'));
  cpSync(siteDir, dir, {recursive: true});
  // Larger than the loopback's socket buffers hold: its sender waits on the reader.
  writeFileSync(join(dir, 'big.bin'), Buffer.alloc(48 << 20, 7));
  const {server: own, url} = await startServer({dir, port: 0,
    timeouts: {headers: 400, request: 800, silence: 600, answer: 1000, idle: 300}});
  // The server's end of each connection, by the client's port: settles when the server closes it.
  const ends = new Map();
  own.on('connection', (s) => ends.set(s.remotePort, new Promise((resolve) => s.once('close', resolve))));
  const made = [];
  const cut = () => {
    for (const c of made) c.destroy();
    own.closeAllConnections();
  };
  t.signal.addEventListener('abort', cut);
  const connection = async (from) => {
    const {hostname, port} = new URL(url);
    const c = connect({host: hostname, port: Number(port), localAddress: from});
    c.on('error', () => {});
    made.push(c);
    await new Promise((r) => c.once('connect', r));
    return c;
  };
  const closedByServer = async (c) => {
    while (!ends.has(c.localPort)) await new Promise((r) => setImmediate(r));
    await ends.get(c.localPort);
  };
  const tick = (ms) => new Promise((r) => setTimeout(r, ms));
  const clients = [
    // From an address of its own: one address holds only so many at once (tested below).
    ['a crowd of connections that say nothing', () =>
      Promise.all(Array.from({length: CONNECTIONS_PER_ADDRESS}, () => connection('127.0.0.2')))],
    ['headers sent a byte at a time, never ending', async () => {
      const c = await connection('127.0.0.1');
      c.write('GET / HTTP/1.1\r\nHost: x\r\n');
      (async () => {
        while (!c.destroyed) {
          c.write('X');
          await tick(100);
        }
      })();
      return [c];
    }],
    ['a reader that stops reading its answer', async () => {
      const c = await connection('127.0.0.1');
      c.pause();
      c.write('GET /big.bin HTTP/1.1\r\nHost: x\r\n\r\n');
      return [c];
    }],
    ['a reader that takes its answer a trickle at a time', async () => {
      const c = await connection('127.0.0.1');
      c.pause();
      c.write('GET /big.bin HTTP/1.1\r\nHost: x\r\n\r\n');
      (async () => {
        while (!c.destroyed) {
          c.read(4096);
          await tick(100);
        }
      })();
      return [c];
    }],
    ['a kept-alive connection left idle after its answer', async () => {
      const c = await connection('127.0.0.1');
      c.write('HEAD /sw.js HTTP/1.1\r\nHost: x\r\n\r\n');
      await new Promise((r) => c.once('data', r));
      return [c];
    }],
  ];
  try {
    for (const [what, open] of clients) {
      const held = await open();
      const status = await new Promise((resolve, reject) => {
        request(new URL('/sw.js', url), {agent: false}, (r) => {
          r.resume();
          r.on('end', () => resolve(r.statusCode));
        }).on('error', reject).end();
      });
      assert.equal(status, 200, `a real client is served beside ${what}`);
      await Promise.all(held.map(closedByServer));
    }
  } finally {
    cut();
    await new Promise((r) => own.close(r));
    rmSync(dir, {recursive: true, force: true});
  }
});

test('one address holds only so many connections at once, and another is served beside them', {timeout: 30_000}, async (t) => {
  // Limits far beyond the test's own time: only the cap closes anything here.
  const {server: own, port} = await startServer({dir: site, port: 0,
    timeouts: {headers: 600_000, request: 600_000, silence: 600_000}});
  const crowd = [];
  const cut = () => {
    for (const c of crowd) c.destroy();
    own.closeAllConnections();
  };
  t.signal.addEventListener('abort', cut);
  try {
    let closed = 0;
    let allClosed;
    const past = new Promise((resolve) => (allClosed = resolve));
    for (let i = 0; i < CONNECTIONS_PER_ADDRESS + 40; ++i) {
      const c = connect({host: '127.0.0.1', port, localAddress: '127.0.0.2'});
      c.on('error', () => {});
      c.once('close', () => ++closed === 40 && allClosed());
      crowd.push(c);
    }
    const status = await new Promise((resolve, reject) => {
      request({host: '127.0.0.1', port, path: '/sw.js', agent: false}, (r) => {
        r.resume();
        r.on('end', () => resolve(r.statusCode));
      }).on('error', reject).end();
    });
    assert.equal(status, 200);
    // Every one past the cap is closed; the others stay (nothing times out here).
    await past;
    assert.equal(crowd.filter((c) => !c.destroyed).length, CONNECTIONS_PER_ADDRESS);
  } finally {
    cut();
    await new Promise((r) => own.close(r));
  }
});

test('a known version answers 304, and nothing outside the site is served', async () => {
  const first = await get('/sw.js');
  const again = await get('/sw.js', {'If-None-Match': first.headers.etag});
  assert.equal(again.status, 304);
  assert.equal((await get('/no-such-file.js')).status, 404);
  for (const path of ['/../package.json', '/%2e%2e/package.json', '/..%2fpackage.json']) {
    assert.ok([403, 404].includes((await get(path)).status), path);
  }
});

// Sends the path exactly as written: a client's URL parser would tidy away the very forms an
// attacker sends.
function raw(base, path, method = 'GET', host = '127.0.0.1') {
  const {port} = new URL(base);
  return new Promise((resolve, reject) => {
    const req = request({host, port, path, method}, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => resolve({status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks).toString()}));
    });
    req.on('error', reject);
    req.end();
  });
}

// A small site with a secret beside it, and symlinks that lead out of the site and within it.
function fixtureSite() {
  const top = mkdtempSync(join(tmpdir(), 'sudoku-serve-'));
  const site = join(top, 'site');
  mkdirSync(join(site, 'sub'), {recursive: true});
  mkdirSync(join(top, 'outside'));
  writeFileSync(join(site, 'index.html'), '<!doctype html><title>fixture</title>\n');
  writeFileSync(join(site, 'a.txt'), 'inside\n');
  writeFileSync(join(site, 'sub', 'b.txt'), 'inside too\n');
  writeFileSync(join(top, 'secret.txt'), 'SECRET\n');
  writeFileSync(join(top, 'outside', 'secret.txt'), 'SECRET\n');
  symlinkSync(join(top, 'secret.txt'), join(site, 'escape.txt'));
  symlinkSync('/etc/passwd', join(site, 'passwd.txt'));
  symlinkSync(join(top, 'outside'), join(site, 'outdir'));
  symlinkSync('a.txt', join(site, 'alias.txt'));
  symlinkSync('../secret.txt', join(site, 'sub', 'up.txt'));
  return {top, site};
}

test('only the site is served: traversal, symlinks out, malformed escapes and methods', async () => {
  const {top, site} = fixtureSite();
  const {server, url} = await startServer({dir: site, port: 0});
  try {
    const cases = [
      ['GET', '/', 200],
      ['GET', '/a.txt', 200],
      ['GET', '/sub/b.txt', 200],
      ['GET', '/alias.txt', 200, 'a symlink that stays in the site'],
      ['HEAD', '/a.txt', 200],
      ['GET', '/escape.txt', 404, 'a symlink to a file outside'],
      ['GET', '/passwd.txt', 404, 'a symlink to /etc/passwd'],
      ['GET', '/outdir/secret.txt', 404, 'through a symlinked folder'],
      ['GET', '/sub/up.txt', 404, 'a relative symlink that climbs out'],
      ['GET', '/../secret.txt', 404],
      ['GET', '/sub/../../secret.txt', 404],
      ['GET', '/%2e%2e/secret.txt', 404],
      ['GET', '/..%2fsecret.txt', 404],
      ['GET', '/sub/..%2f..%2fsecret.txt', 404],
      ['GET', '/..%5csecret.txt', 404],
      ['GET', '/a.txt%00.html', 404, 'a NUL byte'],
      ['GET', '/sub', 404, 'a folder is not a file'],
      ['GET', 'http://elsewhere.example/../secret.txt', 404, 'absolute form'],
      ['GET', '/%zz', 400],
      ['GET', '/%E0%A4%A', 400],
      ['GET', '/%ff', 400, 'not UTF-8'],
      ['POST', '/', 405],
      ['PUT', '/a.txt', 405],
      ['DELETE', '/a.txt', 405],
      ['OPTIONS', '/', 405],
    ];
    for (const [method, path, status, why = ''] of cases) {
      const res = await raw(url, path, method);
      assert.equal(res.status, status, `${method} ${path} ${why}`);
      assert.doesNotMatch(res.body, /SECRET|root:|Error|malformed|\bat /, `${method} ${path}: ${res.body}`);
      assert.equal(res.headers['referrer-policy'], 'no-referrer', `${method} ${path}`);
      assert.match(res.headers['content-security-policy'] || '', /frame-ancestors 'none'/, `${method} ${path}`);
      if (status === 405) assert.equal(res.headers.allow, 'GET, HEAD');
    }
  } finally {
    await new Promise((r) => server.close(r));
    rmSync(top, {recursive: true, force: true});
  }
});

test('the page comes with a strict content policy, no referrer and its own browsing group', async () => {
  const res = await get('/');
  assert.equal(res.status, 200);
  const policy = Object.fromEntries(
    res.headers['content-security-policy'].split(';').map((d) => d.trim().split(/\s+/)).map(([k, ...v]) => [k, v]));
  assert.deepEqual(policy['default-src'], ["'none'"]);
  // The page's own stylesheet and the script that paints its menu before the game is there,
  // inside it, run by their hashes; no other inline code (the game's script is a file).
  const html = res.body.toString();
  const inline = (tag) => [...html.matchAll(new RegExp(`<${tag}(?: type="module")?>([\\s\\S]*?)</${tag}>`, 'g'))]
    .map((m) => `'sha256-${createHash('sha256').update(m[1]).digest('base64')}'`);
  assert.equal(inline('script').length, 1, 'the menu\'s script is inside the page');
  assert.equal(inline('style').length, 1, 'the stylesheet is inside the page');
  assert.deepEqual(policy['script-src'], ["'self'", "'wasm-unsafe-eval'", ...inline('script')],
    'own scripts, compiled WebAssembly, no eval');
  assert.deepEqual(policy['style-src'], ["'self'", ...inline('style')]);
  assert.deepEqual(policy['frame-ancestors'], ["'none'"]);
  assert.deepEqual(policy['base-uri'], ["'none'"]);
  for (const [directive, sources] of Object.entries(policy)) {
    assert.ok(!sources.includes("'unsafe-inline'") && !sources.includes("'unsafe-eval'") && !sources.includes('*'),
      directive);
  }
  assert.equal(res.headers['referrer-policy'], 'no-referrer');
  assert.equal(res.headers['cross-origin-opener-policy'], 'same-origin');
  assert.equal(res.headers['x-content-type-options'], 'nosniff');
});

test('each file carries the security headers that act on its kind, and no others', async () => {
  const DOCUMENT = ['content-security-policy', 'referrer-policy', 'cross-origin-opener-policy', 'x-frame-options'];
  const cases = [
    // path, headers it must carry besides nosniff and CORP, and why
    ['/', DOCUMENT, 'the page'],
    ['/icons/icon.svg', DOCUMENT, 'an SVG opened on its own is a document that could run script'],
    ['/no-such-file', DOCUMENT, 'an error is shown as a document'],
    ['/sw.js', ['content-security-policy', 'referrer-policy'], "the worker's own policy for its fetches"],
    ['/extra.js', ['referrer-policy'], 'the referrer of what a module imports'],
    ['/extra.css', ['referrer-policy'], "the referrer of a stylesheet's url()s"],
    ['/sudoku.wasm', [], 'fetches nothing'],
    ['/manifest.webmanifest', [], 'fetches nothing of its own'],
    ['/icons/icon-192.png', [], 'a picture'],
  ];
  for (const [path, carries, why] of cases) {
    const {headers} = await get(path, {'Accept-Encoding': 'br'});
    assert.equal(headers['x-content-type-options'], 'nosniff', path);
    assert.equal(headers['cross-origin-resource-policy'], 'same-origin', path);
    for (const name of DOCUMENT) assert.equal(name in headers, carries.includes(name), `${path} ${name}: ${why}`);
  }
});

test("the page's preloads go out as a Link header too, and the page uses each of them once", async () => {
  const res = await get('/');
  assert.equal(res.headers.link, '<sudoku.wasm>; rel=preload; as=fetch; type="application/wasm"; crossorigin');
  for (const path of ['/sw.js', '/sudoku.wasm', '/app.js', '/manifest.webmanifest']) assert.equal((await get(path)).headers.link, undefined, path);
  const env = await launch();
  try {
    const {page, context} = await phone(env.browser);
    const warnings = [];
    page.on('console', (msg) => /preload/i.test(msg.text()) && warnings.push(msg.text()));
    const fetched = [];
    page.on('request', (r) => /\/(sudoku\.wasm|app\.js)$/.test(r.url()) && fetched.push(r.url()));
    await openGame(page, env.url, '?nosw');
    assert.deepEqual(warnings, []);
    assert.deepEqual(fetched.map((u) => new URL(u).pathname).sort(), ['/app.js', '/sudoku.wasm'], 'each is downloaded once');
    await context.close();
  } finally {
    await env.close();
  }
});

test('the real page runs under its policy without one violation', async () => {
  const env = await launch();
  try {
    const {page, context} = await phone(env.browser);
    const violations = [];
    page.on('console', (msg) => /Content Security Policy/i.test(msg.text()) && violations.push(msg.text()));
    await page.exposeFunction('reportViolation', (v) => violations.push(v));
    await page.addInitScript(() => {
      document.addEventListener('securitypolicyviolation',
        (e) => window.reportViolation(`${e.violatedDirective} ${e.blockedURI}`));
    });
    const response = await page.goto(env.url);
    assert.match(response.headers()['content-security-policy'], /script-src/, 'the policy is in force');
    await openGame(page, env.url);
    await startLevel(page, 'Easy');
    await cell(page, 0).tap();
    await key(page, 5).tap();
    await page.getByRole('button', {name: 'Light board', exact: true}).tap();
    // The service worker's own requests run under the policy too.
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.reload();
    await openGame(page, env.url);
    assert.deepEqual(violations, []);
    assert.deepEqual(page.errors, []);
    await context.close();
  } finally {
    await env.close();
  }
});

// Runs serve.mjs as a user would and collects what it says until it serves or ends.
function serve(args) {
  return new Promise((resolve) => {
    const child = spawn(process.execPath, [serveScript, ...args], {stdio: ['ignore', 'pipe', 'pipe']});
    let out = '', err = '';
    child.stdout.on('data', (d) => {
      out += d;
      if (out.includes('Press Ctrl+C')) resolve({child, out, err, status: null});
    });
    child.stderr.on('data', (d) => (err += d));
    child.on('exit', (status) => resolve({child, out, err, status}));
  });
}

test('a bad option or a port in use ends with one line and status 2', async () => {
  const {site, top} = fixtureSite();
  const {server, port} = await startServer({dir: site, port: 0});
  try {
    const cases = [
      [['--port', 'abc'], /--port needs a whole number from 0 to 65535, not "abc"/],
      [['--port'], /--port needs a value/],
      [['--port', '70000'], /not "70000"/],
      [['--port', '-1'], /not "-1"/],
      [['--port', '80.5'], /not "80.5"/],
      [['--port', '--lan'], /--port needs a value/],
      [['--dir'], /--dir needs a value/],
      [['--frobnicate'], /unknown option "--frobnicate"/],
      [['--dir', join(top, 'nowhere'), '--port', '0'], /no site in/],
      [['--dir', site, '--port', String(port)], new RegExp(`port ${port} is already in use`)],
    ];
    for (const [args, message] of cases) {
      const r = await serve(args);
      if (r.status === null) r.child.kill();
      assert.equal(r.status, 2, `${args.join(' ')}: ${r.out}${r.err}`);
      assert.match(r.err, message, args.join(' '));
      assert.match(r.err, /^serve\.mjs: [^\n]*\n$/, `one line: ${r.err}`);
    }
  } finally {
    await new Promise((r) => server.close(r));
    rmSync(top, {recursive: true, force: true});
  }
});

test('--lan serves IPv4 and, where the machine has it, IPv6, and prints the addresses', async () => {
  const {site, top} = fixtureSite();
  const r = await serve(['--lan', '--port', '0', '--dir', site]);
  try {
    assert.equal(r.status, null, r.err);
    const url = /^Serving (\S+)/.exec(r.out)[1];
    assert.equal((await raw(url, '/a.txt', 'GET', '127.0.0.1')).status, 200);
    const all = Object.values(networkInterfaces()).flat();
    if (all.some((a) => a.family === 'IPv6' && a.internal)) {
      assert.equal((await raw(url, '/a.txt', 'GET', '::1')).status, 200, 'IPv6 loopback');
    }
    for (const a of all.filter((a) => !a.internal && (a.family === 'IPv4' || !/^fe[89ab]/i.test(a.address)))) {
      const shown = a.family === 'IPv6' ? `[${a.address}]` : a.address;
      assert.ok(r.out.includes(`On the local network: http://${shown}:`), `${a.address} printed:\n${r.out}`);
    }
  } finally {
    r.child.kill();
    rmSync(top, {recursive: true, force: true});
  }
});
