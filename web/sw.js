// Keeps the game after the first visit, for playing offline. Each build's worker keeps that build's files whole under
// a name of their own, serves only those, and drops the other builds' once it takes over; a new build takes over when
// no page of the old one is open, so a page never mixes the files of two builds. A file is kept only with the digest
// that the build gave it: while a new build is being put in place on the server, its worker fails to install, the old
// one goes on, and the browser tries again at a later visit. The page puts aside the assets' parts that it has
// fetched, under their digests, for the worker to take rather than fetch them a second time; a file that the
// browser's cache holds already is only checked with the server.
'use strict';

const build = 'pelrook-__BUILD__';
// Each file's SHA-256, in hex.
const files = __FILES__;
const putAside = 'pelrook-parts';

async function sha256(bytes) {
  const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
  return Array.from(digest, (byte) => byte.toString(16).padStart(2, '0')).join('');
}

async function keep(cache, aside, file, digest) {
  const taken = await aside.match(`${file}?sha256=${digest}`);
  const response = taken || (await fetch(new Request(file, { cache: 'no-cache' })));
  if (!response.ok) throw new Error(`${file} could not be kept: the server answered ${response.status}`);
  if ((await sha256(await response.clone().arrayBuffer())) !== digest) {
    throw new Error(`${file} could not be kept: the server has another build's`);
  }
  await cache.put(file, response);
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const [cache, aside] = await Promise.all([caches.open(build), caches.open(putAside)]);
    try {
      await Promise.all(Object.entries(files).map(([file, digest]) => keep(cache, aside, file, digest)));
    } catch (error) {
      // What was kept of a build that could not be kept whole is no use.
      await caches.delete(build);
      throw error;
    }
    await caches.delete(putAside);
  })());
});

self.addEventListener('activate', (event) => {
  const isOld = (name) => name.startsWith('pelrook-') && name !== build;
  event.waitUntil(caches.keys().then((names) => Promise.all(names.filter(isOld).map((name) => caches.delete(name)))));
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  const kept = caches.open(build).then((cache) => cache.match(event.request, { ignoreSearch: true }));
  event.respondWith(kept.then((response) => response || fetch(event.request)));
});
