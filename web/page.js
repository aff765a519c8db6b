// The page's side: it shows the program's state as the window does and hands every click to the
// program, which runs in a Web Worker (WORKER_SOURCE), so the page never waits for it. The texts,
// the stages, the notices and the error navigation all come from the program; the page draws
// them, keeps the chosen file's and the report folder's handles where the browser has them, and
// tells a screen reader what changed. HELP_PAGES holds the help pages, shown at "?aiuto/<page>".
'use strict';

const HelpPrefix = '?aiuto/';
// A list draws this many rows beyond those in view, and asks the worker for rows in blocks.
const RowBlock = 256;
const MaxCachedBlocks = 400;
// Browsers cap an element's height (Firefox near 17.9 million pixels): a longer list scrolls a
// shorter spacer, and the scroll position is mapped onto the rows.
const MaxSpacerPixels = 8000000;
// The busy bar appears only when a command takes longer than this.
const BusyDelayMs = 150;

// A whole number with the Italian thousands separator ("1.000.000"), without the first call to
// the browser's Italian number format, which takes tens of milliseconds of the page's thread.
function italianNumber(n) {
    return String(n).replace(/\B(?=(\d{3})+(?!\d))/g, '.');
}

function helpPageAsked() {
    const query = decodeURIComponent(location.search);
    if (!query.startsWith(HelpPrefix)) return null;
    const page = query.slice(HelpPrefix.length);
    return Object.prototype.hasOwnProperty.call(HELP_PAGES, page) ? HELP_PAGES[page] : null;
}

// The help page replaces the whole document, once the parser is done with this one (while it
// parses, document.open() does nothing).
function showHelpPage(html) {
    const write = () => {
        document.open();
        document.write(html);
        document.close();
    };
    if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', write);
    else write();
}

// One of the window's list boxes, drawn only as far as it is in view. The rows stay in the
// worker; the list asks for the blocks it shows and keeps the last few hundred.
class RowList {
    constructor(element, worker, onChoose) {
        this.element = element;
        this.name = element.id;
        this.worker = worker;
        this.onChoose = onChoose;
        this.rows = 0;
        this.selected = -1;
        this.generation = -1;
        this.blocks = new Map();
        this.asked = new Set();
        this.revealWanted = false;
        this.spacer = document.createElement('div');
        this.spacer.className = 'spacer';
        this.spacer.setAttribute('aria-hidden', 'true');
        this.window = document.createElement('div');
        this.window.className = 'rows';
        this.window.setAttribute('role', 'presentation');
        element.append(this.spacer, this.window);
        element.addEventListener('scroll', () => this.render(), { passive: true });
        element.addEventListener('click', (event) => this.clicked(event));
        element.addEventListener('keydown', (event) => this.key(event));
        new ResizeObserver(() => this.render()).observe(element);
    }

    rowHeight() {
        return parseFloat(getComputedStyle(this.element).getPropertyValue('--row-height')) || 22;
    }

    // The list as the program's state has it: row count, selected row, generation. A selected row
    // that changed is scrolled into view (with `reveal`, also one that did not), as soon as the
    // list is shown.
    update(list, reveal) {
        const reset = list.generation !== this.generation;
        if (reset) {
            this.generation = list.generation;
            this.blocks.clear();
            this.asked.clear();
        }
        if (reveal || reset || list.selected !== this.selected) this.revealWanted = true;
        this.rows = list.rows;
        this.selected = list.selected;
        if (this.revealWanted && !this.element.hidden) {
            this.revealWanted = false;
            this.reveal();
        }
        this.render();
    }

    // A new program's lists start again from generation 0: nothing cached is theirs.
    forget() {
        this.generation = -1;
        this.blocks.clear();
        this.asked.clear();
        this.rows = 0;
        this.selected = -1;
        this.element.scrollTop = 0;
    }

    received(message) {
        if (message.generation !== this.generation) return;
        const block = Math.floor(message.first / RowBlock);
        this.asked.delete(block);
        this.blocks.set(block, message.rows);
        while (this.blocks.size > MaxCachedBlocks) this.blocks.delete(this.blocks.keys().next().value);
        this.render();
    }

