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

cmake --preset web >/dev/null
cmake --build --preset web -j "$jobs"
ctest --preset web -j "$jobs" --no-tests=error

native=build/testing
for tool in src/catena-check tests/web/catena-navigation-probe bench/catena-gen-chain; do
    [[ -x $native/$tool ]] || { echo "Manca $native/$tool: prima cmake --build --preset testing" >&2; exit 1; }
done

(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
export CATENA_PAGE=$PWD/build/web/web/catena.html
export CATENA_CHECK=$PWD/$native/src/catena-check
export CATENA_PROBE=$PWD/$native/tests/web/catena-navigation-probe
export CATENA_GEN_CHAIN=$PWD/$native/bench/catena-gen-chain
export CATENA_TEST_DATA=$PWD/tests/data
export CATENA_WEB_SHOTS=${CATENA_WEB_SHOTS:-$PWD/build/web/screenshots}
node --test tests/web/
