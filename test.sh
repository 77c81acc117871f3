#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors and runs every
# test: unit tests, end-to-end scripts and the window smoke test.
#   ./test.sh              the normal build (build/)
#   ./test.sh --sanitize   also an address + undefined-behaviour sanitizer build (build-asan/),
#                          and a clang build of the whole game, its tests and the fuzz targets
#                          (build-fuzz/, also sanitized): the tests run there too, and each fuzz
#                          target for FUZZ_SECONDS (default 20), failing on any finding (fuzz/run.sh)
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
ctest --test-dir build --output-on-failure -j"$jobs"

if [[ "${1:-}" == "--sanitize" ]]; then
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp"
  ASAN_OPTIONS=detect_leaks=1 build build-asan -DCMAKE_BUILD_TYPE=Debug -DDRESSUP_SANITIZE=ON
  # The window tests drive the desktop's X, sound and bus libraries, which keep
  # allocations until exit by design: they run with leak checks off, all else with them on.
  window_tests='^(Sdl|window\.)'
  ASAN_OPTIONS=detect_leaks=1 ctest --test-dir build-asan --output-on-failure -j"$jobs" -E "$window_tests"
  ASAN_OPTIONS=detect_leaks=0 ctest --test-dir build-asan --output-on-failure -j"$jobs" -R "$window_tests"
  if command -v clang++ >/dev/null; then
    # One clang tree for the whole game, its tests and the fuzz targets: the game must
    # build with clang as with gcc, and one more tree would double the build time.
    cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDRESSUP_WERROR=ON -DDRESSUP_WINDOW=OFF \
          -DDRESSUP_FUZZ=ON -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
    cmake --build build-fuzz -j"$jobs"
    cmake --build build-fuzz -j"$jobs" --target fuzz_all
    # The kill test already ran twice above; the module checks need the window module, which
    # this tree does not build. Every other test runs once more, as clang built it.
    ASAN_OPTIONS=detect_leaks=1 ctest --test-dir build-fuzz --output-on-failure -j"$jobs" -E '^(kill\.|cli\.modules$)'
    fuzz/run.sh build-fuzz "${FUZZ_SECONDS:-20}"
  else
    echo "clang++ not found: fuzz targets not built (scripts/install-deps.sh installs it)"
  fi
fi
