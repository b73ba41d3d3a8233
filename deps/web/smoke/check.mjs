// Serves the smoke page from the folder given as argument on 127.0.0.1 and opens it in headless
// Chromium three times: load, reload, and a new tab after closing the first. Each run must clear
// the canvas with the colour from its JSON and add one row to the database on IndexedDB.
// Usage: node check.mjs BUILD_DIR SCREENSHOT.png   (NODE_PATH holds puppeteer-core)
import { createServer } from 'node:http';
import { readFile, writeFile } from 'node:fs/promises';
import { extname, join, normalize } from 'node:path';
import { createRequire } from 'node:module';

const puppeteer = createRequire(import.meta.url)('puppeteer-core');
const [folder, screenshotFile] = process.argv.slice(2);
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };
const server = createServer(async (request, response) => {
    const path = normalize(new URL(request.url, 'http://127.0.0.1').pathname).replace(/^\/+/, '');
    try {
        const body = await readFile(join(folder, path));
        response.writeHead(200, { 'Content-Type': types[extname(path)] ?? 'application/octet-stream' });
        response.end(body);
    } catch {
        response.writeHead(404).end();
    }
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const url = `http://127.0.0.1:${server.address().port}/smoke.html`;

const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    ...(process.env.SMOKE_CHROMIUM_ARGS ?? '').split(' ').filter(Boolean)];
if (process.getuid() === 0) args.push('--no-sandbox');
const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true, args });
const failures = [];
const expect = (what, ok) => { if (!ok) failures.push(what); };

// Decodes a PNG in the page itself, so that no image library is needed here.
const pixelAt = (page, png, x, y) => page.evaluate(async (base64, x, y) => {
    const image = new Image();
    image.src = `data:image/png;base64,${base64}`;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = image.width;
    canvas.height = image.height;
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    return Array.from(context.getImageData(x, y, 1, 1).data.slice(0, 3));
}, png.toString('base64'), x, y);

async function run(page, label, load) {
    const log = [];
    page.on('console', (message) => log.push(message.text()));
    page.on('pageerror', (error) => log.push(`page error: ${error.message}`));
    const start = Date.now();
    await load();
    try {
        await page.waitForFunction(() => window.smokeResult, { timeout: 20000 });
    } catch (error) {
        failures.push(`${label}: no result (${error.message})\n  ${log.join('\n  ')}`);
        return null;
    }
    const result = await page.evaluate(() => window.smokeResult);
    result.firstFrameMs = Math.round(await page.evaluate(() => window.smokeFirstFrameMs));
    result.wallMs = Date.now() - start;
    const png = await (await page.$('#canvas')).screenshot();
    result.centre = await pixelAt(page, png, 160, 120);
    console.log(`${label}: ${JSON.stringify(result)}`);
    expect(`${label}: clear colour`, result.centre.every((value, i) => Math.abs(value - [51, 153, 230][i]) <= 2));
    expect(`${label}: WebGL2 context`, /WebGL 2\.0/.test(result.gl));
    expect(`${label}: storage`, result.loaded && result.open && result.saved && result.sqlError === '');
    expect(`${label}: audio device`, result.audio === 'open');
    expect(`${label}: glyph`, result.glyph?.width > 10 && result.glyph?.rows > 10);
    expect(`${label}: exceptions`, result.exceptions === true);
    return { result, png };
}

try {
    let page = await browser.newPage();
    await page.setViewport({ width: 640, height: 480 });
    const first = await run(page, 'load', () => page.goto(url));
    if (first) await writeFile(screenshotFile, first.png);
    const again = await run(page, 'reload', () => page.reload());
    await page.close();
    page = await browser.newPage();
    const later = await run(page, 'new tab', () => page.goto(url));
    if (first && again && later) {
        expect('reload keeps the row', again.result.runs === first.result.runs + 1);
        expect('a new tab keeps both rows', later.result.runs === first.result.runs + 2);
    }
} finally {
    await browser.close();
    server.close();
}
if (failures.length) {
    console.error(`web smoke FAILED:\n${failures.join('\n')}`);
    process.exit(1);
}
console.log('web smoke passed');
