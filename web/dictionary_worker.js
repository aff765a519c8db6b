// The worker's side of the word check: the dictionary the page carries (DICTIONARY_FILES,
// hunspell-it's two files and witalian's list by the paths where Debian installs them) is put
// into the program's file system before the first request, where the program looks for it; the
// player's own words are a file chosen in the page, read where it is.
//
// What the program makes from the dictionary once (the quick test in front of hunspell,
// witalian's words sorted out) it keeps in its cache folder, as catena-check keeps it in
// ~/.cache/catena; the worker keeps that folder's files in the browser's storage (IndexedDB)
// for the next visits, under the dictionary's checksum (DICTIONARY_CHECKSUM, made with the
// page), and puts them back before the word check is turned on. The program takes a kept file only when it was made from the same files
// (their path, size, time and number): the dictionary's files get the checksum as their time,
// and are made first, so they get the same numbers at every visit. Storage that cannot be had
// (a private window, a full disk) only means nothing is kept.
'use strict';

const KeptFolder = '/home/web_user/.cache/catena'; // DefaultCacheFolder() in the page
const KeptStore = 'cache';

function keptDatabase() {
    return new Promise((resolve, reject) => {
        const request = indexedDB.open('catena', 1);
        request.onupgradeneeded = () => request.result.createObjectStore(KeptStore);
        request.onsuccess = () => resolve(request.result);
        request.onerror = () => reject(request.error);
    });
}

function finished(transaction) {
    return new Promise((resolve, reject) => {
        transaction.oncomplete = resolve;
        transaction.onerror = transaction.onabort = () => reject(transaction.error);
    });
}

// The files kept for this dictionary, put into the cache folder once, when the word check is
// first turned on (the setter's worker, which never turns it on, reads none).
let restored = null;
// How long that took, for tests/web/page_bench.mjs: the command's own time leaves it out.
self.keptFilesSeconds = 0;
function restoreKeptFiles() {
    restored ||= (async () => {
        const started = performance.now();
        let files = [];
        try {
            const database = await keptDatabase();
            const transaction = database.transaction(KeptStore, 'readonly');
            const request = transaction.objectStore(KeptStore).get(DICTIONARY_CHECKSUM);
            await finished(transaction);
            database.close();
            files = request.result || [];
        } catch {
            // nothing kept, or no storage
        }
        for (const [name, bytes] of files) catena.FS.writeFile(`${KeptFolder}/${name}`, bytes);
        stored = JSON.stringify(keptFolderNow());
        self.keptFilesSeconds = (performance.now() - started) / 1000;
    })();
    return restored;
}

// The folder's files as they stand, by name, with their sizes and times (a file made again,
// after a damaged one was put back, has the same name and size).
function keptFolderNow() {
    return catena.FS.readdir(KeptFolder).filter((name) => name !== '.' && name !== '..').map((name) => {
        const { size, mtime } = catena.FS.stat(`${KeptFolder}/${name}`);
        return [name, size, mtime.getTime()];
    });
}
let stored = JSON.stringify([]);

// The folder's files into the storage when they changed since they were last stored, beside
// those another worker of the page stored, in place of any kept for another dictionary.
async function storeKeptFiles() {
    const now = keptFolderNow();
    const key = JSON.stringify(now);
    if (key === stored) return;
    stored = key;
    const files = now.map(([name]) => [name, catena.FS.readFile(`${KeptFolder}/${name}`)]);
    try {
        const database = await keptDatabase();
        const transaction = database.transaction(KeptStore, 'readwrite');
        const store = transaction.objectStore(KeptStore);
        const previous = store.get(DICTIONARY_CHECKSUM);
        previous.onsuccess = () => {
            const names = new Set(files.map(([name]) => name));
            const others = (previous.result || []).filter(([name]) => !names.has(name));
            store.clear();
            store.put([...others, ...files], DICTIONARY_CHECKSUM);
        };
        await finished(transaction);
        database.close();
    } catch {
        // nothing kept this time
    }
}

ready.then(() => {
    // Whole seconds below 2^31, as the program's file system gives a file's time.
    const time = (DICTIONARY_CHECKSUM >>> 1) * 1000;
    for (const [path, text] of Object.entries(DICTIONARY_FILES)) {
        catena.FS.mkdirTree(path.slice(0, path.lastIndexOf('/')));
        catena.FS.writeFile(path, text);
        catena.FS.utime(path, time, time);
    }
    catena.FS.mkdirTree(KeptFolder);
});

// The requests one after another as before; the first that turns the word check on waits for
// the kept files, and what the program has just kept goes to the storage after each.
const answer = onmessage;
let pending = Promise.resolve();
onmessage = (event) => {
    pending = pending.then(async () => {
        const { op, control } = event.data;
        if (op === 'click' && control === 'mDizionario') {
            await ready;
            await restoreKeptFiles();
        }
        await answer(event);
        if (catena) storeKeptFiles().catch(() => {});
    }).catch((error) => console.error(error));
};

requests.playerWords = ({ file }) => program.usePlayerWords(placeChosenFile(file));
