// Keeps the game's files so the page starts without a network (installed to a home screen, or
// offline): each file comes from the network while it answers, and the copy kept is renewed;
// without a network the kept copy is served.
'use strict';
const KEEP = 'cogwork-files';
const FILES = ['./', 'index.js', 'index.wasm', 'index.data', 'manifest.webmanifest', 'icon-192.png', 'icon-512.png'];

self.addEventListener('install', (event) => {
  // The files the page has just loaded: a static host's validators make these cheap.
  event.waitUntil(caches.open(KEEP).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => event.waitUntil(self.clients.claim()));

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  // The page's own address with its options is the page.
  const key = request.mode === 'navigate' ? new Request(new URL('./', self.registration.scope)) : request;
  event.respondWith(fetch(request).then((response) => {
    if (response.ok) {
      const copy = response.clone();
      event.waitUntil(caches.open(KEEP).then((cache) => cache.put(key, copy)));
    }
    return response;
  }).catch(() => caches.match(key, { ignoreSearch: true }).then((kept) => kept || Response.error())));
});
