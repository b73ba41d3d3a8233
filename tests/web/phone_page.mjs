// The page around the game, as a phone meets it, each case in storage of its own: the download
// shows a bar of bytes; the app is installable, and a second visit with the network off plays
// level 1, a new build replacing the old copy; a browser without WebGL 2 or without IndexedDB is
// told so in its language (and the second plays on, from memory, its notice clear of every
// control and dismissable); Exit says the tab may be closed; hiding or closing the tab keeps the
// visit's time, once; the browser's Back closes the top panel, leaves a level for the main menu,
// and only then leaves the page; the options and the side menu ask for full screen; a board at
// rest draws nothing with effects off and at most 30 frames a second with them on.
// Usage: node phone_page.mjs SITE_DIR   (NODE_PATH holds puppeteer-core)
import { readFile } from 'node:fs/promises';
import { join } from 'node:path';
import { serve, launch, query, waitFor, frames, tap, playSolution, toMainMenu, setLanguages } from './WebPage.mjs';

const [site] = process.argv.slice(2);
const host = await serve(site);
const browser = await launch();
const failures = [];
const expect = (what, ok) => { if (!ok) failures.push(what); };
const log = [];
const portrait = { width: 390, height: 844, deviceScaleFactor: 3, hasTouch: true, isMobile: true };

// A page in a browser context of its own (its own storage, worker and caches).
async function freshPage(viewport = portrait) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    page.on('console', (message) => log.push(message.text()));
    page.on('pageerror', (error) => log.push(`page error: ${error.message}`));
    await page.setViewport(viewport);
    return { context, page };
}
const ready = (page, what) => waitFor(page, 'store Ready', (answer) => answer === 'yes', 20000, what);
const box = (page, selector) => page.$eval(selector, (element) => {
    const rect = element.getBoundingClientRect();
    return { left: rect.left, top: rect.top, right: rect.right, bottom: rect.bottom, width: rect.width, height: rect.height,
             shown: getComputedStyle(element).display !== 'none' && !element.closest('[hidden]') };
});
const pageTexts = (page) => page.evaluate(() => pageTexts);
// From the main menu into level 1, through its tile and the question whether to play it.
async function openLevelOne(page, what) {
    await tap(page, 'SelectLevel');
    await tap(page, '#level_1', 'level 1\'s tile');
    await tap(page, 'YesLoad', 'the question whether to play it');
    await ready(page, what);
}

// Runs one case, recording its failure without stopping the others; PRISM_WEB_CASE=NAME runs
// that case alone.
async function check(name, body) {
    if (process.env.PRISM_WEB_CASE && process.env.PRISM_WEB_CASE !== name) return;
    const started = Date.now();
    try {
        await body();
    } catch (error) {
        failures.push(`${name}: ${error.message}`);
    }
    console.log(`${name}: ${Date.now() - started} ms`);
}

await check('loading bar', async () => {
    const { context, page } = await freshPage();
    // 8 Mbit/s: the bar is seen to move several times before the game runs.
    await page.emulateNetworkConditions({ download: 1e6, upload: 1e6, latency: 40 });
    const seen = [];
    const sampling = (async () => {
        await page.waitForSelector('#progress');
        for (;;) {
            const sample = await page.evaluate(() => ({
                value: byId('progress').value, max: byId('progress').max, label: byId('bytes').textContent,
                running: !!(window.Module && Module.calledRun) }));
            seen.push(sample);
            if (sample.running) return;
            await new Promise((resolve) => setTimeout(resolve, 100));
        }
    })();
    await page.goto(`${host.url}index.html?scene=Level1`);
    await sampling;
    const build = JSON.parse(await readFile(join(site, 'build.json'), 'utf8'));
    const total = build.files['index.wasm'] + build.files['index.data'];
    const between = new Set(seen.filter(({ value }) => value > 0 && value < total).map(({ value }) => value));
    expect(`the bar counts the module's and the content's ${total} bytes (${JSON.stringify(seen.at(-1))})`,
        seen.at(-1).max === total && seen.at(-1).value === total);
    expect(`the bar moves as the bytes come (${between.size} values between none and all)`, between.size >= 3);
    expect('the bar only grows', seen.every((sample, i) => i === 0 || sample.value >= seen[i - 1].value));
    expect(`the bar says how much came, in MB (${seen.at(-1).label})`, /\d+\.\d \/ \d+\.\d MB/.test(seen.at(-1).label));
    await page.emulateNetworkConditions(null);
    await ready(page, 'after the download, level 1');
    await context.close();
});

