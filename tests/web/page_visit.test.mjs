// The page as a player's whole visit, on a wide screen (1280 x 800) and on a phone (390 x 844,
// touch): what the load dropped, the page's own help, scrolling past a list, what changed in
// view, target and text sizes, ESCI and "Torna alle liste", a second load, Ricarica and "Salva i
// resoconti" through file handles and without them, and what a screen reader is told.
// Run by run.sh, with the environment page.test.mjs names.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import process from 'node:process';
import { after, before, test } from 'node:test';

import { launchBrowser } from './browser.mjs';
import { nativeNavigation, nativeRun, required } from './native.mjs';
import {
    Desktop, Phone, byId, checkChain, chooseMode, chooseThrough, click, clickRow, finished, load,
    loadFromStorage, openPage, putInStorage, quitAndDownload, readFromStorage, servePage, shownControls,
    shownSelection, textOf,
} from './page_driver.mjs';

const pageFile = required('CATENA_PAGE');
const catenaCheck = required('CATENA_CHECK');
const probe = required('CATENA_PROBE');
const generator = required('CATENA_GEN_CHAIN');
const testData = required('CATENA_TEST_DATA');
const shots = process.env.CATENA_WEB_SHOTS || join(tmpdir(), 'catena-web-shots');

const AllCodes = join(testData, 'tutti-i-codici', 'parole.txt');
const Screens = [['1280', Desktop], ['390', Phone]];

let browser;
let scratch;
let served;
let chain100k;

before(async () => {
    browser = await launchBrowser();
    scratch = mkdtempSync(join(tmpdir(), 'catena-web-visita-'));
    served = await servePage(pageFile);
    chain100k = join(scratch, 'catena-100k.txt');
    execFileSync(generator, ['--words', '100000', '--seed', '7', chain100k]);
});

after(async () => {
    await browser?.close();
    served?.close();
    if (scratch) rmSync(scratch, { recursive: true, force: true });
});

function wordFile(name, bytes) {
    const file = join(scratch, name);
    writeFileSync(file, bytes);
    return file;
}

function native(file, mode = 'mCatenaDoppia') {
    return nativeRun(catenaCheck, scratch, file, mode);
}

// The status line as a screen reader gets it: its role, and its two lines.
function statusLine(page) {
    return page.$eval('#stato', (line) => ({
        role: line.getAttribute('role'),
        live: line.getAttribute('aria-live'),
        file: line.querySelector('#stato-file').textContent,
        notices: line.querySelector('#stato-avvisi').textContent,
    }));
}

// The element's box, and whether it stands whole in the screen above the sticky buttons.
function inView(page, selector) {
    return page.$eval(selector, (element) => {
        const box = element.getBoundingClientRect();
        const commands = document.querySelector('.commands');
        const sticky = getComputedStyle(commands).position === 'sticky';
        const bottom = sticky ? commands.getBoundingClientRect().top : window.innerHeight;
        return { top: box.top, bottom: box.bottom, whole: box.top >= 0 && box.bottom <= bottom + 0.5 };
    });
}

function announced(page) {
    return page.waitForFunction(() => document.getElementById('annuncio').textContent !== '')
        .then(() => page.$eval('#annuncio', (region) => region.textContent));
}

