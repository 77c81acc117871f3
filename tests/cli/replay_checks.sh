#!/usr/bin/env bash
# Replays of real game sessions: a scripted headless session replays to the same
# final state, as does one whose link fails to open; the bug report of the first
# replays as it is; a replay whose content changed says so and plays on; a replay
# with a tap moved names the frame where it parted from the recording. Usage: replay_checks.sh DRESSUP SOURCE_DIR WORK_DIR
set -uo pipefail
game=$1
src=$2
work=$3
source "$(dirname "$0")/checks_common.sh"
start_checks "$work"
only_replay() { ls "$1"/replays/*.replay | tail -1; }

# A session of the real game: the prize calendar, claims and a scene change.
"$game" --headless --data-dir "$work/a" --fresh-data --seed 7 --script "$src/tests/scripts/daily_prizes.script" \
  >"$work/a.out" 2>&1 || fail "the recorded session's script failed: $(tail -3 "$work/a.out")"
replay=$(only_replay "$work/a")
out=$("$game" --headless --replay "$replay" 2>/dev/null)
[[ $? -eq 0 && "$out" == *"recorded hash: "*": the same"* ]] || fail "headless replay: $out"

# A link that could not be opened: the replay's link fails as the recorded one did.
"$game" --headless --data-dir "$work/f" --fresh-data --seed 7 --script "$src/tests/scripts/failure_hooks.script" \
  >"$work/f.out" 2>&1 || fail "the failing-link session's script failed: $(tail -3 "$work/f.out")"
out=$("$game" --headless --replay "$(only_replay "$work/f")" 2>/dev/null)
[[ $? -eq 0 && "$out" == *": the same"* ]] || fail "the failing-link session does not replay: $out"

# The bug report: one file, the replay and the log's tail, that replays itself.
"$game" --bug-report --data-dir "$work/a" --out "$work/report.txt" >/dev/null || fail "no bug report"
grep -q '^# .*random seed 7' "$work/report.txt" || fail "the bug report has no log tail"
out=$("$game" --headless --replay "$work/report.txt" 2>/dev/null)
[[ $? -eq 0 && "$out" == *": the same"* ]] || fail "the bug report does not replay: $out"

# A tap moved by the width of the screen: the replay parts from the recording at that frame.
tap_frame=$(grep -m1 '^[0-9]* p \["d"' "$replay" | cut -d' ' -f1)
sed -E "0,/^${tap_frame} p \[\"d\",[-0-9.]+,/s//${tap_frame} p [\"d\",-2000.0,/" "$replay" >"$work/moved.replay"
sed -E "0,/^([0-9]+) p \[\"u\",[-0-9.]+,/s//\1 p [\"u\",-2000.0,/" -i "$work/moved.replay"
out=$("$game" --headless --replay "$work/moved.replay" 2>/dev/null)
code=$?
diverged=$(echo "$out" | sed -n 's/^replay diverged at frame \([0-9]*\).*/\1/p')
[[ $code -eq 1 && -n "$diverged" ]] || fail "a moved tap was not reported: $out"
[[ -n "$diverged" && $diverged -gt $tap_frame ]] || fail "divergence at frame '$diverged', before the moved tap of frame $tap_frame"

# Changed content: said, and the replay plays on to its end.
cp -r "$src/tests/window/content" "$work/content"
"$game" --headless --data-dir "$work/b" --content "$work/content" --scene "Window Smoke" --seed 3 >/dev/null 2>&1
replay=$(only_replay "$work/b")
sed -i 's/"Tap me"/"Tap here"/' "$work/content/scenes/Window Smoke.json"
out=$("$game" --headless --replay "$replay" 2>/dev/null)
[[ "$out" == *"content version changed: recorded "* && "$out" == *"replay hash: "*"after 60 frames"* ]] ||
  fail "changed content: $out"

finish_checks replay
