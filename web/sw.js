// Keeps the game after the first visit, for playing offline. Each build's worker keeps that build's files whole under
// a name of their own, both parts of the assets among them, serves only those, and drops the other builds' once it
// takes over; a new build takes over when no page of the old one is open, so a page never mixes the files of two
// builds. A file that the browser's cache holds already is only checked with the server, not fetched again.
'use strict';

const build = 'pelrook-__BUILD__';
const files = __FILES__;

self.addEventListener('install', (event) => {
  const requests = files.map((file) => new Request(file, { cache: 'no-cache' }));
  event.waitUntil(caches.open(build).then((cache) => cache.addAll(requests)));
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
