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
# The real game from launch, on a fresh data folder: the splash asks for the policy,
# then for consent (the test networks' consent dialog), the bar fills and the main
# menu opens; play leads to the mode selection, where the daily prize calendar opens
# by itself and pays the first prize; free mode goes through the loading screen into
# the free level, where a dress, the tops tab and a top are tapped where a player
# would tap them; the back key returns to the mode selection behind the exit's test
# advert, which is closed.
cat >"$work/game.script" <<SCRIPT
wait 1.5
shot $work/splash.png
tap 0 -320       # Accept on the privacy-policy panel
wait 1.5
shot $work/consent.png
tap 0 -250       # Accept on the consent dialog
wait 7
shot $work/menu.png
tap 0 -470       # Play
wait 3.5
shot $work/daily.png
tap 0 -560       # Claim the daily prize
wait 0.5
tap 0 -250       # OK on the prize
wait 0.5
shot $work/selection.png
tap -240 200     # the free-mode card
wait 10
tap 0 0          # tap to continue
wait 3.5
shot $work/game-before.png
wait 1.3
shot $work/game-idle.png
tap 45 -685      # dress 3 in the dresses strip
wait 1.5
shot $work/game-dress.png
tap -304 -350    # the tops tab
wait 0.3
tap -115 -685    # top 2
wait 0.5
shot $work/game-after.png
tap -468 420     # undo: the top comes off, dress 3 is back
wait 1.5
shot $work/game-undone.png
tap 468 420      # surprise me: a whole new look
wait 1.5
shot $work/game-surprise.png
key escape       # the back key leaves the level
wait 1.5
shot $work/exit-advert.png
tap 440 840      # the test advert's close button
wait 0.5
shot $work/back.png
SCRIPT
timeout 90 "${run[@]}" "$dressup" --data-dir "$work/game-data" --fresh-data --seed 7 \
  --renderer "$renderer" --window-script "$work/game.script"
code=$?
[ $code -eq 0 ] || { echo "FAIL: the game exited with $code"; exit 1; }
for f in splash consent menu daily selection game-before game-idle game-dress game-after game-undone game-surprise exit-advert back; do
  [ -s "$work/$f.png" ] || { echo "FAIL: no picture $work/$f.png"; exit 1; }
done
python3 "$here/png_check.py" colours "$work/splash.png" 50 || { echo "FAIL: the splash looks blank"; exit 1; }
python3 "$here/png_check.py" differ "$work/splash.png" "$work/consent.png" 0.05 || { echo "FAIL: no consent dialog"; exit 1; }
python3 "$here/png_check.py" differ "$work/splash.png" "$work/menu.png" 0.05 || { echo "FAIL: the main menu did not open"; exit 1; }
grep -q '"status": *"Obtained"\|"Obtained"' "$work/game-data/consent.json" || { echo "FAIL: the consent answer was not kept"; exit 1; }
python3 "$here/png_check.py" differ "$work/daily.png" "$work/selection.png" 0.05 || { echo "FAIL: the daily prize calendar did not close"; exit 1; }
grep -q '"TotalCoins": *50' "$work/game-data/prefs.json" || { echo "FAIL: the daily prize paid no coins"; exit 1; }
python3 "$here/png_check.py" differ "$work/menu.png" "$work/selection.png" 0.05 || { echo "FAIL: play did not open the mode selection"; exit 1; }
python3 "$here/png_check.py" colours "$work/game-before.png" 200 || { echo "FAIL: the game's frame looks blank"; exit 1; }
# Nothing tapped for 1.3 s: the model breathes, shifts her weight and blinks, so the
# box around her head and shoulders changes.
python3 "$here/png_check.py" moved "$work/game-before.png" "$work/game-idle.png" 0.36 0.08 0.64 0.45 0.02 ||
  { echo "FAIL: the model stands still while nothing is tapped"; exit 1; }
python3 "$here/png_check.py" differ "$work/game-before.png" "$work/game-after.png" 0.01 ||
  { echo "FAIL: tapping items changed nothing on screen"; exit 1; }
# undo gives back the look of dress 3 (the character's part of the screen), surprise me changes it;
# the model's idle breathing and sway alone move up to about a tenth of that box between two
# pictures, a top left on about two fifths
python3 "$here/png_check.py" differ "$work/game-after.png" "$work/game-undone.png" 0.01 || { echo "FAIL: undo changed nothing"; exit 1; }
python3 "$here/png_check.py" alike "$work/game-dress.png" "$work/game-undone.png" 0.3 0.1 0.7 0.6 0.2 ||
  { echo "FAIL: undo did not give back the look before the top"; exit 1; }