await check('installable and offline', async () => {
    // Installable only outside an incognito context: the browser's own, used by this case alone.
    const page = await browser.newPage();
    page.on('console', (message) => log.push(message.text()));
    await page.setViewport(portrait);
    await page.goto(`${host.url}index.html`);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 10000 });
    const client = await page.createCDPSession();
    const { installabilityErrors } = await client.send('Page.getInstallabilityErrors');
    expect(`Chromium finds the page installable (${JSON.stringify(installabilityErrors)})`, installabilityErrors.length === 0);
    const manifest = await client.send('Page.getAppManifest');
    expect(`the manifest reads without errors (${JSON.stringify(manifest.errors)})`, manifest.errors.length === 0);
    const parsed = JSON.parse(manifest.data);
    expect(`the manifest has a maskable icon of 512 px and any-purpose ones of 192 and 512 px (${JSON.stringify(parsed.icons)})`,
        ['192x192 any', '512x512 any', '512x512 maskable'].every((want) =>
            parsed.icons.some((icon) => `${icon.sizes} ${icon.purpose}` === want)));
    expect(`the app plays in any orientation, full screen (${parsed.orientation}, ${parsed.display})`,
        parsed.orientation === 'any' && parsed.display === 'fullscreen');
    const favicon = await page.evaluate(async () => (await fetch(document.querySelector('link[rel=icon]').href)).status);
    expect(`the favicon is served (${favicon})`, favicon === 200);

    // Every file of the build is in the cache named after its version.
    const build = JSON.parse(await readFile(join(site, 'build.json'), 'utf8'));
    const cached = await page.evaluate(async () => {
        const names = await caches.keys();
        return { names, files: names.length ? (await (await caches.open(names[0])).keys()).map((r) => new URL(r.url).pathname.slice(1)) : [] };
    });
    expect(`the cache is named after the build (${cached.names})`, cached.names.length === 1 && cached.names[0] === `prism-relay-${build.version}`);
    const missing = [...Object.keys(build.files), 'build.json'].filter((file) => !cached.files.includes(file));
    expect(`the cache holds every file of the build (missing ${missing})`, missing.length === 0);

    // With the network off, a reload loads and plays level 1 to its end.
    await page.setOfflineMode(true);
    host.sent.requests.length = 0;
    await page.goto(`${host.url}index.html?scene=Level1`);
    await ready(page, 'offline, level 1');
    await frames(page, 30);
    await playSolution(page);
    await tap(page, 'SetEndLevel', 'offline, the finish control');
    await waitFor(page, 'control NextLevel', Array.isArray, 5000, 'offline, the end panel');
    // The browser still asks for a newer worker; nothing else reaches the server.
    const online = host.sent.requests.filter((path) => !path.startsWith('sw.js'));
    expect(`offline, nothing reached the server (${online})`, online.length === 0);

    // A new build is a new worker: once it holds its files, the old copy is gone.
    await page.setOfflineMode(false);
    host.rewrite('sw.js', (body) => body.replace(build.version, 'next-build'));
    const after = await page.evaluate(async () => {
        const registration = await navigator.serviceWorker.getRegistration();
        await registration.update();
        for (let i = 0; i < 100; ++i) {
            const names = await caches.keys();
            if (names.length === 1 && names[0] === 'prism-relay-next-build') return names;
            await new Promise((resolve) => setTimeout(resolve, 100));
        }
        return caches.keys();
    });
    host.rewrite('sw.js', null);
    expect(`a new build's copy replaces the old (${after})`, after.length === 1 && after[0] === 'prism-relay-next-build');
    await page.close();
});

