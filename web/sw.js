// The game's service worker: it keeps the page's files, so an installed game starts with no
// network. Each build names its cache after the page it serves, so a new page replaces the old.
'use strict';
const CACHE = 'ikicevap-@VERSION@';
const FILES = ['./', './index.html', './manifest.webmanifest', './icon-192.png', './icon-512.png'];

self.addEventListener('install', (e) => {
  e.waitUntil(caches.open(CACHE).then((c) => c.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (e) => {
  e.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('ikicevap-') && n !== CACHE).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// The page's own files come from the cache (the page whatever its query); anything else, such
// as the world clock, goes to the network as it is.
self.addEventListener('fetch', (e) => {
  const url = new URL(e.request.url);
  if (e.request.method !== 'GET' || url.origin !== self.location.origin) return;
  e.respondWith(caches.open(CACHE).then((c) =>
    c.match(e.request, {ignoreSearch: e.request.mode === 'navigate'})
      .then((hit) => hit || fetch(e.request))));
});
