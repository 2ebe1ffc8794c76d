// The page's server, as ./play --web and the browser suite start it: it answers the page's own files and nothing else,
// and no request, however made, and no file changing under it, stops it. node --test tests/web/serve.test.js, after
// tools/build web, whose page it serves.
'use strict';

const assert = require('node:assert/strict');
const { spawn } = require('node:child_process');
const fs = require('node:fs');
const http = require('node:http');
const net = require('node:net');
const os = require('node:os');
const path = require('node:path');
const test = require('node:test');
const zlib = require('node:zlib');

const root = path.resolve(__dirname, '../..');
const build = path.join(root, 'build/web');

// The server on the folder, with each file beside it, stopped when the test ends: `ended` is settled with how it ended
// by itself, and hasEnded() tells whether it has.
async function serve(t, folder, ...files) {
  const server = spawn('node', [path.join(root, 'tools/web/serve.js'), folder, '127.0.0.1', '0', ...files],
                       { stdio: ['ignore', 'pipe', 'inherit'] });
  const address = await new Promise((resolve, reject) => {
    server.stdout.on('data', (data) => {
      const found = String(data).match(/http:\/\/127\.0\.0\.1:(\d+)/);
      if (found) resolve(Number(found[1]));
    });
    server.on('exit', (code) => reject(new Error(`the server ended with ${code}`)));
  });
  t.after(() => server.kill());
  let isEnded = false;
  const ended = new Promise((resolve) => server.on('exit', (code, signal) => {
    isEnded = true;
    resolve(signal ?? code);
  }));
  return { port: address, ended, hasEnded: () => isEnded };
}

// One request as a browser sends it; the body is read whole, or cut short when the server cuts it.
function get(port, target, headers = {}, method = 'GET') {
  return new Promise((resolve, reject) => {
    const request = http.request({ port, host: '127.0.0.1', path: target, method, headers }, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => resolve({ status: response.statusCode, headers: response.headers,
                                         body: Buffer.concat(chunks) }));
      response.on('error', () => resolve({ status: response.statusCode, cut: true }));
    });
    request.on('error', reject);
    request.end();
  });
}

// Bytes sent as they are, for what a browser never sends; the answer is whatever comes back before the server
// closes the connection or a moment passes.
function raw(port, bytes) {
  return new Promise((resolve) => {
    const socket = net.connect(port, '127.0.0.1', () => socket.end(bytes));
    let answer = '';
    socket.on('data', (data) => (answer += data));
    socket.on('close', () => resolve(answer));
    socket.on('error', () => resolve(answer));
    socket.setTimeout(2000, () => socket.destroy());
  });
}

function fixture() {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'pelrook-serve-'));
  const site = path.join(folder, 'site');
  fs.mkdirSync(site);
  fs.writeFileSync(path.join(site, 'index.html'), '<!doctype html><title>Pelrook</title>');
  fs.writeFileSync(path.join(site, 'page.js'), 'console.log("the page");\n'.repeat(1000));
  fs.writeFileSync(path.join(site, 'icon.png'), Buffer.alloc(64 * 1024, 7));
  fs.writeFileSync(path.join(site, '.hidden'), 'not served');
  fs.mkdirSync(path.join(site, 'inner'));
  fs.writeFileSync(path.join(site, 'inner', 'page.js'), 'not served');
  fs.writeFileSync(path.join(folder, 'CMakeCache.txt'), `CMAKE_HOME_DIRECTORY:INTERNAL=${folder}\n`);
  fs.writeFileSync(path.join(folder, 'driver.js'), 'the driver');
  return { folder, site };
}

