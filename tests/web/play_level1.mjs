// The web build in headless Chromium, as a phone would run it: level 1 shows its lit red beam in
// the first browser language the game has, its recorded solution played with touches starts the
// sound and brings up the end panel, a mouse click on it opens level 2; after a reload the game's
// start leads through the consent question to the main menu, whose level 1 tile reads completed,
// and so it does in a new tab; the canvas follows a turn to portrait; a page whose storage fails
// (refused by the browser, or the store file unwritable) says so once, in German, in the player's
// words, and plays on; the browser reports no WebGL error.
// Usage: node play_level1.mjs SITE_DIR [SCREENSHOT.png]   (NODE_PATH holds puppeteer-core)
import { writeFile } from 'node:fs/promises';
import { serve, launch, query, waitFor, frames, playSolution, setLanguages } from './WebPage.mjs';

const [site, screenshotFile] = process.argv.slice(2);
const host = await serve(site);
// Japanese has no version: the browser's next language, German, is the one shown.
// Sound waits for a gesture, as on a phone.
const browser = await launch(['--accept-lang=ja-JP,de-DE,fr,en-US', '--autoplay-policy=document-user-activation-required']);
const failures = [];
const expect = (what, ok) => { if (!ok) failures.push(what); };
const log = [];
const ratio = 2;

// Reads pixels of a PNG in the page itself, so that no image library is needed here.
const pixelsAt = (page, png, points) => page.evaluate(async (base64, points) => {
    const image = new Image();
    image.src = `data:image/png;base64,${base64}`;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = image.width;
    canvas.height = image.height;
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    return points.map(([x, y]) => Array.from(context.getImageData(Math.round(x), Math.round(y), 1, 1).data.slice(0, 3)));
}, png.toString('base64'), points);

// Opens the main menu's level selection with a tap, as a player would, and reads what level 1's
// tile says of it: "Abgeschlossen" when completed, in German.
async function levelOneTile(page, where) {
    const open = await waitFor(page, 'control SelectLevel', Array.isArray, 20000, `${where}: the main menu opens`);
    await page.touchscreen.tap(open[0], open[1]);
    return waitFor(page, 'text level_1/State', (answer) => answer === 'Abgeschlossen', 5000,
        `${where}: level 1's tile in the level selection reads completed`);
}

