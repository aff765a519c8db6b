#!/usr/bin/env bash
# Installs what is missing, checks the formatting, builds everything and runs every test; then
# the page's tests, the core's tests under ThreadSanitizer, the core's, the command line's and the
# window's tests under AddressSanitizer and UndefinedBehaviorSanitizer, catena-check.exe's tests
# under wine, and a short fuzzing run. Each sanitizer tree builds only the tests it runs. What
# each part costs is in the README ("Tests and their cost").
#
# ./test.sh quick: the loop between edits, the format check and the testing tree with its tests
# only.
set -euo pipefail
cd "$(dirname "$0")"
mode=${1:-full}
[[ $mode == full || $mode == quick ]] || { echo "Uso: ./test.sh [quick]" >&2; exit 2; }
scripts/install-deps.sh "$([[ $mode == quick ]] && echo quick || echo test)"

jobs=$(nproc)

# --- Formatting, then everything with warnings as errors ---
cmake --preset testing
cmake --build --preset testing --target format-check || {
    echo "Formattazione da correggere: cmake --build --preset testing --target format" >&2
    exit 1
}
cmake --build --preset testing -j "$jobs"
ctest --preset testing -j "$jobs" --no-tests=error
if [[ $mode == quick ]]; then
    echo "Le prove rapide sono passate (formattazione e albero testing)."
    exit 0
fi

# The wine folder of catena-check.exe's tests (below) is made now, aside: wine's first start waits
# more than it computes. One wine server serves every test: wine programs started together would
# otherwise race to make the folder.
wine_env=(env -u DISPLAY -u WAYLAND_DISPLAY WINEPREFIX="$PWD/build/windows/wine" WINEDEBUG=-all)
mkdir -p build/windows/wine
"${wine_env[@]}" /usr/lib/wine/wineserver -p # before any wine program, which would start its own
trap '"${wine_env[@]}" /usr/lib/wine/wineserver -k 2>/dev/null || true' EXIT
"${wine_env[@]}" /usr/lib/wine/wine64 wineboot --init >/dev/null 2>&1 &
wineboot=$!

# --- The page (web/): built with emscripten, the core's and the checker's tests once as
# WebAssembly under node, then the page driven in Chromium against the native build above ---
tests/web/run.sh "$jobs"

# --- The core under ThreadSanitizer: the passes that split their rows over the cores. The brute
# force comparisons of the shortest chains, the bridges and the step rule start no thread, so
# ThreadSanitizer has nothing to watch in them: its preset leaves them out (GTEST_FILTER), the
# other trees run them, AddressSanitizer's too ---
cmake --preset tsan
cmake --build --preset tsan -j "$jobs"
ctest --preset tsan -j "$jobs"

# --- The core, the command line and the window tests under ASan and UBSan (one tree for all
# three, so the core is built under ASan once), the window on the offscreen platform ---
cmake --preset window-asan
cmake --build --preset window-asan -j "$jobs"
ctest --preset window-asan -j "$jobs"

# --- catena-check.exe for Windows ---
# Cross-built with mingw-w64 (preset windows); the core and CLI tests and the program itself run
# under wine, in a wine folder of the build's own and without a display (the cases only Linux
# can run skip themselves). Then a chain of a million words must give the Linux program's reports,
# without and with the dictionary.
# The wine folder was made at the start, beside the page's build.
wait "$wineboot" || { echo "wineboot non riuscito in build/windows/wine" >&2; exit 1; }
cmake --preset windows
cmake --build --preset windows -j "$jobs"
ctest --preset windows -j "$jobs" --no-tests=error
windows_check=$(mktemp -d)
build/testing/bench/catena-gen-chain --words 1000000 "$windows_check/catena.txt" >/dev/null
mkdir "$windows_check/linux" "$windows_check/windows"
build/testing/src/catena-check --report-dir "$windows_check/linux" "$windows_check/catena.txt" \
    >"$windows_check/linux/uscita.txt" || [[ $? -eq 1 ]]
wine=$(sed -n 's/^CATENA_WINE:FILEPATH=//p' build/windows/CMakeCache.txt)
env -u DISPLAY WINEPREFIX="$PWD/build/windows/wine" WINEDEBUG=-all "$wine" \
    build/windows/src/catena-check.exe --report-dir "Z:$windows_check/windows" \
    "Z:$windows_check/catena.txt" >"$windows_check/windows/uscita.txt" || [[ $? -eq 1 ]]
diff -rq "$windows_check/linux" "$windows_check/windows"
# The same with the word check, then with the bridges and suggestions (--ponti) on the first
# 50,000 words in the simple mode: the .exe's dictionary beside it, Linux's from Debian. Nearly
# every word of the chain is made up and --ponti gives each its suggestions, which in the double
# mode cost some 30 ms of CPU a word.
head -n 50000 "$windows_check/catena.txt" >"$windows_check/inizio.txt"
for run in "catena.txt --dizionario" "inizio.txt --simple --dizionario --ponti"; do
    read -r words options <<<"$run"
    rm -f "$windows_check"/linux/* "$windows_check"/windows/*
    # shellcheck disable=SC2086 # the options are words
    XDG_CACHE_HOME="$windows_check/cache" build/testing/src/catena-check $options \
        --report-dir "$windows_check/linux" "$windows_check/$words" \
        >"$windows_check/linux/uscita.txt" 2>/dev/null || [[ $? -eq 1 ]]
    # shellcheck disable=SC2086
    env -u DISPLAY WINEPREFIX="$PWD/build/windows/wine" WINEDEBUG=-all "$wine" \
        build/windows/src/catena-check.exe $options --report-dir "Z:$windows_check/windows" \
        "Z:$windows_check/$words" >"$windows_check/windows/uscita.txt" 2>/dev/null || [[ $? -eq 1 ]]
    diff -rq "$windows_check/linux" "$windows_check/windows"
done
rm -rf "$windows_check"

# --- A short fuzzing run of the loader, the classifier and the whole pipeline (clang only) ---
FUZZ_SECONDS=${FUZZ_SECONDS:-30} fuzz/run.sh build/fuzz
echo "Tutte le prove sono passate."