test('the status line names the file and the mode and tells what the load dropped, as catena-check', async (t) => {
    const cases = [
        { name: 'minuscole e accenti', file: 'accenti.txt', bytes: 'MARE\nmare\nCITTÀ\nPERCHÉ\nPERCH\n' },
        { name: 'file vuoto', file: 'vuoto.txt', bytes: '' },
        { name: 'file binario', file: 'binario.bin', bytes: Buffer.from([0, 1, 2, 0xff, 0xfe, 10, 0x80, 0x81, 13, 10, 7]) },
        { name: 'nessun avviso', file: 'buone.txt', bytes: 'MARE\nMORE\n', mode: 'mCatenaSemplice' },
    ];
    for (const [screen, viewport] of Screens) {
        for (const c of cases) {
            await t.test(`${screen} px, ${c.name}`, async () => {
                const file = wordFile(c.file, c.bytes);
                const page = await openPage(browser, pageFile, viewport);
                const mode = c.mode || 'mCatenaDoppia';
                await chooseMode(page, mode);
                assert.equal((await statusLine(page)).notices, '', 'nessun avviso prima di un file');
                await load(page, file);
                const expected = native(file, mode).notices;
                if (c.name !== 'nessun avviso') assert.ok(expected.length > 0, 'catena-check avvisa');
                const status = await statusLine(page);
                assert.deepEqual(status, {
                    role: 'status', live: 'polite',
                    file: `${c.file} — ${mode === 'mCatenaDoppia' ? 'catena doppia' : 'catena semplice'}`,
                    notices: expected.join('\n'),
                });
                // After the load the status line is in view, on the phone too.
                assert.ok((await inView(page, '#stato')).whole, 'la riga di stato si vede');
                if (c.name === 'minuscole e accenti') {
                    await page.screenshot({ path: join(shots, `avvisi-${screen}.png`) });
                }
                await page.close();
            });
        }
    }
});

test('the page\'s own help describes the page and shares the rules with the window\'s', async (t) => {
    for (const [screen, viewport] of Screens) await t.test(`${screen} px`, () => checkHelp(viewport));
});

async function checkHelp(viewport) {
    const page = await openPage(browser, pageFile, viewport);
    const opened = new Promise((resolve) => browser.once('targetcreated', resolve));
    await page.click(byId('mAiutoF1'));
    const help = await (await opened).page();
    await help.setViewport(viewport);
    await help.waitForFunction(() => document.title.includes('Istruzioni del programma'));
    const text = await help.$eval('main', (main) => main.textContent);
    for (const what of ['Carica un altro file', 'Ricarica', 'Salva i resoconti', 'Torna alle liste',
        'è la finestra del programma', 'Firefox', 'catena-check.exe']) {
        assert.ok(text.includes(what), `l'aiuto della pagina dice «${what}»`);
    }
    for (const window of ['Ctrl+O', 'Ctrl+S', 'F5 per ricaricare', 'XDG_CONFIG_HOME', 'La fascia sotto le liste']) {
        assert.ok(!text.includes(window), `l'aiuto della pagina non descrive «${window}» della finestra`);
    }
    // The shared sections are the window's own text.
    const windowHelp = await browser.newPage();
    await windowHelp.goto(`${help.url().split('?')[0]}?aiuto/finestra/CATENAH.HTM`);
    await windowHelp.waitForFunction(() => document.querySelector('#codici'));
    for (const id of ['file', 'codici', 'elenco', 'clic']) {
        const section = (p) => p.$eval(`section[aria-labelledby="${id}"]`, (s) => s.querySelector('table, ul, pre').outerHTML);
        assert.equal(await section(help), await section(windowHelp), id);
    }
    // Every link within the page's help leads to a section it has.
    const broken = await help.$$eval('a[href^="#"]', (links) =>
        links.map((a) => a.getAttribute('href').slice(1)).filter((id) => !document.getElementById(id)));
    assert.deepEqual(broken, []);
    // It fits the screen: nothing to scroll sideways.
    assert.ok(await help.evaluate(() => document.documentElement.scrollWidth <= window.innerWidth), 'larghezza');
    await windowHelp.close();
    await help.close();
    await page.close();
}

test('with results, leaving or reloading the tab asks first; without, it does not', async () => {
    const page = await openPage(browser, pageFile);
    const asked = [];
    page.on('dialog', async (dialog) => {
        asked.push(dialog.type());
        await dialog.dismiss();
    });
    await load(page, AllCodes);
    await page.evaluate(() => location.reload());
    await new Promise((resolve) => setTimeout(resolve, 500));
    assert.deepEqual(asked, ['beforeunload']);
    // Dismissed: the results are still there.
    assert.equal(await textOf(page, 'nuoutput'), native(AllCodes).counters[1]);
    await page.close();

    const fresh = await openPage(browser, pageFile);
    const hasResults = await fresh.evaluate(() => window.catenaPage.hasResults());
    assert.equal(hasResults, false);
    await fresh.close();
});

