// The offline copy of one build. Its cache is named after the build, so a new build gets a new cache: it
// is filled completely while the old build keeps running, takes over only once no page of the old one is
// open (the next start), and then the old cache goes. A page never mixes files of two builds.
'use strict';
const BUILD = '@SOFTLAND_BUILD@';
const FILES = [@SOFTLAND_FILES@];
const CACHE = 'softland-' + BUILD;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES.map((file) => new Request(file, { cache: 'reload' })))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) =>
    Promise.all(names.filter((name) => name.startsWith('softland-') && name !== CACHE).map((name) => caches.delete(name)))));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // The page's flags (?autopilot=...) do not make another page.
  event.respondWith(caches.open(CACHE).then((cache) =>
    cache.match(request, { ignoreSearch: request.mode === 'navigate' }).then((cached) => cached || fetch(request))));
});
