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

// The reports go straight into Blobs, a part for each write as the program makes it: the
// browser keeps their bytes in its own process, and the worker holds no copy of a report (17 MB
// each for a million words) in its memory file system, nor the garbage of its growth. A file of
// the report folder is so written from its start to its end; anything else done to such a file
// first turns its parts back into bytes, so the file system still behaves as one.
function writeReportsAsBlobs(memfs, folder) {
    const file = memfs.ops_table.file;
    const { read, write } = file.stream;
    const { setattr } = file.node;
    const asBytes = (node) => {
        if (!node.blobParts) return;
        node.contents = new Uint8Array(new FileReaderSync().readAsArrayBuffer(new Blob(node.blobParts)));
        delete node.blobParts;
    };
    const startsReport = (node) => node.usedBytes === 0 && node.parent === catena.FS.lookupPath(folder).node;
    file.stream.write = (stream, buffer, offset, length, position, canOwn) => {
        const { node } = stream;
        if (length > 0 && position === node.usedBytes && (node.blobParts || startsReport(node))) {
            (node.blobParts ||= []).push(new Blob([buffer.subarray(offset, offset + length)]));
            node.usedBytes += length;
            node.timestamp = Date.now();
            return length;
        }
        asBytes(node);
        return write(stream, buffer, offset, length, position, canOwn);
    };
    file.stream.read = (stream, ...rest) => {
        asBytes(stream.node);
        return read(stream, ...rest);
    };
    file.node.setattr = (node, attr) => {
        asBytes(node);
        return setattr(node, attr);
    };
}

const ready = createCatena().then((module) => {
    catena = module;
    writeReportsAsBlobs(catena.FS.filesystems.MEMFS, catena.reportFolder);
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
        const bytes = node.contents ? [node.contents.subarray(0, node.usedBytes)] : [];
        const blob = new Blob(node.blobParts || bytes, { type: 'text/plain' });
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
