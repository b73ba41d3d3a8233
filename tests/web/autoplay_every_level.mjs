// Every level of the build list, played in the page by its recorded solution (?autoplay), two
// pages at a time, each with storage of its own: the web build is the same game as the desktop's.
// Usage: node autoplay_every_level.mjs SITE_DIR CONTENT_DIR   (NODE_PATH holds puppeteer-core)
import { readFile } from 'node:fs/promises';
import { join } from 'node:path';
import { serve, launch } from './WebPage.mjs';

const [site, content] = process.argv.slice(2);
const build = JSON.parse(await readFile(join(content, 'build.json'), 'utf8'));
const levels = build.numbered.filter((entry) => entry.file.endsWith('.level')).map((entry) => entry.name);
const host = await serve(site);
const browser = await launch();
const failures = [];

async function play(name) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    const log = [];
    page.on('console', (message) => log.push(message.text()));
    page.on('pageerror', (error) => log.push(`page error: ${error.message}`));
    await page.goto(`${host.url}index.html?scene=${name}&autoplay`);
    try {
        await page.waitForFunction(() => Module.prismExitCode !== undefined, { timeout: 120000, polling: 250 });
        const code = await page.evaluate(() => Module.prismExitCode);
        if (code !== 0) failures.push(`${name}: the run ended with ${code}\n    ${log.join('\n    ')}`);
    } catch (error) {
        failures.push(`${name}: ${error.message}\n    ${log.join('\n    ')}`);
    }
    await context.close();
}

// More pages at once slow each one's frames past what the recorded timings allow on a shared
// software renderer.
const queue = [...levels];
await Promise.all([0, 1].map(async () => {
    while (queue.length) await play(queue.shift());
}));
await browser.close();
host.close();
if (failures.length) {
    console.error(`web build: autoplay FAILED\n  ${failures.join('\n  ')}`);
    process.exit(1);
}
console.log(`web build: all ${levels.length} levels solved by their recorded solutions in the page`);
