// Puts the page together into one file: page.html with page.css as its style and, as its
// script, the worker's source (the core's loader with the WebAssembly inside, then worker.js),
// the help pages and page.js.
//   node assemble.mjs --core catena-core.js --parts web/ --help help/ --out catena.html
import { readFileSync, readdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import process from 'node:process';

const HelpPrefix = '?aiuto/';
const HelpFolder = 'contiene';

function options(argv) {
    const wanted = ['--core', '--parts', '--help', '--out'];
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

// The help pages by their names under the help folder, with their links to one another turned
// into the page's own addresses for them.
function helpPages(folder) {
    const names = readdirSync(join(folder, HelpFolder)).sort();
    const pages = {};
    for (const name of names) {
        let html = readFileSync(join(folder, HelpFolder, name), 'utf8');
        for (const other of names) html = html.replaceAll(`href="${other}`, `href="${HelpPrefix}${HelpFolder}/${other}`);
        pages[`${HelpFolder}/${name}`] = html;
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

function assemble(args) {
    const part = (name) => readFileSync(join(args.parts, name), 'utf8');
    const workerSource = `${readFileSync(args.core, 'utf8')}\n${part('worker.js')}`;
    const pages = helpPages(args.help);
    const script = [
        `const WORKER_SOURCE = ${scriptString(workerSource)};`,
        `const HELP_PAGES = {${Object.entries(pages).map(([name, html]) => `${scriptString(name)}: ${scriptString(html)}`).join(',\n')}};`,
        checked('page.js', part('page.js'), 'script'),
    ].join('\n');
    let html = part('page.html');
    html = replaceOnce(html, '/*@STYLE@*/', checked('page.css', part('page.css'), 'style'));
    html = replaceOnce(html, '/*@SCRIPT@*/', script);
    writeFileSync(args.out, html);
}

try {
    assemble(options(process.argv.slice(2)));
} catch (error) {
    console.error(`assemble.mjs: ${error.message}`);
    process.exit(1);
}
