// "Trova una catena…" in the page, against the native build: the chain the panel finds from
// CASA to MARE in the simple mode is one whose every step catena-check accepts, as long as
// catena-check --percorso's (and with "solo parole comuni", --comuni's), at the desktop's size and
// on a phone (taps); a word that is not one, a pair with no chain and a search stopped with Ferma
// each say so in Italian; the player's words chosen in the page count.
// Run by run.sh with the environment page.test.mjs names (CATENA_PAGE, CATENA_CHECK,
// CATENA_WEB_SHOTS).
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import process from 'node:process';
import { after, before, test } from 'node:test';

import { launchBrowser } from './browser.mjs';
import { required } from './native.mjs';
import { Desktop, Phone, byId, chooseMode, finished, openPage, textOf } from './page_driver.mjs';

const pageFile = required('CATENA_PAGE');
const catenaCheck = required('CATENA_CHECK');
const shots = process.env.CATENA_WEB_SHOTS || join(tmpdir(), 'catena-web-shots');
// The first search reads the dictionary and indexes its word list in the worker.
const SearchTimeoutMs = 180000;

let browser;
let scratch;

before(async () => {
    browser = await launchBrowser();
    scratch = mkdtempSync(join(tmpdir(), 'catena-web-percorso-'));
    mkdirSync(shots, { recursive: true });
});

after(async () => {
    await browser?.close();
    if (scratch) rmSync(scratch, { recursive: true, force: true });
});

function native(args, input = null) {
    const run = spawnSync(catenaCheck, input ? [...args, input] : args,
        // Its reports, when it writes them, go to the scratch folder.
        { cwd: scratch, env: { ...process.env, XDG_CACHE_HOME: join(scratch, 'cache') } });
    return { status: run.status, out: run.stdout.toString(), err: run.stderr.toString() };
}

// A click with the mouse, or a tap on a phone.
function press(page, id, viewport) {
    return viewport.hasTouch ? page.tap(byId(id)) : page.click(byId(id));
}

async function typeInto(page, id, text, viewport) {
    await press(page, id, viewport);
    await page.$eval(byId(id), (field) => {
        field.value = '';
    });
    await page.type(byId(id), text);
}

// Cerca, and the panel's line once the search has ended.
async function searchChains(page, from, to, viewport) {
    await typeInto(page, 'parolaDa', from, viewport);
    await typeInto(page, 'parolaA', to, viewport);
    await press(page, 'cerca', viewport);
    await page.waitForFunction(() => !document.getElementById('TrovaCatena').classList.contains('searching'),
        { timeout: SearchTimeoutMs });
    return textOf(page, 'catena-stato');
}

async function openFinder(page, viewport) {
    await press(page, 'mTrovaCatena', viewport);
    assert.equal(await page.$eval(byId('TrovaCatena'), (panel) => panel.open), true);
}

// The word file Scarica offers.
function offeredWordFile(page) {
    return page.$eval(byId('scarica'), async (link) => (await fetch(link.href)).text());
}

for (const [name, viewport] of [['desktop', Desktop], ['telefono', Phone]]) {
    test(`${name}: CASA → MARE in the simple mode, every step accepted, as long as catena-check --percorso's`, async () => {
        const shortest = native(['--percorso', 'CASA', 'MARE', '--semplice']);
        assert.equal(shortest.status, 0, shortest.err);
        const nativeSteps = shortest.out.trimEnd().split('\n').length - 1;

        const page = await openPage(browser, pageFile, viewport);
        await chooseMode(page, 'mCatenaSemplice');
        await openFinder(page, viewport);
        assert.equal(await page.$eval(byId('modoSemplice'), (item) => item.checked), true);
        const status = await searchChains(page, 'casa', 'MARE', viewport);
        assert.match(status, new RegExp(`^${nativeSteps} passi nella catena semplice: \\d+ catene?\\.$`));

        const shown = await page.$$eval(`${byId('catene')} li`, (items) => items.map((item) => item.textContent));
        assert.ok(shown.length >= 1);
        const wordFile = await offeredWordFile(page);
        const chains = wordFile.trimEnd().split('\n=').map((chain) => chain.split('\n'));
        assert.equal(chains.length, shown.length);
        for (const [i, chain] of chains.entries()) {
            assert.equal(shown[i], chain.join(' → '));
            assert.equal(chain[0], 'CASA');
            assert.equal(chain.at(-1), 'MARE');
            assert.equal(chain.length - 1, nativeSteps, chain.join(' '));
            const file = join(scratch, `catena-${name}-${i}.txt`);
            writeFileSync(file, `${chain.join('\n')}\n`);
            const checked = native(['--simple'], file);
            assert.equal(checked.status, 0, `${chain.join(' ')}: ${checked.out}${checked.err}`);
            assert.match(checked.out, /^ErrRegole=0$/m);
        }
        await page.screenshot({ path: join(shots, `trova-catena-${name}.png`) });

        // Only common words: as long as catena-check --comuni's, through common words alone.
        const common = native(['--percorso', 'CASA', 'MARE', '--semplice', '--comuni']);
        assert.equal(common.status, 0, common.err);
        await press(page, 'soloComuni', viewport);
        const commonSteps = common.out.trimEnd().split('\n').length - 1;
        assert.match(await searchChains(page, 'CASA', 'MARE', viewport),
            new RegExp(`^${commonSteps} passi? nella catena semplice: \\d+ catene?\\.$`));
        const commonChains = (await offeredWordFile(page)).trimEnd().split('\n=').map((chain) => chain.split('\n'));
        assert.ok(commonChains.some((chain) => chain.join(' ') === common.out.trimEnd().split('\n').join(' ')),
            `${common.out} fra ${commonChains.join(' / ')}`);
        await page.close();
    });
}