await check('no WebGL 2', async () => {
    // A browser of before WebGL 2 downloads nothing of the game; one whose graphics driver refuses
    // the context (as Chromium does, with an event) finds out when the game asks for one.
    const browsers = [
        { name: 'without WebGL 2', downloads: false, before: () => { delete window.WebGL2RenderingContext; } },
        { name: 'with the context refused', downloads: true, before: () => {
            const real = HTMLCanvasElement.prototype.getContext;
            HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
                if (kind !== 'webgl2') return real.call(this, kind, ...rest);
                this.dispatchEvent(new Event('webglcontextcreationerror'));
                return null;
            };
        } },
    ];
    for (const kind of browsers) {
        const { context, page } = await freshPage();
        await setLanguages(page, 'fr-FR,fr');
        await page.evaluateOnNewDocument(kind.before);
        host.sent.requests.length = 0;
        await page.goto(`${host.url}index.html`);
        await page.waitForSelector('#message:not([hidden])', { timeout: 10000 });
        const texts = (await pageTexts(page)).fr;
        const shown = await page.$eval('#message', (element) => element.innerText);
        expect(`${kind.name}, the page says in French that the browser cannot draw the game and what would help (${shown})`,
            shown.includes(texts.noWebgl) && shown.includes(texts.noWebglHelp));
        if (!kind.downloads)
            expect(`${kind.name}, nothing of the game is downloaded for nothing (${host.sent.requests})`,
                !host.sent.requests.includes('index.wasm') && !host.sent.requests.includes('index.data'));
        await context.close();
    }
});

await check('no IndexedDB', async () => {
    const { context, page } = await freshPage();
    await setLanguages(page, 'es-ES,es');
    await page.evaluateOnNewDocument(() => { Object.defineProperty(window, 'indexedDB', { value: undefined }); });
    await page.goto(`${host.url}index.html?scene=Level1`);
    await ready(page, 'without IndexedDB, level 1');
    await frames(page, 30);
    const texts = (await pageTexts(page)).es;
    const notice = await box(page, '#notice');
    const said = await page.$eval('#notice p', (element) => element.textContent);
    expect(`the page says once, in Spanish, that progress lasts only while the tab is open (${said})`,
        notice.shown && said === texts.memory);
    // The notice takes a strip above the canvas: no control of the game lies under it.
    const canvas = await box(page, '#canvas');
    expect(`the notice lies above the canvas (${JSON.stringify(notice)}, ${JSON.stringify(canvas)})`,
        notice.top === 0 && notice.bottom <= canvas.top + 0.5 && canvas.bottom <= portrait.height + 0.5);
    const dismiss = await box(page, '#dismiss');
    expect(`the notice's close control is 44 CSS px at least (${dismiss.width}x${dismiss.height})`,
        dismiss.width >= 44 && dismiss.height >= 44);
    await playSolution(page);
    const finish = await waitFor(page, 'control SetEndLevel', Array.isArray, 5000, 'the finish control');
    expect(`the finish control lies below the notice (${finish})`, finish[1] > notice.bottom);
    await tap(page, 'SetEndLevel', 'the finish control');
    await waitFor(page, 'control NextLevel', Array.isArray, 5000, 'without IndexedDB, the end panel');
    expect('without IndexedDB, the store keeps level 1 completed in memory', (await query(page, 'store level_1')) === 'yes');
    await page.touchscreen.tap(dismiss.left + dismiss.width / 2, dismiss.top + dismiss.height / 2);
    await frames(page, 5);
    const whole = await box(page, '#canvas');
    const pixels = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    expect(`dismissed, the notice goes and the canvas fills the page (${JSON.stringify(whole)}, ${pixels})`,
        !(await box(page, '#notice')).shown && whole.top === 0 && whole.height === portrait.height &&
        pixels[1] === portrait.height * 2);
    await context.close();
});

