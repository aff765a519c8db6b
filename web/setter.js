// "Trova una catena…" in the page, as in the window's Strumenti menu: two words, the mode (the
// page's own when the panel opens), "solo parole comuni", Cerca and Ferma, the chains found in a
// list, and Copia and Scarica for them as a word file (one word a line, each chain after the
// first beginning with a "=" row). The search runs in a worker of its own (setter_worker.js
// holds its side), kept for the next search; Ferma ends that worker.
'use strict';

(function addChainFinder() {
    const modes = document.querySelector('.modes');
    if (!modes) return; // a help page

    const opener = document.createElement('button');
    opener.type = 'button';
    opener.id = 'mTrovaCatena';
    opener.className = 'plain';
    opener.textContent = 'Trova una catena…';
    modes.append(opener);

    const panel = document.createElement('dialog');
    panel.id = 'TrovaCatena';
    panel.className = 'chain-finder';
    panel.setAttribute('aria-labelledby', 'TrovaCatena-titolo');
    panel.innerHTML = `
        <h2 id="TrovaCatena-titolo">Trova una catena</h2>
        <form class="finder-words" autocomplete="off">
          <label for="parolaDa">Da:</label>
          <input id="parolaDa" type="text" autocapitalize="characters" spellcheck="false" enterkeyhint="search">
          <label for="parolaA">A:</label>
          <input id="parolaA" type="text" autocapitalize="characters" spellcheck="false" enterkeyhint="search">
          <fieldset class="finder-modes">
            <legend>Modo</legend>
            <label><input type="radio" name="modo-ricerca" id="modoSemplice"> Catena semplice</label>
            <label><input type="radio" name="modo-ricerca" id="modoDoppia"> Catena doppia</label>
          </fieldset>
          <label class="finder-common"><input type="checkbox" id="soloComuni"> solo parole comuni</label>
          <p class="finder-buttons">
            <button type="submit" id="cerca" class="plain">Cerca</button>
            <button type="button" id="ferma" class="plain" disabled>Ferma</button>
            <button type="button" id="copia" class="plain" disabled>Copia</button>
            <a id="scarica" class="plain" download="catena.txt" aria-disabled="true">Scarica</a>
            <button type="button" id="chiudi" class="plain">Chiudi</button>
          </p>
        </form>
        <p id="catena-stato" class="finder-status" role="status" aria-live="polite"></p>
        <ol id="catene" class="finder-chains" aria-label="Catene trovate"></ol>`;
    document.body.append(panel);

    const element = (id) => panel.querySelector(`#${id}`);
    const from = element('parolaDa');
    const to = element('parolaA');
    const simple = element('modoSemplice');
    const double = element('modoDoppia');
    const common = element('soloComuni');
    const search = element('cerca');
    const stop = element('ferma');
    const copy = element('copia');
    const download = element('scarica');
    const status = element('catena-stato');
    const chains = element('catene');

    let worker = null;
    let searching = false;
    let wordFile = '';

    const stepsText = (steps) => `${steps} ${steps === 1 ? 'passo' : 'passi'}`;
    // The word as the loader would clean it: capitals A to Z; small letters are taken as capitals.
    const wordIn = (given) => {
        const word = given.trim().toUpperCase();
        return /^[A-Z]+$/.test(word) ? word : null;
    };

    function setSearching(on) {
        searching = on;
        search.disabled = on;
        stop.disabled = !on;
        panel.classList.toggle('searching', on);
    }

    function showWordFile(found) {
        wordFile = found.map((chain, c) => chain.map((word, w) => (c > 0 && w === 0 ? '=' : '') + word).join('\n')).join('\n');
        if (wordFile) wordFile += '\n';
        if (download.href) URL.revokeObjectURL(download.href);
        if (wordFile) {
            download.href = URL.createObjectURL(new Blob([wordFile], { type: 'text/plain' }));
            download.removeAttribute('aria-disabled');
        } else {
            download.removeAttribute('href');
            download.setAttribute('aria-disabled', 'true');
        }
        copy.disabled = !wordFile;
    }

    function clearChains() {
        chains.replaceChildren();
        showWordFile([]);
    }

    function heard(data) {
        if (data.type === 'failure') {
            setSearching(false);
            status.textContent = data.message;
            return;
        }
        if (data.type !== 'chains') return;
        setSearching(false);
        const mode = data.doubleChain ? 'doppia' : 'semplice';
        if (data.outcome === 'problema') {
            status.textContent = data.problem;
        } else if (data.outcome !== 'trovata') {
            const where = data.outcome === 'nessuna-entro' ? `entro ${stepsText(data.limit)}` : 'con le parole del dizionario';
            status.textContent = `Nessuna catena da ${data.from} a ${data.to} ${where} nella catena ${mode}.`;
        } else {
            for (const chain of data.chains) {
                const item = document.createElement('li');
                item.textContent = chain.join(' → ');
                chains.append(item);
            }
            showWordFile(data.chains);
            const count = data.chains.length === 1 ? '1 catena' : `${data.chains.length} catene`;
            status.textContent = `${stepsText(data.steps)} nella catena ${mode}: ${count}.`;
        }
    }

    function startWorker() {
        worker = new Worker(URL.createObjectURL(new Blob([WORKER_SOURCE], { type: 'text/javascript' })));
        worker.onmessage = ({ data }) => heard(data);
        worker.onerror = (event) => {
            event.preventDefault();
            worker.terminate();
            worker = null;
            setSearching(false);
            status.textContent = `La ricerca si è interrotta: ${event.message || 'errore imprevisto'}.`;
        };
    }

    function startSearch() {
        if (searching) return;
        const words = [[from, wordIn(from.value)], [to, wordIn(to.value)]];
        for (const [field, word] of words) {
            if (!word) {
                status.textContent = `«${field.value.trim()}» non è una parola: solo lettere da A a Z.`;
                field.focus();
                return;
            }
        }
        clearChains();
        const [first, last] = words.map(([, word]) => word);
        status.textContent = `Cerco una catena da ${first} a ${last}…`;
        setSearching(true);
        if (!worker) startWorker();
        const playerWords = document.getElementById('parole-mie-file');
        worker.postMessage({
            op: 'chains', from: first, to: last, doubleChain: double.checked, commonOnly: common.checked,
            playerWords: playerWords && playerWords.files[0] ? playerWords.files[0] : null,
        });
    }

    // Ending the worker is the only way to stop a search that runs in it; the next search
    // starts another.
    function stopSearch() {
        if (!searching) return;
        worker.terminate();
        worker = null;
        setSearching(false);
        status.textContent = 'Ricerca fermata.';
    }

    async function copyWordFile() {
        if (!wordFile) return;
        try {
            await navigator.clipboard.writeText(wordFile);
            status.textContent = 'Catene copiate: una parola per riga.';
        } catch {
            status.textContent = 'Il browser non lascia copiare: usa Scarica.';
        }
    }

    opener.addEventListener('click', () => {
        (document.getElementById('mCatenaDoppia').checked ? double : simple).checked = true;
        if (!panel.open) panel.showModal();
        from.focus();
    });
    panel.querySelector('form').addEventListener('submit', (event) => {
        event.preventDefault();
        startSearch();
    });
    stop.addEventListener('click', stopSearch);
    copy.addEventListener('click', copyWordFile);
    download.addEventListener('click', (event) => {
        if (!wordFile) event.preventDefault();
    });
    element('chiudi').addEventListener('click', () => panel.close());
})();