    // The text of a row, or null while its block is on its way. A block fetched while the list
    // was shorter is asked for again once the list has grown into it.
    rowText(row) {
        const number = Math.floor(row / RowBlock);
        const block = this.blocks.get(number);
        const at = row - number * RowBlock;
        if (block && at < block.length) return block[at];
        if (!this.asked.has(number)) {
            this.asked.add(number);
            this.worker.postMessage({
                op: 'rows', list: this.name, first: number * RowBlock, count: RowBlock,
                generation: this.generation,
            });
        }
        return null;
    }

    geometry() {
        const height = this.rowHeight();
        const view = this.element.clientHeight;
        const full = this.rows * height;
        const spacer = Math.min(full, MaxSpacerPixels);
        const shown = Math.ceil(view / height) + 1;
        return { height, view, full, spacer, shown, scaled: full > spacer };
    }

    // The first row in view and where the drawn rows stand. A scaled list maps its scroll
    // position onto the rows so that the top shows row 0 and the bottom the last row whole.
    firstRow(g) {
        const top = this.element.scrollTop;
        if (!g.scaled) {
            const first = Math.floor(top / g.height);
            return { first, offset: first * g.height };
        }
        const exact = this.scaledRow(g, top);
        const first = Math.floor(exact);
        return { first, offset: top - (exact - first) * g.height };
    }

    scaledRow(g, top) {
        const fraction = Math.min(1, top / Math.max(1, g.spacer - g.view));
        return fraction * Math.max(0, this.rows - g.view / g.height);
    }

    render() {
        if (this.element.hidden) return;
        const g = this.geometry();
        this.spacer.style.height = `${g.spacer}px`;
        const { first, offset } = this.firstRow(g);
        const count = Math.max(0, Math.min(g.shown, this.rows - first));
        while (this.window.children.length < count) {
            const option = document.createElement('div');
            option.className = 'row';
            option.setAttribute('role', 'option');
            this.window.append(option);
        }
        while (this.window.children.length > count) this.window.lastChild.remove();
        this.window.style.transform = `translateY(${offset}px)`;
        let active = null;
        for (let i = 0; i < count; ++i) {
            const row = first + i;
            const option = this.window.children[i];
            const text = this.rowText(row);
            option.textContent = text === null ? '' : text;
            if (text === null) option.dataset.pending = 'true';
            else delete option.dataset.pending;
            option.id = `${this.name}-riga-${row}`;
            option.dataset.row = row;
            option.setAttribute('aria-posinset', row + 1);
            option.setAttribute('aria-setsize', this.rows);
            option.setAttribute('aria-selected', row === this.selected ? 'true' : 'false');
            if (row === this.selected) active = option.id;
        }
        if (active) this.element.setAttribute('aria-activedescendant', active);
        else this.element.removeAttribute('aria-activedescendant');
    }

    // Scrolls the selected row into view, as a list box does when code selects a row.
    reveal() {
        const row = this.selected;
        if (row < 0 || row >= this.rows) return;
        const g = this.geometry();
        // The spacer first takes the list's new length, or the scroll position is cut to the old.
        this.spacer.style.height = `${g.spacer}px`;
        if (g.scaled) {
            const exact = this.scaledRow(g, this.element.scrollTop);
            if (row < exact || row + 1 > exact + g.view / g.height) {
                const last = Math.max(1, this.rows - g.view / g.height);
                this.element.scrollTop = Math.min(1, row / last) * (g.spacer - g.view);
            }
        } else {
            const top = row * g.height;
            if (top < this.element.scrollTop) this.element.scrollTop = top;
            else if (top + g.height > this.element.scrollTop + g.view)
                this.element.scrollTop = top + g.height - g.view;
        }
        this.render();
    }

    clicked(event) {
        const option = event.target.closest('[role="option"]');
        if (option && option.dataset.row !== undefined) this.onChoose(this, Number(option.dataset.row));
    }

