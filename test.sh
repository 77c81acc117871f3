#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors and runs every
# test: unit tests, end-to-end scripts and the window smoke test.
#   ./test.sh              the normal build (build/)
#   ./test.sh --sanitize   also an address + undefined-behaviour sanitizer build (build-asan/)
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh --with-window
jobs=$(nproc)

run_suite() {  # run_suite DIR [cmake options...]
  local dir=$1; shift
  cmake -S . -B "$dir" -DDRESSUP_WERROR=ON "$@" >/dev/null
  cmake --build "$dir" -j"$jobs"
  ctest --test-dir "$dir" --output-on-failure -j"$jobs"
}

run_suite build -DCMAKE_BUILD_TYPE=RelWithDebInfo
if [[ "${1:-}" == "--sanitize" ]]; then
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp" \
    run_suite build-asan -DCMAKE_BUILD_TYPE=Debug -DDRESSUP_SANITIZE=ON
fi
