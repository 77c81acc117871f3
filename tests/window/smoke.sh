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
# A picture of the look: the camera button explains the gallery permission, Allow
# saves the picture to the Pictures folder (of a home folder of the test's own)
# and the preview shows it; its close button leads back to the wardrobe.
cat >"$work/picture.script" <<SCRIPT
wait 3
tap 45 -835      # dress 3
wait 0.5
shot $work/look.png
tap -468 700     # the camera button
wait 0.5
tap 170 -250     # Allow on the permission panel
wait 2.8
shot $work/preview.png
tap 300 630      # the preview's close button
wait 0.5
shot $work/closed.png
SCRIPT
mkdir -p "$work/home"
timeout 60 env -u XDG_CONFIG_HOME HOME="$work/home" "${run[@]}" "$dressup" --scene "International Celebrity" \
  --data-dir "$work/picture-data" --seed 7 --renderer "$renderer" --window-script "$work/picture.script"
code=$?
[ $code -eq 0 ] || { echo "FAIL: the game exited with $code while taking a picture"; exit 1; }
pictures=("$work/home/Pictures/Dress Up Star Captures/"*.png)
[ -s "${pictures[0]}" ] || { echo "FAIL: no picture in $work/home/Pictures/Dress Up Star Captures"; exit 1; }
# The character stands in the middle of the picture as on the screen before the tap.
python3 "$here/png_check.py" alike "${pictures[0]}" "$work/look.png" 0.3 0.15 0.7 0.6 0.05 ||
  { echo "FAIL: the gallery picture does not show the character"; exit 1; }
python3 "$here/png_check.py" colours "${pictures[0]}" 200 || { echo "FAIL: the gallery picture looks blank"; exit 1; }
python3 "$here/png_check.py" differ "$work/preview.png" "$work/closed.png" 0.2 ||
  { echo "FAIL: the preview did not close"; exit 1; }
# The Prize Corner: the daily prize calendar opens by itself on a first visit and
# its claim button pays the first prize.
cat >"$work/prizes.script" <<SCRIPT
wait 1
shot $work/prizes-before.png
tap 0 -560       # Claim
wait 0.5
shot $work/prizes-after.png
SCRIPT
timeout 60 "${run[@]}" "$dressup" --scene "Prize Corner" --data-dir "$work/prizes-data" --seed 7 \
  --renderer "$renderer" --window-script "$work/prizes.script"
code=$?
[ $code -eq 0 ] || { echo "FAIL: the Prize Corner exited with $code"; exit 1; }
python3 "$here/png_check.py" colours "$work/prizes-before.png" 200 || { echo "FAIL: the Prize Corner looks blank"; exit 1; }
python3 "$here/png_check.py" differ "$work/prizes-before.png" "$work/prizes-after.png" 0.05 ||
  { echo "FAIL: claiming the daily prize changed nothing on screen"; exit 1; }
grep -q '"TotalCoins": *50' "$work/prizes-data/prefs.json" || { echo "FAIL: the daily prize paid no coins"; exit 1; }
echo "window smoke test passed ($renderer)"
