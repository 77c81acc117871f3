#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors and runs every
# test: unit tests, end-to-end scripts, the window smoke test and the browser build's tests.
#   ./test.sh              the normal build (build/): every test runs there
#   ./test.sh --sanitize   (CI) the normal build, then one clang tree of the whole game with
#                          address + undefined-behaviour sanitizers and the fuzz targets
#                          (build-sanitize/): every test runs there, and each fuzz target for
#                          FUZZ_SECONDS (default 20), failing on any finding (fuzz/run.sh).
#                          The normal tree then runs only the tests the sanitized one cannot:
#                          the browser build's (web.*), built from the normal tree's content.
# Each tree is built once and nothing is cached between runs, so a 2-core machine fits.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh --with-window
jobs=$(nproc)

build() {  # build DIR [cmake options...]
  local dir=$1; shift
  cmake -S . -B "$dir" -DDRESSUP_WERROR=ON "$@" >/dev/null
  cmake --build "$dir" -j"$jobs"
}

build build -DCMAKE_BUILD_TYPE=RelWithDebInfo

if [[ "${1:-}" != "--sanitize" ]]; then
  ctest --test-dir build --output-on-failure -j"$jobs"
  exit 0
fi

ctest --test-dir build --output-on-failure -j"$jobs" -R '^web\.'

export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp"
if command -v clang++ >/dev/null; then
  # clang builds the whole game, its tests and the fuzz targets in one sanitized tree:
  # the game must build with clang as with gcc, and the tests need no second sanitized tree.
  sanitized=build-sanitize
  ASAN_OPTIONS=detect_leaks=1 build "$sanitized" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDRESSUP_FUZZ=ON \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
  cmake --build "$sanitized" -j"$jobs" --target fuzz_all
else
  echo "clang++ not found: the sanitized tree is built with g++ and without fuzz targets"
  sanitized=build-asan
  ASAN_OPTIONS=detect_leaks=1 build "$sanitized" -DCMAKE_BUILD_TYPE=Debug -DDRESSUP_SANITIZE=ON
fi
# The window tests drive the desktop's X, sound and bus libraries, which keep
# allocations until exit by design: they run with leak checks off, all else with them on.
window_tests='^(Sdl|window\.)'
ASAN_OPTIONS=detect_leaks=1 ctest --test-dir "$sanitized" --output-on-failure -j"$jobs" -E "$window_tests"
ASAN_OPTIONS=detect_leaks=0 ctest --test-dir "$sanitized" --output-on-failure -j"$jobs" -R "$window_tests"
if [[ -x "$sanitized/bin/fuzz_prefs" ]]; then
  fuzz/run.sh "$sanitized" "${FUZZ_SECONDS:-20}"
fi