    key(event) {
        if (this.rows === 0) return;
        const page = Math.max(1, this.geometry().shown - 2);
        const from = this.selected;
        const moves = {
            ArrowDown: from + 1, ArrowUp: from - 1, PageDown: from + page,
            PageUp: from - page, Home: 0, End: this.rows - 1,
        };
        if (!(event.key in moves)) return;
        event.preventDefault();
        const to = Math.min(this.rows - 1, Math.max(0, from < 0 && event.key === 'ArrowUp' ? 0 : moves[event.key]));
        if (to !== from) this.onChoose(this, to);
    }
}

// The user's words for a failure of the browser's file access.
function accessReason(error) {
    if (error && error.name === 'NotFoundError') return 'il file non c\'è più';
    if (error && error.name === 'NotAllowedError') return 'il browser non ha il permesso';
    if (error && error.name === 'NotReadableError') return 'il file non si può leggere';
    if (error && error.name === 'QuotaExceededError') return 'lo spazio è finito';
    return error && error.message ? error.message : 'motivo sconosciuto';
}

// What stands in the folder under a report's name before it is saved: its bytes, or null when
// there is none.
async function previousReport(folder, name) {
    try {
        return await (await (await folder.getFileHandle(name)).getFile()).arrayBuffer();
    } catch (error) {
        if (error.name === 'NotFoundError') return null;
        throw error;
    }
}

// Puts back what the reports replaced: the old bytes, or no file where there was none (the first
// step of a save makes the files, so even a save that wrote nothing may have to take them away).
// `placed`: the new reports stand there already. False when something could not be put back.
async function putBack(folder, files, before, placed) {
    let restored = true;
    for (const [i, { name }] of files.entries()) {
        try {
            if (before[i] === null) {
                await folder.removeEntry(name);
            } else if (placed) {
                const writer = await (await folder.getFileHandle(name)).createWritable();
                await writer.write(before[i]);
                await writer.close();
            }
        } catch {
            restored = false;
        }
    }
    return restored;
}

const FilePickerOptions = {
    id: 'catena-parole',
    types: [{ description: 'File di parole', accept: { 'text/plain': ['.txt'] } }],
};

class Page {
    constructor() {
        this.worker = new Worker(URL.createObjectURL(new Blob([WORKER_SOURCE], { type: 'text/javascript' })));
        this.worker.onmessage = ({ data }) => this.heard(data);
        this.worker.onerror = (event) => this.broken(event.message);
        this.form = document.getElementById('Form1');
        this.chooser = document.getElementById('scelta');
        // Where the browser lets the page keep a file and a folder (the File System Access API),
        // Ricarica reads the same file again and Salva i resoconti writes into a folder.
        this.handles = typeof window.showOpenFilePicker === 'function';
        this.folders = typeof window.showDirectoryPicker === 'function';
        this.fileHandle = null;
        this.reportFolder = null;
        this.chooserPurpose = 'load';
        this.savedNote = '';
        this.checkedDouble = null;
        this.lists = new Map();
        for (const id of ['List1', 'List2', 'List3', 'List4']) {
            const list = new RowList(document.getElementById(id), this.worker, (l, row) => this.chooseRow(l, row));
            this.lists.set(id, list);
        }
        this.running = 0;
        // Every command the program has finished: its name and how long it took in the worker.
        this.completed = [];
        // Rows chosen in the lists and answered by the program.
        this.rowAnswers = 0;
        this.messages = [];
        this.state = null;
        this.wire();
        document.getElementById('ricarica-nota').hidden = this.handles;
        // The first focus goes to CARICA, as in the window.
        document.getElementById('CmdVai').focus();
    }

