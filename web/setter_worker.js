// The worker's side of "Trova una catena…": the page starts a worker of its own for the search
// (the same script as the program's, with the dictionary), so that a search never holds up the
// program's commands and ending that worker stops it. The dictionary and its index stay for
// the next search; the player's own words are the file chosen in the page, read where it is.
'use strict';

let chainFinder = null;
// The player's words file of the last search, placed once: the same file keeps its path, and so
// the index made with its words.
let placedWords = { key: '', path: '' };

function playerWordsPath(file) {
    if (!file) return '';
    const key = [file.name, file.size, file.lastModified].join('/');
    if (key !== placedWords.key) placedWords = { key, path: placeChosenFile(file) };
    return placedWords.path;
}

requests.chains = ({ from, to, doubleChain, commonOnly, playerWords }) => {
    chainFinder ||= new catena.ChainFinder();
    const path = playerWordsPath(playerWords);
    const found = chainFinder.find(from, to, doubleChain, commonOnly, path);
    postMessage({ type: 'chains', from, to, doubleChain, ...found });
    return true;
};
