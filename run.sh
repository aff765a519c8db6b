#!/usr/bin/env bash
# Installs what is missing, builds catena and opens its window.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh run
cmake --preset release >/dev/null
cmake --build --preset release
exec build/release/src/window/catena "$@"
