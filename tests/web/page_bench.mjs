// The page's whole run in Chromium beside the native catena-check's, on one word file:
//   node tests/web/page_bench.mjs CATENA_HTML CATENA_CHECK FILE [RUNS]
// For each run a new tab chooses FILE, clicks DOPPI ?, CATENA ? and ESCI; the table gives the
// median time of each command in the worker and from the click to the page's update, then
// catena-check's wall time on one core (taskset -c 0) and on all of them, with the ratios.
import { spawnSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import process from 'node:process';

import { launchBrowser } from './browser.mjs';
import { checkChain, click, openPage } from './page_driver.mjs';

const [pageFile, catenaCheck, wordFile, runsText = '5'] = process.argv.slice(2);
if (!wordFile) {
    console.error('Uso: node tests/web/page_bench.mjs CATENA_HTML CATENA_CHECK FILE [RUNS]');
    process.exit(2);
}
const runs = Number(runsText);

function median(values) {
    const sorted = [...values].sort((a, b) => a - b);
    return sorted[Math.floor(sorted.length / 2)];
}

async function timed(action) {
    const started = process.hrtime.bigint();
    const command = await action();
    return { worker: command.seconds, wall: Number(process.hrtime.bigint() - started) / 1e9 };
}

async function pageRuns(browser) {
    const names = ['CARICA', 'DOPPI ?', 'CATENA ?', 'ESCI'];
    const samples = names.map(() => ({ worker: [], wall: [] }));
    for (let run = 0; run < runs; ++run) {
        const page = await openPage(browser, pageFile);
        const started = process.hrtime.bigint();
        const commands = await checkChain(page, wordFile);
        const checked = Number(process.hrtime.bigint() - started) / 1e9;
        const quit = await timed(() => click(page, 'CmdEsci'));
        commands.forEach((command, i) => samples[i].worker.push(command.seconds));
        samples[3].worker.push(quit.worker);
        samples[3].wall.push(quit.wall);
        samples[0].wall.push(checked); // the three first commands together, from the chooser on
        await page.close();
    }
    return names.map((name, i) => ({ name, worker: median(samples[i].worker), wall: median(samples[i].wall) }));
}

function nativeRun(prefix) {
    const folder = mkdtempSync(join(tmpdir(), 'catena-bench-'));
    const times = [];
    for (let run = 0; run < runs + 1; ++run) {
        const started = process.hrtime.bigint();
        const result = spawnSync(prefix[0], [...prefix.slice(1), '--report-dir', folder, wordFile]);
        if (result.status !== 0 && result.status !== 1) throw new Error(`catena-check: ${result.stderr}`);
        if (run > 0) times.push(Number(process.hrtime.bigint() - started) / 1e9); // the first warms the cache
    }
    rmSync(folder, { recursive: true, force: true });
    return median(times);
}

const browser = await launchBrowser();
const commands = await pageRuns(browser);
await browser.close();
const pageTotal = commands.reduce((sum, c) => sum + c.worker, 0);
const oneCore = nativeRun(['taskset', '-c', '0', catenaCheck]);
const allCores = nativeRun([catenaCheck]);

const seconds = (s) => `${s.toFixed(3)} s`;
console.log(`${wordFile}, mediana di ${runs} prove`);
for (const c of commands) console.log(`  ${c.name.padEnd(10)} nel worker ${seconds(c.worker).padStart(9)}`);
console.log(`  dal file scelto alla fine di CATENA ?, nella pagina: ${seconds(commands[0].wall)}`);
console.log(`  dal clic su ESCI ai resoconti offerti:              ${seconds(commands[3].wall)}`);
console.log(`pagina, i quattro comandi nel worker:  ${seconds(pageTotal)}`);
console.log(`catena-check su un core (taskset -c 0): ${seconds(oneCore)}  pagina/nativo ${(pageTotal / oneCore).toFixed(2)}`);
console.log(`catena-check su tutti i core:           ${seconds(allCores)}  pagina/nativo ${(pageTotal / allCores).toFixed(2)}`);
