// The page's whole run in Chromium beside the native catena-check's, on one word file:
//   node tests/web/page_bench.mjs [--dizionario] [--core=N] CATENA_HTML CATENA_CHECK FILE [RUNS]
// For each run a new tab chooses FILE, clicks DOPPI ?, CATENA ? and ESCI; the table gives the
// median time of each command in the worker and from the click to the page's update, then
// catena-check's wall time on one core (taskset -c N, core 0 unless told) and on all of them,
// with the ratios. With --dizionario the tab first ticks "Controlla le parole nel dizionario"
// (the dictionary's reading is timed on its own, with the files the browser keeps between
// visits: its first run makes them, as catena-check's first run makes its cache) and
// catena-check runs with --dizionario, its quick test in the cache.
// Meanwhile it samples the resident memory of every Chromium process every 20 ms: the peak of
// the process that grew most and of all together, each beside the same figure for the idle page
// just before the file is chosen; the WebAssembly memory after ESCI; and the longest task of the
// page's main thread (long tasks of 50 ms and more, as the browser reports them), while the
// commands run and while the page opens.
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, readdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import process from 'node:process';

import { launchBrowser } from './browser.mjs';
import { checkChain, click, openPage } from './page_driver.mjs';

const options = process.argv.slice(2).filter((arg) => arg.startsWith('--'));
const [pageFile, catenaCheck, wordFile, runsText = '5'] = process.argv.slice(2).filter((arg) => !arg.startsWith('--'));
const wordCheck = options.includes('--dizionario');
const core = (options.find((arg) => arg.startsWith('--core=')) || '--core=0').slice('--core='.length);
if (!wordFile || options.some((arg) => arg !== '--dizionario' && !/^--core=\d+$/.test(arg))) {
    console.error('Uso: node tests/web/page_bench.mjs [--dizionario] [--core=N] CATENA_HTML CATENA_CHECK FILE [RUNS]');
    process.exit(2);
}
const runs = Number(runsText);
const SampleMs = 20;

function median(values) {
    const sorted = [...values].sort((a, b) => a - b);
    return sorted[Math.floor(sorted.length / 2)];
}

async function timed(action) {
    const started = process.hrtime.bigint();
    const command = await action();
    return { worker: command.seconds, wall: Number(process.hrtime.bigint() - started) / 1e9, heapBytes: command.heapBytes };
}

// The browser's process and all its descendants, by their parent in /proc.
function processTree(root) {
    const children = new Map();
    for (const entry of readdirSync('/proc')) {
        if (!/^\d+$/.test(entry)) continue;
        try {
            const stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
            const parent = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
            if (!children.has(parent)) children.set(parent, []);
            children.get(parent).push(Number(entry));
        } catch {
            // gone meanwhile
        }
    }
    const tree = [];
    for (const pending = [root]; pending.length > 0;) {
        const pid = pending.pop();
        tree.push(pid);
        pending.push(...(children.get(pid) || []));
    }
    return tree;
}

function residentMegabytes(pid) {
    try {
        const status = readFileSync(`/proc/${pid}/status`, 'utf8');
        const match = status.match(/VmRSS:\s+(\d+) kB/);
        return match ? Number(match[1]) / 1024 : 0;
    } catch {
        return 0;
    }
}

// Each process's resident memory now, by its id, and all of them together.
function memoryNow(root) {
    const each = new Map(processTree(root).map((pid) => [pid, residentMegabytes(pid)]));
    return { each, all: [...each.values()].reduce((sum, size) => sum + size, 0) };
}

// Samples memoryNow until stopped; gives, beside the idle figures, the peak of all processes
// together and the process that grew most (the page's renderer, with its worker), with its
// idle size and its peak.
function sampleMemory(root, idle) {
    const peaks = new Map();
    let all = idle.all;
    const timer = setInterval(() => {
        const now = memoryNow(root);
        all = Math.max(all, now.all);
        for (const [pid, size] of now.each) peaks.set(pid, Math.max(peaks.get(pid) || 0, size));
    }, SampleMs);
    return () => {
        clearInterval(timer);
        let grown = { idle: 0, peak: 0 };
        for (const [pid, peak] of peaks) {
            const before = idle.each.get(pid) || 0;
            if (peak - before > grown.peak - grown.idle) grown = { idle: before, peak };
        }
        return { idleAll: idle.all, peakAll: all, idleGrown: grown.idle, peakGrown: grown.peak };
    };
}

function watchLongTasks() {
    window.catenaLongTasks = [];
    new PerformanceObserver((list) => {
        for (const entry of list.getEntries()) window.catenaLongTasks.push({ start: entry.startTime, duration: entry.duration });
    }).observe({ type: 'longtask', buffered: true });
}

// The longest task of the page's thread from `from` on (0 when none took 50 ms), and before it.
function longestTasks(page, from) {
    return page.evaluate((mark) => {
        const longest = (tasks) => Math.max(0, ...tasks.map((task) => task.duration));
        return {
            commands: longest(window.catenaLongTasks.filter((task) => task.start >= mark)),
            start: longest(window.catenaLongTasks.filter((task) => task.start < mark)),
        };
    }, from);
}

