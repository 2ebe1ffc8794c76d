// Serves the browser build's folder to phones and browsers: node tools/web/serve.js FOLDER HOST PORT
// With PELROOK_SERVE_LOG naming a file, each response that has been sent adds a line of JSON to it: when, what and how
// many bytes of body, as sent.
'use strict';

const http = require('node:http');
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');

const [folder, host, port] = process.argv.slice(2);
const root = path.resolve(folder);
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

// The code and the page shrink to a third when compressed. The pictures and sounds are compressed already, but the
// assets' parts carry the fonts, templates and tables too.
const compressed = new Set(['.html', '.js', '.css', '.json', '.webmanifest', '.wasm', '.data']);
const kept = new Map();
const log = process.env.PELROOK_SERVE_LOG;

function note(request, response) {
  if (!log) return;
  let bytes = 0;
  for (const method of ['write', 'end']) {
    const send = response[method];
    response[method] = function (chunk, ...rest) {
      if (chunk && typeof chunk !== 'function') bytes += Buffer.byteLength(chunk);
      return send.call(this, chunk, ...rest);
    };
  }
  response.on('finish', () => {
    fs.appendFileSync(log, `${JSON.stringify({ at: Date.now(), path: request.url, bytes })}\n`);
  });
}

// Each file's latest form, compressed once.
function compress(file, stats) {
  const version = `${stats.mtimeMs} ${stats.size}`;
  if (kept.get(file)?.version !== version) kept.set(file, { version, body: zlib.gzipSync(fs.readFileSync(file)) });
  return kept.get(file).body;
}

const server = http.createServer((request, response) => {
  note(request, response);
  const address = new URL(request.url, 'http://localhost');
  let file;
  try {
    file = path.join(root, decodeURIComponent(address.pathname));
  } catch {
    response.writeHead(400).end();
    return;
  }
  if (!file.startsWith(root + path.sep) && file !== root) {
    response.writeHead(403).end();
    return;
  }
  if (file === root || address.pathname.endsWith('/')) file = path.join(file, 'index.html');
  fs.stat(file, (error, stats) => {
    if (error || !stats.isFile()) {
      response.writeHead(404, { 'Content-Type': 'text/plain' }).end('Not found\n');
      return;
    }
    const isGzipAccepted = /\bgzip\b/.test(request.headers['accept-encoding'] || '');
    const isCompressed = isGzipAccepted && compressed.has(path.extname(file));
    const headers = {
      'Content-Type': types[path.extname(file)] || 'application/octet-stream',
      // Each build replaces the whole page, so nothing is kept without asking; a file that has not changed since
      // the browser kept it is not sent again.
      'Cache-Control': 'no-cache',
      ETag: `"${stats.mtimeMs.toString(36)}-${stats.size.toString(36)}${isCompressed ? '-gzip' : ''}"`,
      Vary: 'Accept-Encoding',
    };
    if (request.headers['if-none-match'] === headers.ETag) {
      response.writeHead(304, headers).end();
      return;
    }
    if (isCompressed) {
      const body = compress(file, stats);
      response.writeHead(200, { ...headers, 'Content-Encoding': 'gzip', 'Content-Length': body.length });
      response.end(request.method === 'HEAD' ? undefined : body);
      return;
    }
    response.writeHead(200, { ...headers, 'Content-Length': stats.size });
    if (request.method === 'HEAD') {
      response.end();
    } else {
      fs.createReadStream(file).pipe(response);
    }
  });
});

server.listen(Number(port), host, () => {
  const shown = host.includes(':') ? `[${host}]` : host;
  console.log(`Pelrook is served at http://${shown}:${server.address().port}/ (Ctrl+C stops it)`);
});
