// The word check in the page, as in the window's Strumenti menu: "Controlla le parole nel
// dizionario" beside the chain mode, the counter Sconosciute= before nuLett, and the line under
// the error list (a selected rule error's bridges, a selected unknown word's suggestions), a
// status that screen readers announce as it changes. The program sets all three (mDizionario,
// nuSconosciute and ponti in its state, which page.js mirrors by id); a change of the box is a
// click on mDizionario. "Le mie
// parole…" chooses the player's own word list (one word a line, "*PAROLA" to refuse one), kept
// for the visit.
'use strict';

(function addWordCheck() {
    const modes = document.querySelector('.modes');
    if (!modes) return; // a help page
    const label = document.createElement('label');
    label.className = 'word-check';
    const box = document.createElement('input');
    box.type = 'checkbox';
    box.id = 'mDizionario';
    label.append(box, ' Controlla le parole nel dizionario');
    const words = document.createElement('button');
    words.type = 'button';
    words.id = 'parole-mie';
    words.className = 'plain';
    words.textContent = 'Le mie parole…';
    const wordsFile = document.createElement('input');
    wordsFile.type = 'file';
    wordsFile.id = 'parole-mie-file';
    wordsFile.accept = '.txt,text/plain';
    wordsFile.hidden = true;
    wordsFile.setAttribute('aria-label', 'Scegli il file delle proprie parole');
    const wordsName = document.createElement('span');
    wordsName.id = 'parole-mie-nome';
    modes.append(label, words, wordsName, wordsFile);

    const counter = document.createElement('span');
    counter.id = 'nuSconosciute';
    counter.className = 'counter';
    counter.hidden = true;
    const nuLett = document.getElementById('nuLett');
    nuLett.parentNode.insertBefore(counter, nuLett);

    const bridges = document.createElement('p');
    bridges.id = 'ponti';
    bridges.className = 'bridges';
    bridges.setAttribute('role', 'status');
    bridges.hidden = true;
    document.getElementById('List3').after(bridges);

    // While a command runs the page takes no click: the box shows the program's state again.
    box.addEventListener('change', () => {
        const page = window.catenaPage;
        if (!page || page.busy()) {
            box.checked = !box.checked;
            return;
        }
        page.command({ op: 'click', control: 'mDizionario' });
    });

    words.addEventListener('click', () => {
        const page = window.catenaPage;
        if (!page || page.busy()) return;
        wordsFile.value = '';
        wordsFile.click();
    });
    wordsFile.addEventListener('change', () => {
        const file = wordsFile.files[0];
        if (!file || !window.catenaPage) return;
        wordsName.textContent = file.name;
        window.catenaPage.command({ op: 'playerWords', file });
    });
})();