test('Ferma stops a search; a word that is not one and a pair with no chain say so; the next search works', async () => {
    const page = await openPage(browser, pageFile);
    await openFinder(page, Desktop);
    assert.equal(await page.$eval(byId('modoDoppia'), (item) => item.checked), true);
    await typeInto(page, 'parolaDa', 'CASA', Desktop);
    await typeInto(page, 'parolaA', 'MARE', Desktop);
    // Ferma in the same task as Cerca, before the worker can answer.
    const stopped = await page.evaluate(() => {
        document.getElementById('cerca').click();
        const searching = !document.getElementById('ferma').disabled;
        document.getElementById('ferma').click();
        return searching;
    });
    assert.equal(stopped, true);
    assert.equal(await textOf(page, 'catena-stato'), 'Ricerca fermata.');
    assert.equal(await page.$eval(byId('cerca'), (button) => button.disabled), false);
    assert.equal(await page.$eval(byId('ferma'), (button) => button.disabled), true);

    assert.equal(await searchChains(page, 'CA SA', 'MARE', Desktop), '«CA SA» non è una parola: solo lettere da A a Z.');
    assert.equal(await page.$eval(byId('copia'), (button) => button.disabled), true);

    const none = native(['--percorso', 'QQQQ', 'CASA', '--doppia']);
    assert.equal(none.status, 1);
    assert.equal(await searchChains(page, 'QQQQ', 'CASA', Desktop),
        none.err.trim().replace(/^catena-check: nessuna/, 'Nessuna'));
    assert.equal(await page.$$eval(`${byId('catene')} li`, (items) => items.length), 0);

    const shortest = native(['--percorso', 'CASA', 'MARE', '--doppia']);
    assert.equal(shortest.status, 0, shortest.err);
    const steps = shortest.out.trimEnd().split('\n').length - 1;
    assert.match(await searchChains(page, 'CASA', 'MARE', Desktop), new RegExp(`^${steps} passi nella catena doppia: \\d+ catene?\\.$`));
    await page.close();
});

test('the player\'s words chosen in the page count: an accepted word bridges, a refused one is left out, as catena-check --parole-mie', async () => {
    const words = join(scratch, 'mie.txt');
    writeFileSync(words, 'CAXA\n*CARA\n');
    const page = await openPage(browser, pageFile);
    await chooseMode(page, 'mCatenaSemplice');
    await finished(page, async () => {
        const [chooser] = await Promise.all([page.waitForFileChooser(), page.click(byId('parole-mie'))]);
        await chooser.accept([words]);
    });
    await openFinder(page, Desktop);
    for (const [from, to] of [['CASA', 'QAXA'], ['CASA', 'MARE']]) {
        const shortest = native(['--percorso', from, to, '--semplice', '--tutti', '--parole-mie', words]);
        assert.equal(shortest.status, 0, shortest.err);
        assert.match(await searchChains(page, from, to, Desktop), /^\d+ passi nella catena semplice: /);
        assert.equal(await offeredWordFile(page), shortest.out, `${from} → ${to}`);
    }
    await page.close();
});
