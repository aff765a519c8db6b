// The word check in the page, against the native build: the box "Controlla le parole nel
// dizionario", the counter Sconosciute=, the line under the error list (each rule error's
// bridges, each unknown word's suggestions) and both reports, byte for byte as
// catena-check --dizionario --ponti gives them with the same dictionary (the page carries Debian's
// hunspell-it and witalian), on the golden word files made for the word check.
// Run by run.sh with the environment page.test.mjs names (CATENA_PAGE, CATENA_CHECK,
// CATENA_TEST_DATA, CATENA_WEB_SHOTS).
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import process from 'node:process';
import { after, before, test } from 'node:test';

import { launchBrowser } from './browser.mjs';
import {
    allRows, byId, checkChain, clickRow, drawnRows, finished, openPage, quitAndDownload, shownControls, textOf,
} from './page_driver.mjs';

function required(name) {
    const value = process.env[name];
    if (!value) throw new Error(`manca la variabile d'ambiente ${name} (vedi tests/web/run.sh)`);
    return value;
}

const pageFile = required('CATENA_PAGE');
const catenaCheck = required('CATENA_CHECK');
const testData = required('CATENA_TEST_DATA');
const shots = process.env.CATENA_WEB_SHOTS || join(tmpdir(), 'catena-web-shots');

// The golden folders whose runs use the dictionary, with their mode.
const cases = readdirSync(testData).filter((name) => {
    try {
        return readFileSync(join(testData, name, 'argomenti.txt'), 'utf8').includes('--dizionario');
    } catch {
        return false;
    }
}).map((name) => ({
    name,
    file: join(testData, name, 'parole.txt'),
    mode: readFileSync(join(testData, name, 'argomenti.txt'), 'utf8').includes('--simple')
        ? 'mCatenaSemplice' : 'mCatenaDoppia',
}));

let browser;
let scratch;

before(async () => {
    browser = await launchBrowser();
    scratch = mkdtempSync(join(tmpdir(), 'catena-web-dizionario-'));
    mkdirSync(shots, { recursive: true });
});

after(async () => {
    await browser?.close();
    if (scratch) rmSync(scratch, { recursive: true, force: true });
});

// catena-check with the system's dictionary (its cache in a folder of the test's own).
function nativeRun(file, mode) {
    const folder = mkdtempSync(join(scratch, 'nativo-'));
    const run = spawnSync(catenaCheck,
        [mode === 'mCatenaSemplice' ? '--simple' : '--double', '--dizionario', '--ponti', '--report-dir', folder, file],
        { env: { ...process.env, XDG_CACHE_HOME: join(scratch, 'cache') } });
    assert.ok(run.status === 0 || run.status === 1, `catena-check: ${run.stderr}`);
    const lines = run.stdout.toString().trimEnd().split('\n');
    const counters = lines.filter((line) => /^[A-Za-z]+=/.test(line));
    return {
        unknown: lines.find((line) => line.startsWith('Sconosciute=')),
        // "CASA -> COSE: " and the bridge line, then each unknown word's suggestion line.
        bridges: lines.filter((line) => line.includes(' -> '))
            .map((line) => line.slice(line.indexOf(': ') + 2)),
        suggestions: lines.slice(counters.length).filter((line) => !line.includes(' -> ')),
        'CatErrori.txt': readFileSync(join(folder, 'CatErrori.txt')),
        'CatRegole.txt': readFileSync(join(folder, 'CatRegole.txt')),
    };
}

function turnWordCheck(page) {
    return finished(page, () => page.click(byId('mDizionario')));
}

test('the word check sits beside the chain mode, off at start', async () => {
    const page = await openPage(browser, pageFile);
    const label = await page.$eval(byId('mDizionario'), (box) => [box.type, box.checked, box.closest('label').textContent.trim()]);
    assert.deepEqual(label, ['checkbox', false, 'Controlla le parole nel dizionario']);
    assert.ok(!(await shownControls(page)).includes('nuSconosciute'));
    assert.equal(await page.$eval(byId('ponti'), (line) => line.hidden), true);
    await page.close();
});

