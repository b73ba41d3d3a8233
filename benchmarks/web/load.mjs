// What a player waits for: the bytes the page downloads before its first frame (as they are, and
// as the build's .gz and .br copies a static host sends), what that takes at 9 Mbit/s, and the
// time from the page's start to its first drawn frame in headless Chromium, on a fresh browser
// (the module compiles) and on a reload. Limits: 8 MB of gzip and 3 s.
// Usage: node load.mjs SITE_DIR [RUNS]   (NODE_PATH holds puppeteer-core); prints JSON, exits 1 over a limit
import { readdir, readFile } from 'node:fs/promises';
import { join } from 'node:path';
import { serve, launch } from '../../tests/web/WebPage.mjs';

const [site, runsText] = process.argv.slice(2);
const runs = Number(runsText ?? 5);
const files = {};
const size = async (file) => (await readFile(join(site, file)).catch(() => ({ length: null }))).length;
for (const name of await readdir(site)) {
    if (name.endsWith('.gz') || name.endsWith('.br')) continue;
    files[name] = { bytes: await size(name), gzipBytes: await size(`${name}.gz`), brotliBytes: await size(`${name}.br`) };
}
const host = await serve(site);

async function firstFrame(page, load) {
    await load();
    await page.waitForFunction(() => window.prismFirstFrameMs !== undefined, { timeout: 30000 });
    return page.evaluate(() => Math.round(window.prismFirstFrameMs));
}

const fresh = [], reload = [];
let downloaded = null;
for (let run = 0; run < runs; ++run) {
    const browser = await launch();
    const page = await browser.newPage();
    await page.setViewport({ width: 800, height: 450, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
    host.sent.raw = host.sent.gzip = host.sent.brotli = 0;
    host.sent.requests.length = 0;
    fresh.push(await firstFrame(page, () => page.goto(`${host.url}index.html`)));
    downloaded ??= { ...host.sent, requests: [...host.sent.requests] };
    reload.push(await firstFrame(page, () => page.reload()));
    await browser.close();
}
host.close();
const median = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)];
const at9Mbit = (bytes) => +(bytes * 8 / 9e6).toFixed(2);
const result = {
    files,
    downloadedBytes: downloaded.raw,
    downloadedGzipBytes: downloaded.gzip,
    downloadedBrotliBytes: downloaded.brotli,
    downloaded: downloaded.requests,
    secondsAt9Mbit: { uncompressed: at9Mbit(downloaded.raw), gzip: at9Mbit(downloaded.gzip), brotli: at9Mbit(downloaded.brotli) },
    firstFrameMs: { freshMedian: median(fresh), freshMax: Math.max(...fresh), reloadMedian: median(reload), fresh, reload },
    limits: { gzipBytes: 8 * 1024 * 1024, firstFrameMs: 3000 },
};
console.log(JSON.stringify(result, null, 2));
process.exit(downloaded.gzip <= result.limits.gzipBytes && Math.max(...fresh) <= result.limits.firstFrameMs ? 0 : 1);
