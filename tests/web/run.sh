#!/usr/bin/env bash
# The page's tests. Builds the page with emscripten (preset "web") and runs the core's and the
# checker's tests once as WebAssembly under node; then drives the page in Debian's Chromium
# with puppeteer-core against the native build of the preset "testing", which must be built.
# Usage: tests/web/run.sh [JOBS]
set -euo pipefail
cd "$(dirname "$0")/../.."
jobs=${1:-$(nproc)}
# Debian's emscripten finds its node modules there; Debian's own node looks there by itself.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"

native=build/testing
for tool in src/catena-check tests/web/catena-navigation-probe bench/catena-gen-chain; do
    [[ -x $native/$tool ]] || { echo "Manca $native/$tool: prima cmake --build --preset testing" >&2; exit 1; }
done

# puppeteer-core from the lockfile, while the WebAssembly builds (npm waits on the disk and the
# network more than it computes).
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error) &
npm_install=$!

cmake --preset web >/dev/null
cmake --build --preset web -j "$jobs"
ctest --preset web -j "$jobs" --no-tests=error

wait "$npm_install" || { echo "npm ci non riuscito in tests/web" >&2; exit 1; }
export CATENA_PAGE=$PWD/build/web/web/catena.html
export CATENA_CHECK=$PWD/$native/src/catena-check
export CATENA_PROBE=$PWD/$native/tests/web/catena-navigation-probe
export CATENA_GEN_CHAIN=$PWD/$native/bench/catena-gen-chain
export CATENA_TEST_DATA=$PWD/tests/data
export CATENA_WEB_SHOTS=${CATENA_WEB_SHOTS:-$PWD/build/web/screenshots}
# The test files are independent, each with its own browser and scratch folders: as many at once
# as there are jobs where node has --test-concurrency, else as many as node chooses. On 2 cores two
# at once take a fifth less time than one after the other.
concurrency=()
if node --help | grep -- --test-concurrency >/dev/null; then # all of it read: no broken pipe
    concurrency=(--test-concurrency="$jobs")
fi
node --test "${concurrency[@]}" tests/web/