await check('address flags', async () => {
    // A flag a page does not take is told in the strip, in the page's language, and play goes on.
    const { context, page } = await freshPage();
    await setLanguages(page, 'de-DE,de');
    await page.goto(`${host.url}index.html?scene=Level1&data-dir=elsewhere`);
    await ready(page, 'level 1 with a refused flag');
    const said = await page.$eval('#notice p', (element) => element.textContent);
    const want = (await pageTexts(page)).de.address.replace('{flags}', 'data-dir');
    expect(`the strip names the refused flag in German (${said})`, said === want);
    await context.close();
});

await check('Exit', async () => {
    const { context, page } = await freshPage();
    await setLanguages(page, 'de-DE,de');
    await toMainMenu(page, `${host.url}index.html`);
    await tap(page, 'Exit');
    await tap(page, 'ExitYes');
    await page.waitForSelector('#message:not([hidden])', { timeout: 5000 });
    const texts = (await pageTexts(page)).de;
    const shown = await page.$eval('#message', (element) => element.innerText);
    expect(`after Exit the page says, in German, that the tab may be closed (${shown})`, shown.includes(texts.ended));
    expect('the run ended as a closed game does', (await page.evaluate(() => Module.prismExitCode)) === 0);
    const again = await box(page, '#message button');
    expect(`the page offers to play again, with a control of 44 CSS px at least (${again.width}x${again.height})`,
        again.shown && again.width >= 44 && again.height >= 44);
    await page.touchscreen.tap(again.left + again.width / 2, again.top + again.height / 2);
    await waitFor(page, 'control SelectLevel', Array.isArray, 20000, 'playing again, the main menu');
    await context.close();
});

