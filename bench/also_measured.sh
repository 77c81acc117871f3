#!/usr/bin/env bash
# The figures measured beside the peer comparison (bench/README.md, "Also measured"):
# a frame of the shipped levels headless and drawn in the window, the peak memory
# of a whole session, and how the peer workload's frame grows at 2x and 4x.
# usage: bash bench/also_measured.sh [BUILD_DIR (default build-rel, a Release build)] [RUNS (default 5)]
set -eu
build=${1:-build-rel}
runs=${2:-5}
here=$(cd "$(dirname "$0")" && pwd)
xvfb=(xvfb-run -a -s "-screen 0 1280x1024x24")
cmake --build "$build" -j3 --target dressup dressup_bench dressup_peer >/dev/null

medians() { grep -E "^-|^Benchmark|_median" || true; }
echo "== a frame of the shipped levels, headless (update + draw list collected), $runs repetitions"
"$build/bin/dressup_bench" --benchmark_filter='Frame/window:0' --benchmark_repetitions="$runs" \
  --benchmark_report_aggregates_only=true 2>/dev/null | medians
echo "== the same frames drawn and presented in the game's window (software drawer under Xvfb)"
"${xvfb[@]}" "$build/bin/dressup_bench" --benchmark_filter='Frame/window:1' --benchmark_repetitions="$runs" \
  --benchmark_report_aggregates_only=true 2>/dev/null | medians
echo "== peak memory of a whole session"
bash "$here/session/measure.sh" "$build/bin/dressup" 3 2>/dev/null
echo "== the peer workload at 1x, 2x and 4x, interleaved, $runs runs"
"${xvfb[@]}" python3 "$here/peer/tools/scaling.py" "$build/bin/dressup_peer" --runs "$runs" --save "$build/scaling.json"