async function pageRuns(browser) {
    const names = ['CARICA', 'DOPPI ?', 'CATENA ?', 'ESCI'];
    const samples = names.map(() => ({ worker: [], wall: [] }));
    const dictionaryTimes = [];
    const quickTestTimes = [];
    const memory = [];
    const longest = [];
    const heaps = [];
    const root = browser.process().pid;
    for (let run = 0; run < runs; ++run) {
        const tab = await openPage(browser, pageFile, undefined, { script: watchLongTasks });
        if (wordCheck) {
            const { seconds } = await click(tab, 'mDizionario');
            // With the files the browser kept from an earlier run, if any: the small ones before
            // the box answers, the quick test meanwhile.
            const kept = await tab.workers()[0].evaluate(async () => [self.keptFilesSeconds, await self.keptQuickTestSeconds]);
            dictionaryTimes.push(seconds + kept[0]);
            quickTestTimes.push(kept[1]);
        }
        await new Promise((resolve) => setTimeout(resolve, 500));
        const stop = sampleMemory(root, memoryNow(root));
        const from = await tab.evaluate(() => performance.now());
        const started = process.hrtime.bigint();
        const commands = await checkChain(tab, wordFile);
        const checked = Number(process.hrtime.bigint() - started) / 1e9;
        const quit = await timed(() => click(tab, 'CmdEsci'));
        memory.push(stop());
        longest.push(await longestTasks(tab, from));
        heaps.push(quit.heapBytes / 2 ** 20);
        commands.forEach((command, i) => samples[i].worker.push(command.seconds));
        samples[3].worker.push(quit.worker);
        samples[3].wall.push(quit.wall);
        samples[0].wall.push(checked); // the three first commands together, from the chooser on
        await tab.close();
    }
    const of = (key) => median(memory.map((m) => m[key]));
    return {
        commands: names.map((name, i) => ({ name, worker: median(samples[i].worker), wall: median(samples[i].wall) })),
        memory: { idleGrown: of('idleGrown'), peakGrown: of('peakGrown'), idleAll: of('idleAll'), peakAll: of('peakAll') },
        longestTask: Math.max(...longest.map((task) => task.commands)),
        longestAtStart: Math.max(...longest.map((task) => task.start)),
        heap: median(heaps),
        dictionary: wordCheck ? median(dictionaryTimes) : null,
        quickTest: wordCheck ? median(quickTestTimes) : null,
        // The first run, before the browser keeps any file of the dictionary.
        first: wordCheck ? { dictionary: dictionaryTimes[0], check: samples[2].worker[0] } : null,
    };
}

function nativeRun(prefix) {
    const folder = mkdtempSync(join(tmpdir(), 'catena-bench-'));
    const times = [];
    for (let run = 0; run < runs + 1; ++run) {
        const started = process.hrtime.bigint();
        const result = spawnSync(prefix[0],
            [...prefix.slice(1), ...(wordCheck ? ['--dizionario'] : []), '--report-dir', folder, wordFile]);
        if (result.status !== 0 && result.status !== 1) throw new Error(`catena-check: ${result.stderr}`);
        if (run > 0) times.push(Number(process.hrtime.bigint() - started) / 1e9); // the first warms the cache
    }
    rmSync(folder, { recursive: true, force: true });
    return median(times);
}

const browser = await launchBrowser();
const { commands, memory, longestTask, longestAtStart, heap, dictionary, quickTest, first } =
    await pageRuns(browser);
await browser.close();
const pageTotal = commands.reduce((sum, c) => sum + c.worker, 0);
const oneCore = nativeRun(['taskset', '-c', core, catenaCheck]);
const allCores = nativeRun([catenaCheck]);

const seconds = (s) => `${s.toFixed(3)} s`;
const megabytes = (m) => `${m.toFixed(0)} MB`;
console.log(`${wordFile}${wordCheck ? ', con il controllo delle parole' : ''}, mediana di ${runs} prove`);
if (wordCheck) {
    console.log(`  il dizionario letto, nel worker: ${seconds(dictionary)}; poi, mentre si sceglie il file, ` +
        `il test rapido tenuto dal browser: ${seconds(quickTest)}`);
}
for (const c of commands) console.log(`  ${c.name.padEnd(10)} nel worker ${seconds(c.worker).padStart(9)}`);
console.log(`  dal file scelto alla fine di CATENA ?, nella pagina: ${seconds(commands[0].wall)}`);
console.log(`  dal clic su ESCI ai resoconti offerti:              ${seconds(commands[3].wall)}`);
if (wordCheck) {
    console.log(`  la prima prova, senza file tenuti dal browser: il dizionario ${seconds(first.dictionary)}, ` +
        `CATENA ? ${seconds(first.check)}`);
}
console.log(`pagina, i quattro comandi nel worker:  ${seconds(pageTotal)}`);
const withDictionary = wordCheck ? pageTotal + dictionary : pageTotal;
if (wordCheck) console.log(`pagina, con la lettura del dizionario: ${seconds(withDictionary)}`);
const ratios = (native) => `pagina/nativo ${(pageTotal / native).toFixed(2)}` +
    (wordCheck ? `, con la lettura del dizionario ${(withDictionary / native).toFixed(2)}` : '');
console.log(`catena-check su un core (taskset -c ${core}): ${seconds(oneCore)}  ${ratios(oneCore)}`);
console.log(`catena-check su tutti i core:           ${seconds(allCores)}  ${ratios(allCores)}`);
console.log(`memoria, il processo cresciuto di più: a riposo ${megabytes(memory.idleGrown)}, al massimo ` +
    `${megabytes(memory.peakGrown)} (+${megabytes(memory.peakGrown - memory.idleGrown)})`);
console.log(`memoria, tutti i processi:       a riposo ${megabytes(memory.idleAll)}, al massimo ` +
    `${megabytes(memory.peakAll)} (+${megabytes(memory.peakAll - memory.idleAll)})`);
console.log(`memoria della WebAssembly nel worker dopo ESCI: ${megabytes(heap)}`);
const task = (ms) => (ms === 0 ? 'nessuno di 50 ms o più' : `${ms.toFixed(0)} ms`);
console.log(`il compito più lungo del filo principale, dal file scelto alla fine: ${task(longestTask)}; ` +
    `all'apertura della pagina: ${task(longestAtStart)}`);
