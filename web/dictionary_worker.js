// The worker's side of the word check: the dictionary the page carries (DICTIONARY_FILES,
// hunspell-it's two files and witalian's list by the paths where Debian installs them) is put
// into the program's file system before the first request, where the program looks for it; the
// player's own words are a file chosen in the page, read where it is.
//
// What the program makes from the dictionary once (the quick test in front of hunspell,
// witalian's words sorted out) it keeps in its cache folder, as catena-check keeps it in
// ~/.cache/catena; the worker keeps that folder's files in the browser's storage (IndexedDB)
// for the next visits, each under the dictionary's checksum (DICTIONARY_CHECKSUM, made with the
// page) and its name, and puts them back when the word check is turned on: the small ones
// before it turns on, the quick test (test-rapido-*.bin, 12 MB) meanwhile, before the next
// request. The program takes a kept file only when it was made from the same files (their path,
// size, time and number): the dictionary's files get the checksum as their time, and are made
// first, so they get the same numbers at every visit. Storage that cannot be had (a private
// window, a full disk) only means nothing is kept.
'use strict';

const KeptFolder = '/home/web_user/.cache/catena'; // DefaultCacheFolder() in the page
const KeptStore = 'cache';
const KeptPrefix = `${DICTIONARY_CHECKSUM}/`;
const isQuickTest = (name) => name.startsWith('test-rapido-');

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

// Runs work(store) in a transaction and gives what it returns once the transaction is done.
async function withKept(mode, work) {
    const database = await keptDatabase();
    try {
        const transaction = database.transaction(KeptStore, mode);
        const result = work(transaction.objectStore(KeptStore));
        await finished(transaction);
        return result;
    } finally {
        database.close();
    }
}

// The folder's files as they stand, by name: their sizes and times (a file made again, after a
// damaged one was put back, has the same name and size).
function keptFolderNow() {
    const files = new Map();
    for (const name of catena.FS.readdir(KeptFolder)) {
        if (name === '.' || name === '..') continue;
        const { size, mtime } = catena.FS.stat(`${KeptFolder}/${name}`);
        files.set(name, `${size} ${mtime.getTime()}`);
    }
    return files;
}
let stored = new Map(); // what the storage holds of the folder, as keptFolderNow gives it

// The kept files whose names pass `wanted`, into the folder (where the program has not made one
// of them meanwhile); how long that took, in seconds.
async function restoreKept(wanted) {
    const started = performance.now();
    try {
        const range = IDBKeyRange.bound(KeptPrefix, `${KeptPrefix}\uffff`);
        const found = await withKept('readonly', (store) => {
            const keys = store.getAllKeys(range);
            const files = [];
            keys.onsuccess = () => {
                for (const key of keys.result) {
                    const name = key.slice(KeptPrefix.length);
                    if (!wanted(name)) continue;
                    const bytes = store.get(key);
                    bytes.onsuccess = () => files.push([name, bytes.result]);
                }
            };
            return files;
        });
        const there = keptFolderNow();
        for (const [name, bytes] of found) {
            if (there.has(name)) continue;
            catena.FS.writeFile(`${KeptFolder}/${name}`, bytes);
            stored.set(name, keptFolderNow().get(name));
        }
    } catch {
        // nothing kept, or no storage
    }
    return (performance.now() - started) / 1000;
}

// How long the kept files took to be put back, for tests/web/page_bench.mjs (the command's own
// time leaves them out): those the word check waited for, and (once it is back) the quick test.
self.keptFilesSeconds = 0;
let quickTestRestored = null;

// The folder's files that changed since they were stored into the storage; the first time also
// drops what was kept for another dictionary.
let othersDropped = false;
async function storeKeptFiles() {
    const now = keptFolderNow();
    const changed = [...now].filter(([name, state]) => stored.get(name) !== state);
    if (changed.length === 0 && othersDropped) return;
    for (const [name, state] of changed) stored.set(name, state);
    const files = changed.map(([name]) => [name, catena.FS.readFile(`${KeptFolder}/${name}`)]);
    const dropOthers = !othersDropped;
    othersDropped = true;
    try {
        await withKept('readwrite', (store) => {
            for (const [name, bytes] of files) store.put(bytes, KeptPrefix + name);
            if (!dropOthers) return;
            const keys = store.getAllKeys();
            keys.onsuccess = () => {
                for (const key of keys.result) {
                    if (typeof key !== 'string' || !key.startsWith(KeptPrefix)) store.delete(key);
                }
            };
        });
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

// The requests one after another as before. The first that turns the word check on waits for
// the small kept files and starts putting back the quick test, which every later request waits
// for; what the program has just kept goes to the storage after each request.
const answer = onmessage;
let pending = Promise.resolve();
onmessage = (event) => {
    pending = pending.then(async () => {
        await ready;
        const { op, control } = event.data;
        if (op === 'click' && control === 'mDizionario' && !quickTestRestored) {
            self.keptFilesSeconds = await restoreKept((name) => !isQuickTest(name));
            quickTestRestored = restoreKept(isQuickTest);
            self.keptQuickTestSeconds = quickTestRestored;
        } else if (quickTestRestored) {
            await quickTestRestored;
        }
        await answer(event);
        storeKeptFiles().catch(() => {});
    }).catch((error) => console.error(error));
};

requests.playerWords = ({ file }) => program.usePlayerWords(placeChosenFile(file));
