#!/usr/bin/env bash
# The builds agree on every word: the native catena-dictionary-verdicts and a cross build's (run
# by the command after it: node, or wine) print the same verdicts, byte for byte.
# Usage: dictionary_agreement.sh NATIVE_VERDICTS CROSS_COMMAND...
set -euo pipefail
native=$1
shift
if [[ ! -x $native ]]; then
    echo "Manca $native: prima cmake --build --preset testing" >&2
    exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The two at once: they share nothing, and the cross one (under node or wine) is the slower.
"$native" >"$work/nativo.txt" &
native_run=$!
"$@" >"$work/incrociato.txt"
wait "$native_run"
if ! cmp -s "$work/nativo.txt" "$work/incrociato.txt"; then
    echo "Le risposte del dizionario differiscono (nativo <, $* >):" >&2
    diff "$work/nativo.txt" "$work/incrociato.txt" | head -20 >&2
    exit 1
fi
echo "Stesse risposte su $(wc -l <"$work/nativo.txt") stringhe" \
    "($(grep -c '^1' "$work/nativo.txt") parole note)."