    wire() {
        document.getElementById('CmdVai').addEventListener('click', () => this.chooseFile('load'));
        document.getElementById('mCarica').addEventListener('click', () => this.chooseFile('load'));
        document.getElementById('mRicarica').addEventListener('click', () => this.reload());
        document.getElementById('mSalva').addEventListener('click', () => this.saveReports());
        this.chooser.addEventListener('change', () => {
            const file = this.chooser.files[0];
            if (file) this.command({ op: this.chooserPurpose, file });
        });
        for (const id of ['CmdDoppi', 'CmdCatena']) {
            document.getElementById(id).addEventListener('click', () => this.command({ op: 'click', control: id }));
        }
        // ESCI offers the reports and keeps the lists: a page has no program to end.
        document.getElementById('CmdEsci').addEventListener('click', () => this.command({ op: 'reports', purpose: 'esci' }));
        for (const id of ['mCatenaSemplice', 'mCatenaDoppia']) {
            const item = document.getElementById(id);
            item.addEventListener('change', () => {
                if (item.checked) this.command({ op: 'click', control: id });
            });
        }
        document.addEventListener('keydown', (event) => {
            if (event.key === 'F1') {
                event.preventDefault();
                document.getElementById('mAiutoF1').click();
            }
        });
        // Leaving or reloading the tab would lose the lists: the browser asks first.
        window.addEventListener('beforeunload', (event) => {
            if (!this.hasResults()) return;
            event.preventDefault();
            event.returnValue = '';
        });
        document.getElementById('messaggio').addEventListener('close', () => this.nextMessage());
        document.getElementById('torna').addEventListener('click', () => this.backToLists());
        document.getElementById('ricomincia').addEventListener('click', () => this.restart());
    }

    busy() {
        return this.running > 0;
    }

    hasResults() {
        return this.state !== null && this.state.linesRead !== null;
    }

    // The file to load (or to load again, for `purpose` 'reload'): through a file handle that
    // the page keeps where the browser has them, else through the file input.
    async chooseFile(purpose) {
        if (this.busy()) return;
        if (!this.handles) {
            this.chooserPurpose = purpose;
            this.chooser.value = '';
            this.chooser.click();
            return;
        }
        let handle;
        try {
            [handle] = await window.showOpenFilePicker(FilePickerOptions);
        } catch (error) {
            if (error.name !== 'AbortError') this.tell(`Il file non si può scegliere: ${accessReason(error)}.`);
            return;
        }
        this.fileHandle = handle;
        await this.loadFromHandle(purpose);
    }

    async loadFromHandle(purpose) {
        let file;
        try {
            file = await this.fileHandle.getFile();
        } catch (error) {
            this.tell(`Il file «${this.fileHandle.name}» non si può leggere: ${accessReason(error)}.`);
            return;
        }
        this.command({ op: purpose, file });
    }

    // Ricarica: the same file again, up to the stage the page was at.
    reload() {
        if (this.busy()) return;
        if (this.fileHandle) this.loadFromHandle('reload');
        else this.chooseFile('reload');
    }

    // Salva i resoconti: into the folder picked once for the visit where the browser allows it,
    // else the reports are offered as after ESCI.
    async saveReports() {
        if (this.busy()) return;
        if (!this.folders) {
            this.command({ op: 'reports', purpose: 'esci' });
            return;
        }
        if (!this.reportFolder) {
            try {
                this.reportFolder = await window.showDirectoryPicker({ id: 'catena-resoconti', mode: 'readwrite' });
            } catch (error) {
                if (error.name !== 'AbortError') this.tell(`La cartella non si può scegliere: ${accessReason(error)}.`);
                return;
            }
        }
        if (await this.reportFolder.requestPermission({ mode: 'readwrite' }) !== 'granted') {
            this.tell(`I resoconti non sono stati salvati: il browser non ha il permesso di scrivere nella cartella «${this.reportFolder.name}».`);
            this.reportFolder = null;
            return;
        }
        this.command({ op: 'reports', purpose: 'cartella' });
    }

