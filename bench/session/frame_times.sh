#!/usr/bin/env bash
# The longest frames of the window through a session's scene switches: the whole
# session (whole_session.window, without its pictures) from a first launch, drawn
# in software and on the GPU (software GL under Xvfb), the two alternating, each
# run writing a frame log (DRESSUP_FRAME_LOG); frame_times.py reports the longest
# frame and p99 of every scene's part of the session over the runs. Pin it to a
# few cores of a shared machine: taskset -c 10-12 bash bench/session/frame_times.sh ...
# usage: frame_times.sh DRESSUP_BINARY [RUNS (default 3)] [WORK_DIR] [RENDERERS (default "software gpu")]
set -eu
dressup=$1
runs=${2:-3}
work=${3:-/tmp/dressup-frame-times}
renderers=${4:-software gpu}
here=$(cd "$(dirname "$0")" && pwd)
xvfb=(xvfb-run -a -s "-screen 0 1280x1024x24")

rm -rf "$work"
mkdir -p "$work"
# Saving a picture takes a frame's time in itself; the switches are what is measured here.
{ grep -v "^shot " "$here/whole_session.window"; echo "wait 7          # the loading screen hands over to the mode selection by itself"; } >"$work/session.window"
logs=()
for run in $(seq 1 "$runs"); do
  for renderer in $renderers; do
    data="$work/data-$renderer-$run"
    mkdir -p "$data"
    # no full-screen advert fill and no consent form, so that nothing covers a tap
    printf '{"fill": {"Applovin": {"Interstitial": "failing", "AppOpen": "failing"}, "Admob": {"Interstitial": "failing", "AppOpen": "failing"}}, "consentRegion": "other"}\n' >"$data/ads_sim.json"
    log="$work/$renderer-$run.frames"
    DRESSUP_FRAME_LOG="$log" "${xvfb[@]}" "$dressup" --data-dir "$data" --seed 7 --renderer "$renderer" \
      --window-script "$work/session.window" >"$work/$renderer-$run.out" 2>&1 ||
      { echo "frame_times.sh: the $renderer session failed:"; tail -5 "$work/$renderer-$run.out"; exit 1; }
    for played in '"LevelPlayed": *1' '"MultiLevelPlayed": *1' '"HighSchoolDressLevelPlayed": *1'; do
      grep -q "$played" "$data/prefs.json" || { echo "frame_times.sh: the $renderer session did not play both levels and the event"; exit 1; }
    done
    logs+=("$renderer=$log")
    echo "run $run: $renderer, $(($(wc -l <"$log") - 1)) frames" >&2
  done
done
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
python3 "$here/frame_times.py" "${logs[@]}"
