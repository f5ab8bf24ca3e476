// The game offline: this build's page and every file it loads, kept in a
// cache named by the build, so a player never runs one build's program with
// another's pictures. A new build's worker fills its own cache beside the
// old one and waits: it takes over when every page of the old build is
// closed (the next launch), never under a level being played, and only then
// drops the old cache, whole.
"use strict";
const BUILD = @BUILD@;
const CACHE = "little-doctor-" + BUILD.id;
const PAGE = new URL("./", self.registration.scope).href;

// Each file as the build lists it, or none: a file cut short on the way
// would otherwise be kept and played for good, and a page of another build
// (the host changed under the install) would load files this cache lacks.
async function fetchWhole(url, size) {
  const response = await fetch(url, { cache: "no-store" });
  if (!response.ok) throw new Error(url + ": " + response.status);
  if (url === PAGE && !(await response.clone().text()).includes(BUILD.id)) throw new Error("the page is of another build");
  if (size !== undefined) {
    const body = await response.clone().arrayBuffer();
    if (body.byteLength !== size) throw new Error(url + ": " + body.byteLength + " bytes of " + size);
  }
  return response;
}

self.addEventListener("install", event => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    const wanted = [[PAGE, undefined]];
    for (const file of Object.values(BUILD.files)) wanted.push([new URL(file.url, PAGE).href, file.size]);
    for (const name of BUILD.extras) wanted.push([new URL(name, PAGE).href, undefined]);
    const responses = await Promise.all(wanted.map(([url, size]) => fetchWhole(url, size)));
    await Promise.all(responses.map((response, i) => cache.put(wanted[i][0], response)));
  })());
});

self.addEventListener("activate", event => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name !== CACHE && name.startsWith("little-doctor-")) await caches.delete(name);
    }
    // The first visit's page plays on under this worker, so it works offline from here.
    await self.clients.claim();
  })());
});

self.addEventListener("fetch", event => {
  const request = event.request;
  if (request.method !== "GET") return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    // Any way into the game (the start address, index.html, with a query) is this build's page.
    const key = request.mode === "navigate" ? PAGE : request;
    const kept = await cache.match(key, { ignoreSearch: request.mode === "navigate" });
    return kept || fetch(request);
  })());
});
