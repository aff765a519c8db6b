#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test, then the core's unit tests
# once more under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh test

jobs=$(nproc)
cmake --preset testing
cmake --build --preset testing -j "$jobs"
ctest --preset testing -j "$jobs" --no-tests=error

cmake --preset debug-asan
cmake --build --preset debug-asan -j "$jobs" --target core_tests cli_tests
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --preset debug-asan -j "$jobs" --no-tests=error -L '^(core_tests|cli_tests)$'
# ---- catena-check.exe for Windows -------------------------------------------------------------
# Cross-built with mingw-w64 (preset windows); the core and CLI tests and the program itself run
# under wine, in a wine folder of the build's own and without a display, leaving out the cases
# labelled linux_only. Then a chain of a million words must give the Linux program's reports.
# The wine folder is made once, and one wine server serves every test: wine programs started
# together would otherwise race to make them.
wine_env=(env -u DISPLAY -u WAYLAND_DISPLAY WINEPREFIX="$PWD/build/windows/wine" WINEDEBUG=-all)
mkdir -p build/windows
"${wine_env[@]}" /usr/lib/wine/wine64 wineboot --init >/dev/null 2>&1
"${wine_env[@]}" /usr/lib/wine/wineserver -p
trap '"${wine_env[@]}" /usr/lib/wine/wineserver -k 2>/dev/null || true' EXIT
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
rm -rf "$windows_check"

# A short fuzzing run of the loader, the classifier and the whole pipeline (clang only).
FUZZ_SECONDS=${FUZZ_SECONDS:-30} fuzz/run.sh build/fuzz
echo "Tutte le prove sono passate."
