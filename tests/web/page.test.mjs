// The page in Chromium, against the native build: the stages, the reports byte for byte as
// catena-check writes them, the error navigation as the core runs it, a million rows, the help
// pages, the keyboard, and the controls on a wide and on a phone-sized screen.
// Run by run.sh, which builds what the environment names:
//   CATENA_PAGE        catena.html
//   CATENA_CHECK       the native catena-check
//   CATENA_PROBE       the native catena-navigation-probe
//   CATENA_GEN_CHAIN   the native catena-gen-chain
//   CATENA_TEST_DATA   tests/data (the golden word files)
//   CATENA_WEB_SHOTS   where the screenshots go
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import process from 'node:process';
import { after, before, test } from 'node:test';

import { launchBrowser } from './browser.mjs';
import { nativeNavigation as nativeNavigationOf, nativeRun as nativeRunOf, required } from './native.mjs';
import {
    Desktop, Phone, allRows, byId, checkChain, click, clickRow, drawnRows, load, openPage, pressKey,
    quitAndDownload, shownControls, shownSelection, textOf,
} from './page_driver.mjs';

const pageFile = required('CATENA_PAGE');
const catenaCheck = required('CATENA_CHECK');
const probe = required('CATENA_PROBE');
const generator = required('CATENA_GEN_CHAIN');
const testData = required('CATENA_TEST_DATA');
const shots = process.env.CATENA_WEB_SHOTS || join(tmpdir(), 'catena-web-shots');

const Caption = 'Legge un file  *.txt e lo carica in Lista, poi consente di verificare i DOPPI ed il ' +
    'rispetto delle REGOLE della CATENA';
const AllCodes = join(testData, 'tutti-i-codici', 'parole.txt');

let browser;
let scratch;
let chain100k;
let chain1m;

before(async () => {
    browser = await launchBrowser();
    scratch = mkdtempSync(join(tmpdir(), 'catena-web-test-'));
    mkdirSync(shots, { recursive: true });
    chain100k = join(scratch, 'catena-100k-crlf.txt');
    chain1m = join(scratch, 'catena-1m.txt');
    execFileSync(generator, ['--words', '100000', '--seed', '7', '--line-end', 'crlf', chain100k]);
    execFileSync(generator, ['--words', '1000000', chain1m]);
});

after(async () => {
    await browser?.close();
    if (scratch) rmSync(scratch, { recursive: true, force: true });
});

function nativeRun(file, mode) {
    return nativeRunOf(catenaCheck, scratch, file, mode);
}

function nativeNavigation(file, rows) {
    return nativeNavigationOf(probe, file, rows);
}

test('at start the page is the window at its start, in Italian', async () => {
    const page = await openPage(browser, pageFile);
    assert.equal(await page.$eval('title', (t) => t.textContent), Caption);
    assert.equal(await textOf(page, 'caption'), Caption);
    assert.equal(await page.$eval('html', (h) => h.lang), 'it');
    assert.deepEqual(await shownControls(page), ['CmdEsci', 'CmdVai', 'Label1', 'List1', 'nuinput', 'nuoutput']);
    for (const [id, text] of [['nuinput', 'RigheT='], ['nuoutput', 'RigheQui='], ['Label1', 'ORIGINALE PULITO'],
        ['CmdVai', 'CARICA'], ['CmdEsci', 'ESCI']]) {
        assert.equal(await textOf(page, id), text, id);
    }
    assert.equal(await page.$eval(byId('mCatenaDoppia'), (item) => item.checked), true);
    assert.equal(await page.$eval(byId('mCatenaSemplice'), (item) => item.checked), false);
    // The buttons in the window's colours, every one a real button.
    for (const [id, colour] of [['CmdVai', 'rgb(255, 192, 192)'], ['CmdDoppi', 'rgb(128, 255, 128)'],
        ['CmdCatena', 'rgb(192, 192, 255)'], ['CmdEsci', 'rgb(255, 255, 128)']]) {
        const [tag, background] = await page.$eval(byId(id), (b) => [b.tagName, getComputedStyle(b).backgroundColor]);
        assert.equal(tag, 'BUTTON', id);
        assert.equal(background, colour, id);
    }
    await page.close();
});

