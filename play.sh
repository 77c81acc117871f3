#!/usr/bin/env bash
# Installs what is missing, builds the game and plays it: ./play.sh [game options]
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh --with-window
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target dressup
exec build/bin/dressup "$@"
