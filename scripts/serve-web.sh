#!/usr/bin/env bash
# Builds the browser version (build-web/page/) and serves it with Python's static server.
#   scripts/serve-web.sh [--lan] [--port N]
# Without --lan only this computer can open it (http://127.0.0.1:PORT/); with --lan
# phones on the same network can, at this computer's address (see README, "In a browser").
set -euo pipefail
cd "$(dirname "$0")/.."
bind=127.0.0.1
port=8080
while [[ $# -gt 0 ]]; do
  case "$1" in
    --lan) bind=0.0.0.0 ;;
    --port) port=${2:?--port needs a number}; shift ;;
    *) echo "serve-web: unknown option '$1' (use --lan, --port N)" >&2; exit 2 ;;
  esac
  shift
done
# The desktop build makes the sprites and sounds, then the browser version (target web).
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target web
echo "Serving the game at http://127.0.0.1:$port/"
if [[ $bind == 0.0.0.0 ]]; then
  for address in $(hostname -I 2>/dev/null); do
    [[ $address == *:* ]] || echo "  on the local network: http://$address:$port/  (plain HTTP: see README, \"In a browser\")"
  done
fi
echo "Press Ctrl+C to stop."
exec python3 -m http.server "$port" --bind "$bind" --directory build-web/page
