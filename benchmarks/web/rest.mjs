// What a board at rest costs the phone: frames drawn per second and the CPU of the browser's GPU
// process (which rasterises WebGL in software here, as a phone's GPU would in hardware) and of the
// page's renderer process, over level 1 left alone, with effects on and off, before and after the
// page learnt to rest: "before" draws every frame at the device's full pixel ratio of 3
// (?redraw=always&pixelRatio=3), "after" is the page as shipped. All in one run, so that the
// figures compare. Each figure is taken over 10 s after 8 s of warm-up.
// Usage: node rest.mjs SITE_DIR   (NODE_PATH holds puppeteer-core); prints JSON
import { readFile, readdir } from 'node:fs/promises';
import { serve, launch, query, waitFor, tap, toMainMenu } from '../../tests/web/WebPage.mjs';

const [site] = process.argv.slice(2);
const host = await serve(site);
const browser = await launch();
const kTicks = 100; // clock ticks a second in /proc's stat files
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The browser's processes of one type ("gpu-process", "renderer"): its descendants (some come
// through a zygote) whose command line says so.
async function children(type) {
    const parents = new Map(), commands = new Map();
    for (const name of await readdir('/proc')) {
        if (!/^\d+$/.test(name)) continue;
        try {
            const stat = await readFile(`/proc/${name}/stat`, 'utf8');
            parents.set(name, stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
            commands.set(name, await readFile(`/proc/${name}/cmdline`, 'utf8'));
        } catch { /* gone meanwhile */ }
    }
    const root = String(browser.process().pid);
    const descends = (pid) => {
        for (let at = pid, steps = 0; at && at !== '0' && steps < 10; at = parents.get(at), ++steps)
            if (at === root) return true;
        return false;
    };
    return [...commands.keys()].filter((pid) => commands.get(pid).includes(`--type=${type}`) && descends(pid));
}
// CPU seconds used so far by every thread of the processes.
async function cpuSeconds(pids) {
    let ticks = 0;
    for (const pid of pids)
        for (const task of await readdir(`/proc/${pid}/task`).catch(() => [])) {
            const stat = await readFile(`/proc/${pid}/task/${task}/stat`, 'utf8').catch(() => null);
            if (!stat) continue;
            const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
            ticks += Number(fields[11]) + Number(fields[12]); // utime, stime
        }
    return ticks / kTicks;
}

async function measure(flags, effects) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, hasTouch: true, isMobile: true });
    if (!effects) {
        await toMainMenu(page, `${host.url}index.html`);
        await tap(page, 'OpenOptions');
        await tap(page, '#ToggleEffects', 'the effects switch');
        await page.waitForFunction(() => !Module.prismCopying, { timeout: 5000 });
    }
    await page.goto(`${host.url}index.html?scene=Level1${flags}`);
    await waitFor(page, 'store Ready', (answer) => answer === 'yes', 20000, 'level 1');
    await sleep(8000);
    const gpu = await children('gpu-process'), renderer = await children('renderer');
    const before = { drawn: await query(page, 'drawn'), gpu: await cpuSeconds(gpu), renderer: await cpuSeconds(renderer), at: Date.now() };
    await sleep(10000);
    const seconds = (Date.now() - before.at) / 1000;
    const result = {
        drawnPerSecond: +(((await query(page, 'drawn')) - before.drawn) / seconds).toFixed(2),
        gpuProcessCores: +(((await cpuSeconds(gpu)) - before.gpu) / seconds).toFixed(3),
        rendererCores: +(((await cpuSeconds(renderer)) - before.renderer) / seconds).toFixed(3),
        canvas: await page.evaluate(() => [Module.canvas.width, Module.canvas.height]),
    };
    await context.close();
    return result;
}

const results = {};
for (const [name, flags] of [['before', '&redraw=always&pixelRatio=3'], ['after', '']])
    for (const effects of [true, false])
        results[`${name}, effects ${effects ? 'on' : 'off'}`] = await measure(flags, effects);
await browser.close();
host.close();
console.log(JSON.stringify(results, null, 2));
