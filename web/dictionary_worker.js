// The worker's side of the word check: the dictionary the page carries (DICTIONARY_FILES,
// hunspell-it's two files and witalian's list by the paths where Debian installs them) is put
// into the program's file system before the first request, where the program looks for it; the
// player's own words are a file chosen in the page, read where it is.
'use strict';

ready.then(() => {
    for (const [path, text] of Object.entries(DICTIONARY_FILES)) {
        catena.FS.mkdirTree(path.slice(0, path.lastIndexOf('/')));
        catena.FS.writeFile(path, text);
    }
});

requests.playerWords = ({ file }) => program.usePlayerWords(placeChosenFile(file));