test('the buttons take a chain through the stages of the window, with its counters', async () => {
    const page = await openPage(browser, pageFile);
    const native = nativeRun(AllCodes, 'mCatenaDoppia');
    const legend = ['Label8(0)', 'Label8(1)', 'Label8(2)', 'Label8(3)'];
    const stages = [
        {
            run: () => load(page, AllCodes),
            shown: ['CmdDoppi', 'CmdEsci', 'Label1', 'Label2', 'Label3', 'List1', 'List2', 'List3', 'nuinput', 'nuoutput'],
            captions: { nuinput: native.counters[0], nuoutput: native.counters[1], Label2: 'ALFABETICO', Label3: 'ERRORI' },
        },
        {
            run: () => click(page, 'CmdDoppi'),
            shown: ['CmdCatena', 'CmdEsci', 'Label1', 'Label2', 'Label3', 'List1', 'List2', 'List3', 'nuDoppi', 'nuinput',
                'nuoutput'],
            captions: { nuDoppi: native.counters[2] },
        },
        {
            run: () => click(page, 'CmdCatena'),
            shown: ['CmdEsci', 'Label1', 'Label3', 'Label4', ...legend, 'List1', 'List3', 'List4', 'nuDoppi', 'nuErrori',
                'nuLett', 'nuinput', 'nuoutput'].sort(),
            captions: {
                nuLett: native.counters[3], nuErrori: native.counters[4], Label4: 'VERIFICA  REGOLE.',
                'Label8(3)': '#   Modifica', 'Label8(2)': '+    Aggiunta', 'Label8(1)': '-     Cancellazione',
                'Label8(0)': '@   Anagramma',
            },
        },
    ];
    for (const stage of stages) {
        await stage.run();
        assert.deepEqual(await shownControls(page), stage.shown);
        for (const [id, caption] of Object.entries(stage.captions)) assert.equal(await textOf(page, id), caption, id);
    }
    // The lists show the rows the reports hold, spaces and all.
    const lines = (bytes) => bytes.toString('latin1').split('\r\n').slice(0, -1);
    assert.deepEqual(await allRows(page, 'List4'), lines(native['CatRegole.txt']));
    assert.deepEqual(await allRows(page, 'List3'), lines(native['CatErrori.txt']));
    await page.close();
});

test('ESCI offers both reports, byte for byte as catena-check writes them', async (t) => {
    const cases = [
        { name: 'tutti-i-codici, catena doppia', file: AllCodes, mode: 'mCatenaDoppia' },
        { name: 'tutti-i-codici, catena semplice', file: AllCodes, mode: 'mCatenaSemplice' },
        { name: 'catena-semplice', file: join(testData, 'catena-semplice', 'parole.txt'), mode: 'mCatenaSemplice' },
        { name: '100.000 parole, CR LF, catena semplice', file: () => chain100k, mode: 'mCatenaSemplice' },
        { name: '100.000 parole, CR LF, catena doppia', file: () => chain100k, mode: 'mCatenaDoppia' },
    ];
    for (const c of cases) {
        await t.test(c.name, async () => {
            const file = typeof c.file === 'function' ? c.file() : c.file;
            const page = await openPage(browser, pageFile);
            await checkChain(page, file, c.mode);
            const downloaded = await quitAndDownload(page, mkdtempSync(join(scratch, 'scaricati-')));
            const native = nativeRun(file, c.mode);
            for (const name of ['CatErrori.txt', 'CatRegole.txt']) assert.ok(downloaded[name].equals(native[name]), name);
            await page.close();
        });
    }
    await t.test('ESCI at start: two empty reports', async () => {
        const page = await openPage(browser, pageFile);
        const downloaded = await quitAndDownload(page, mkdtempSync(join(scratch, 'scaricati-')));
        assert.deepEqual([downloaded['CatErrori.txt'].length, downloaded['CatRegole.txt'].length], [0, 0]);
        // The lists stay, and "Torna alle liste" goes back to them.
        assert.equal(await page.$eval('#Form1', (form) => form.inert), false);
        await page.click('#torna');
        assert.equal(await page.$eval('#resoconti', (section) => section.hidden), true);
        assert.deepEqual(await shownControls(page), ['CmdEsci', 'CmdVai', 'Label1', 'List1', 'nuinput', 'nuoutput']);
        await page.close();
    });
});