await check('quit step', async () => {
    const { context, page } = await freshPage();
    const setHidden = (hidden) => page.evaluate((hidden) => {
        Object.defineProperty(document, 'visibilityState', { value: hidden ? 'hidden' : 'visible', configurable: true });
        document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    await page.goto(`${host.url}index.html?scene=Level1`);
    await ready(page, 'level 1');
    await new Promise((resolve) => setTimeout(resolve, 2000));
    await setHidden(true);
    const first = await query(page, 'float time_1');
    expect(`hiding the tab stores the visit's time (${first} s)`, first >= 2);
    await setHidden(false);
    await new Promise((resolve) => setTimeout(resolve, 1000));
    await setHidden(true);
    const second = await query(page, 'float time_1');
    expect(`hiding it again adds only the time since it was shown (${first} s, then ${second} s)`,
        second >= first + 0.9 && second < first + 2);
    await setHidden(false);
    await page.evaluate(() => { delete document.visibilityState; });
    await page.waitForFunction(() => !Module.prismCopying, { timeout: 5000 });
    // Leaving the page (pagehide) runs the quit step too, and the time is there on the next visit.
    await new Promise((resolve) => setTimeout(resolve, 1000));
    await page.goto('about:blank');
    await page.goto(`${host.url}index.html?scene=Level1`);
    await ready(page, 'level 1 again');
    const kept = await query(page, 'float time_1');
    expect(`leaving the page kept the time since (${second} s, then ${kept} s)`, kept >= second + 0.9);
    await context.close();
});

await check('Back', async () => {
    const { context, page } = await freshPage();
    const url = `${host.url}index.html`;
    const back = async () => {
        await page.goBack({ timeout: 3000 }).catch(() => null);
        await frames(page, 20);
    };
    await toMainMenu(page, url);
    await tap(page, 'SelectLevel');
    await waitFor(page, 'rect level_1', Array.isArray, 5000, 'the level selection');
    await back();
    expect('Back closes the level selection', (await query(page, 'rect level_1')) === null && page.url().startsWith(url));
    await openLevelOne(page, 'level 1');
    await frames(page, 30);
    await tap(page, 'OpenMenu', 'the side menu\'s control');
    await waitFor(page, 'control CloseMenu', Array.isArray, 5000, 'the side menu');
    await back();
    await frames(page, 40);
    expect('Back closes the side menu', (await query(page, 'control CloseMenu')) === null);
    await back();
    await waitFor(page, 'control SelectLevel', Array.isArray, 10000, 'Back in a level: the main menu');
    expect(`the game is still on the page (${page.url()})`, page.url().startsWith(url));
    await tap(page, 'OpenOptions', 'the options control');
    await back();
    expect('Back closes the options', (await query(page, 'control CloseOptions')) === null && page.url().startsWith(url));
    // With nothing left to close, Back leaves the game.
    await tap(page, 'SelectLevel');
    await back();
    await page.goBack({ timeout: 3000 }).catch(() => null);
    await new Promise((resolve) => setTimeout(resolve, 1000));
    expect(`with nothing to close, Back leaves the game (${page.url()})`, !page.url().startsWith(url));
    await context.close();
});

await check('full screen', async () => {
    // The options' control and the side menu's each ask the browser for full screen, and back.
    const { context, page } = await freshPage();
    const fullScreen = () => page.evaluate(() => document.fullscreenElement !== null);
    const waitFullScreen = (on, what) => page.waitForFunction((on) => (document.fullscreenElement !== null) === on,
        { timeout: 5000 }, on).catch(() => { throw new Error(`${what}: full screen is ${!on}`); });
    await toMainMenu(page, `${host.url}index.html`);
    await tap(page, 'OpenOptions');
    await tap(page, '#FullScreen', 'the options\' full-screen control');
    await waitFullScreen(true, 'after the options\' control');
    await tap(page, '#FullScreen', 'the options\' full-screen control');
    await waitFullScreen(false, 'after the options\' control again');
    await tap(page, 'CloseOptions');
    await openLevelOne(page, 'level 1');
    await tap(page, 'OpenMenu', 'the side menu\'s control');
    await tap(page, '#MenuFullScreen', 'the side menu\'s full-screen control');
    await waitFullScreen(true, 'after the side menu\'s control');
    expect('the page is in full screen', await fullScreen());
    await context.close();
});

// Frames drawn per second over `seconds`, and frames the browser offered.
async function drawnRate(page, seconds) {
    const before = await query(page, 'drawn');
    const offered = await page.evaluate((seconds) => new Promise((resolve) => {
        let count = 0;
        const until = performance.now() + seconds * 1000;
        const next = () => (performance.now() >= until ? resolve(count) : (++count, requestAnimationFrame(next)));
        requestAnimationFrame(next);
    }), seconds);
    return { drawn: ((await query(page, 'drawn')) - before) / seconds, offered: offered / seconds };
}

await check('at rest', async () => {
    const { context, page } = await freshPage();
    await toMainMenu(page, `${host.url}index.html`);
    await openLevelOne(page, 'level 1, effects on');
    await new Promise((resolve) => setTimeout(resolve, 3000));
    const on = await drawnRate(page, 3);
    expect(`with effects on, a board at rest draws at most 31 frames a second (${JSON.stringify(on)})`,
        on.drawn <= 31 && on.drawn > 0);
    // A touch on the board is drawn at once, whatever the rate at rest.
    const drawn = await query(page, 'drawn');
    await tap(page, 'OpenMenu', 'the side menu\'s control');
    expect('a tap is drawn at once', (await query(page, 'drawn')) > drawn);
    await tap(page, 'SetMainMenu', 'the side menu\'s main menu control');
    await tap(page, 'YesMainMenu', 'the question whether to leave');
    await tap(page, 'OpenOptions', 'the options control');
    await tap(page, '#ToggleEffects', 'the effects switch');
    expect('the effects are off', (await query(page, 'store Effects')) === 'no');
    await tap(page, 'CloseOptions', 'the options\' close control');
    await openLevelOne(page, 'level 1, effects off');
    await new Promise((resolve) => setTimeout(resolve, 3000));
    const off = await drawnRate(page, 3);
    expect(`with effects off, a board at rest draws at most a frame a second (${JSON.stringify(off)})`, off.drawn <= 1);
    await context.close();
});

await browser.close();
host.close();
if (failures.length) {
    console.error(`web page: FAILED\n  ${failures.join('\n  ')}\npage log:\n  ${log.slice(-60).join('\n  ')}`);
    process.exit(1);
}
console.log('web page: loads with a bar, installs, plays offline, and has no dead end');
