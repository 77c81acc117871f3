#!/usr/bin/env bash
# Builds the browser version with Debian's emscripten into WEB_DIR (default build-web/):
# dressup.js (the headless game under Node) and page/ (the page to serve).
#   scripts/build-web.sh NATIVE_BUILD_DIR [WEB_DIR]
# The sprites and sounds come from the desktop build's generated content folder.
set -euo pipefail
cd "$(dirname "$0")/.."
native=$(realpath "${1:?usage: scripts/build-web.sh NATIVE_BUILD_DIR [WEB_DIR]}")
web=${2:-build-web}
# emcc may not build or fetch its libraries here; its JS optimiser needs Debian's acorn.
export EM_FROZEN_CACHE=1 NODE_PATH=/usr/share/nodejs
# Configured every time: the desktop build whose content it packs may have changed.
emcmake cmake -S . -B "$web" -DCMAKE_BUILD_TYPE=Release -DDRESSUP_WERROR=ON \
  -DDRESSUP_NATIVE_CONTENT="$native/content" >/dev/null
cmake --build "$web" -j"${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
