// The worker: the program as WebAssembly (createCatena, the loader built by emscripten, stands
// before this script in the same file), running the page's requests one at a time. While a
// command runs, the page hears of its repaints, its progress and its failures.
'use strict';

let catena = null;
let program = null;
let chosenFiles = 0;

function newProgram() {
    return new catena.Program({
        repaint: (state) => postMessage({ type: 'state', state }),
        progress: (linesRead) => postMessage({ type: 'progress', linesRead }),
        failure: (message) => postMessage({ type: 'failure', message }),
    });
}

// The reports are written a megabyte at a time; the memory file system would grow a file by an
// eighth at each write past its end, leaving a copy of all of it behind each time (some 150 MB
// of garbage for the step report of a million words). Doubling leaves a few copies only.
function growFilesByDoubling(memfs) {
    const grow = memfs.expandFileStorage;
    memfs.expandFileStorage = (node, wanted) => {
        const capacity = node.contents ? node.contents.length : 0;
        grow(node, wanted > capacity ? Math.max(wanted, 2 * capacity) : wanted);
    };
}

const ready = createCatena().then((module) => {
    catena = module;
    growFilesByDoubling(catena.FS.filesystems.MEMFS);
    program = newProgram();
    postMessage({ type: 'done', op: 'ready', state: program.state() });
});

// The chosen file is read where it is, through the browser, without a copy in memory.
function placeChosenFile(file) {
    const folder = `/scelte/${++chosenFiles}`;
    catena.FS.mkdirTree(folder);
    catena.FS.mount(catena.FS.filesystems.WORKERFS, { files: [file] }, folder);
    return `${folder}/${file.name}`;
}

// Both reports as the program has just written them, for the page to offer or to save: as
// Blobs made here, so that the page's thread copies nothing; the files go.
function sendReports(purpose) {
    const files = [catena.errorReportName, catena.stepReportName].map((name) => {
        const path = `${catena.reportFolder}/${name}`;
        const { node } = catena.FS.lookupPath(path);
        const bytes = node.contents ? node.contents.subarray(0, node.usedBytes) : new Uint8Array(0);
        const blob = new Blob([bytes], { type: 'text/plain' });
        catena.FS.unlink(path);
        return { name, blob };
    });
    postMessage({ type: 'reports', purpose, files });
}

// The row each list other than List3 has selected, with its text and its line in the word file,
// for the page to tell.
function highlighted() {
    const rows = {};
    for (const list of ['List1', 'List4']) {
        const row = program.state().lists[list].selected;
        if (row >= 0) rows[list] = { row, text: program.rows(list, row, 1).texts[0], line: program.sourceLine(list, row) };
    }
    return rows;
}

const requests = {
    load: ({ file }) => program.load(placeChosenFile(file)),
    reload: ({ file }) => program.reload(placeChosenFile(file)),
    click: ({ control }) => program.click(control),
    row: ({ list, row }) => program.chooseRow(list, row),
    reports: ({ purpose }) => {
        const saved = program.saveReports();
        if (saved) sendReports(purpose);
        return saved;
    },
    // A new program, in the chain mode the page had.
    restart: ({ simple }) => {
        program.delete();
        program = newProgram();
        if (simple) program.click('mCatenaSemplice');
        return true;
    },
};

function answerRows({ list, first, count }) {
    const { generation, texts } = program.rows(list, first, count);
    postMessage({ type: 'rows', list, first, generation, rows: texts });
}

onmessage = async ({ data }) => {
    await ready;
    if (data.op === 'rows') {
        answerRows(data);
        return;
    }
    const started = performance.now();
    let ran = false;
    try {
        ran = requests[data.op](data);
    } catch (error) {
        postMessage({
            type: 'failure',
            message: `Errore imprevisto del programma: ${error && error.message ? error.message : error}.`,
        });
    }
    postMessage({
        type: 'done', op: data.op, control: data.control, ran,
        seconds: (performance.now() - started) / 1000, state: program.state(),
        heapBytes: catena.HEAP8.length,
        highlighted: data.op === 'row' ? highlighted() : undefined,
    });
};