// A finger drawn up the screen by `distance` pixels from (x, y), as touch events.
async function swipeUp(session, x, y, distance) {
    await session.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }] });
    for (let step = 1; step <= 10; ++step) {
        await session.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [{ x, y: y - (distance * step) / 10 }] });
    }
    await session.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await new Promise((resolve) => setTimeout(resolve, 300));
}

test('on the phone a swipe on a list at its end scrolls the page on', async () => {
    const page = await openPage(browser, pageFile, Phone);
    await load(page, chain100k);
    await page.evaluate(() => window.scrollTo(0, 0));
    const top = await page.$eval(byId('List1'), (list) => list.getBoundingClientRect().top);
    const session = await page.createCDPSession();
    const at = { x: 195, y: Math.round(top + 150) };
    // The list to its end: the first swipe may still find a fraction of a pixel to scroll.
    await page.$eval(byId('List1'), (list) => {
        list.scrollTop = list.scrollHeight;
    });
    await swipeUp(session, at.x, at.y, 150);
    const before = await page.evaluate(() => window.scrollY);
    await swipeUp(session, at.x, at.y, 150);
    const afterSwipe = await page.evaluate(() => window.scrollY);
    assert.ok(afterSwipe > before + 100, `la pagina scorre: da ${before} a ${afterSwipe}`);
    // A list not at its end takes the swipe itself: the swipe starts on the list, with the list's
    // top at the top of the screen, clear of the bar fixed at the screen's foot.
    const listTop = await page.$eval(byId('List1'), (list) => {
        list.scrollTop = 0;
        list.scrollIntoView({ block: 'start' });
        return list.getBoundingClientRect().top;
    });
    await swipeUp(session, at.x, Math.round(listTop + 150), 150);
    assert.ok(await page.$eval(byId('List1'), (list) => list.scrollTop) > 100, 'la lista scorre');
    await session.detach();
    await page.close();
});

test('after each command the part that changed is in view, and its counters stand by their lists', async (t) => {
    for (const [screen, viewport] of Screens) {
        await t.test(`${screen} px`, async () => {
            const page = await openPage(browser, pageFile, viewport);
            const steps = [
                ['caricato', () => load(page, chain100k), ['#stato', byId('List1')]],
                ['doppi', () => click(page, 'CmdDoppi'), [byId('Label3'), byId('List3')]],
                ['catena', () => click(page, 'CmdCatena'), [byId('Label3'), byId('List3')]],
            ];
            for (const [stage, run, shown] of steps) {
                await run();
                for (const selector of shown) assert.ok((await inView(page, selector)).whole, `${stage}: ${selector} in vista`);
                await page.screenshot({ path: join(shots, `visita-${screen}-${stage}.png`) });
            }
            // Each counter right over its own list.
            const pairs = [['nuinput', 'List1'], ['nuoutput', 'List1'], ['nuLett', 'List4'], ['nuDoppi', 'List3'],
                ['nuErrori', 'List3']];
            for (const [counter, list] of pairs) {
                const [c, l] = await Promise.all([counter, list].map((id) => page.$eval(byId(id), (e) => {
                    const box = e.getBoundingClientRect();
                    return { left: box.left, right: box.right, bottom: box.bottom, top: box.top };
                })));
                assert.ok(c.left >= l.left - 1 && c.right <= l.right + 1, `${counter} sopra ${list}`);
                assert.ok(c.bottom <= l.top && l.top - c.bottom < 40, `${counter} vicino a ${list}: ${l.top - c.bottom} px`);
            }
            await page.close();
        });
    }
});

