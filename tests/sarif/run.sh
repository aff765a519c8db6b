#!/usr/bin/env bash
# catena-check's SARIF logs checked against the SARIF 2.1.0 schema: a log with results of every
# rule from two files, a log with none, and a broken log that the validator must refuse.
# Usage: tests/sarif/run.sh CATENA-CHECK
set -euo pipefail
check=$1
here=$(cd "$(dirname "$0")" && pwd)
[[ -d $here/node_modules/ajv ]] || (cd "$here" && npm ci --no-audit --no-fund --loglevel=error)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'CASA\r\nCASSA\nCASA\nCASTELLO\n=MARE\nCASA\n' > "$work/catena uno.txt"
printf 'SALE\nALTO\nSALE\n' > "$work/due.txt"
printf 'CASA\nCASE\n' > "$work/buona.txt"
status=0
"$check" --formato=sarif --nessun-resoconto "$work/catena uno.txt" "$work/due.txt" \
    > "$work/risultati.sarif" || status=$?
[[ $status == 1 ]] || { echo "catena-check: codice di uscita $status invece di 1" >&2; exit 1; }
(cd "$work" && "$check" --formato=sarif --nessun-resoconto buona.txt > vuoto.sarif)
# Every rule is used, the unknown word's too.
"$check" --formato=sarif --nessun-resoconto --dizionario "$work/catena uno.txt" \
    > "$work/parole.sarif" || true
grep -q '"catena/parola"' "$work/parole.sarif"
node "$here/validate.mjs" "$work/risultati.sarif" "$work/vuoto.sarif" "$work/parole.sarif"
# The validator refuses a log without its version.
sed 's/"version":"2.1.0",//' "$work/vuoto.sarif" > "$work/rotto.sarif"
if node "$here/validate.mjs" "$work/rotto.sarif" > /dev/null; then
    echo "Il validatore accetta un registro senza versione" >&2
    exit 1
fi
