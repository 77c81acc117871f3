#!/usr/bin/env bash
# Peak memory (GNU time's "Maximum resident set size") of whole_session.window, a
# first launch through both modes and an event, drawn in software and on the GPU
# (software GL under Xvfb), the two alternating; each run must reach its end (both
# levels counted as played, the event's level shown, home again).
# usage: whole_session.sh DRESSUP_BINARY [RUNS (default 3)] [WORK_DIR]
set -eu
dressup=$1
runs=${2:-3}
work=${3:-/tmp/dressup-whole-session}
here=$(cd "$(dirname "$0")" && pwd)
xvfb=(xvfb-run -a -s "-screen 0 1280x1024x24")
command -v /usr/bin/time >/dev/null || { echo "whole_session.sh: GNU time (/usr/bin/time) is needed"; exit 1; }
. "$here/peaks.sh"

rm -rf "$work"
mkdir -p "$work/shots"
sed "s|shot |shot $work/shots/|" "$here/whole_session.window" >"$work/session.window"
for renderer in software gpu; do : >"$work/$renderer.kb"; done
for run in $(seq 1 "$runs"); do
  for renderer in software gpu; do
    data="$work/data-$renderer"
    rm -rf "$data"
    mkdir -p "$data"
    # no full-screen advert fill and no consent form, so that nothing covers a tap
    printf '{"fill": {"Applovin": {"Interstitial": "failing", "AppOpen": "failing"}, "Admob": {"Interstitial": "failing", "AppOpen": "failing"}}, "consentRegion": "other"}\n' >"$data/ads_sim.json"
    "${xvfb[@]}" /usr/bin/time -v "$dressup" --data-dir "$data" --seed 7 --renderer "$renderer" \
      --window-script "$work/session.window" >"$work/$renderer.out" 2>"$work/$renderer.time" ||
      { echo "whole_session.sh: the $renderer session failed:"; grep -v '^\s' "$work/$renderer.time" | tail -5; exit 1; }
    for played in '"LevelPlayed": *1' '"MultiLevelPlayed": *1' '"HighSchoolDressLevelPlayed": *1'; do
      grep -q "$played" "$data/prefs.json" || { echo "whole_session.sh: the $renderer session did not play both levels and the event"; exit 1; }
    done
    peak_kb "$work/$renderer.time" >>"$work/$renderer.kb"
    echo "run $run: $renderer $(tail -1 "$work/$renderer.kb") kB" >&2
  done
done
echo "whole session, $runs runs each (peak RSS, MB):"
summarise "$work" software gpu