test('after CATENA ? the selected rules header is in view in the error list', async (t) => {
    for (const [screen, viewport] of Screens) {
        await t.test(`${screen} px`, async () => {
            const page = await openPage(browser, pageFile, viewport);
            await checkChain(page, chain100k);
            const selected = await page.evaluate(() => window.catenaPage.state.lists.List3.selected);
            assert.ok(selected > 100, 'l\'intestazione è lontana dall\'inizio');
            assert.equal(await shownSelection(page, 'List3'), selected);
            const whole = await page.$eval(byId('List3'), (list) => {
                const row = list.querySelector('[aria-selected="true"]').getBoundingClientRect();
                const frame = list.getBoundingClientRect();
                return row.top >= frame.top + list.clientTop && row.bottom <= frame.top + list.clientTop + list.clientHeight + 0.5;
            });
            assert.ok(whole, 'la riga selezionata si vede intera');
            await page.close();
        });
    }
});

test('a tap on an error tells beside the list and aloud what it highlighted in the other lists', async (t) => {
    for (const [screen, viewport] of Screens) {
        await t.test(`${screen} px`, async () => {
            const page = await openPage(browser, pageFile, viewport);
            await checkChain(page, AllCodes);
            assert.match(await announced(page), /ErrDoppi=\d+, RigheQui=\d+, ErrRegole=\d+\.$/);
            // A duplicate, then a rule error.
            const rows = [1, 8];
            const expected = nativeNavigation(probe, AllCodes, rows);
            for (const [i, row] of rows.entries()) {
                await clickRow(page, 'List3', row);
                const { list1, list4 } = expected[i];
                const text = (id, r) => page.$eval(`[id="${id}-riga-${r}"]`, (o) => o.textContent.trimEnd().replace(/\s+/g, ' '));
                const wanted = [`ORIGINALE PULITO, riga ${list1 + 1} \\(riga \\d+ del file\\): ${await text('List1', list1)}`];
                if (list4 >= 0) wanted.push(`VERIFICA REGOLE, riga ${list4 + 1}: ${await text('List4', list4)}`);
                const shown = await textOf(page, 'segnalato');
                assert.match(shown, new RegExp(`^Selezionata in ${wanted.join('; in ')}\\.$`.replaceAll('!', '\\!')), `riga ${row}`);
                const note = shown;
                assert.equal(await announced(page), note);
                assert.ok((await inView(page, byId('segnalato'))).whole, 'la nota si vede accanto all\'errore');
            }
            await page.screenshot({ path: join(shots, `segnalato-${screen}.png`) });
            // A header highlights nothing, and the note goes.
            await clickRow(page, 'List3', 0);
            assert.equal(await page.$eval(byId('segnalato'), (note) => note.hidden), true);
            // The line in the file counts the lines the load ignored.
            await chooseThrough(page, 'mCarica', wordFile('righe.txt', ' Prova\nMARE\nmare\nMORE\nMARE\n'));
            await click(page, 'CmdDoppi');
            await clickRow(page, 'List3', 1);
            await clickRow(page, 'List3', 1);
            assert.equal(await textOf(page, 'segnalato'), 'Selezionata in ORIGINALE PULITO, riga 3 (riga 5 del file): MARE.');
            await page.close();
        });
    }
});

