// Every screen of the game at the shapes phones and screens come in: 360x640, 390x844 and 844x390
// phones (with a notch's safe-area insets), a 1024x600 tablet and a 2560x1080 wide screen. On each
// screen every shown control and text lies inside the page's safe area, no control covers
// another, and on the phones every control is at least 44 CSS pixels on its shorter side. Under an
// open dialog only the dialog is looked at: its shade covers the rest on purpose.
// Usage: node layout.mjs SITE_DIR [SCREENSHOT_DIR]   (NODE_PATH holds puppeteer-core; with a
// folder, each screen at 390x844 and 844x390 is saved there)
import { serve, launch, query, waitFor, frames, tap, playSolution, toMainMenu } from './WebPage.mjs';

const [site, shots] = process.argv.slice(2);
const host = await serve(site);
const browser = await launch();
const failures = [];
const log = [];

const shapes = [
    { name: '360x640', width: 360, height: 640, deviceScaleFactor: 3, phone: true, insets: { top: 24, bottom: 0, left: 0, right: 0 } },
    { name: '390x844', width: 390, height: 844, deviceScaleFactor: 3, phone: true, insets: { top: 47, bottom: 34, left: 0, right: 0 } },
    { name: '844x390', width: 844, height: 390, deviceScaleFactor: 3, phone: true, insets: { top: 0, bottom: 21, left: 47, right: 47 } },
    { name: '1024x600', width: 1024, height: 600, deviceScaleFactor: 1, phone: false, insets: { top: 0, bottom: 0, left: 0, right: 0 } },
    { name: '2560x1080', width: 2560, height: 1080, deviceScaleFactor: 1, phone: false, insets: { top: 0, bottom: 0, left: 0, right: 0 } },
];
const kSmallest = 44; // CSS pixels, a fingertip
const kSlack = 0.5;   // rounding of CSS pixels

// The overlap of two [left, top, right, bottom] rectangles, in CSS pixels squared.
const overlap = (a, b) => Math.max(0, Math.min(a[2], b[2]) - Math.max(a[0], b[0])) *
    Math.max(0, Math.min(a[3], b[3]) - Math.max(a[1], b[1]));

// Checks the screen shown now, named `screen`, at `shape`.
async function look(page, shape, screen) {
    await frames(page, 40); // panels finish popping in
    const drawn = await query(page, 'layout');
    const safe = [shape.insets.left, shape.insets.top, shape.width - shape.insets.right, shape.height - shape.insets.bottom];
    const where = `${shape.name}, ${screen}`;
    // A dialog's shade (a control over nearly the whole page) takes every press: what lies under
    // the last one drawn is covered on purpose, and only what is drawn after it is looked at.
    const page_ = [safe[2] - safe[0], safe[3] - safe[1]];
    const shade = drawn.findLastIndex((widget) => widget.kind === 'button' &&
        (widget.rect[2] - widget.rect[0]) * (widget.rect[3] - widget.rect[1]) >= 0.9 * page_[0] * page_[1]);
    const widgets = drawn.slice(shade + 1);
    const controls = widgets.filter((widget) => widget.kind !== 'text');
    for (const widget of widgets) {
        const [left, top, right, bottom] = widget.rect;
        if (left < safe[0] - kSlack || top < safe[1] - kSlack || right > safe[2] + kSlack || bottom > safe[3] + kSlack)
            failures.push(`${where}: ${widget.kind} "${widget.name}" (${widget.text}) at ${widget.rect.map(Math.round)} is outside the safe area ${safe}`);
    }
    for (const control of controls) {
        const [left, top, right, bottom] = control.rect;
        // A control not pressable yet (undo with nothing to undo) is still one to be pressed later.
        if (shape.phone && Math.min(right - left, bottom - top) < kSmallest - kSlack)
            failures.push(`${where}: control "${control.name}" is ${Math.round(right - left)}x${Math.round(bottom - top)} CSS px, under ${kSmallest}`);
    }
    for (let i = 0; i < controls.length; ++i)
        for (let j = i + 1; j < controls.length; ++j)
            if (overlap(controls[i].rect, controls[j].rect) > 1)
                failures.push(`${where}: controls "${controls[i].name}" and "${controls[j].name}" overlap`);
    // A text drawn over a control it is no label of (one that lies within it) covers it.
    const within = (inner, outer) => inner[0] >= outer[0] - kSlack && inner[1] >= outer[1] - kSlack &&
        inner[2] <= outer[2] + kSlack && inner[3] <= outer[3] + kSlack;
    widgets.forEach((text, t) => {
        if (text.kind !== 'text') return;
        widgets.slice(0, t).forEach((control) => {
            if (control.kind !== 'text' && overlap(text.rect, control.rect) > 1 && !within(text.rect, control.rect))
                failures.push(`${where}: text "${text.name}" (${text.text}) covers control "${control.name}"`);
        });
    });
    if (shots && (shape.name === '390x844' || shape.name === '844x390'))
        await page.screenshot({ path: `${shots}/${shape.name}-${screen.replaceAll(' ', '-')}.png` });
}

