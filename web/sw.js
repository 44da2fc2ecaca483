// The page's service worker: after one visit the page starts and plays with no network.
//
// It keeps every file of the page in a cache named after the build (scripts/build-web writes
// the build's version, a hash of its files, and the list of them below) and answers the page's
// requests from there. A new build is a new sw.js: the browser installs it beside the old one,
// it fetches the new files into a cache of its own and, once it has them all, replaces the old
// worker and deletes the old cache, so a page never mixes two builds' files. The page that is
// open goes on with what it loaded; the next start is the new build. The player's record lives
// in local storage, which the worker never touches.
'use strict';

const VERSION = 'BUILD_VERSION';
const FILES = ['BUILD_FILES'];
const CACHE = `holesiege-${VERSION}`;

self.addEventListener('install', (event) => {
  // Revalidated, not taken blindly from the browser's HTTP cache: an unchanged file costs a
  // "304 Not Modified", a changed one comes whole.
  event.waitUntil(
    caches.open(CACHE)
      .then((cache) => cache.addAll(FILES.map((file) => new Request(file, { cache: 'no-cache' }))))
      .then(() => self.skipWaiting()),
  );
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith('holesiege-') && n !== CACHE).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()),
  );
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // The page itself under any address of its folder (index.html?scene=..., ./), the other
  // files as they are named; anything else (a recording to replay) from the network.
  const page = request.mode === 'navigate';
  event.respondWith(
    caches.open(CACHE)
      .then((cache) => (page ? cache.match('index.html') : cache.match(request, { ignoreSearch: false })))
      .then((kept) => kept || fetch(request)),
  );
});