test('on the phone every target is at least 44 x 44 px, text at least 16 px, and F1 shows only with a keyboard', async () => {
    const page = await openPage(browser, pageFile, Phone);
    await load(page, AllCodes);
    await click(page, 'CmdDoppi');
    await click(page, 'CmdCatena');
    await click(page, 'CmdEsci');
    const problems = await page.evaluate(() => {
        const found = [];
        const shown = (e) => !e.closest('[hidden]') && e.getClientRects().length > 0;
        const targets = [...document.querySelectorAll('button, a[href], label')].filter(shown);
        for (const target of targets) {
            const box = target.getBoundingClientRect();
            if (box.width < 44 || box.height < 44) found.push(`${target.id || target.textContent.trim()}: ${Math.round(box.width)}x${Math.round(box.height)}`);
        }
        const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
        while (walker.nextNode()) {
            const parent = walker.currentNode.parentElement;
            if (walker.currentNode.textContent.trim() === '' || !shown(parent) || parent.closest('.spoken')) continue;
            const size = parseFloat(getComputedStyle(parent).fontSize);
            if (size < 16) found.push(`${parent.id || parent.tagName}: ${size} px`);
        }
        return found;
    });
    assert.deepEqual(problems, []);
    assert.equal(await page.$eval('#mAiutoF1 kbd', (kbd) => getComputedStyle(kbd).display), 'none');
    await page.close();
    const desktop = await openPage(browser, pageFile, Desktop);
    assert.notEqual(await desktop.$eval('#mAiutoF1 kbd', (kbd) => getComputedStyle(kbd).display), 'none');
    await desktop.close();
});

test('ESCI offers the reports and keeps the lists; Torna alle liste and Ricomincia in the chosen mode', async (t) => {
    for (const [screen, viewport] of Screens) {
        await t.test(`${screen} px`, async () => {
            const page = await openPage(browser, pageFile, viewport);
            await checkChain(page, AllCodes, 'mCatenaSemplice');
            // ESCI stands apart from the button before it.
            const gap = await page.evaluate(() => {
                const shown = [...document.querySelectorAll('.commands > *')].filter((e) => !e.hidden);
                const esci = document.getElementById('CmdEsci').getBoundingClientRect();
                const others = shown.filter((e) => e.id !== 'CmdEsci').map((e) => e.getBoundingClientRect())
                    .filter((box) => box.top < esci.bottom && box.bottom > esci.top && box.right <= esci.left);
                return others.length === 0 ? Infinity : esci.left - Math.max(...others.map((box) => box.right));
            });
            assert.ok(gap >= 24, `ESCI a ${gap} px dal pulsante prima`);
            const shownBefore = await shownControls(page);
            const downloaded = await quitAndDownload(page, mkdtempSync(join(scratch, 'esci-')));
            const expected = native(AllCodes, 'mCatenaSemplice');
            for (const name of ['CatErrori.txt', 'CatRegole.txt']) assert.ok(downloaded[name].equals(expected[name]), name);
            assert.ok((await inView(page, '#resoconti')).whole, 'i resoconti si vedono');
            await page.screenshot({ path: join(shots, `esci-${screen}.png`) });
            assert.deepEqual(await shownControls(page), shownBefore, 'le liste restano');
            await page.click('#torna');
            assert.equal(await page.$eval('#resoconti', (section) => section.hidden), true);
            // The lists still answer.
            await clickRow(page, 'List3', 1);
            await click(page, 'CmdEsci');
            await finished(page, () => page.click('#ricomincia'));
            assert.deepEqual(await shownControls(page), ['CmdEsci', 'CmdVai', 'Label1', 'List1', 'nuinput', 'nuoutput']);
            assert.equal(await page.$eval(byId('mCatenaSemplice'), (item) => item.checked), true);
            assert.equal((await statusLine(page)).file, 'Nessun file caricato — catena semplice');
            // And the new start works as the first.
            await load(page, AllCodes);
            await click(page, 'CmdDoppi');
            await click(page, 'CmdCatena');
            assert.equal(await textOf(page, 'nuErrori'), expected.counters[4]);
            await page.close();
        });
    }
});

