#!/usr/bin/env bash
# Runs every fuzz target for a fixed time and fails on any finding.
#   fuzz/run.sh BUILD_DIR [SECONDS_EACH]     (BUILD_DIR configured with -DDRESSUP_FUZZ=ON)
# The targets run side by side, as many at once as there are cores (FUZZ_JOBS to change
# it): each is one process for its fixed time, so the wall time is the time of
# ceil(targets / jobs) runs. The seed corpus (fuzz/corpus/TARGET) is copied to
# BUILD_DIR/fuzz-corpus/TARGET, which keeps what each run finds for the next. A finding
# leaves its input in BUILD_DIR/fuzz-findings/.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:?usage: fuzz/run.sh BUILD_DIR [SECONDS_EACH]}
seconds=${2:-25}
jobs=${FUZZ_JOBS:-$(nproc)}
targets=(prefs settings scene expression script consent ads_sim calendar)
mkdir -p "$build/fuzz-findings"
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

fuzz_one() {  # fuzz_one TARGET: runs it, leaves its verdict in fuzz-findings/TARGET.verdict
  local t=$1 corpus="$build/fuzz-corpus/$1" log="$build/fuzz-findings/$1.log"
  mkdir -p "$corpus"
  cp -n fuzz/corpus/"$t"/* "$corpus"/ 2>/dev/null || true
  # -timeout: an input taking longer is a hang; -rss_limit_mb: one using more is a finding too.
  if "$build/bin/fuzz_$t" "$corpus" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
       -artifact_prefix="$build/fuzz-findings/$t-" -print_final_stats=1 >"$log" 2>&1; then
    local runs
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
    echo "fuzz $t: $runs runs in ${seconds} s, no findings" >"$build/fuzz-findings/$t.verdict"
  else
    { echo "fuzz $t: FINDING (see $log and $build/fuzz-findings/)"
      grep -E "ERROR|SUMMARY|property broken|Test unit written" "$log" | head -5 || true
    } >"$build/fuzz-findings/$t.verdict"
  fi
}

running=0
for t in "${targets[@]}"; do
  rm -f "$build/fuzz-findings/$t.verdict"
  if (( running >= jobs )); then wait -n; running=$((running - 1)); fi
  fuzz_one "$t" &
  running=$((running + 1))
done
wait

# The verdicts in the targets' order; a target that left none died before it could say.
failed=0
for t in "${targets[@]}"; do
  verdict="$build/fuzz-findings/$t.verdict"
  if [[ -f "$verdict" ]]; then
    cat "$verdict"
    grep -q FINDING "$verdict" && failed=1
  else
    echo "fuzz $t: no verdict (the run ended without one: see $build/fuzz-findings/$t.log)"
    failed=1
  fi
done
exit $failed
