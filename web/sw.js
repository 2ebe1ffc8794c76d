// Keeps the game after the first visit, for playing offline. Each build's worker keeps that build's files whole and
// serves only those; a new build takes over when no page of the old one is open, so a page never mixes the files of
// two builds. The page's own files are kept for each build under its name, and only with the digest that the build
// gave them; the files named by their contents (the assets and the code, which the list assets.json names) are kept
// once for all builds, and each is kept only when its contents match its name. So a new build fetches only the files
// that it does not share with the one kept, and once it takes over, the files that it no longer names go. While a
// new build is being put in place on the server its worker fails to install, and what it kept of its own is dropped:
// the old build goes on whole, and the browser tries again at a later visit. The page puts aside in the shared cache
// what it fetched before a worker served it, so that nothing is fetched twice.
'use strict';

const build = 'pelrook-__BUILD__';
// The page's own files' SHA-256, in hex.
const files = __FILES__;
const shared = 'pelrook-files';
const inFlight = 4;

async function sha256(bytes) {
  const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
  return Array.from(digest, (byte) => byte.toString(16).padStart(2, '0')).join('');
}

// A file by contents is fetched as the browser's cache may hold it, as its contents cannot have changed.
async function keep(cache, file, isRightDigest, cacheMode) {
  const response = await fetch(new Request(file, { cache: cacheMode }));
  if (!response.ok) throw new Error(`${file} could not be kept: the server answered ${response.status}`);
  if (!isRightDigest(await sha256(await response.clone().arrayBuffer()))) {
    throw new Error(`${file} could not be kept: the server has another build's`);
  }
  await cache.put(file, response);
}

function namedByContents(list) {
  return [...list.files.map((entry) => entry[1]), ...Object.values(list.code)];
}

// A few at a time, the first failure ending them all.
async function keepEach(names, keepOne) {
  const left = names.slice();
  const next = async () => {
    for (let name = left.shift(); name !== undefined; name = left.shift()) await keepOne(name);
  };
  await Promise.all(Array.from({ length: inFlight }, next));
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const [cache, byContents] = await Promise.all([caches.open(build), caches.open(shared)]);
    try {
      await Promise.all(Object.entries(files).map(([file, digest]) =>
        keep(cache, file, (got) => got === digest, 'no-cache')));
      const list = await (await cache.match('assets.json')).json();
      const kept = new Set((await byContents.keys()).map((request) => new URL(request.url).pathname.split('/').pop()));
      await keepEach(namedByContents(list).filter((name) => !kept.has(name)), (name) =>
        keep(byContents, name, (got) => got.startsWith(name.slice(0, name.indexOf('.'))), 'default'));
    } catch (error) {
      // What was kept of a build that could not be kept whole is no use; the files by contents may serve the next.
      await caches.delete(build);
      throw error;
    }
  })());
});

self.addEventListener('activate', (event) => {
  const isOld = (name) => name.startsWith('pelrook-') && name !== build && name !== shared;
  event.waitUntil((async () => {
    const names = await caches.keys();
    await Promise.all(names.filter(isOld).map((name) => caches.delete(name)));
    const list = await (await (await caches.open(build)).match('assets.json')).json();
    const named = new Set(namedByContents(list));
    const byContents = await caches.open(shared);
    for (const request of await byContents.keys()) {
      if (!named.has(new URL(request.url).pathname.split('/').pop())) await byContents.delete(request);
    }
  })());
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  const match = (name) => caches.open(name).then((cache) => cache.match(event.request, { ignoreSearch: true }));
  event.respondWith((async () => (await match(build)) || (await match(shared)) || fetch(event.request))());
});
