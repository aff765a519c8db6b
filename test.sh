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

# The page (web/): built with emscripten, the core's and the checker's tests once as WebAssembly
# under node, then the page driven in Chromium against the native build above.
tests/web/run.sh "$jobs"

cmake --preset debug-asan
cmake --build --preset debug-asan -j "$jobs" --target core_tests cli_tests
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --preset debug-asan -j "$jobs" --no-tests=error -L '^(core_tests|cli_tests)$'
# A short fuzzing run of the loader, the classifier and the whole pipeline (clang only).
FUZZ_SECONDS=${FUZZ_SECONDS:-30} fuzz/run.sh build/fuzz
echo "Tutte le prove sono passate."
