// The worker: the program as WebAssembly (createCatena, the loader built by emscripten, stands
// before this script in the same file), running the page's requests one at a time. While a
// command runs, the page hears of its repaints, its progress and its failures.
'use strict';

let catena = null;
let program = null;
let chosenFiles = 0;

const ready = createCatena().then((module) => {
    catena = module;
    program = new module.Program({
        repaint: (state) => postMessage({ type: 'state', state }),
        progress: (linesRead) => postMessage({ type: 'progress', linesRead }),
        failure: (message) => postMessage({ type: 'failure', message }),
    });
    postMessage({ type: 'done', op: 'ready', state: program.state() });
});

// The chosen file is read where it is, through the browser, without a copy in memory.
function placeChosenFile(file) {
    const folder = `/scelte/${++chosenFiles}`;
    catena.FS.mkdirTree(folder);
    catena.FS.mount(catena.FS.filesystems.WORKERFS, { files: [file] }, folder);
    return `${folder}/${file.name}`;
}

function sendReports() {
    const files = [catena.errorReportName, catena.stepReportName].map((name) => ({
        name, bytes: catena.FS.readFile(`${catena.reportFolder}/${name}`),
    }));
    postMessage({ type: 'reports', files }, files.map((file) => file.bytes.buffer));
}

const requests = {
    load: ({ file }) => program.load(placeChosenFile(file)),
    click: ({ control }) => {
        const ran = program.click(control);
        if (ran && program.state().ended) sendReports();
        return ran;
    },
    row: ({ list, row }) => program.chooseRow(list, row),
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
    });
};