    // Both reports or neither: each is written to the browser's side file first and put in place
    // only when both are written; should the second fail to be put in place, the first gets back
    // what it replaced (or goes, if it was new).
    async writeIntoFolder(files) {
        const folder = this.reportFolder;
        const writers = [];
        const before = [];
        try {
            for (const { name } of files) before.push(await previousReport(folder, name));
            for (const { name } of files) writers.push(await (await folder.getFileHandle(name, { create: true })).createWritable());
            for (const [i, { blob }] of files.entries()) await writers[i].write(blob);
        } catch (error) {
            await Promise.all(writers.map((writer) => writer.abort().catch(() => {})));
            await putBack(folder, files.slice(0, writers.length), before.slice(0, writers.length), false);
            this.tell(`I resoconti non sono stati salvati nella cartella «${folder.name}»: ${accessReason(error)}. ` +
                'Nessuno dei due è stato cambiato.');
            return false;
        }
        for (const [i, writer] of writers.entries()) {
            try {
                await writer.close();
            } catch (error) {
                await Promise.all(writers.slice(i + 1).map((other) => other.abort().catch(() => {})));
                const restored = await putBack(folder, files.slice(0, i), before.slice(0, i), true);
                this.tell(`I resoconti non sono stati salvati nella cartella «${folder.name}»: ${accessReason(error)}. ` +
                    (restored ? 'Nessuno dei due è stato cambiato.' : `${files[0].name} però è già quello nuovo.`));
                return false;
            }
        }
        this.savedNote = `${files.map((file) => file.name).join(' e ')} salvati nella cartella «${folder.name}».`;
        this.showStatus();
        return true;
    }

    // A command for the program; the clicks that come while one runs are not taken, as a window
    // that is busy takes no clicks.
    command(message) {
        if (this.busy()) {
            if (message.op === 'click' && message.control.startsWith('mCatena')) this.mirror(this.state);
            return;
        }
        ++this.running;
        this.form.setAttribute('aria-busy', 'true');
        this.busyTimer = setTimeout(() => this.showWork(null), BusyDelayMs);
        this.worker.postMessage(message);
    }

    chooseRow(list, row) {
        this.worker.postMessage({ op: 'row', list: list.name, row });
    }

    heard(data) {
        switch (data.type) {
        case 'state':
            this.mirror(data.state);
            break;
        case 'progress':
            this.showWork(data.linesRead);
            break;
        case 'failure':
            this.tell(data.message);
            break;
        case 'rows':
            this.lists.get(data.list).received(data);
            break;
        case 'reports':
            this.reportsArrived(data);
            break;
        case 'done':
            this.done(data);
            break;
        }
    }

    async reportsArrived({ purpose, files }) {
        if (purpose === 'cartella') {
            ++this.running; // the command ends once both are written
            const started = performance.now();
            await this.writeIntoFolder(files);
            this.commandEnded();
            this.completed.push({ op: 'cartella', seconds: (performance.now() - started) / 1000 });
            return;
        }
        this.offerReports(files);
    }

    done(data) {
        if (data.op === 'restart') this.restarted();
        // After a row is chosen every selected row is brought into view, as the window does.
        this.mirror(data.state, data.op === 'row');
        if (data.op === 'row') {
            this.pointOut(data.highlighted, data.state);
            ++this.rowAnswers;
            return;
        }
        if (data.op === 'ready') return;
        if (data.op === 'load' || data.op === 'reload') this.savedNote = '';
        // The mode the lists were checked in, for the status line.
        if (data.control === 'CmdCatena' || data.op === 'reload') this.checkedDouble = data.state.modes.mCatenaDoppia;
        this.commandEnded();
        if (data.ran && data.op !== 'row') this.afterCommand(data);
        this.completed.push({ op: data.op, control: data.control, seconds: data.seconds, heapBytes: data.heapBytes });
        if (document.getElementById('resoconti').hidden) this.focusNext();
    }

    commandEnded() {
        this.running = Math.max(0, this.running - 1);
        if (this.busy()) return;
        clearTimeout(this.busyTimer);
        this.form.removeAttribute('aria-busy');
        document.getElementById('lavoro').hidden = true;
    }

