// What the native build says of a word file, for the page's tests to compare the page with:
// catena-check's counters, notices and reports, and the core's error navigation.
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import process from 'node:process';

export function required(name) {
    const value = process.env[name];
    if (!value) throw new Error(`manca la variabile d'ambiente ${name} (vedi tests/web/run.sh)`);
    return value;
}

// catena-check on the file, its reports written under `scratch`: the counters, the notices (its
// standard error without the program's name) and both reports.
export function nativeRun(catenaCheck, scratch, file, mode) {
    const folder = mkdtempSync(join(scratch, 'nativo-'));
    const run = spawnSync(catenaCheck, [mode === 'mCatenaSemplice' ? '--simple' : '--double', '--report-dir', folder, file]);
    assert.ok(run.status === 0 || run.status === 1, `catena-check: ${run.stderr}`);
    const notices = run.stderr.toString().split('\n').filter((line) => line !== '')
        .map((line) => line.replace(/^catena-check: /, ''));
    return {
        counters: run.stdout.toString().trimEnd().split('\n'),
        notices,
        'CatErrori.txt': readFileSync(join(folder, 'CatErrori.txt')),
        'CatRegole.txt': readFileSync(join(folder, 'CatRegole.txt')),
    };
}

// The rows the native core selects in List1 and List4 after each choice of a List3 row.
export function nativeNavigation(probe, file, rows) {
    const out = execFileSync(probe, [file, ...rows.map(String)]).toString();
    return out.trimEnd().split('\n').map((line) => {
        const [row, list1, list4] = line.split(' ').map(Number);
        return { row, list1, list4 };
    });
}
