// The offline copy of the game. make_service_worker.py sets BUILD (the build's id, hashed from
// its files) and FILES (every file of the site but this one, by name, with its SHA-256) below
// this comment.
// Installing fetches every file past the HTTP cache into a cache of this build and checks it;
// only a complete copy lets the worker wait. It takes over once no page of the old version is
// open (never under a running game), and only then removes the old copies. Saves (IndexedDB)
// are never touched.

const CACHE = `pillars-${BUILD} ${self.registration.scope}`;

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, '0')).join('');
}

// One file fetched from the server, checked against its hash, as a plain response (no redirect
// or encoding of the server's carries over into what the cache gives the page).
async function fetchChecked(name) {
  const response = await fetch(new Request(name, { cache: 'reload' }));
  if (!response.ok) throw new Error(`${name}: ${response.status}`);
  const body = await response.arrayBuffer();
  const sha256 = hex(await crypto.subtle.digest('SHA-256', body));
  if (sha256 !== FILES[name]) throw new Error(`${name} is not the file of build ${BUILD}`);
  const type = response.headers.get('Content-Type');
  return new Response(body, { headers: type ? { 'Content-Type': type } : {} });
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const names = Object.keys(FILES);
    try {
      const responses = await Promise.all(names.map(fetchChecked));
      const cache = await caches.open(CACHE);
      await Promise.all(names.map((name, i) => cache.put(name, responses[i])));
    } catch (e) {
      await caches.delete(CACHE);  // a later try starts afresh; the running version keeps its copy
      throw e;
    }
  })());
});

self.addEventListener('activate', (event) => {
  const scope = ` ${self.registration.scope}`;
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith('pillars-') && name.endsWith(scope) && name !== CACHE) await caches.delete(name);
    }
  })());
});

// The site's files (the page with any query) come from this build's copy, the rest from the network.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || !request.url.startsWith(self.registration.scope)) return;
  const name = decodeURIComponent(new URL(request.url).pathname.slice(new URL(self.registration.scope).pathname.length));
  if (!Object.prototype.hasOwnProperty.call(FILES, name)) return;
  event.respondWith(caches.match(name, { cacheName: CACHE }).then((hit) => hit || fetch(request)));
});
