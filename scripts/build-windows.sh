#!/usr/bin/env bash
# Builds catena-check.exe for 64-bit Windows into DIR, cross-compiled with Debian's mingw-w64: one
# file that needs nothing but Windows itself, and beside it the dictionary of --dizionario
# (it_IT.aff, it_IT.dic, italian.txt). Installs what is missing first.
# Usage: scripts/build-windows.sh DIR
set -euo pipefail
[[ $# -eq 1 ]] || { echo "Uso: scripts/build-windows.sh CARTELLA" >&2; exit 2; }
out=$1
cd "$(dirname "$0")/.."
scripts/install-deps.sh windows

cmake --preset windows-release
cmake --build --preset windows-release -j "${JOBS:-$(nproc)}" --target catena-check
mkdir -p "$out"
# The symbols serve no Windows user and make up most of the file.
x86_64-w64-mingw32-strip -o "$out/catena-check.exe" build/windows-release/src/catena-check.exe
# The dictionary goes beside it: the program looks for it in its own folder.
cp build/windows-release/src/{it_IT.aff,it_IT.dic,italian.txt} "$out/"
echo "Scritto: $out/catena-check.exe ($(stat -c %s "$out/catena-check.exe") byte)"