test('Carica un altro file loads another file in any stage, in the chosen mode', async (t) => {
    const other = wordFile('altra.txt', 'MARE\nMORE\nMORE\n');
    for (const [screen, viewport] of Screens) {
        await t.test(`${screen} px`, async () => {
            const page = await openPage(browser, pageFile, viewport);
            await checkChain(page, AllCodes, 'mCatenaSemplice');
            await chooseThrough(page, 'mCarica', other);
            assert.deepEqual(await shownControls(page), ['CmdDoppi', 'CmdEsci', 'Label1', 'Label2', 'Label3', 'List1', 'List2',
                'List3', 'nuinput', 'nuoutput']);
            assert.equal((await statusLine(page)).file, 'altra.txt — catena semplice');
            // The lists checked in one mode, the other chosen since: the line says both.
            await click(page, 'CmdDoppi');
            await click(page, 'CmdCatena');
            await chooseMode(page, 'mCatenaDoppia');
            assert.equal((await statusLine(page)).file,
                'altra.txt — catena semplice — Ricarica per ricontrollare in catena doppia');
            await chooseMode(page, 'mCatenaSemplice');
            await chooseThrough(page, 'mCarica', other);
            await click(page, 'CmdDoppi');
            await click(page, 'CmdCatena');
            assert.equal(await textOf(page, 'nuErrori'), native(other, 'mCatenaSemplice').counters[4]);
            await page.close();
        });
    }
});

test('without file handles Ricarica asks for the file again, says why, and comes back at the stage', async () => {
    const file = wordFile('modificata.txt', 'MARE\nMORE\n');
    const page = await openPage(browser, pageFile, Phone);
    assert.equal(await page.$eval('#ricarica-nota', (note) => note.hidden), false);
    assert.match(await textOf(page, 'ricarica-nota'), /Ricarica chiede di sceglierlo di nuovo/);
    await checkChain(page, file);
    writeFileSync(file, 'MARE\nMORE\nCASTELLO\n');
    await chooseThrough(page, 'mRicarica', file);
    assert.equal(await textOf(page, 'nuErrori'), 'ErrRegole=1');
    assert.equal(await page.$eval(byId('List4'), (list) => list.hidden), false);
    await page.close();
});

test('with file handles Ricarica reads the same file again and comes back at the same stage', async (t) => {
    for (const [screen, viewport] of Screens) {
        await t.test(`${screen} px`, async () => {
            const page = await openPage(browser, served.address, viewport, { fileAccess: true });
            assert.equal(await page.$eval('#ricarica-nota', (note) => note.hidden), true);
            await putInStorage(page, 'parole.txt', Buffer.from('MARE\nMORE\nMORE\n'));
            await loadFromStorage(page, 'parole.txt');
            await click(page, 'CmdDoppi');
            assert.equal(await textOf(page, 'nuDoppi'), 'ErrDoppi=1');
            // Edited meanwhile: Ricarica shows the new duplicates, still before CATENA ?.
            await putInStorage(page, 'parole.txt', Buffer.from('MARE\nMORE\nMORE\nMARE\n'));
            await finished(page, () => page.click(byId('mRicarica')));
            assert.equal(await textOf(page, 'nuDoppi'), 'ErrDoppi=2');
            assert.equal(await page.$eval(byId('CmdCatena'), (button) => button.hidden), false);
            await click(page, 'CmdCatena');
            await putInStorage(page, 'parole.txt', Buffer.from('MARE\nCASTELLO\n'));
            await finished(page, () => page.click(byId('mRicarica')));
            assert.equal(await textOf(page, 'nuErrori'), 'ErrRegole=1');
            assert.equal(await page.$eval(byId('List4'), (list) => list.hidden), false);
            // The file gone: the page says so and keeps its lists.
            await page.evaluate(async () => (await navigator.storage.getDirectory()).removeEntry('parole.txt'));
            await page.click(byId('mRicarica'));
            await page.waitForSelector('#messaggio[open]');
            assert.equal(await textOf(page, 'messaggio-testo'), 'Il file «parole.txt» non si può leggere: il file non c\'è più.');
            assert.equal(await textOf(page, 'nuErrori'), 'ErrRegole=1');
            await page.close();
        });
    }
});

