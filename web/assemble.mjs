// Puts the page together into one file: page.html with page.css, dictionary.css and setter.css as its style
// and, as its script, the worker's source (the core's loader with the WebAssembly inside, then
// worker.js, the dictionary's files, dictionary_worker.js and setter_worker.js), the help pages
// (the page's own instructions made from help/CATENAH.HTM), dictionary.js, setter.js and page.js. The dictionary's files
// are hunspell-it's .aff and .dic and witalian's list, each given as PATH=FILE: the program finds
// FILE's text at PATH.
//   node assemble.mjs --core catena-core.js --parts web/ --help help/ --out catena.html
//       --dictionary /usr/share/hunspell/it_IT.aff=FILE,...
import { createHash } from 'node:crypto';
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import process from 'node:process';

const HelpPrefix = '?aiuto/';
const HelpFolder = 'contiene';

function options(argv) {
    const wanted = ['--core', '--parts', '--help', '--out', '--dictionary'];
    const found = {};
    for (let i = 0; i < argv.length; i += 2) {
        if (!wanted.includes(argv[i]) || i + 1 >= argv.length) throw new Error(`argomento inatteso: ${argv[i]}`);
        found[argv[i].slice(2)] = argv[i + 1];
    }
    for (const name of wanted) {
        if (!(name.slice(2) in found)) throw new Error(`manca ${name}`);
    }
    return found;
}

// A JavaScript string literal that cannot end the <script> it stands in.
function scriptString(text) {
    return JSON.stringify(text).replace(/</g, '\\u003c');
}

// The window's instructions, which the page's own instructions link to for what it lacks.
const WindowFolder = 'finestra';
const SectionMarker = /<!--@SEZIONE ([a-z-]+)@-->/g;

// The section of the window's instructions with the id, whole.
function windowSection(html, id) {
    const start = html.indexOf(`<section aria-labelledby="${id}">`);
    const end = html.indexOf('</section>', start);
    if (start < 0 || end < 0) throw new Error(`la sezione "${id}" manca nelle istruzioni della finestra`);
    return html.slice(start, end + '</section>'.length);
}

// The page's instructions: its own text around the sections it shares with the window's (their
// numbers left out, since the page numbers none), in the window's style. A link of a shared
// section to a section the page lacks leads to the window's instructions.
function pageInstructions(template, windowHtml) {
    const style = windowHtml.match(/<style>[\s\S]*?<\/style>/);
    if (!style) throw new Error('le istruzioni della finestra non hanno uno stile');
    let html = replaceOnce(template, '<!--@STILE@-->', style[0]);
    html = html.replace(SectionMarker, (marker, id) =>
        windowSection(windowHtml, id).replace(/(<h2 id="[^"]+">)\d+\. /, '$1'));
    const ids = new Set([...html.matchAll(/ id="([^"]+)"/g)].map((match) => match[1]));
    return html.replace(/href="#([^"]+)"/g, (link, id) => (ids.has(id) ? link : `href="${WindowFolder}/CATENAH.HTM#${id}"`));
}

// The help pages by their names, with their links to one another turned into the page's own
// addresses for them: the game's description and the page's instructions under "contiene/",
// as the window has them, and the window's instructions under "finestra/".
function helpPages(folder, pageTemplate) {
    const shared = join(folder, HelpFolder);
    const windowHtml = readFileSync(join(shared, 'CATENAH.HTM'), 'utf8');
    const pages = {
        [`${HelpFolder}/CATENA.htm`]: readFileSync(join(shared, 'CATENA.htm'), 'utf8'),
        [`${HelpFolder}/CATENAH.HTM`]: pageInstructions(pageTemplate, windowHtml),
        [`${WindowFolder}/CATENAH.HTM`]: windowHtml,
    };
    for (const [name, html] of Object.entries(pages)) {
        const folderOf = name.slice(0, name.indexOf('/'));
        pages[name] = html
            .replaceAll(`href="${WindowFolder}/`, `href="${HelpPrefix}${WindowFolder}/`)
            .replace(/href="(CATENAH?\.(?:HTM|htm))/g, (link, page) =>
                `href="${HelpPrefix}${folderOf === WindowFolder && page === 'CATENAH.HTM' ? WindowFolder : HelpFolder}/${page}`);
    }
    return pages;
}

// Our own sources go into <style> and <script> as they are: none may close its element early.
function checked(name, text, element) {
    if (text.toLowerCase().includes(`</${element}`)) throw new Error(`${name} contiene "</${element}"`);
    return text;
}

function replaceOnce(text, marker, content) {
    const at = text.indexOf(marker);
    if (at < 0 || text.indexOf(marker, at + 1) >= 0) throw new Error(`segnaposto ${marker} non unico`);
    return text.slice(0, at) + content + text.slice(at + marker.length);
}

// The dictionary's files by the paths the program reads them at. They must be UTF-8 text, which
// the worker writes back byte for byte.
function dictionaryFiles(list) {
    const files = {};
    for (const entry of list.split(',')) {
        const at = entry.indexOf('=');
        if (at <= 0) throw new Error(`--dictionary: manca PERCORSO=FILE in "${entry}"`);
        const bytes = readFileSync(entry.slice(at + 1));
        const text = bytes.toString('utf8');
        if (!Buffer.from(text, 'utf8').equals(bytes)) throw new Error(`${entry.slice(at + 1)} non è testo UTF-8`);
        files[entry.slice(0, at)] = text;
    }
    return files;
}

// 32 bits of a SHA-256 of the dictionary's paths and texts: what the worker keeps of the
// dictionary in the browser's storage is kept under it (dictionary_worker.js).
function checksumOf(files) {
    const hash = createHash('sha256');
    for (const [path, text] of Object.entries(files)) hash.update(`${path}\0${text}\0`);
    return hash.digest().readUInt32BE(0);
}

function assemble(args) {
    const part = (name) => readFileSync(join(args.parts, name), 'utf8');
    const dictionary = dictionaryFiles(args.dictionary);
    const workerSource = [
        readFileSync(args.core, 'utf8'),
        part('worker.js'),
        `const DICTIONARY_FILES = ${JSON.stringify(dictionary)};`,
        `const DICTIONARY_CHECKSUM = ${checksumOf(dictionary)};`,
        part('dictionary_worker.js'),
        part('setter_worker.js'),
    ].join('\n');
    const pages = helpPages(args.help, part('help/CATENAH.HTM'));
    const script = [
        `const WORKER_SOURCE = ${scriptString(workerSource)};`,
        `const HELP_PAGES = {${Object.entries(pages).map(([name, html]) => `${scriptString(name)}: ${scriptString(html)}`).join(',\n')}};`,
        checked('dictionary.js', part('dictionary.js'), 'script'),
        checked('setter.js', part('setter.js'), 'script'),
        checked('page.js', part('page.js'), 'script'),
    ].join('\n');
    let html = part('page.html');
    const style = ['page.css', 'dictionary.css', 'setter.css'].map((name) => checked(name, part(name), 'style')).join('\n');
    html = replaceOnce(html, '/*@STYLE@*/', style);
    html = replaceOnce(html, '/*@SCRIPT@*/', script);
    writeFileSync(args.out, html);
}

try {
    assemble(options(process.argv.slice(2)));
} catch (error) {
    console.error(`assemble.mjs: ${error.message}`);
    process.exit(1);
}