test('a click on an error row selects the rows the core\'s navigation selects', async (t) => {
    const cases = [
        // Headers, one duplicate clicked again and again (it walks), the rule errors, and back.
        { name: 'tutti-i-codici', file: AllCodes, rows: [1, 2, 2, 3, 2, 2, 0, 8, 9, 7, 2, 6, 1] },
        { name: '100.000 parole', file: () => chain100k, rows: null },
    ];
    for (const c of cases) {
        await t.test(c.name, async () => {
            const file = typeof c.file === 'function' ? c.file() : c.file;
            const page = await openPage(browser, pageFile);
            await checkChain(page, file);
            const errorRows = await page.evaluate(() => window.catenaPage.state.lists.List3.rows);
            // Far down the list as well: the last duplicates and the last rule errors.
            const rows = c.rows ?? [1, 2, 2, errorRows - 1, errorRows - 2, errorRows - 1, 3, 2];
            const expected = nativeNavigation(file, rows);
            for (const [i, row] of rows.entries()) {
                await clickRow(page, 'List3', row);
                const shown = {
                    row,
                    list1: await shownSelection(page, 'List1'),
                    list4: await shownSelection(page, 'List4'),
                };
                assert.deepEqual(shown, expected[i], `clic ${i + 1} sulla riga ${row}`);
            }
            await page.close();
        });
    }
});

test('keyboard alone: Tab reaches the buttons and lists with a visible focus, arrows navigate', async () => {
    const page = await openPage(browser, pageFile);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'CmdVai');
    await checkChain(page, AllCodes);
    // After CATENA ? the focus is on the error list, whose arrows run the navigation.
    assert.equal(await page.evaluate(() => document.activeElement.id), 'List3');
    const rulesHeader = await page.evaluate(() => window.catenaPage.state.lists.List3.selected);
    await pressKey(page, 'ArrowDown');
    const expected = nativeNavigation(AllCodes, [rulesHeader + 1])[0];
    assert.equal(await shownSelection(page, 'List3'), rulesHeader + 1);
    assert.equal(await shownSelection(page, 'List1'), expected.list1);
    assert.equal(await shownSelection(page, 'List4'), expected.list4);
    // Tab goes on to ESCI, whose focus can be seen.
    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'CmdEsci');
    const outline = await page.$eval(byId('CmdEsci'), (b) => getComputedStyle(b).outlineStyle);
    assert.notEqual(outline, 'none');
    // Enter on ESCI ends the program and offers the reports.
    await page.keyboard.press('Enter');
    await page.waitForSelector('#resoconti:not([hidden])');
    await page.close();
});

test('a million rows: the page answers while they load, each list scrolls to its end at once, the reports are whole', async () => {
    const page = await openPage(browser, pageFile);
    const [chooser] = await Promise.all([page.waitForFileChooser(), page.click(byId('CmdVai'))]);
    await chooser.accept([chain1m]);
    // The page's own thread stays free while the worker reads: it is seen busy, not frozen.
    await page.waitForFunction(() => window.catenaPage.busy());
    await page.waitForFunction(() => window.catenaPage.completed.length >= 1, { timeout: 120000 });
    await click(page, 'CmdDoppi');
    await click(page, 'CmdCatena');
    const native = nativeRun(chain1m, 'mCatenaDoppia');
    const lastStep = native['CatRegole.txt'].toString('latin1').split('\r\n').at(-2);
    for (const list of ['List1', 'List4']) {
        await page.$eval(byId(list), (element) => {
            element.scrollTop = element.scrollHeight;
        });
        await page.waitForFunction((id) => {
            const option = document.getElementById(id).querySelector('[role="option"]:last-child');
            return option && option.getAttribute('aria-posinset') === option.getAttribute('aria-setsize');
        }, {}, list);
        const rows = await drawnRows(page, list);
        assert.ok(rows.length < 60, `${list}: ${rows.length} righe disegnate`);
        const last = await page.$eval(byId(list), (element) => {
            const options = element.querySelectorAll('[role="option"]');
            const option = options[options.length - 1];
            const box = option.getBoundingClientRect();
            const frame = element.getBoundingClientRect();
            return {
                position: Number(option.getAttribute('aria-posinset')),
                size: Number(option.getAttribute('aria-setsize')),
                whole: box.bottom <= frame.bottom + 0.5,
            };
        });
        assert.equal(last.position, last.size, list);
        assert.ok(last.whole, `${list}: l'ultima riga si vede intera`);
        if (list === 'List4') assert.equal(rows.at(-1), lastStep);
    }
    assert.equal(await textOf(page, 'nuoutput'), native.counters[1]);
    // And the reports of a million rows, as catena-check writes them.
    const downloaded = await quitAndDownload(page, mkdtempSync(join(scratch, 'scaricati-')));
    for (const name of ['CatErrori.txt', 'CatRegole.txt']) assert.ok(downloaded[name].equals(native[name]), name);
    await page.close();
});

