#!/usr/bin/env bash
# The economy simulator: the same seed gives the same report on 1 and 8 threads;
# slices run as separate processes by GNU parallel and merged give the report of
# one run; a daily prize is counted as the calendar's coins; bad options are
# refused. Usage: simulate_checks.sh DRESSUP WORK_DIR
set -uo pipefail
game=$1
work=$2
source "$(dirname "$0")/checks_common.sh"
start_checks "$work"
files=(players.csv adverts.csv unlocks.csv summary.csv)
same_reports() {  # same_reports DIR_A DIR_B WHAT
  for f in "${files[@]}"; do
    cmp -s "$1/$f" "$2/$f" || fail "$3: $f differs ($(diff "$1/$f" "$2/$f" | head -4 | tr '\n' ' '))"
  done
}
run=(--simulate 8 --hours 0.1 --policy casual --seed 11)

"$game" "${run[@]}" --threads 1 --out "$work/one" >/dev/null || fail "1 thread"
"$game" "${run[@]}" --threads 8 --out "$work/eight" >/dev/null || fail "8 threads"
same_reports "$work/one" "$work/eight" "1 and 8 threads"
[ "$(wc -l <"$work/one/players.csv")" -eq 9 ] || fail "players.csv has not 8 players"
grep -q '<svg' "$work/one/report.html" || fail "report.html has no chart"

# Slices on separate processes, as on separate machines, then merged.
if command -v parallel >/dev/null; then
  parallel --will-cite -j 3 "$game" "${run[@]}" --threads 2 --shard {}/3 --out "$work/slice{}" ::: 1 2 3 >/dev/null ||
    fail "the slices under GNU parallel"
  "$game" --simulate-merge "$work/slice1" "$work/slice2" "$work/slice3" --out "$work/merged" >/dev/null ||
    fail "merge"
  same_reports "$work/one" "$work/merged" "three slices merged"
else
  echo "note: GNU parallel is not installed (scripts/install-deps.sh installs it); slices run one after the other"
  for k in 1 2 3; do "$game" "${run[@]}" --shard $k/3 --out "$work/slice$k" >/dev/null; done
  "$game" --simulate-merge "$work/slice1" "$work/slice2" "$work/slice3" --out "$work/merged" >/dev/null
  same_reports "$work/one" "$work/merged" "three slices merged"
fi
out=$("$game" --simulate-merge "$work/slice1" "$work/slice1" --out "$work/twice" 2>&1)
[[ $? -ne 0 && "$out" == *"is in two slices"* ]] || fail "a slice merged twice was not refused: $out"

# Every player claims the first day's prize: 50 coins of the calendar each (one day of play).
awk -F, 'NR > 1 && $6 != 50 { bad = 1 } END { exit bad }' "$work/one/players.csv" ||
  fail "the first day's prize is not 50 calendar coins for every player"

# The fixed policy wins the free level every time: each win pays 3 x rand(18, 30) coins, a
# multiple of 3 from 54 to 87, 70.5 on average; over its 200-odd levels the mean lies within
# 3 coins of that (more than four standard errors); coins per hour are that mean times the
# levels per hour, plus the first day's 50 calendar coins.
"$game" --simulate 8 --hours 0.25 --policy fixed --seed 3 --out "$work/fixed" >/dev/null || fail "the fixed policy"
awk -F, 'NR > 1 { coins += $4 - $6; levels += $7; if ($5 != 0) spent = 1 }
         END { mean = coins / levels; printf "fixed policy: %d levels, %.2f coins a level\n", levels, mean;
               exit !(levels >= 150 && mean > 67.5 && mean < 73.5 && !spent) }' "$work/fixed/players.csv" ||
  fail "the fixed policy's coins a level are not 70.5 +- 3"
awk -F, 'NR > 1 && ($4 - $6) % 3 != 0 { bad = 1 } END { exit bad }' "$work/fixed/players.csv" ||
  fail "the fixed policy earned coins that are not multiples of 3"
for bad in "--simulate 0" "--simulate 2 --policy spender" "--simulate 2 --shard 3/2" "--simulate 2 --hours -1"; do
  # shellcheck disable=SC2086
  "$game" $bad --out "$work/bad" >/dev/null 2>&1 && fail "accepted: $bad"
done

finish_checks simulator