try {
    const listen = (page) => {
        page.on('console', (message) => log.push(message.text()));
        page.on('pageerror', (error) => log.push(`page error: ${error.message}`));
        return page;
    };
    const page = listen(await browser.newPage());
    // A landscape phone: touch, and two device pixels to a CSS pixel.
    await page.setViewport({ width: 800, height: 450, deviceScaleFactor: ratio, hasTouch: true, isMobile: true });
    // Told by the log, not by asking the page: a page that scripts are run in counts as touched.
    const firstFrame = new Promise((resolve) => page.on('console', (message) => {
        if (message.text().startsWith('prism-relay: first frame')) resolve();
    }));
    await page.goto(`${host.url}index.html?scene=Level1`);
    await firstFrame;
    const audioState = () => page.evaluate(() => Module.SDL2?.audioContext?.state ?? 'none');
    const audioBeforeTouch = await audioState();
    await waitFor(page, 'store Ready', (answer) => answer === 'yes', 20000, 'level 1 gets ready');
    await frames(page, 30);
    const title = await query(page, 'text levelName');
    expect(`the title reads German, the first of the browser's languages the game has ("${title}")`,
        title === 'Stufe 1');
    const pageLanguage = await page.evaluate(() => document.documentElement.lang);
    expect(`the page is declared German, as the game reads (lang="${pageLanguage}")`, pageLanguage === 'de');

    // The canvas is drawn at the device's pixel ratio: text and edges stay crisp.
    const size = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    expect(`the canvas has ${size} pixels, not the page's 800x450 at ratio ${ratio}`,
        size[0] === 800 * ratio && size[1] === 450 * ratio);

    // The emitter's beam runs east along the first row to the block that turns it north.
    const along = [];
    for (let step = 0.8; step < 1.9; step += 0.1) along.push(await query(page, `point Start_r 0 0 ${step}`));
    expect('the emitter is found on the page', along.every((point) => point !== null));
    const shot = await page.screenshot({ type: 'png' });
    if (screenshotFile) await writeFile(screenshotFile, shot);
    if (along.every((point) => point !== null)) {
        const pixels = await pixelsAt(page, shot, along.map(([x, y]) => [x * ratio, y * ratio]));
        const red = pixels.filter(([r, g, b]) => r > 150 && r > g + 60 && r > b + 60).length;
        expect(`the lit beam is red along its path (${red} of ${pixels.length}: ${JSON.stringify(pixels)})`,
            red >= Math.floor(pixels.length * 3 / 4));
    }

    expect(`sound waits for the first touch (${audioBeforeTouch})`, audioBeforeTouch === 'suspended');

    await playSolution(page);
    expect(`sound plays after the first touch (${await audioState()})`, (await audioState()) === 'running');
    const finish = await waitFor(page, 'control SetEndLevel', Array.isArray, 5000, 'the finish control shows');
    await page.touchscreen.tap(finish[0], finish[1]);
    const next = await waitFor(page, 'control NextLevel', Array.isArray, 5000, 'the end panel shows');
    await waitFor(page, 'store level_1', (answer) => answer === 'yes', 5000, 'level 1 is stored completed');
    // The mouse is the same pointer: its click on the end panel's button opens level 2.
    await page.mouse.click(next[0], next[1]);
    await waitFor(page, 'text levelName', (answer) => answer === 'Stufe 2', 10000, 'a click opens level 2');
    // The save reaches IndexedDB after the store's write returns.
    await page.waitForFunction(() => !Module.prismCopying, { timeout: 5000 });

    // A reload keeps progress. The start page asks for consent first (the level was opened
    // directly, so it was never answered), then the main menu shows level 1 completed.
    await page.goto(`${host.url}index.html`);
    const accept = await waitFor(page, 'control Accept', Array.isArray, 20000, 'the start leads to the consent question');
    await page.touchscreen.tap(accept[0], accept[1]);
    const close = await waitFor(page, 'control Close', Array.isArray, 5000, 'the answer shows');
    await page.touchscreen.tap(close[0], close[1]);
    await levelOneTile(page, 'after the reload');
    expect('the store still has level 1 completed after the reload', (await query(page, 'store level_1')) === 'yes');
    // The menu saved the consent: the new tab goes straight to the menu.
    await page.waitForFunction(() => !Module.prismCopying, { timeout: 5000 });

    // Turned to portrait, the canvas follows: it fills the page again at the new pixel ratio, which
    // the drawing buffer keeps to 2 (a phone's 3 costs 2.25 times the pixels for no visible gain).
    await page.setViewport({ width: 450, height: 800, deviceScaleFactor: 3, hasTouch: true, isMobile: true });
    await frames(page, 10);
    const turned = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    expect(`after turning, the canvas has ${turned} pixels, not 900x1600`, turned[0] === 900 && turned[1] === 1600);
    await page.close();

    // And after the tab was closed, in a new one.
    const tab = listen(await browser.newPage());
    await tab.goto(`${host.url}index.html`);
    await levelOneTile(tab, 'in a new tab');
    await tab.close();

    // When storage fails, the page says so once and level 1 plays on to its end panel: with the
    // browser's storage refused, and with the store file unwritable inside working storage (a
    // folder where it goes), which only the store itself finds out. Each in its own storage.
    const storageFaults = [
        { name: 'storage refused', says: 'storage refused',
          before: () => { IDBFactory.prototype.open = () => { throw new Error('storage refused'); }; } },
        { name: 'store file unwritable', says: 'could not save the progress store',
          after: () => {
              try { FS.unlink('/save/progress.db'); } catch { /* not saved yet */ }
              FS.mkdir('/save/progress.db');
          } },
    ];
    for (const fault of storageFaults) {
        const context = await browser.createBrowserContext();
        const blocked = listen(await context.newPage());
        const reports = [];
        blocked.on('console', (message) => {
            if (message.text().startsWith('prism-relay: storage: ')) reports.push(message.text().slice(22));
        });
        await blocked.setViewport({ width: 800, height: 450, deviceScaleFactor: 1, hasTouch: true, isMobile: true });
        // A context of its own takes none of the browser's --accept-lang: the same languages again.
        await setLanguages(blocked, 'ja-JP,de-DE,fr,en-US');
        if (fault.before) await blocked.evaluateOnNewDocument(fault.before);
        await blocked.goto(`${host.url}index.html?scene=Level1`);
        await waitFor(blocked, 'store Ready', (answer) => answer === 'yes', 20000, `${fault.name}: level 1 starts`);
        if (fault.after) await blocked.evaluate(fault.after);
        await frames(blocked, 30);
        await playSolution(blocked);
        const end = await waitFor(blocked, 'control SetEndLevel', Array.isArray, 5000, `${fault.name}: the finish control shows`);
        await blocked.touchscreen.tap(end[0], end[1]);
        await waitFor(blocked, 'control NextLevel', Array.isArray, 5000, `${fault.name}: the end panel shows`);
        const notice = await blocked.evaluate(() => {
            const element = document.getElementById('notice');
            return { shown: getComputedStyle(element).display !== 'none', text: element.querySelector('p').textContent };
        });
        // In the page's language and the player's words: the browser's own error is for the
        // console only, the first of its lines naming the failure.
        expect(`${fault.name}: the page says in German that progress cannot be saved (${JSON.stringify(notice)})`,
            notice.shown &&
            notice.text === 'Dieser Browser kann deinen Fortschritt nicht speichern, du kannst aber weiterspielen.');
        expect(`${fault.name}: the console names the failure and the notice does not (${JSON.stringify(reports)})`,
            reports.length > 0 && reports[0].includes(fault.says) && !notice.text.includes(fault.says));
        await context.close();
    }

    // Every GL call the game makes is one WebGL2 has: the browser logs no GL error.
    const glErrors = log.filter((line) => /WebGL|GL_INVALID|INVALID_(ENUM|VALUE|OPERATION)/.test(line));
    expect(`no WebGL errors (${glErrors.join('; ')})`, glErrors.length === 0);
} catch (error) {
    failures.push(error.message);
} finally {
    await browser.close();
    host.close();
}
if (failures.length) {
    console.error(`web build: FAILED\n  ${failures.join('\n  ')}\npage log:\n  ${log.join('\n  ')}`);
    process.exit(1);
}
console.log('web build: level 1 drawn, solved by touch, and still completed after a reload');