    // What changed comes into view, and its counters are announced.
    afterCommand(data) {
        // After a load the status line (the file, the mode, what was dropped) leads the way.
        const changed = { load: 'List1', CmdDoppi: 'List3', CmdCatena: 'List3' }[data.control || data.op];
        if (changed && !this.lists.get(changed).element.hidden) {
            this.bringIntoView(this.lists.get(changed).element, data.op === 'load' ? document.getElementById('stato') : null);
        }
        if (data.op === 'reports') return;
        this.pointOut(null, data.state);
        const counters = ['nuinput', 'nuoutput', 'nuDoppi', 'nuLett', 'nuErrori']
            .map((id) => data.state.controls[id])
            .filter((control) => control && control.visible && /\d/.test(control.caption))
            .map((control) => control.caption);
        if (counters.length > 0) this.announce(`${counters.join(', ')}.`);
    }

    // The list and its title (or `from` on) whole above the buttons, scrolling the page only when
    // they are not.
    bringIntoView(list, from) {
        const title = from || document.getElementById(list.getAttribute('aria-labelledby'));
        const top = Math.min(list.getBoundingClientRect().top, title.getBoundingClientRect().top);
        const commands = this.form.querySelector('.commands').getBoundingClientRect();
        const bottomLimit = getComputedStyle(this.form.querySelector('.commands')).position === 'sticky'
            ? commands.top : window.innerHeight;
        const bottom = list.getBoundingClientRect().bottom;
        if (top >= 0 && bottom <= bottomLimit) return;
        window.scrollBy({ top: top - 8, behavior: 'instant' });
    }

    // Scrolls the page just enough for the element to stand whole above the buttons, which stay
    // at the bottom of a phone's screen.
    showWhole(element) {
        const box = element.getBoundingClientRect();
        const commands = this.form.querySelector('.commands');
        const limit = getComputedStyle(commands).position === 'sticky' ? commands.getBoundingClientRect().top : window.innerHeight;
        if (box.bottom > limit) window.scrollBy({ top: Math.min(box.bottom - limit + 8, box.top - 8), behavior: 'instant' });
        else if (box.top < 0) window.scrollBy({ top: box.top - 8, behavior: 'instant' });
    }

    // Beside the error list, what a click on an error highlighted in the other lists.
    pointOut(highlighted, state) {
        const note = document.getElementById('segnalato');
        const parts = [];
        for (const [list, title] of [['List1', 'Label1'], ['List4', 'Label4']]) {
            const row = highlighted && highlighted[list];
            if (!row) continue;
            const caption = state.controls[title].caption.replace(/\s+/g, ' ').replace(/\.$/, '');
            const fileLine = list === 'List1' && row.line > 0 ? ` (riga ${row.line} del file)` : '';
            parts.push(`${caption}, riga ${row.row + 1}${fileLine}: ${row.text.trimEnd().replace(/\s+/g, ' ')}`);
        }
        note.hidden = parts.length === 0;
        note.textContent = parts.length > 0 ? `Selezionata in ${parts.join('; in ')}.` : '';
        if (parts.length > 0) {
            this.showWhole(note);
            this.announce(note.textContent);
        }
    }

    // For a screen reader: the region is emptied first, so the same words are said again.
    announce(text) {
        const region = document.getElementById('annuncio');
        region.textContent = '';
        requestAnimationFrame(() => {
            region.textContent = text;
        });
    }

    showWork(linesRead) {
        const text = linesRead === null || linesRead === undefined
            ? 'Elaborazione in corso…' : `Elaborazione in corso… righe lette: ${italianNumber(linesRead)}`;
        document.getElementById('lavoro-testo').textContent = text;
        document.getElementById('lavoro').hidden = !this.busy();
    }

    // Every control, list and check mark as the program's state has it.
    mirror(state, reveal = false) {
        if (!state) return;
        this.state = state;
        for (const [name, control] of Object.entries(state.controls)) {
            const element = document.getElementById(name);
            if (!element) continue;
            if (element.textContent !== control.caption) element.textContent = control.caption;
            element.hidden = !control.visible;
        }
        for (const [name, list] of Object.entries(state.lists)) {
            const view = this.lists.get(name);
            view.element.hidden = !list.visible;
            view.update(list, reveal);
        }
        for (const [name, checked] of Object.entries(state.modes)) document.getElementById(name).checked = checked;
        const loaded = state.file !== '';
        document.getElementById('mCarica').hidden = !loaded;
        document.getElementById('mRicarica').hidden = !loaded;
        this.showStatus();
    }