test('with the word check: counter, bridge and suggestion lines and reports as catena-check --dizionario --ponti', async (t) => {
    assert.ok(cases.length > 0, 'nessuna cartella con --dizionario in tests/data');
    for (const c of cases) {
        await t.test(c.name, async () => {
            const native = nativeRun(c.file, c.mode);
            const page = await openPage(browser, pageFile);
            await turnWordCheck(page);
            assert.equal(await page.$eval(byId('mDizionario'), (box) => box.checked), true);
            await checkChain(page, c.file, c.mode);
            assert.equal(await textOf(page, 'nuSconosciute'), native.unknown);

            // Each rule error's row of List3, in order, shows its bridges, and each unknown word's
            // row its suggestions, in the line catena-check prints for it.
            const rows = await allRows(page, 'List3');
            const rulesAt = rows.indexOf('---- ERRORI REGOLE ----');
            const unknownAt = rows.indexOf('---- PAROLE SCONOSCIUTE ----');
            assert.ok(unknownAt > rulesAt, 'manca la parte delle parole sconosciute');
            const sections = [
                { rows: rows.slice(rulesAt + 1, unknownAt), first: rulesAt + 1, lines: native.bridges },
                { rows: rows.slice(unknownAt + 1), first: unknownAt + 1, lines: native.suggestions },
            ];
            for (const section of sections) {
                assert.equal(section.rows.length, section.lines.length);
                for (const [i, text] of section.rows.entries()) {
                    await clickRow(page, 'List3', section.first + i);
                    assert.equal(await textOf(page, 'ponti'), section.lines[i], text);
                    assert.equal(await page.$eval(byId('ponti'), (line) => line.hidden), false);
                }
            }
            await page.screenshot({ path: join(shots, `dizionario-${c.name}.png`) });

            const downloaded = await quitAndDownload(page, mkdtempSync(join(scratch, 'scaricati-')));
            for (const name of ['CatErrori.txt', 'CatRegole.txt']) assert.ok(downloaded[name].equals(native[name]), name);
            await page.close();
        });
    }
});

test('turned off again, CATENA ? lists no unknown word; never turned on, no bridge line shows', async () => {
    for (const turns of [2, 0]) {
        const page = await openPage(browser, pageFile);
        for (let i = 0; i < turns; ++i) await turnWordCheck(page);
        assert.equal(await page.$eval(byId('mDizionario'), (box) => box.checked), false);
        await checkChain(page, cases[0].file, cases[0].mode);
        assert.ok(!(await shownControls(page)).includes('nuSconosciute'));
        const rows = await drawnRows(page, 'List3');
        assert.ok(!rows.includes('---- PAROLE SCONOSCIUTE ----'));
        if (turns === 0) {
            await clickRow(page, 'List3', rows.indexOf('---- ERRORI REGOLE ----') + 1);
            assert.equal(await page.$eval(byId('ponti'), (line) => line.hidden), true);
        }
        await page.close();
    }
});

test('the player\'s words, chosen once, count at once: accepted words leave the unknown ones, refused join them', async () => {
    const chain = join(scratch, 'catena.txt');
    const words = join(scratch, 'mie.txt');
    writeFileSync(chain, 'CASA\nCAXA\n');
    writeFileSync(words, 'CAXA\n*CASA\n');
    const page = await openPage(browser, pageFile);
    await turnWordCheck(page);
    await checkChain(page, chain, 'mCatenaSemplice');
    assert.deepEqual((await drawnRows(page, 'List3')).slice(-2), ['---- PAROLE SCONOSCIUTE ----', 'CAXA']);
    await finished(page, async () => {
        const [chooser] = await Promise.all([page.waitForFileChooser(), page.click(byId('parole-mie'))]);
        await chooser.accept([words]);
    });
    assert.equal(await textOf(page, 'parole-mie-nome'), 'mie.txt');
    assert.equal(await textOf(page, 'nuSconosciute'), 'Sconosciute=1');
    assert.deepEqual((await drawnRows(page, 'List3')).slice(-2), ['---- PAROLE SCONOSCIUTE ----', 'CASA']);
    await page.close();
});