python3 "$here/png_check.py" differ "$work/game-undone.png" "$work/game-surprise.png" 0.01 ||
  { echo "FAIL: surprise me changed nothing"; exit 1; }
python3 "$here/png_check.py" differ "$work/game-after.png" "$work/back.png" 0.05 || { echo "FAIL: the back key did not leave the level"; exit 1; }
python3 "$here/png_check.py" differ "$work/exit-advert.png" "$work/back.png" 0.2 || { echo "FAIL: no exit advert, or it did not close"; exit 1; }
# back on the mode selection: most of the screen is as it was the first time
if python3 "$here/png_check.py" differ "$work/selection.png" "$work/back.png" 0.5 >/dev/null; then
  echo "FAIL: the back key did not return to the mode selection"
  exit 1
fi
# Both window sessions were recorded: the game's replays headless to its final state,
# the small scene's both headless and in the window.
replay_same() {  # replay_same DATA_DIR [--headless]
  local replay out
  replay=$(ls "$1"/replays/*.replay | tail -1)
  out=$(timeout 60 "${run[@]}" "$dressup" --renderer "$renderer" --replay "$replay" ${2:-} 2>/dev/null)
  [[ "$out" == *"recorded hash: "*": the same"* ]] || { echo "FAIL: replay of $replay ${2:-in the window}: $out"; exit 1; }
}
replay_same "$work/game-data" --headless
replay_same "$work/data" --headless
replay_same "$work/data"
# A picture of the look: the camera button explains the gallery permission, Allow
# saves the picture to the Pictures folder (of a home folder of the test's own)
# and the preview shows it; its close button leads back to the wardrobe.
cat >"$work/picture.script" <<SCRIPT
wait 3
tap 45 -685      # dress 3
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
# Rewards on a player's road, with the ad manager from the splash (policy accepted
# before, no consent asked in this region): the main menu's star bar lights a slot for
# a tapped star; in the first event the offers button opens the offers panel, whose
# video button pays 100 coins once its test advert has been watched; and the dress
# under an advert lock opens after its advert.
mkdir -p "$work/rewards-data"
printf '{"ints": {"PrivacyPolicy": 1, "HighSchoolDressEvent": 1}, "strings": {}, "version": 1}\n' >"$work/rewards-data/prefs.json"
printf '{"consentRegion": "other", "seconds": {"load": 0.3, "reward": 1}}\n' >"$work/rewards-data/ads_sim.json"
cat >"$work/rewards.script" <<SCRIPT
wait 9
shot $work/stars-before.png
tap -390 250     # a star beside the model
wait 1
shot $work/stars-after.png
tap 0 -470       # Play
wait 3.5
key escape       # the calendar that opened by itself
wait 0.5
tap 0 -250       # Free Mode Events
wait 2
tap -230 470     # the first event
wait 4
shot $work/event.png
tap -468 140     # Offers
wait 0.5
shot $work/offers.png
tap 0 -320       # Watch a video: +100
wait 2.5
tap 440 840      # the test advert's close button, once it has paid
wait 1
shot $work/offers-paid.png
tap 0 -450       # Close
wait 0.5
tap 480 -685     # the dress under the advert lock
wait 2.5
tap 440 840      # close the advert
wait 1
tap 480 -685     # the dress itself, now open
wait 1
shot $work/video-dress.png
SCRIPT
timeout 120 "${run[@]}" "$dressup" --data-dir "$work/rewards-data" --seed 7 \
  --renderer "$renderer" --window-script "$work/rewards.script"
code=$?
[ $code -eq 0 ] || { echo "FAIL: the game exited with $code on the rewards road"; exit 1; }
python3 "$here/png_check.py" differ "$work/stars-before.png" "$work/stars-after.png" 0.002 ||
  { echo "FAIL: tapping a star changed nothing"; exit 1; }
python3 "$here/png_check.py" differ "$work/event.png" "$work/offers.png" 0.2 || { echo "FAIL: the offers panel did not open"; exit 1; }
grep -q '"Video1Dress6": *1' "$work/rewards-data/prefs.json" || { echo "FAIL: the advert lock of dress 6 did not open"; exit 1; }
grep -q '"TotalCoins": *[1-9][0-9][0-9]' "$work/rewards-data/prefs.json" || { echo "FAIL: the video paid no coins"; exit 1; }
python3 "$here/png_check.py" differ "$work/event.png" "$work/video-dress.png" 0.01 || { echo "FAIL: the opened dress did not change the look"; exit 1; }
echo "window smoke test passed ($renderer)"