test('with file handles Salva i resoconti writes both into a folder picked once, all or nothing', async (t) => {
    for (const [mode, screen, viewport] of [['mCatenaDoppia', '1280', Desktop], ['mCatenaSemplice', '390', Phone]]) {
        await t.test(`${mode}, ${screen} px`, async () => {
            const page = await openPage(browser, served.address, viewport, { fileAccess: true });
            await putInStorage(page, 'parole.txt', readFileSync(chain100k));
            await chooseMode(page, mode);
            await loadFromStorage(page, 'parole.txt');
            await click(page, 'CmdDoppi');
            const save = () => finished(page, () => page.click(byId('mSalva')), 'cartella');
            await save();
            await click(page, 'CmdCatena');
            await save();
            const expected = native(chain100k, mode);
            for (const name of ['CatErrori.txt', 'CatRegole.txt']) {
                assert.ok((await readFromStorage(page, 'resoconti', name)).equals(expected[name]), name);
            }
            assert.equal(await page.evaluate(() => window.catenaTestFolderPicks), 1, 'la cartella si sceglie una volta');
            const { notices } = await statusLine(page);
            assert.ok(notices.startsWith('CatErrori.txt e CatRegole.txt salvati nella cartella «resoconti».\n'), notices);
            await page.close();
        });
    }
    await t.test('one report cannot be written: neither changes', async () => {
        const page = await openPage(browser, served.address, Desktop, { fileAccess: true });
        await putInStorage(page, 'parole.txt', Buffer.from('MARE\nMARE\n'));
        await loadFromStorage(page, 'parole.txt');
        await page.click(byId('mSalva'));
        await page.waitForFunction(() => window.catenaPage.completed.some((c) => c.op === 'cartella'));
        const before = await readFromStorage(page, 'resoconti', 'CatErrori.txt');
        // A folder where the step report should go.
        await page.evaluate(async () => {
            const folder = await (await navigator.storage.getDirectory()).getDirectoryHandle('resoconti');
            await folder.removeEntry('CatRegole.txt');
            await folder.getDirectoryHandle('CatRegole.txt', { create: true });
        });
        await click(page, 'CmdDoppi');
        await finished(page, () => page.click(byId('mSalva')), 'cartella');
        assert.match(await textOf(page, 'messaggio-testo'), /^I resoconti non sono stati salvati nella cartella «resoconti»: .*Nessuno dei due è stato cambiato\.$/);
        assert.ok((await readFromStorage(page, 'resoconti', 'CatErrori.txt')).equals(before), 'CatErrori.txt come prima');
        await page.close();
    });
    await t.test('the second report cannot be put in place: the first gets back what it replaced', async () => {
        const page = await openPage(browser, served.address, Desktop, { fileAccess: true });
        await putInStorage(page, 'parole.txt', Buffer.from('MARE\nMARE\n'));
        await loadFromStorage(page, 'parole.txt');
        await page.evaluate(async () => {
            const root = await navigator.storage.getDirectory();
            await root.removeEntry('resoconti', { recursive: true }).catch(() => {});
        });
        await finished(page, () => page.click(byId('mSalva')), 'cartella');
        const before = await readFromStorage(page, 'resoconti', 'CatErrori.txt');
        await click(page, 'CmdDoppi');
        // The second report's move into place fails, as on a full disk.
        await page.evaluate(() => {
            const close = FileSystemWritableFileStream.prototype.close;
            let closes = 0;
            FileSystemWritableFileStream.prototype.close = function closeOrFail() {
                return ++closes === 2 ? Promise.reject(new DOMException('pieno', 'QuotaExceededError')) : close.call(this);
            };
        });
        await finished(page, () => page.click(byId('mSalva')), 'cartella');
        assert.equal(await textOf(page, 'messaggio-testo'),
            'I resoconti non sono stati salvati nella cartella «resoconti»: lo spazio è finito. Nessuno dei due è stato cambiato.');
        assert.ok((await readFromStorage(page, 'resoconti', 'CatErrori.txt')).equals(before), 'CatErrori.txt come prima');
        assert.equal((await readFromStorage(page, 'resoconti', 'CatRegole.txt')).length, 0);
        await page.close();
    });
});