    // The file's name and the mode, then what the load dropped, each on a line of its own, as
    // the window's status band. The mode is the one the lists were checked in; the chosen one
    // before a check, and beside it when they differ.
    showStatus() {
        if (!this.state) return;
        const modeName = (double) => (double ? 'catena doppia' : 'catena semplice');
        const chosen = this.state.modes.mCatenaDoppia;
        const checked = this.state.lists.List4.visible && this.checkedDouble !== null ? this.checkedDouble : chosen;
        let mode = modeName(checked);
        if (checked !== chosen) mode += ` — Ricarica per ricontrollare in ${modeName(chosen)}`;
        const file = this.state.file || 'Nessun file caricato';
        const first = `${file} — ${mode}`;
        const notices = [this.savedNote, ...this.state.notices].filter((line) => line !== '').join('\n');
        const fileLine = document.getElementById('stato-file');
        const noticeLine = document.getElementById('stato-avvisi');
        if (fileLine.textContent !== first) fileLine.textContent = first;
        if (noticeLine.textContent !== notices) noticeLine.textContent = notices;
        noticeLine.hidden = notices === '';
    }

    // When the button that had the focus went away, the focus goes where the user goes next.
    focusNext() {
        const active = document.activeElement;
        if (active && active !== document.body && !active.closest('[hidden]')) return;
        for (const id of ['CmdVai', 'CmdDoppi', 'CmdCatena', 'List3']) {
            const element = document.getElementById(id);
            if (!element.hidden) {
                element.focus({ preventScroll: true });
                return;
            }
        }
    }

    tell(message) {
        this.messages.push(message);
        if (this.messages.length === 1) this.showMessage();
    }

    showMessage() {
        const dialog = document.getElementById('messaggio');
        document.getElementById('messaggio-testo').textContent = this.messages[0];
        if (!dialog.open) dialog.showModal();
    }

    nextMessage() {
        this.messages.shift();
        if (this.messages.length > 0) this.showMessage();
    }

    broken(reason) {
        this.running = 0;
        this.form.removeAttribute('aria-busy');
        document.getElementById('lavoro').hidden = true;
        this.tell(`Il programma si è interrotto per un errore imprevisto (${reason || 'motivo sconosciuto'}). ` +
            'Ricarica la pagina per ricominciare.');
    }

    offerReports(files) {
        const list = document.getElementById('resoconti-elenco');
        for (const link of list.querySelectorAll('a')) URL.revokeObjectURL(link.href);
        list.replaceChildren();
        for (const { name, blob } of files) {
            const url = URL.createObjectURL(blob);
            const link = document.createElement('a');
            link.href = url;
            link.download = name;
            link.textContent = name;
            const item = document.createElement('li');
            item.append(link, ` (${italianNumber(blob.size)} byte)`);
            list.append(item);
        }
        const section = document.getElementById('resoconti');
        section.hidden = false;
        this.showWhole(section);
        section.querySelector('a').focus({ preventScroll: true });
    }

    backToLists() {
        document.getElementById('resoconti').hidden = true;
        this.focusNext();
        const focus = document.activeElement;
        if (focus && focus !== document.body) focus.scrollIntoView({ block: 'nearest', behavior: 'instant' });
    }

    // Ricomincia: a new program in the mode chosen now, and no file.
    restart() {
        this.command({ op: 'restart', simple: !this.state.modes.mCatenaDoppia });
    }

    restarted() {
        for (const list of this.lists.values()) list.forget();
        this.fileHandle = null;
        this.savedNote = '';
        this.checkedDouble = null;
        document.getElementById('resoconti').hidden = true;
        document.getElementById('segnalato').hidden = true;
        window.scrollTo({ top: 0, behavior: 'instant' });
        document.getElementById('CmdVai').focus();
    }
}

(function start() {
    const help = helpPageAsked();
    if (help !== null) {
        showHelpPage(help);
        return;
    }
    window.catenaPage = new Page();
})();
