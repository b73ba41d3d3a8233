// What a player waits for: the bytes the page downloads (as gzip, which any static host can
// serve) and the time from the page's start to its first drawn frame in headless Chromium, on a
// fresh browser (the module compiles) and on a reload. Limits: 8 MB and 3 s.
// Usage: node load.mjs SITE_DIR [RUNS]   (NODE_PATH holds puppeteer-core); prints JSON, exits 1 over a limit
import { readdir, readFile } from 'node:fs/promises';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { serve, launch } from '../../tests/web/WebPage.mjs';

const [site, runsText] = process.argv.slice(2);
const runs = Number(runsText ?? 5);
const files = {};
for (const name of await readdir(site)) {
    const body = await readFile(join(site, name));
    files[name] = { bytes: body.length, gzipBytes: gzipSync(body, { level: 9 }).length };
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
    host.sent.raw = host.sent.gzip = 0;
    fresh.push(await firstFrame(page, () => page.goto(`${host.url}index.html`)));
    await new Promise((resolve) => setTimeout(resolve, 500)); // the preloaded content is fetched before the first frame
    downloaded ??= { ...host.sent };
    reload.push(await firstFrame(page, () => page.reload()));
    await browser.close();
}
host.close();
const median = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)];
const result = {
    files,
    downloadedBytes: downloaded.raw,
    downloadedGzipBytes: downloaded.gzip,
    firstFrameMs: { freshMedian: median(fresh), freshMax: Math.max(...fresh), reloadMedian: median(reload), fresh, reload },
    limits: { gzipBytes: 8 * 1024 * 1024, firstFrameMs: 3000 },
};
console.log(JSON.stringify(result, null, 2));
process.exit(downloaded.gzip <= result.limits.gzipBytes && Math.max(...fresh) <= result.limits.firstFrameMs ? 0 : 1);
