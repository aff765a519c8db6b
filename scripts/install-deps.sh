#!/usr/bin/env bash
# Installs the Debian packages catena needs to build, run and test, skipping those present.
# Usage: scripts/install-deps.sh [run|test|quick|windows|web]
#   (quick: what ./test.sh quick needs, the testing tree; windows, web: only what that build needs)
set -euo pipefail

packages=(g++ cmake ninja-build pkg-config qt6-base-dev libgl-dev libqt6svg6 fonts-liberation
          xdg-utils qt6-translations-l10n nlohmann-json3-dev libhunspell-dev hunspell-it witalian
          npm) # npm: the word frequencies (third_party/frequency) come from its registry
if [[ "${1:-run}" == test || "${1:-run}" == quick ]]; then
    packages+=(libgtest-dev libgmock-dev libbenchmark-dev clang-format desktop-file-utils dpkg-dev
               util-linux file vim-nox jq appstream pre-commit git)
    packages+=(lld) # the test trees link with it (cmake/linker.cmake)
fi
if [[ "${1:-run}" == test ]]; then
    # The fuzz targets (clang and its libFuzzer runtime).
    packages+=(clang libclang-rt-dev)
    # Trying the window as a user does: a display, a window manager, screenshots, clicks and keys.
    packages+=(xvfb openbox imagemagick xdotool)
    # catena-check.exe and its tests: the cross-compiler, GoogleTest's sources, wine to run them.
    packages+=(g++-mingw-w64-x86-64-posix googletest wine64)
    # The page and its browser tests (tests/web/run.sh).
    packages+=(emscripten nodejs npm chromium)
fi
if [[ "${1:-run}" == windows ]]; then
    # catena-check.exe alone, with hunspell's sources from npm and the dictionary it carries.
    packages=(cmake ninja-build g++-mingw-w64-x86-64-posix nodejs npm hunspell-it witalian)
fi
if [[ "${1:-run}" == web ]]; then
    packages=(cmake ninja-build emscripten nodejs npm hunspell-it witalian)
fi

missing=()
for p in "${packages[@]}"; do
    # Some builds of node bring their own npm and conflict with Debian's: a working npm will do.
    [[ $p == npm ]] && command -v npm >/dev/null && continue
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then
    command -v sudo >/dev/null || { echo "Servono i permessi di root per installare: ${missing[*]}" >&2; exit 1; }
    sudo_cmd=(sudo)
fi
echo "Installo: ${missing[*]}"
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