// The kept files in the browser's storage, by name without its checksums: their size and a
// checksum of their bytes.
function keptInStorage(page) {
    return page.evaluate(() => new Promise((resolve, reject) => {
        const open = indexedDB.open('catena', 1);
        open.onupgradeneeded = () => open.result.createObjectStore('cache');
        open.onerror = () => reject(open.error);
        open.onsuccess = () => {
            const kept = {};
            const transaction = open.result.transaction('cache');
            transaction.objectStore('cache').openCursor().onsuccess = ({ target }) => {
                const cursor = target.result;
                if (!cursor) return;
                let sum = 0;
                for (const byte of cursor.value) sum = (Math.imul(sum, 31) + byte) >>> 0;
                kept[String(cursor.key).replace(/^\d+\//, '').replace(/-[0-9a-f]{16}\.bin$/, '')] = { size: cursor.value.length, sum };
                cursor.continue();
            };
            transaction.oncomplete = () => {
                open.result.close();
                resolve(kept);
            };
        };
    }));
}

// Changes a byte in the middle of every kept quick test.
function damageKeptQuickTest(page) {
    return page.evaluate(() => new Promise((resolve, reject) => {
        const open = indexedDB.open('catena', 1);
        open.onerror = () => reject(open.error);
        open.onsuccess = () => {
            const transaction = open.result.transaction('cache', 'readwrite');
            transaction.objectStore('cache').openCursor().onsuccess = ({ target }) => {
                const cursor = target.result;
                if (!cursor) return;
                if (String(cursor.key).includes('/test-rapido-')) {
                    const bytes = cursor.value;
                    bytes[bytes.length >> 1] ^= 0x10;
                    cursor.update(bytes);
                }
                cursor.continue();
            };
            transaction.oncomplete = () => {
                open.result.close();
                resolve();
            };
        };
    }));
}

test('what the word check makes is kept by the browser: the next visit takes it back, a damaged one is made again, the answers stay', async () => {
    // A made-up word and a form only hunspell knows need the quick test.
    const chain = join(scratch, 'tenuti.txt');
    writeFileSync(chain, 'CASA\nCAXA\nPARLARLO\nMARE\nZZZ\n');
    const answers = async (page) => [await textOf(page, 'nuSconosciute'), await drawnRows(page, 'List3')];
    // The worker's cache folder once the quick test, if kept, is back.
    const workerFiles = (page) => page.workers()[0].evaluate(async () => {
        await self.keptQuickTestSeconds;
        return catena.FS.readdir('/home/web_user/.cache/catena');
    });

    const first = await openPage(browser, pageFile);
    await first.evaluate(() => new Promise((resolve) => {
        indexedDB.deleteDatabase('catena').onsuccess = resolve;
    }));
    await turnWordCheck(first);
    await checkChain(first, chain, 'mCatenaSemplice');
    const expected = await answers(first);
    assert.equal(expected[0], 'Sconosciute=2');
    let kept; // stored once the command has answered
    for (let tries = 0; tries < 100 && !(kept = await keptInStorage(first))['test-rapido']; ++tries)
        await new Promise((resolve) => setTimeout(resolve, 100));
    assert.deepEqual(Object.keys(kept).sort(), ['parole', 'test-rapido']);
    await first.close();

    const again = await openPage(browser, pageFile);
    await turnWordCheck(again);
    assert.ok((await workerFiles(again)).some((name) => name.startsWith('test-rapido-')));
    await checkChain(again, chain, 'mCatenaSemplice');
    assert.deepEqual(await answers(again), expected);
    await damageKeptQuickTest(again);
    assert.notDeepEqual((await keptInStorage(again))['test-rapido'], kept['test-rapido']);
    await again.close();

    const afterDamage = await openPage(browser, pageFile);
    await turnWordCheck(afterDamage);
    await checkChain(afterDamage, chain, 'mCatenaSemplice');
    assert.deepEqual(await answers(afterDamage), expected);
    let whole;
    for (let tries = 0; tries < 100; ++tries) {
        whole = (await keptInStorage(afterDamage))['test-rapido'];
        if (whole.sum === kept['test-rapido'].sum) break;
        await new Promise((resolve) => setTimeout(resolve, 100));
    }
    assert.deepEqual(whole, kept['test-rapido']);
    await afterDamage.close();
});