test('the help pages open from the page, offline, and link to each other', async () => {
    const page = await openPage(browser, pageFile);
    for (const [id, title] of [['mAiutoF1', 'Istruzioni del programma'], ['mDesGioco', 'Descrizione del gioco']]) {
        const opened = new Promise((resolve) => browser.once('targetcreated', resolve));
        await page.click(byId(id));
        const help = await (await opened).page();
        await help.waitForFunction((wanted) => document.title.includes(wanted), {}, title);
        assert.equal(await help.$eval('h1', (h) => h.textContent), title);
        const other = await help.$$eval('a[href^="?aiuto/"]', (links) => links.length);
        assert.ok(other > 0, `${id}: collegamenti all'altra pagina`);
        await help.close();
    }
    // F1 opens the instructions, as in the window.
    const opened = new Promise((resolve) => browser.once('targetcreated', resolve));
    await page.keyboard.press('F1');
    const help = await (await opened).page();
    await help.waitForFunction(() => document.title.includes('Istruzioni del programma'));
    await help.close();
    await page.close();
});

// Every shown control of the form can be brought into view and hit in its middle, and the page
// never needs scrolling sideways.
async function unreachableControls(page) {
    return page.evaluate(() => {
        const problems = [];
        if (document.documentElement.scrollWidth > window.innerWidth) problems.push('la pagina scorre di lato');
        const controls = [...document.querySelectorAll('button, input[type="radio"], a[href], [role="listbox"]')]
            .filter((e) => !e.closest('[hidden]') && !e.closest('dialog'));
        for (const control of controls) {
            control.scrollIntoView({ block: 'center', inline: 'center' });
            const box = control.getBoundingClientRect();
            const name = control.id || control.textContent;
            if (box.width === 0 || box.height === 0) problems.push(`${name}: senza misure`);
            if (box.left < 0 || box.right > window.innerWidth) problems.push(`${name}: fuori dallo schermo`);
            const hit = document.elementFromPoint(box.left + box.width / 2, box.top + box.height / 2);
            if (!hit || !(control.contains(hit) || hit.contains(control) || hit.control === control)) {
                problems.push(`${name}: coperto da ${hit ? hit.id || hit.tagName : 'niente'}`);
            }
        }
        window.scrollTo(0, 0);
        return problems;
    });
}

test('on a 1280- and a 390-pixel screen every control stays in view and within reach', async (t) => {
    for (const [name, viewport] of [['1280', Desktop], ['390', Phone]]) {
        await t.test(`${name} pixel`, async () => {
            const page = await openPage(browser, pageFile, viewport);
            const stages = [
                ['inizio', async () => {}],
                ['caricato', () => load(page, AllCodes)],
                ['doppi', () => click(page, 'CmdDoppi')],
                ['catena', () => click(page, 'CmdCatena')],
            ];
            for (const [stage, run] of stages) {
                await run();
                assert.deepEqual(await unreachableControls(page), [], `${name} px, ${stage}`);
                await page.screenshot({ path: join(shots, `catena-${name}-${stage}.png`) });
            }
            await page.close();
        });
    }
});