test('the page is served as a browser keeps it', async (t) => {
  const { folder, site } = fixture();
  const { port } = await serve(t, site, path.join(folder, 'driver.js'));

  const page = await get(port, '/');
  assert.equal(page.status, 200);
  assert.equal(page.body.toString(), fs.readFileSync(path.join(site, 'index.html'), 'utf8'));
  assert.equal(page.headers['content-type'], 'text/html; charset=utf-8');
  assert.equal(page.headers['x-content-type-options'], 'nosniff');

  const script = await get(port, '/page.js?v=1', { 'Accept-Encoding': 'gzip, deflate' });
  assert.equal(script.headers['content-encoding'], 'gzip');
  assert.deepEqual(zlib.gunzipSync(script.body), fs.readFileSync(path.join(site, 'page.js')));
  assert.equal((await get(port, '/page.js', { 'Accept-Encoding': 'gzip', 'If-None-Match': script.headers.etag })).status,
               304);

  const picture = await get(port, '/icon.png', { 'Accept-Encoding': 'gzip' });
  assert.equal(picture.headers['content-encoding'], undefined);
  assert.deepEqual(picture.body, fs.readFileSync(path.join(site, 'icon.png')));
  const head = await get(port, '/icon.png', {}, 'HEAD');
  assert.equal(head.headers['content-length'], String(64 * 1024));

  assert.equal((await get(port, '/driver.js')).body.toString(), 'the driver');
});

test('the best compressed form that the browser accepts is sent, and a file by contents is kept', async (t) => {
  const { site } = fixture();
  const name = '0123456789abcdef0123456789abcdef.wasm';
  const code = Buffer.from('the game\n'.repeat(4000));
  fs.writeFileSync(path.join(site, name), code);
  fs.writeFileSync(path.join(site, `${name}.br`), zlib.brotliCompressSync(code));
  fs.writeFileSync(path.join(site, `${name}.gz`), zlib.gzipSync(code));
  const { port } = await serve(t, site);

  const decoded = { br: zlib.brotliDecompressSync, gzip: zlib.gunzipSync, undefined: (body) => body };
  for (const [accepted, sent] of [['gzip, deflate, br', 'br'], ['br;q=0, gzip', 'gzip'], ['deflate', undefined],
    ['', undefined], ['gzip;q=0.5, br;q=1.0', 'br']]) {
    const answer = await get(port, `/${name}`, { 'Accept-Encoding': accepted });
    assert.equal(answer.headers['content-encoding'], sent, accepted);
    assert.deepEqual(decoded[sent](answer.body), code, accepted);
    assert.equal(answer.headers['cache-control'], 'public, max-age=31536000, immutable');
    assert.equal(answer.headers['content-type'], 'application/wasm');
    const again = await get(port, `/${name}`, { 'Accept-Encoding': accepted, 'If-None-Match': answer.headers.etag });
    assert.equal(again.status, 304, accepted);
  }
  const [br, gzip] = await Promise.all(['br', 'gzip'].map((coding) =>
    get(port, `/${name}`, { 'Accept-Encoding': coding })));
  assert.notEqual(br.headers.etag, gzip.headers.etag, 'two forms under one tag');
  // The page's own files are asked about each time; the compressed forms are no names of their own.
  assert.equal((await get(port, '/page.js')).headers['cache-control'], 'no-cache');
  for (const form of [`/${name}.br`, `/${name}.gz`]) assert.equal((await get(port, form)).status, 404, form);
});

test('nothing but the page\'s own files is answered, and no address stops the server', async (t) => {
  const { site } = fixture();
  const { port, ended } = await serve(t, site);
  const stopped = ended.then((how) => `the server ended (${how})`);

  for (const target of ['/CMakeCache.txt', '/../CMakeCache.txt', '/%2e%2e/CMakeCache.txt', '/..%2fCMakeCache.txt',
                        '/.hidden', '/inner/page.js', '/inner', '/inner/', '/page.js/', '/a%00b', '/%00', '/%',
                        '/%E0%A4%A', '/page%2ejs', '//etc/passwd', '/driver.js']) {
    const answer = await Promise.race([get(port, target), stopped]);
    assert.equal(answer.status, 404, `${target}: ${answer.status ?? answer}`);
  }
  assert.equal((await get(port, '/', {}, 'POST')).status, 405);
});

