#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, test and play.
# As root it runs apt-get; otherwise it prints the one command to run.
# Usage: scripts/install-deps.sh [--with-window]   (window/audio/Xvfb extras)
set -euo pipefail

packages=(build-essential cmake pkg-config libgtest-dev libgmock-dev libbenchmark-dev
          nlohmann-json3-dev libcairo2-dev libpng-dev zlib1g-dev fonts-dejavu-core
          libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libx11-dev
          clang libclang-rt-dev   # clang and its libFuzzer runtime: the fuzz targets (fuzz/)
          parallel                # GNU parallel: the economy simulator's slices on many machines
          # the browser version (build-web/): the compiler, its JS optimiser's parser, the
          # PNG and font readers, and the browser its tests drive
          emscripten node-acorn libstb-dev chromium)
if [[ "${1:-}" == "--with-window" ]]; then
  packages+=(xvfb xauth)
fi

# npm fetches the browser tests' driver (tests/web/package.json); a Node.js from
# outside Debian brings its own npm, which Debian's npm package would conflict with.
command -v npm >/dev/null || packages+=(npm)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
# The browser tests' driver (tests/web/), from npm, once npm is there.
web_driver() {
  local tests_web
  tests_web="$(cd "$(dirname "$0")/.." && pwd)/tests/web"
  if command -v npm >/dev/null && [[ ! -d $tests_web/node_modules/puppeteer-core ]]; then
    (cd "$tests_web" && npm ci --no-audit --no-fund --loglevel=error)
  fi
}
if [[ ${#missing[@]} -eq 0 ]]; then
  web_driver
  exit 0
fi

echo "Missing packages: ${missing[*]}"
if [[ $(id -u) -eq 0 ]]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "Please run:  sudo apt-get install -y ${missing[*]}"
  exit 1
fi
web_driver
