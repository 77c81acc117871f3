#!/usr/bin/env bash
# Installs what is missing, builds the game and plays it: ./play.sh [game options]
#   ./play.sh --web [--lan] [--port N]   builds the browser version and serves it
#                                        (on this computer only; --lan: on the local network)
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh --with-window
if [[ "${1:-}" == "--web" ]]; then
  shift
  exec scripts/serve-web.sh "$@"
fi
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target dressup
exec build/bin/dressup "$@"