async function walk(shape) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    page.on('console', (message) => log.push(message.text()));
    await page.setViewport(shape.phone
        ? { width: shape.width, height: shape.height, deviceScaleFactor: shape.deviceScaleFactor, hasTouch: true, isMobile: true }
        : { width: shape.width, height: shape.height, deviceScaleFactor: shape.deviceScaleFactor });
    const client = await page.createCDPSession();
    await client.send('Emulation.setSafeAreaInsetsOverride', { insets: shape.insets });

    await page.goto(`${host.url}index.html`);
    await waitFor(page, 'control Accept', Array.isArray, 20000, 'the consent question');
    await look(page, shape, 'consent');
    await tap(page, 'Accept');
    await waitFor(page, 'control Close', Array.isArray, 5000, 'the answer');
    await look(page, shape, 'consent answer');
    await tap(page, 'Close');
    await waitFor(page, 'control SelectLevel', Array.isArray, 10000, 'the main menu');
    await look(page, shape, 'main menu');
    const panels = [
        ['SelectLevel', 'level selection', 'CloseSelectLevel'],
        ['OpenOptions', 'options', 'CloseOptions'],
        ['OpenFreeHint', 'free hint', 'CloseFreeHint'],
        ['Exit', 'exit question', 'ExitNo'],
    ];
    for (const [open, screen, close] of panels) {
        await tap(page, open);
        await look(page, shape, screen);
        if (open === 'SelectLevel') {
            await tap(page, '#level_1', 'level 1\'s tile');
            await look(page, shape, 'play question');
            await tap(page, 'NoLoad');
            await frames(page, 30); // the question pops out
        }
        await tap(page, close);
        await frames(page, 30);
    }
    await tap(page, 'SelectLevel');
    await tap(page, '#level_1', 'level 1\'s tile');
    await tap(page, 'YesLoad');
    await waitFor(page, 'store Ready', (answer) => answer === 'yes', 20000, 'level 1');
    await look(page, shape, 'level');
    await tap(page, 'OpenMenu');
    await look(page, shape, 'side menu');
    for (const [open, screen, close] of [['SetRestart', 'restart question', 'NoRestart'], ['SetMainMenu', 'leave question', 'NoMainMenu']]) {
        await tap(page, open);
        await look(page, shape, screen);
        await tap(page, close);
        await frames(page, 30);
    }
    await tap(page, 'CloseMenu');
    await frames(page, 30);
    await playSolution(page);
    await waitFor(page, 'control SetEndLevel', Array.isArray, 5000, 'the finish control');
    await look(page, shape, 'solved');
    await tap(page, 'SetEndLevel');
    await waitFor(page, 'control NextLevel', Array.isArray, 5000, 'the end panel');
    await look(page, shape, 'end panel');
    await context.close();
}

try {
    for (const shape of shapes) {
        const started = Date.now();
        await walk(shape).catch((error) => failures.push(`${shape.name}: ${error.message}`));
        console.log(`${shape.name}: ${Date.now() - started} ms`);
    }
} finally {
    await browser.close();
    host.close();
}
if (failures.length) {
    console.error(`layout: FAILED\n  ${failures.join('\n  ')}`);
    process.exit(1);
}
console.log('layout: every screen fits every shape');
