// Serves the browser build's page to phones and browsers: node tools/web/serve.js FOLDER HOST PORT [FILE...]
// FOLDER is the page's own (the build's site/ folder, which holds what a static host carries and nothing else); each
// FILE is served beside it under its own name, as the tests serve the driver's page. Only a plain name in the folder
// is ever answered: no other path, no hidden file and no folder, so nothing of the build that made the page shows.
// A file's compressed forms, NAME.br and NAME.gz beside it, are sent in its place to a browser that accepts them, the
// best first; they are never answered by their own names. A file named by its contents (32 hex digits and an
// extension) never changes, and the browser may keep it for good; the others it asks about each time.
// With PELROOK_SERVE_LOG naming a file, each response that has been sent adds a line of JSON to it: when, what and how
// many bytes of body, as sent.
'use strict';

const http = require('node:http');
const fs = require('node:fs');
const path = require('node:path');
const { pipeline } = require('node:stream');
const { promisify } = require('node:util');
const zlib = require('node:zlib');

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.data': 'application/octet-stream',
};

// A file without compressed forms beside it, as the driver's page, is compressed once here, where that pays: the code
// and the page shrink to a third.
const compressed = new Set(['.html', '.js', '.css', '.json', '.webmanifest', '.wasm', '.data']);
const gzip = promisify(zlib.gzip);
const byContents = /^[0-9a-f]{32}\.[a-z0-9]+$/;
const forms = [['br', 'br'], ['gzip', 'gz']];

// The file that an address names, or none. A name is letters, digits, dots, dashes and underscores, not starting
// with a dot, and is matched as it was sent: an address with an escape, a slash or a dot-dot names nothing.
function fileOf(url, root, extra) {
  const pathname = url.split('?')[0];
  if (pathname === '/') return path.join(root, 'index.html');
  const name = /^\/([A-Za-z0-9_-][A-Za-z0-9._-]*)$/.exec(pathname)?.[1];
  if (!name || /\.(br|gz)$/.test(name)) return null;
  return extra.get(name) ?? path.join(root, name);
}

function noteBytes(request, response, log) {
  let bytes = 0;
  for (const method of ['write', 'end']) {
    const send = response[method];
    response[method] = function (chunk, ...rest) {
      if (chunk && typeof chunk !== 'function') bytes += Buffer.byteLength(chunk);
      return send.call(this, chunk, ...rest);
    };
  }
  response.on('finish', () => {
    try {
      fs.appendFileSync(log, `${JSON.stringify({ at: Date.now(), path: request.url, bytes })}\n`);
    } catch (error) {
      console.warn(`The byte log could not be written: ${error.message}`);
    }
  });
}

