// Keeps the game playable without a network: the page, its programs and their files are kept in
// the browser's cache when the page is first opened and served from there. The build writes its
// own stamp below, so a new build is a new worker: the browser installs it beside the old one,
// which it replaces once it has the new files, and the old cache goes.
"use strict";
const BUILD = "@BUILD_STAMP@";
const CACHE = "blockvale-" + BUILD;
const FILES = ["./", "index.html", "manifest.webmanifest", "icons/icon-192.png",
  "icons/icon-512.png", "icons/icon-maskable-512.png", "blockvale.js", "blockvale.wasm"];
// The threaded program, where the build has one.
const OPTIONAL = ["blockvale-mt.js", "blockvale-mt.wasm", "blockvale-mt.worker.js"];

self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    // Fresh from the server, past the browser's own cache of the last build.
    await cache.addAll(FILES.map((f) => new Request(f, { cache: "reload" })));
    await Promise.all(OPTIONAL.map((f) =>
      fetch(new Request(f, { cache: "reload" }))
        .then((r) => (r.ok ? cache.put(f, r) : null))
        .catch(() => null)));
    await self.skipWaiting();
  })());
});

self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith("blockvale-") && name !== CACHE) await caches.delete(name);
    await self.clients.claim();
  })());
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    // The query string is the game's command line: every ?seed=... is the same page.
    const kept = await cache.match(request, { ignoreSearch: true });
    if (kept) return kept;
    return fetch(request);
  })());
});
