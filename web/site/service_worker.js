// Keeps every file of the web edition, so that it loads and computes with the network off after
// the first visit. Online, each file comes fresh from the server (and is kept again); offline,
// from what was kept.
"use strict";

const kCache = "velmora-web";
const kFiles = ["./", "index.html", "style.css", "core.js", "captions.js", "plots.js", "app.js",
                "stimulus_drag.js", "start_problem.js", "address.js", "record_file.js",
                "experiment_worker.js", "velmora_core.js", "velmora_core.wasm",
                "manifest.webmanifest", "velmora.svg", "velmora.png", "icon-192.png", "icon-512.png", "icon-maskable.png", "language.js",
                "velmora_de.ts", "velmora_es.ts"];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(kFiles))
    .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(self.clients.claim());
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || !request.url.startsWith(self.registration.scope)) return;
  event.respondWith(fetch(request).then((response) => {
    if (response.ok) {
      const copy = response.clone();
      caches.open(kCache).then((cache) => cache.put(request, copy));
    }
    return response;
  }).catch(() => caches.match(request, { ignoreSearch: true })
    .then((kept) => kept || Response.error())));
});
