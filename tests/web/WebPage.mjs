// Shared by the browser test and the benchmark: serves a ./web build on 127.0.0.1, counting the
// bytes it sends as a gzip-serving host would, and opens Debian's Chromium through puppeteer-core.
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize } from 'node:path';
import { createRequire } from 'node:module';
import { gzipSync } from 'node:zlib';

const types = {
    '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream',
};

export async function serve(folder) {
    const sent = { raw: 0, gzip: 0 };
    const server = createServer(async (request, response) => {
        const path = normalize(new URL(request.url, 'http://127.0.0.1').pathname).replace(/^\/+/, '') || 'index.html';
        try {
            const body = await readFile(join(folder, path));
            sent.raw += body.length;
            sent.gzip += gzipSync(body, { level: 9 }).length;
            response.writeHead(200, { 'Content-Type': types[extname(path)] ?? 'application/octet-stream' });
            response.end(body);
        } catch {
            response.writeHead(404).end();
        }
    });
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
    return { url: `http://127.0.0.1:${server.address().port}/`, sent, close: () => server.close() };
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
