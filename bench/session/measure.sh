#!/usr/bin/env bash
# Peak memory (VmHWM, GNU time's "Maximum resident set size") of a whole session of
# the game: the splash, the main menu, the mode selection, the loading screen, a
# challenge level through its judging and result, and back to the mode selection
# (challenge_session.script headless, challenge_session.window in the window under
# Xvfb). Runs alternate headless and windowed; each run checks that the session got
# to its end.
# usage: measure.sh DRESSUP_BINARY [RUNS (default 3)] [WORK_DIR (default /tmp/dressup-session)]
set -eu
dressup=$1
runs=${2:-3}
work=${3:-/tmp/dressup-session}
here=$(cd "$(dirname "$0")" && pwd)
png_check="$here/../../tests/window/png_check.py"
xvfb=(xvfb-run -a -s "-screen 0 1280x1024x24")
command -v /usr/bin/time >/dev/null || { echo "measure.sh: GNU time (/usr/bin/time) is needed"; exit 1; }

. "$here/peaks.sh"

rm -rf "$work"
mkdir -p "$work"
: >"$work/headless.kb"
: >"$work/windowed.kb"
for run in $(seq 1 "$runs"); do
  # headless: the test script plays the session on a fresh data folder
  /usr/bin/time -v "$dressup" --headless --script "$here/challenge_session.script" --data-dir "$work/headless-data" \
    --fresh-data --seed 7 >"$work/headless.out" 2>"$work/headless.time" ||
    { echo "measure.sh: the headless session failed:"; tail -3 "$work/headless.out"; exit 1; }
  peak_kb "$work/headless.time" >>"$work/headless.kb"

  # windowed: a fresh data folder with the challenge open (the only thing the script's first line does), then the window
  rm -rf "$work/window-data" "$work/shots"
  mkdir -p "$work/shots"
  printf 'set-pref "Multi-International Celebrity" 1\n' >"$work/open.script"
  "$dressup" --headless --scene Splash --script "$work/open.script" --data-dir "$work/window-data" --fresh-data \
    >/dev/null 2>&1 || { echo "measure.sh: could not prepare the data folder"; exit 1; }
  sed "s|shot |shot $work/shots/|" "$here/challenge_session.window" >"$work/session.window"
  "${xvfb[@]}" /usr/bin/time -v "$dressup" --data-dir "$work/window-data" --seed 7 --window-script "$work/session.window" \
    >"$work/windowed.out" 2>"$work/windowed.time" ||
    { echo "measure.sh: the windowed session failed:"; tail -5 "$work/windowed.time"; exit 1; }
  grep -q '"MultiLevelPlayed": *1' "$work/window-data/prefs.json" ||
    { echo "measure.sh: the windowed session did not finish the challenge level (see $work/shots)"; exit 1; }
  python3 "$png_check" differ "$work/shots/result.png" "$work/shots/selection-after.png" 0.2 >/dev/null ||
    { echo "measure.sh: the windowed session did not leave the result panel (see $work/shots)"; exit 1; }
  if python3 "$png_check" differ "$work/shots/selection-before.png" "$work/shots/selection-after.png" 0.5 >/dev/null; then
    echo "measure.sh: the windowed session did not return to the mode selection (see $work/shots)"
    exit 1
  fi
  peak_kb "$work/windowed.time" >>"$work/windowed.kb"
  echo "run $run: headless $(tail -1 "$work/headless.kb") kB, windowed $(tail -1 "$work/windowed.kb") kB" >&2
done
echo "whole session, splash -> challenge level -> mode selection, $runs runs each (peak RSS, MB):"
summarise "$work" headless windowed
