// The offline copy: every file of one build, kept in a cache named after the build's version, and
// served from it before the network, so that a second visit loads and plays with the network off.
// ./web writes the version and the file list in; a new build is a new worker, whose cache
// replaces the old one once it holds every file.
const version = '@VERSION@';
const files = @FILES@;
const cacheName = `prism-relay-${version}`;

self.addEventListener('install', (event) => {
    event.waitUntil(caches.open(cacheName)
        .then((cache) => cache.addAll(files.map((file) => new Request(file, { cache: 'no-cache' }))))
        .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
    event.waitUntil(caches.keys()
        .then((names) => Promise.all(names.filter((name) => name.startsWith('prism-relay-') && name !== cacheName)
            .map((name) => caches.delete(name))))
        .then(() => self.clients.claim()));
});

// The page's address carries the game's flags (?scene=Level1): they do not make another file.
self.addEventListener('fetch', (event) => {
    const request = event.request;
    if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
    event.respondWith(caches.open(cacheName).then(async (cache) => {
        const kept = (await cache.match(request, { ignoreSearch: true })) ??
            (request.mode === 'navigate' ? await cache.match('index.html') : undefined);
        return kept ?? fetch(request);
    }));
});
