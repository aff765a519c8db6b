// Driving catena.html as a user does, for the tests and the benchmark: the real file chooser,
// clicks on the buttons and rows, the downloads of the reports.
import { existsSync, readFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';

const CommandTimeoutMs = 120000;

export const Desktop = { width: 1280, height: 800 };
export const Phone = { width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 1 };

export function byId(id) {
    return `[id="${id}"]`;
}

// A new tab on the page (a file, or an http address from servePage), once the program in its
// worker is ready. Unless `fileAccess` is asked for, the tab has no File System Access API, as
// in Firefox and Safari; with it, its pickers answer from the tab's own storage (answerPickers).
// `script` runs in the tab before the page's own.
export async function openPage(browser, pageFile, viewport = Desktop, { fileAccess = false, script = null } = {}) {
    const page = await browser.newPage();
    page.on('pageerror', (error) => console.error(`pagina: ${error.message}`));
    await page.setViewport(viewport);
    await page.evaluateOnNewDocument(fileAccess ? answerPickers : withoutFileAccess);
    if (script) await page.evaluateOnNewDocument(script);
    await page.goto(pageFile.startsWith('http:') ? pageFile : pathToFileURL(pageFile).href);
    await page.waitForFunction(() => window.catenaPage && window.catenaPage.state !== null);
    return page;
}

function withoutFileAccess() {
    delete window.showOpenFilePicker;
    delete window.showDirectoryPicker;
}

// Headless Chromium has the File System Access API but no picker to answer: the test's pickers
// give real handles of the tab's private storage instead, the file named in
// window.catenaTestFile and the folder "resoconti" (picks counted in window.catenaTestFolderPicks).
function answerPickers() {
    window.catenaTestFolderPicks = 0;
    window.showOpenFilePicker = async () => {
        const root = await navigator.storage.getDirectory();
        return [await root.getFileHandle(window.catenaTestFile)];
    };
    window.showDirectoryPicker = async () => {
        ++window.catenaTestFolderPicks;
        const root = await navigator.storage.getDirectory();
        return root.getDirectoryHandle('resoconti', { create: true });
    };
}

// The page at an http address of this machine, since the tab's private storage needs one.
export async function servePage(pageFile) {
    const html = readFileSync(pageFile);
    const server = createServer((request, response) => {
        response.writeHead(200, { 'content-type': 'text/html; charset=utf-8' });
        response.end(html);
    });
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
    return { address: `http://127.0.0.1:${server.address().port}/catena.html`, close: () => server.close() };
}

// Writes `bytes` to the file `name` of the tab's private storage (replacing it).
export function putInStorage(page, name, bytes) {
    return page.evaluate(async (fileName, data) => {
        const root = await navigator.storage.getDirectory();
        const writer = await (await root.getFileHandle(fileName, { create: true })).createWritable();
        await writer.write(new Uint8Array(data));
        await writer.close();
    }, name, [...bytes]);
}

// The bytes of `folder`/`name` in the tab's private storage, or null when it is not there.
export async function readFromStorage(page, folder, name) {
    const data = await page.evaluate(async (folderName, fileName) => {
        try {
            const root = await navigator.storage.getDirectory();
            const file = await (await (await root.getDirectoryHandle(folderName)).getFileHandle(fileName)).getFile();
            return [...new Uint8Array(await file.arrayBuffer())];
        } catch {
            return null;
        }
    }, folder, name);
    return data === null ? null : Buffer.from(data);
}

// Does what `action` does and waits until the program has finished the command it started
// (with `op`, until a command of that name has finished).
export async function finished(page, action, op = null) {
    const before = await page.evaluate(() => window.catenaPage.completed.length);
    await action();
    await page.waitForFunction((n, name) => {
        const done = window.catenaPage.completed.slice(n);
        return name === null ? done.length > 0 : done.some((command) => command.op === name);
    }, { timeout: CommandTimeoutMs }, before, op);
    return page.evaluate(() => window.catenaPage.completed.at(-1));
}

// CARICA, and the file chosen in the browser's file chooser.
export function load(page, file) {
    return chooseThrough(page, 'CmdVai', file);
}

// CARICA (or another button that chooses a file) where the page has file handles: the picker
// answers with `name` from the tab's storage.
export function loadFromStorage(page, name, id = 'CmdVai') {
    return finished(page, async () => {
        await page.evaluate((fileName) => {
            window.catenaTestFile = fileName;
        }, name);
        await page.click(byId(id));
    });
}

// A button that opens the file chooser (Carica un altro file, Ricarica without file handles).
export function chooseThrough(page, id, file) {
    return finished(page, async () => {
        const [chooser] = await Promise.all([page.waitForFileChooser(), page.click(byId(id))]);
        await chooser.accept([file]);
    });
}

export function click(page, id) {
    return finished(page, () => page.click(byId(id)));
}

export async function chooseMode(page, id) {
    if (await page.$eval(byId(id), (item) => item.checked)) return;
    await finished(page, () => page.click(byId(id)));
}

// CARICA, DOPPI ? and CATENA ?, in the mode asked for.
export async function checkChain(page, file, mode = 'mCatenaDoppia') {
    await chooseMode(page, mode);
    const times = [await load(page, file)];
    times.push(await click(page, 'CmdDoppi'));
    times.push(await click(page, 'CmdCatena'));
    return times;
}

// The ids of the window's controls that the page shows.
export function shownControls(page) {
    return page.$$eval('#Form1 [id]', (elements) =>
        elements.filter((e) => !e.closest('[hidden]') && !e.id.includes('-riga-')).map((e) => e.id).sort());
}

export function textOf(page, id) {
    return page.$eval(byId(id), (element) => element.textContent);
}

// The row the list shows as selected (-1 when it shows none): drawn, so in view.
export function shownSelection(page, list) {
    return page.$eval(byId(list), (element) => {
        const option = element.querySelector('[role="option"][aria-selected="true"]');
        return option ? Number(option.dataset.row) : -1;
    });
}

// The texts of the rows the list draws, once they have all arrived from the worker.
export async function drawnRows(page, list) {
    await page.waitForFunction((id) => {
        const options = [...document.getElementById(id).querySelectorAll('[role="option"]')];
        return options.length > 0 && options.every((o) => o.dataset.pending === undefined);
    }, {}, list);
    return page.$$eval(`${byId(list)} [role="option"]`, (options) => options.map((o) => o.textContent));
}

// Every row of the list, gathered a screenful at a time from the top.
export async function allRows(page, list) {
    const rows = new Map();
    const count = await page.evaluate((id) => window.catenaPage.state.lists[id].rows, list);
    for (let top = 0; rows.size < count; ) {
        await page.$eval(byId(list), (element, at) => {
            element.scrollTop = at;
        }, top);
        await drawnRows(page, list);
        const drawn = await page.$$eval(`${byId(list)} [role="option"]`, (options) =>
            options.map((o) => [Number(o.dataset.row), o.textContent]));
        for (const [row, text] of drawn) rows.set(row, text);
        top = await page.$eval(byId(list), (element) => element.scrollTop + element.clientHeight / 2);
    }
    return [...rows.keys()].sort((a, b) => a - b).map((row) => rows.get(row));
}

// Scrolls the row into view, clicks it and waits for the program's answer.
export async function clickRow(page, list, row) {
    await page.$eval(byId(list), (element, wanted) => {
        const height = parseFloat(getComputedStyle(element).getPropertyValue('--row-height'));
        element.scrollTop = wanted * height;
    }, row);
    // The list draws its rows again on its scroll event: until then an option may still stand
    // for the row it showed before.
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
    const option = `[id="${list}-riga-${row}"]`;
    await page.waitForSelector(option);
    return finishedRow(page, () => page.click(option));
}

// Row choices are answered without being counted as commands: wait for the selection to arrive.
async function finishedRow(page, action) {
    const before = await page.evaluate(() => window.catenaPage.rowAnswers);
    await action();
    await page.waitForFunction((n) => window.catenaPage.rowAnswers > n, { timeout: CommandTimeoutMs }, before);
}

export async function pressKey(page, key) {
    await finishedRow(page, () => page.keyboard.press(key));
}

// ESCI, then both reports downloaded through their links into `folder`; returns their bytes.
export async function quitAndDownload(page, folder) {
    await click(page, 'CmdEsci');
    const session = await page.browser().target().createCDPSession();
    await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: folder, eventsEnabled: true });
    const reports = {};
    for (const name of ['CatErrori.txt', 'CatRegole.txt']) {
        const done = new Promise((resolve) => {
            const listener = (event) => {
                if (event.state === 'completed') {
                    session.off('Browser.downloadProgress', listener);
                    resolve();
                }
            };
            session.on('Browser.downloadProgress', listener);
        });
        await page.click(`#resoconti-elenco a[download="${name}"]`);
        await done;
        const file = join(folder, name);
        if (!existsSync(file)) throw new Error(`${name} non scaricato`);
        reports[name] = readFileSync(file);
    }
    await session.detach();
    return reports;
}
