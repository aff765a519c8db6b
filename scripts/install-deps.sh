#!/usr/bin/env bash
# Installs the Debian packages catena needs to build, run and test, skipping those present.
# Usage: scripts/install-deps.sh [run|test]
set -euo pipefail

packages=(g++ cmake ninja-build pkg-config qt6-base-dev libgl-dev libqt6svg6 fonts-liberation
          xdg-utils)
if [[ "${1:-run}" == test ]]; then
    packages+=(libgtest-dev libgmock-dev libbenchmark-dev clang-format desktop-file-utils dpkg-dev
               util-linux clang libclang-rt-dev witalian)
fi

missing=()
for p in "${packages[@]}"; do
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
