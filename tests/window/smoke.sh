#!/usr/bin/env bash
# Windowed smoke test: plays the small scene in tests/window/content in a real
# window (under Xvfb when available), taps its button through the window's own
# input path and checks the pictures: the first must show a drawn scene, the
# second must show what the tap started.
# usage: smoke.sh DRESSUP_BINARY WORK_DIR [RENDERER]   (exit 77 = skipped)
# RENDERER (auto, gpu or software) goes to --renderer: under Xvfb "auto" draws in
# software, so the GPU path is tested with "gpu".
set -u
dressup=$1
work=$2
renderer=${3:-auto}
here=$(cd "$(dirname "$0")" && pwd)

if ! command -v python3 >/dev/null; then
  echo "SKIP: python3 is needed to read the pictures"
  exit 77
fi
if command -v xvfb-run >/dev/null; then
  run=(xvfb-run -a -s "-screen 0 1280x1024x24")
elif [ -n "${DISPLAY:-}" ]; then
  run=()
else
  echo "SKIP: no display and no xvfb-run (install xvfb to run the window smoke test)"
  exit 77
fi

rm -rf "$work"
mkdir -p "$work"
cat >"$work/smoke.script" <<SCRIPT
wait 0.3
shot $work/before.png
tap 0 -560       # the "Tap me" button: a burst of particles
wait 0.4
shot $work/after.png
SCRIPT

timeout 60 "${run[@]}" "$dressup" --scene "Window Smoke" --content "$here/content" --data-dir "$work/data" \
  --seed 7 --renderer "$renderer" --window-script "$work/smoke.script"
code=$?
if [ $code -ne 0 ]; then
  echo "FAIL: dressup exited with $code"
  exit 1
fi
for f in before after; do
  [ -s "$work/$f.png" ] || { echo "FAIL: no picture $work/$f.png"; exit 1; }
done
python3 "$here/png_check.py" colours "$work/before.png" 50 || { echo "FAIL: the frame looks blank"; exit 1; }
python3 "$here/png_check.py" differ "$work/before.png" "$work/after.png" 0.01 ||
  { echo "FAIL: the tap changed nothing on screen"; exit 1; }
# The real game: the free level's description closes by itself, then a dress, the
# tops tab and a top are tapped where a player would tap them.
cat >"$work/game.script" <<SCRIPT
wait 3
shot $work/game-before.png
tap 45 -835      # dress 3 in the dresses strip
wait 0.5
tap -304 -500    # the tops tab
wait 0.3
tap -115 -835    # top 2
wait 0.5
shot $work/game-after.png
SCRIPT
timeout 60 "${run[@]}" "$dressup" --scene "International Celebrity" --data-dir "$work/game-data" --seed 7 \
  --renderer "$renderer" --window-script "$work/game.script"
code=$?
[ $code -eq 0 ] || { echo "FAIL: the game exited with $code"; exit 1; }
python3 "$here/png_check.py" colours "$work/game-before.png" 200 || { echo "FAIL: the game's frame looks blank"; exit 1; }
python3 "$here/png_check.py" differ "$work/game-before.png" "$work/game-after.png" 0.01 ||
  { echo "FAIL: tapping items changed nothing on screen"; exit 1; }
echo "window smoke test passed ($renderer)"