test('a thousand malformed requests leave the server up', async (t) => {
  const { site } = fixture();
  const { port, hasEnded } = await serve(t, site);

  const malformed = [
    'GET /a%00b HTTP/1.1\r\nHost: x\r\n\r\n',
    'GET /%zz%00 HTTP/1.1\r\nHost: x\r\n\r\n',
    'GET \0/index.html HTTP/1.1\r\n\r\n',
    'GARBAGE\r\n\r\n',
    '\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03',
    `GET / HTTP/1.1\r\nHost: x\r\nX: ${'a'.repeat(20000)}\r\n\r\n`,
    'GET / HTTP/1.1\r\nHost: x\r\nContent-Length: -1\r\n\r\n',
    'GET / HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n',
    'GET / HTTP/9.9\r\n\r\n',
    'GET http://[::1 HTTP/1.1\r\nHost: x\r\n\r\n',
    'GET /index.html HTTP/1.1\r\nHost: x\r\nIf-None-Match: \0\r\nAccept-Encoding: \xff\r\n\r\n',
    'DELETE /index.html HTTP/1.1\r\nHost: x\r\n\r\n',
  ];
  for (let round = 0; round < 1000 / 50; ++round) {
    await Promise.all(Array.from({ length: 50 }, (_, i) => raw(port, malformed[(round * 50 + i) % malformed.length])));
  }
  assert.equal(hasEnded(), false);
  assert.equal((await get(port, '/')).status, 200);
});

test('a file removed or replaced while it is asked for never stops the server', async (t) => {
  const { site } = fixture();
  const { port, hasEnded } = await serve(t, site);

  // Each file is asked for, compressed and not, while it is removed and written again, so that some requests find
  // it between the look and the read.
  const files = ['page.js', 'icon.png'];
  for (let round = 0; round < 200 && !hasEnded(); ++round) {
    const asked = files.flatMap((file) => [get(port, `/${file}`, { 'Accept-Encoding': 'gzip' }), get(port, `/${file}`)]);
    for (const file of files) {
      const bytes = fs.readFileSync(path.join(site, file));
      fs.rmSync(path.join(site, file));
      await new Promise(setImmediate);
      fs.writeFileSync(path.join(site, file), bytes);
    }
    await Promise.allSettled(asked);
  }
  assert.equal(hasEnded(), false);
  assert.equal((await get(port, '/page.js')).status, 200);
});

test('the build\'s site holds the page, and nothing else of the build is served', async (t) => {
  const site = path.join(build, 'site');
  const driver = ['pelrook-drive.js', 'pelrook-drive.wasm', 'pelrook-drive.data'];
  const { port } = await serve(t, site, ...driver.map((file) => path.join(build, file)));

  const page = fs.readdirSync(site);
  for (const file of ['index.html', 'page.js', 'sw.js', 'assets.json']) assert.ok(page.includes(file), file);
  const list = JSON.parse(fs.readFileSync(path.join(site, 'assets.json'), 'utf8'));
  const byContents = [...list.files.map((entry) => entry[1]), ...Object.values(list.code)];
  for (const name of byContents) assert.ok(page.includes(name), `${name} is in the site`);
  const names = page.filter((file) => !/\.(br|gz)$/.test(file));
  for (const file of [...names, ...driver]) assert.equal((await get(port, `/${file}`, {}, 'HEAD')).status, 200, file);

  const others = fs.readdirSync(build, { recursive: true })
    .filter((file) => !file.startsWith('site') && !driver.includes(file) && !page.includes(file));
  assert.ok(others.includes('CMakeCache.txt') && others.includes('build.ninja'), 'the build folder is the build\'s');
  for (const file of others) {
    assert.equal((await get(port, `/${file.split(path.sep).map(encodeURIComponent).join('/')}`, {}, 'HEAD')).status,
                 404, file);
  }
});
