#!/usr/bin/env bash
# A 10-minute headless session of the free level (a dress tapped every 6 s), recorded
# and replayed five times: prints the replay's wall and CPU time.
# usage: bench/replay/measure.sh [DRESSUP]
set -euo pipefail
game=${1:-build/bin/dressup}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
{
  echo 'scene "International Celebrity"'
  echo "wait 3"
  for i in $(seq 1 100); do echo "tap Dress$(((i % 10) + 1))"; echo "wait 5.9"; done
} >"$work/ten.script"
"$game" --headless --data-dir "$work/data" --seed 7 --script "$work/ten.script" >/dev/null 2>&1
replay=$(ls "$work"/data/replays/*.replay)
echo "recorded: $(tail -1 "$replay")"
for _ in 1 2 3 4 5; do
  /usr/bin/time -f "replay: %e s wall, %U s user" "$game" --headless --replay "$replay" 2>&1 >/dev/null | grep replay:
done
