// The page's side: it shows the program's state as the window does and hands every click to the
// program, which runs in a Web Worker (WORKER_SOURCE), so the page never waits for it. The texts,
// the stages and the error navigation all come from the program; the page only draws them.
// HELP_PAGES holds the two help pages, shown at "?aiuto/<page>".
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

class Page {
    constructor() {
        this.worker = new Worker(URL.createObjectURL(new Blob([WORKER_SOURCE], { type: 'text/javascript' })));
        this.worker.onmessage = ({ data }) => this.heard(data);
        this.worker.onerror = (event) => this.broken(event.message);
        this.form = document.getElementById('Form1');
        this.chooser = document.getElementById('scelta');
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
        // The first focus goes to CARICA, as in the window.
        document.getElementById('CmdVai').focus();
    }

    wire() {
        document.getElementById('CmdVai').addEventListener('click', () => this.chooseFile());
        this.chooser.addEventListener('change', () => {
            const file = this.chooser.files[0];
            if (file) this.command({ op: 'load', file });
        });
        for (const id of ['CmdDoppi', 'CmdCatena', 'CmdEsci']) {
            document.getElementById(id).addEventListener('click', () => this.command({ op: 'click', control: id }));
        }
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
        document.getElementById('messaggio').addEventListener('close', () => this.nextMessage());
        document.getElementById('ricomincia').addEventListener('click', () => location.reload());
    }

    busy() {
        return this.running > 0;
    }

    chooseFile() {
        if (this.busy() || this.ended()) return;
        this.chooser.value = '';
        this.chooser.click();
    }

    ended() {
        return this.state !== null && this.state.ended;
    }

    // A command for the program; the clicks that come while one runs are not taken, as a window
    // that is busy takes no clicks.
    command(message) {
        if (this.busy() || this.ended()) {
            if (message.op === 'click' && message.control.startsWith('mCatena')) this.mirror(this.state);
            return;
        }
        ++this.running;
        this.form.setAttribute('aria-busy', 'true');
        this.busyTimer = setTimeout(() => this.showWork(null), BusyDelayMs);
        this.worker.postMessage(message);
    }

    chooseRow(list, row) {
        if (this.ended()) return;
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
            this.offerReports(data.files);
            break;
        case 'done':
            this.done(data);
            break;
        }
    }

    done(data) {
        // After a row is chosen every selected row is brought into view, as the window does.
        this.mirror(data.state, data.op === 'row');
        if (data.op === 'row') {
            ++this.rowAnswers;
            return;
        }
        if (data.op === 'ready') return;
        this.running = Math.max(0, this.running - 1);
        if (!this.busy()) {
            clearTimeout(this.busyTimer);
            this.form.removeAttribute('aria-busy');
            document.getElementById('lavoro').hidden = true;
        }
        this.completed.push({ op: data.op, control: data.control, seconds: data.seconds });
        if (!this.ended()) this.focusNext();
    }

    showWork(linesRead) {
        const text = linesRead === null || linesRead === undefined
            ? 'Elaborazione in corso…' : `Elaborazione in corso… righe lette: ${linesRead.toLocaleString('it-IT')}`;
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
    }

    // When the button that had the focus went away, the focus goes where the user goes next.
    focusNext() {
        const active = document.activeElement;
        if (active && active !== document.body && !active.closest('[hidden]')) return;
        for (const id of ['CmdVai', 'CmdDoppi', 'CmdCatena', 'List3']) {
            const element = document.getElementById(id);
            if (!element.hidden) {
                element.focus();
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
        list.replaceChildren();
        for (const { name, bytes } of files) {
            const url = URL.createObjectURL(new Blob([bytes], { type: 'text/plain' }));
            const link = document.createElement('a');
            link.href = url;
            link.download = name;
            link.textContent = name;
            const item = document.createElement('li');
            item.append(link, ` (${bytes.byteLength.toLocaleString('it-IT')} byte)`);
            list.append(item);
        }
        this.form.inert = true;
        const section = document.getElementById('resoconti');
        section.hidden = false;
        section.querySelector('a').focus();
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
