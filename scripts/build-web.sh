#!/usr/bin/env bash
# Builds the page: DIR/catena.html, one self-contained file with the program inside as
# WebAssembly. It works opened from the disk (file://), offline, or from any static web server.
# Beside it DIR/catena-per-windows.zip: the page with a LEGGIMI.txt, for Windows users.
# Installs what it needs first (Debian's emscripten and node), as scripts/install-deps.sh does.
# Usage: scripts/build-web.sh DIR
set -euo pipefail
if [[ $# -ne 1 ]]; then
    echo "Uso: scripts/build-web.sh CARTELLA" >&2
    exit 2
fi
mkdir -p "$1"
out=$(cd "$1" && pwd)
cd "$(dirname "$0")/.."
scripts/install-deps.sh web

# Debian's emscripten finds its node modules there; Debian's own node looks there by itself.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"
build=build/web-page
cmake --preset web -B "$build" -DCATENA_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j "${JOBS:-$(nproc)}" --target catena_html catena_windows_kit
cp "$build/web/catena.html" "$build/web/catena-per-windows.zip" "$out/"
echo "La pagina: $out/catena.html ($(stat -c %s "$out/catena.html") byte)"
echo "Per Windows: $out/catena-per-windows.zip ($(stat -c %s "$out/catena-per-windows.zip") byte)"
