#!/usr/bin/env bash
# catena-check.exe as a Windows user runs it, under wine: arguments and messages in UTF-8, folders
# with accents, "\" and "/" alike, network paths, each golden word file giving the same bytes as
# on Linux, and the dictionary it carries beside it.
# Usage: windows_exe_test.sh EXE DATA_DIR WINE_COMMAND...
set -euo pipefail
exe=$1 data=$2
shift 2
wine=("$@")

work=$(mktemp -d)
# wine reaches a network path \\SERVER\SHARE\... through the folder its prefix links as
# dosdevices/unc/SERVER/SHARE, by the same calls as a share on Windows.
prefix=${WINEPREFIX:-$HOME/.wine}
for part in "${wine[@]}"; do [[ $part == WINEPREFIX=* ]] && prefix=${part#WINEPREFIX=}; done
server="catena-prova-$$"
network="$prefix/dosdevices/unc/$server"
trap 'rm -rf "$work" "$network"' EXIT
mkdir -p "$network"
words="$work/parole à"
reports="$work/resoconti è"
mkdir -p "$words" "$reports"

# wine shows the build machine's / as the drive Z:.
backslashed() { printf 'Z:%s' "${1//\//\\}"; }
slashed() { printf 'Z:%s' "$1"; }

failures=0
fail() {
    echo "FALLITO: $*" >&2
    failures=$((failures + 1))
}

# Runs the program; its status in $status, its output in $work/out and $work/err.
check() {
    status=0
    "${wine[@]}" "$exe" "$@" >"$work/out" 2>"$work/err" || status=$?
}

for case in "$data"/*/; do
    name=$(basename "$case")
    [[ -f "$case/parole.txt" ]] || continue
    cp "$case/parole.txt" "$words/parole.txt"
    rm -f "$reports"/*
    mapfile -t options <"$case/argomenti.txt"
    options=("${options[@]//@DATI@/$(slashed "$data")}")
    check "${options[@]}" --report-dir "$(backslashed "$reports")" "$(slashed "$words/parole.txt")"
    [[ $status -eq 1 ]] || fail "$name: stato $status invece di 1: $(cat "$work/err")"
    cmp -s "$work/out" "$case/uscita.txt" ||
        fail "$name: l'uscita differisce: $(od -c "$work/out" | head -5) $(cat "$work/err")"
    for report in CatErrori.txt CatRegole.txt; do
        cmp -s "$reports/$report" "$case/$report" || fail "$name: $report differisce"
    done
done

# A path past Windows' 260 characters, which the wide functions take only whole, after "\\?\".
long="$work/àccènti è ü"
while [[ ${#long} -lt 300 ]]; do long+="/cartella con un nome lungo"; done
mkdir -p "$long"
cp "$data/tutti-i-codici/parole.txt" "$long/catena d'esempio.txt"
check --report-dir "$(backslashed "$long")" "$(slashed "$long/catena d'esempio.txt")"
[[ $status -eq 1 ]] || fail "percorso lungo: stato $status invece di 1: $(cat "$work/err")"
cmp -s "$long/CatRegole.txt" "$data/tutti-i-codici/CatRegole.txt" || fail "percorso lungo: CatRegole.txt"

# The dictionary beside the program, in a folder with accents (hunspell opens its files by their
# UTF-8 path too): the system's, and hunspell-it's alone by its path.
program="$work/programma è"
mkdir -p "$program"
cp "$exe" "$(dirname "$exe")"/{it_IT.aff,it_IT.dic,italian.txt} "$program/"
printf "CASA\nCOSE\nCITTA'\n=ROMA\n" >"$words/dizionario.txt"
counts=$'RigheT=4\nRigheQui=4\nErrDoppi=0\nRigheQui=4\nErrRegole=2\nSconosciute=1\nCASA -> COSE: Ponti: COSA #/#, CASE #/#'
suggested=$'\nROMA (nome proprio): forse ROBA, ROSA, COMA, RIMA, ROM'
built_exe=$exe
exe="$program/catena-check.exe"
ln -s "$program" "$network/programmi"
for dictionary in --dizionario "--dizionario=$(backslashed "$program/it_IT")" \
    "--dizionario=\\\\$server\\programmi\\it_IT"; do
    # Bridges of more than one word go through witalian's list, which only the system's
    # dictionary has beside it.
    expected=$counts$'\nCOSE -> CITTA: Ponte di 3 parole: COSE → COSA → COSTA → COTTA → CITTA'$suggested
    [[ $dictionary == --dizionario ]] ||
        expected=$counts$'\nCOSE -> CITTA: Nessun ponte nel dizionario'$suggested
    check --simple "$dictionary" --ponti --nessun-resoconto "$(slashed "$words/dizionario.txt")"
    [[ $status -eq 1 && "$(cat "$work/out")" == "$expected" ]] ||
        fail "$dictionary: stato $status, uscita $(cat "$work/out") $(cat "$work/err")"
done
# A file of the dictionary gone: status 2, the file named, and where it belongs.
rm "$program/italian.txt"
check --dizionario --nessun-resoconto "$(slashed "$words/dizionario.txt")"
[[ $status -eq 2 ]] || fail "italian.txt mancante: stato $status invece di 2"
grep -qF 'italian.txt' "$work/err" && grep -qF 'accanto al programma' "$work/err" ||
    fail "italian.txt mancante: $(cat "$work/err")"
exe=$built_exe

# A path in the "\\?\" form, the word file's and the report folder's, taken as written; a UNC path
# is named as written too (std::filesystem's absolute() made them "Z:\?\Z:\..." and
# "Z:\server\share\...").
rm -f "$reports"/*
check --report-dir "\\\\?\\$(backslashed "$reports")" "\\\\?\\$(backslashed "$data/tutti-i-codici/parole.txt")"
[[ $status -eq 1 ]] || fail "percorso \\?\: stato $status invece di 1: $(cat "$work/err")"
cmp -s "$reports/CatRegole.txt" "$data/tutti-i-codici/CatRegole.txt" || fail "percorso \\?\: CatRegole.txt"
# A share's folder with an accent, the word file and the reports in it.
shared="$work/condivisa"
mkdir -p "$shared/prove è"
ln -s "$shared" "$network/catene"
cp "$data/tutti-i-codici/parole.txt" "$shared/prove è/"
check --report-dir "\\\\$server\\catene\\prove è" "\\\\$server\\catene\\prove è\\parole.txt"
[[ $status -eq 1 ]] || fail "percorso di rete: stato $status invece di 1: $(cat "$work/err")"
for report in CatErrori.txt CatRegole.txt; do
    cmp -s "$shared/prove è/$report" "$data/tutti-i-codici/$report" || fail "percorso di rete: $report"
done
check '\\server\condivisa\catena.txt'
[[ $status -eq 2 ]] && grep -qF '"\\server\condivisa\catena.txt"' "$work/err" ||
    fail "percorso UNC: stato $status, $(cat "$work/err")"

# Failures: status 2 and an Italian message in UTF-8 naming what the user gave.
missing=$(backslashed "$words/manca.txt")
trouble=(
    "$missing|$missing|non esiste"
    "$(backslashed "$words")|$(backslashed "$words")|è una cartella"
)
for entry in "${trouble[@]}"; do
    IFS='|' read -r file named reason <<<"$entry"
    check --report-dir "$(backslashed "$reports")" "$file"
    [[ $status -eq 2 ]] || fail "$file: stato $status invece di 2"
    grep -qF "\"$named\"" "$work/err" || fail "$file: il messaggio non nomina \"$named\": $(cat "$work/err")"
    grep -qF "$reason" "$work/err" || fail "$file: il messaggio non dice \"$reason\": $(cat "$work/err")"
done

check --report-dir "$(slashed "$work/manca è")" "$(slashed "$words/parole.txt")"
[[ $status -eq 2 ]] || fail "cartella dei resoconti mancante: stato $status invece di 2"
grep -qF 'manca è' "$work/err" || fail "cartella dei resoconti mancante: $(cat "$work/err")"

[[ $failures -eq 0 ]] || exit 1
echo "catena-check.exe: tutte le prove passate."
