// The service worker: keeps the game's files for playing offline, and gives every page and file it serves
// the headers that make the page cross-origin isolated (the game's threads need shared memory), so that a
// static server which sets no headers serves a working game too.
"use strict";

// Filled in by the build (web/stamp_sw.cmake): the version with a hash of the site's files, and the files
// kept at install, relative to this worker.
const VERSION = "@VANTORO_SITE_VERSION@";
const PRECACHE = "@VANTORO_SITE_FILES@".split(",");
const CACHE = `vantoro-${VERSION}`;
// Kept only once the game has asked for them: not every player needs them, and they are large.
const ON_DEMAND = ["assets/solver/opening.book"];

const ISOLATION = {
  "Cross-Origin-Opener-Policy": "same-origin",
  "Cross-Origin-Embedder-Policy": "require-corp",
  "Cross-Origin-Resource-Policy": "same-origin",
};

const scope = self.registration.scope;

self.addEventListener("install", (event) => {
  // Past the HTTP cache, so a new version never mixes with files of an old one.
  event.waitUntil(
    caches.open(CACHE).then((cache) =>
      cache.addAll(PRECACHE.map((file) => new Request(new URL(file, scope), { cache: "reload" }))),
    ),
  );
});

// Old versions' caches go; this version takes the open pages at once, which the page waits for to reload
// itself isolated on a first visit.
self.addEventListener("activate", (event) => {
  const old = (name) => name.startsWith("vantoro-") && name !== CACHE;
  event.waitUntil(
    caches
      .keys()
      .then((names) => Promise.all(names.filter(old).map((name) => caches.delete(name))))
      .then(() => self.clients.claim()),
  );
});

// Other origins (the configuration server) and anything but GET go to the network untouched.
self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(respond(request));
});

async function respond(request) {
  const url = new URL(request.url);
  url.search = "";
  url.hash = "";
  if (url.href === scope) url.href = new URL("index.html", scope).href;
  const cache = await caches.open(CACHE);
  const kept = await cache.match(url);
  if (kept) return isolated(kept);
  const response = await fetch(request);
  if (response.status === 200 && ON_DEMAND.some((file) => url.href === new URL(file, scope).href)) {
    await cache.put(url, response.clone());
  }
  return isolated(response);
}

// A copy with the isolation headers; opaque responses and redirects cannot be copied and pass as they are.
function isolated(response) {
  if (response.status === 0) return response;
  const headers = new Headers(response.headers);
  for (const [name, value] of Object.entries(ISOLATION)) headers.set(name, value);
  return new Response(response.body, { status: response.status, statusText: response.statusText, headers });
}
