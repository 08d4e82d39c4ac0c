// The game's service worker: it keeps the page's files, so an installed game starts with no
// network. Each build names its cache after the page it serves, so a new page replaces the old.
//
// A first visit downloads each file once: the worker's install asks for what the page already
// fetched, which the browser's cache answers (the server's validators make that a 304, never a
// second download), and the page is kept once, as ./index.html, for every address of it.
'use strict';
const CACHE = 'ikicevap-@VERSION@';
const PAGE = './index.html';
const FILES = [PAGE, './index.js', './index.wasm', './DejaVuSans.woff2', './DejaVuSans-Bold.woff2', './pictures.png',
               './manifest.webmanifest', './icon-192.png', './icon-512.png'];

// The address the page was opened at, which the browser's cache holds it under ('./' mostly).
const openedAt = () => self.clients.matchAll({type: 'window', includeUncontrolled: true}).then((pages) => {
  const scope = new URL('./', self.location).pathname;
  for (const p of pages) {
    const url = new URL(p.url);
    if (url.pathname === scope || url.pathname === scope + 'index.html') return url.pathname + url.search;
  }
  return PAGE;
});

self.addEventListener('install', (e) => {
  e.waitUntil(Promise.all([caches.open(CACHE), openedAt()])
    .then(([c, page]) => Promise.all(FILES.map((f) => fetch(f === PAGE ? page : f).then((r) => {
      if (!r.ok) throw new Error(f + ': ' + r.status);
      return c.put(f, r);
    }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (e) => {
  e.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('ikicevap-') && n !== CACHE).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// The page's own files come from the cache (a navigation, whatever its address and query, is the
// page); anything else, such as the world clock, goes to the network as it is.
self.addEventListener('fetch', (e) => {
  const url = new URL(e.request.url);
  if (e.request.method !== 'GET' || url.origin !== self.location.origin) return;
  const scope = new URL('./', self.location).pathname;
  const isPage = e.request.mode === 'navigate' && (url.pathname === scope || url.pathname === scope + 'index.html');
  e.respondWith(caches.open(CACHE).then((c) =>
    (isPage ? c.match(PAGE) : c.match(e.request)).then((hit) => hit || fetch(e.request))));
});
