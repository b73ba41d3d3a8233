// Shared by the browser tests and the benchmark: serves a ./web build on 127.0.0.1 as a static
// host that sends the build's .br or .gz copy when the browser takes it (counting the bytes sent
// each way), and opens Debian's Chromium through puppeteer-core.
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize } from 'node:path';
import { createRequire } from 'node:module';

const types = {
    '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream',
    '.json': 'application/json', '.webmanifest': 'application/manifest+json', '.png': 'image/png',
    '.svg': 'image/svg+xml',
};

// `options.compressed` false serves every file as it is (what the load benchmark compares with).
export async function serve(folder, options = {}) {
    const sent = { raw: 0, gzip: 0, brotli: 0, requests: [] };
    const rewrites = new Map(); // path -> a function of the file's text, standing for a new build's file
    const server = createServer(async (request, response) => {
        const path = normalize(new URL(request.url, 'http://127.0.0.1').pathname).replace(/^\/+/, '') || 'index.html';
        const accepts = String(request.headers['accept-encoding'] ?? '');
        try {
            // Validators, as static servers give them: a cached copy is confirmed, not sent again.
            const { mtimeMs, size } = await stat(join(folder, path));
            const tag = `"${Math.round(mtimeMs)}-${size}"`;
            if (!rewrites.has(path) && request.headers['if-none-match'] === tag) {
                sent.requests.push(`${path} (not modified)`);
                response.writeHead(304, { ETag: tag }).end();
                return;
            }
            const rewrite = rewrites.get(path);
            const body = rewrite ? Buffer.from(rewrite(await readFile(join(folder, path), 'utf8'))) : await readFile(join(folder, path));
            const headers = { 'Content-Type': types[extname(path)] ?? 'application/octet-stream', 'Cache-Control': 'no-cache' };
            if (!rewrite) headers.ETag = tag;
            const copies = [['br', '.br', 'brotli'], ['gzip', '.gz', 'gzip']];
            let chosen = body;
            for (const [encoding, suffix] of options.compressed === false || rewrite ? [] : copies) {
                if (!accepts.includes(encoding)) continue;
                const copy = await readFile(join(folder, path + suffix)).catch(() => null);
                if (!copy) continue;
                headers['Content-Encoding'] = encoding;
                headers.Vary = 'Accept-Encoding';
                chosen = copy;
                break;
            }
            // Read first, then added: `sent.x += await ...` would add to a count read before the wait.
            const gzip = (await readFile(join(folder, path + '.gz')).catch(() => body)).length;
            const brotli = (await readFile(join(folder, path + '.br')).catch(() => body)).length;
            sent.raw += body.length;
            sent.gzip += gzip;
            sent.brotli += brotli;
            sent.requests.push(path);
            response.writeHead(200, { ...headers, 'Content-Length': chosen.length });
            response.end(chosen);
        } catch {
            response.writeHead(404).end();
        }
    });
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
    return {
        url: `http://127.0.0.1:${server.address().port}/`, sent, close: () => server.close(),
        rewrite: (path, change) => (change ? rewrites.set(path, change) : rewrites.delete(path)),
    };
}

export async function launch(extraArgs = []) {
    const puppeteer = createRequire(import.meta.url)('puppeteer-core');
    const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-first-run',
        '--disable-background-networking', '--disable-component-update', '--disable-sync', ...extraArgs];
    if (process.getuid() === 0) args.push('--no-sandbox');
    return puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true, args });
}

// Asks the game one of its page queries (see app/web/WebMain.cpp); the answer is JSON.
export async function query(page, text) {
    return page.evaluate((text) => {
        if (!window.Module || !Module.calledRun) return null;
        return JSON.parse(Module.ccall('prism_query', 'string', ['string'], [text]));
    }, text);
}

export async function waitFor(page, text, accept, timeoutMs, what) {
    const until = Date.now() + timeoutMs;
    for (;;) {
        const answer = await query(page, text).catch(() => null);
        if (accept(answer)) return answer;
        if (Date.now() > until) throw new Error(`${what}: "${text}" still answers ${JSON.stringify(answer)}`);
        await new Promise((resolve) => setTimeout(resolve, 100));
    }
}

// Waits for `count` of the page's animation frames.
export async function frames(page, count) {
    await page.evaluate((count) => new Promise((resolve) => {
        const next = () => (count-- <= 0 ? resolve() : requestAnimationFrame(next));
        next();
    }), count);
}

// Taps the middle of the shown control bound to `operation`, or of the widget at `path` when
// `operation` starts with "#".
export async function tap(page, operation, what = operation) {
    const widget = operation.startsWith('#');
    // A panel that pops in moves its controls: the tap waits until they stand still.
    let answer = null, last = null;
    const until = Date.now() + 10000;
    do {
        last = answer;
        await frames(page, 2);
        answer = await waitFor(page, widget ? `rect ${operation.slice(1)}` : `control ${operation}`,
            Array.isArray, 10000, `${what} shows`);
    } while (JSON.stringify(answer) !== JSON.stringify(last) && Date.now() < until);
    const [x, y] = widget ? [(answer[0] + answer[2]) / 2, (answer[1] + answer[3]) / 2] : answer;
    await page.touchscreen.tap(x, y);
    await frames(page, 20); // what the tap opens or closes pops in or out
}

// The recorded solution of level 1, played with a finger: press on the piece, slide, lift over
// its cell; then the board shows it is solved.
export async function playSolution(page) {
    // A first-meeting card asks for a tap to continue before the board is played.
    if ((await query(page, 'shown CardsBody')) === true) await tap(page, '#CardsBody', 'the first-meeting card');
    // Each step is aimed where its cells are now: a notice strip that comes up mid-level moves the
    // canvas, and a player aims at what the screen shows.
    const count = (await query(page, 'solution Level1'))?.length;
    if (!count) throw new Error('level 1 has no recorded solution');
    for (let step = 0; step < count; ++step) {
        const [from, to] = (await query(page, 'solution Level1'))[step];
        await page.touchscreen.touchStart(from[0], from[1]);
        await frames(page, 2);
        for (let i = 1; i <= 12; ++i) {
            await page.touchscreen.touchMove(from[0] + (to[0] - from[0]) * i / 12, from[1] + (to[1] - from[1]) * i / 12);
            await frames(page, 1);
        }
        await frames(page, 2);
        await page.touchscreen.touchEnd();
        await frames(page, 10);
    }
    await waitFor(page, 'shown Next', (answer) => answer === true, 10000, 'the board shows it is solved');
}

// From the start of a fresh store to the main menu: the consent question, answered.
export async function toMainMenu(page, url) {
    await page.goto(url);
    await tap(page, 'Accept', 'the consent question');
    await tap(page, 'Close', 'the answer');
    await waitFor(page, 'control SelectLevel', Array.isArray, 10000, 'the main menu opens');
}

// The languages the page sees (navigator.languages), as a browser set to them would report.
export async function setLanguages(page, languages) {
    const client = await page.createCDPSession();
    await client.send('Emulation.setUserAgentOverride', { userAgent: await page.browser().userAgent(), acceptLanguage: languages });
    return client;
}