function createServer({ root, extra = new Map(), log }) {
  // Each file's latest form, compressed once; a compression under way is shared by the requests that wait for it.
  const kept = new Map();
  function compress(file, handle, stats) {
    const version = `${stats.mtimeMs} ${stats.size}`;
    if (kept.get(file)?.version !== version) {
      const body = handle.readFile().then((bytes) => gzip(bytes));
      kept.set(file, { version, body });
      body.catch(() => kept.get(file)?.body === body && kept.delete(file));
    }
    return kept.get(file).body;
  }

  const notFound = (response) => response.writeHead(404, { 'Content-Type': 'text/plain' }).end('Not found\n');

  // The encodings that a request accepts, from its Accept-Encoding: those named without q=0.
  function acceptedEncodings(header = '') {
    return new Set(header.split(',').map((part) => part.trim().split(/\s*;\s*/))
      .filter(([coding, ...rest]) => coding && !rest.some((parameter) => /^q=0(\.0*)?$/.test(parameter)))
      .map(([coding]) => coding.toLowerCase()));
  }

  // The best form of the file that the request accepts and the folder has, opened: its compressed forms first, but
  // only one made since the file was, so that a file replaced before its forms are is never sent as it was.
  async function openBest(file, accepted) {
    const handle = await fs.promises.open(file);
    const made = (await handle.stat()).mtimeMs;
    for (const [coding, suffix] of forms) {
      if (!accepted.has(coding)) continue;
      const form = await fs.promises.open(`${file}.${suffix}`).catch(() => null);
      if (form && (await form.stat()).mtimeMs >= made) {
        await handle.close();
        return { handle: form, coding };
      }
      await form?.close();
    }
    return { handle, coding: null };
  }

  // The file is opened first and everything is read from that one handle, so a file that is replaced or removed
  // while it is being sent is sent whole as it was opened, or not at all.
  async function answer(request, response) {
    if (request.method !== 'GET' && request.method !== 'HEAD') {
      response.writeHead(405, { Allow: 'GET, HEAD' }).end();
      return;
    }
    const file = fileOf(request.url, root, extra);
    if (!file) return notFound(response);
    const accepted = acceptedEncodings(request.headers['accept-encoding']);
    let handle;
    let coding;
    try {
      ({ handle, coding } = await openBest(file, accepted));
    } catch {
      return notFound(response);
    }
    let isStreaming = false;
    try {
      const stats = await handle.stat();
      if (!stats.isFile()) return notFound(response);
      const isCompressedHere = !coding && accepted.has('gzip') && compressed.has(path.extname(file));
      const encoding = coding || (isCompressedHere ? 'gzip' : '');
      const name = path.basename(file);
      const isByContents = byContents.test(name);
      const headers = {
        'Content-Type': types[path.extname(file)] || 'application/octet-stream',
        // A file by contents never changes. The others each build replaces under the same names, so nothing is kept
        // without asking, and a file that has not changed since the browser kept it is not sent again.
        'Cache-Control': isByContents ? 'public, max-age=31536000, immutable' : 'no-cache',
        ETag: isByContents ? `"${name.slice(0, 32)}${encoding && `-${encoding}`}"` :
          `"${stats.mtimeMs.toString(36)}-${stats.size.toString(36)}${encoding && `-${encoding}`}"`,
        Vary: 'Accept-Encoding',
      };
      if (request.headers['if-none-match'] === headers.ETag) {
        response.writeHead(304, headers).end();
        return;
      }
      if (encoding) headers['Content-Encoding'] = encoding;
      if (isCompressedHere) {
        const body = await compress(file, handle, stats);
        response.writeHead(200, { ...headers, 'Content-Length': body.length });
        response.end(request.method === 'HEAD' ? undefined : body);
        return;
      }
      response.writeHead(200, { ...headers, 'Content-Length': stats.size });
      if (request.method === 'HEAD' || stats.size === 0) {
        response.end();
        return;
      }
      isStreaming = true;
      // The stream closes the handle when it ends or fails; a failure cuts the response short.
      pipeline(handle.createReadStream({ start: 0, end: stats.size - 1 }), response, () => {});
    } finally {
      if (!isStreaming) await handle.close().catch(() => {});
    }
  }

  const server = http.createServer((request, response) => {
    if (log) noteBytes(request, response, log);
    // Every response says what it is, so that a browser never takes a file for a script or a page that it is not.
    response.setHeader('X-Content-Type-Options', 'nosniff');
    answer(request, response).catch((error) => {
      console.warn(`${request.url}: ${error.message}`);
      if (response.headersSent) response.destroy();
      else response.writeHead(500, { 'Content-Type': 'text/plain' }).end('The file could not be read\n');
    });
  });
  // A request that is not HTTP is answered as node answers it, and only its own connection ends.
  server.on('clientError', (error, socket) => {
    if (socket.writable && !socket.writableEnded) socket.end('HTTP/1.1 400 Bad Request\r\nConnection: close\r\n\r\n');
    else socket.destroy();
  });
  return server;
}

module.exports = { createServer };

if (require.main === module) {
  const [folder, host, port, ...files] = process.argv.slice(2);
  const extra = new Map(files.map((file) => [path.basename(file), path.resolve(file)]));
  const server = createServer({ root: path.resolve(folder), extra, log: process.env.PELROOK_SERVE_LOG });
  server.listen(Number(port), host, () => {
    const shown = host.includes(':') ? `[${host}]` : host;
    console.log(`Pelrook is served at http://${shown}:${server.address().port}/ (Ctrl+C stops it)`);
  });
}
