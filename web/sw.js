// Keeps the game after the first visit, for playing offline. Each build's worker keeps that build's files whole under
// a name of their own, both parts of the assets among them, serves only those, and drops the other builds' once it
// takes over; a new build takes over when no page of the old one is open, so a page never mixes the files of two
// builds. The page puts aside the assets' parts that it has fetched, under their digests, for the worker to take
// rather than fetch them a second time; a file that the browser's cache holds already is only checked with the server.
'use strict';

const build = 'pelrook-__BUILD__';
const files = __FILES__;
// The digest of each part of the assets.
const parts = __PARTS__;
const putAside = 'pelrook-parts';

async function keep(cache, aside, file) {
  const taken = parts[file] && (await aside.match(`${file}?sha256=${parts[file]}`));
  const response = taken || (await fetch(new Request(file, { cache: 'no-cache' })));
  if (!response.ok) throw new Error(`${file} could not be kept: the server answered ${response.status}`);
  await cache.put(file, response);
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const [cache, aside] = await Promise.all([caches.open(build), caches.open(putAside)]);
    await Promise.all(files.map((file) => keep(cache, aside, file)));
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
