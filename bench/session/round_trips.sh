#!/usr/bin/env bash
# Whether the window's memory stays flat over many level round trips, each from the
# mode selection through the loading screen to the free level and home again, under
# Xvfb. RUNS runs of MANY trips each are followed by trip_memory.py, which cuts a
# run into trips at the log line of each mode tap and takes the kernel's exact
# high-water mark of the resident size for each trip. Reported per run and as a
# range over the runs: the session's peak through trip FEW against through the last
# trip (the same process: the spikes of early and late trips compared), the
# medians of early and late trips' peaks, and the size at rest between trips with
# what each trip leaves. Beside them, the figure as first measured: the peak of a
# separate run of FEW trips against each long run's (two processes' spikes, whose
# height differs from run to run by more than a trip's growth).
# The data folder is prepared as a returning player's (the rating asked for already
# given, no full-screen advert fill) so that nothing but the trips is on the way
# (the day's prize is claimed on the first visit).
# ROUND_TRIPS_SMAPS=1 keeps a copy of the process's mappings (smaps) at each trip's start.
# usage: round_trips.sh DRESSUP_BINARY [FEW (default 2)] [MANY (default 20)] [RUNS (default 3)] [WORK_DIR]
set -eu
dressup=$1
early=${2:-2}
trips=${3:-20}
runs=${4:-3}
work=${5:-/tmp/dressup-round-trips}
here=$(cd "$(dirname "$0")" && pwd)
xvfb=(xvfb-run -a -s "-screen 0 1280x1024x24")
marker='"MainSelection":\{"FreeMode":"start"\}'

window_script() {  # window_script N
  printf 'wait 8\ntap Playbtn\nwait 3.5\n'
  printf 'tap Canvas/DailyRewards/Panel/Content/ClaimBtn\nwait 0.5\ntap Canvas/DailyRewards/Panel/PrizePopup/Content/OkBtn\nwait 0.5\n'
  for _ in $(seq 1 "$1"); do
    printf 'tap FreeBtn\nwait 9\ntap LoadingScreen\nwait 3\ntap Homebtn\nwait 3\n'
  done
}

run() {  # run NAME N: WORK/NAME.json
  local data="$work/data-$1"
  rm -rf "$data"
  mkdir -p "$data"
  printf '{"fill": {"Applovin": {"Interstitial": "failing", "AppOpen": "failing"}, "Admob": {"Interstitial": "failing", "AppOpen": "failing"}}, "consentRegion": "other"}\n' >"$data/ads_sim.json"
  printf 'set-pref AppRate 1\nset-pref PrivacyPolicy 1\n' >"$work/prepare.script"
  "$dressup" --headless --scene Splash --script "$work/prepare.script" --data-dir "$data" >/dev/null 2>&1 ||
    { echo "round_trips.sh: could not prepare the data folder" >&2; exit 1; }
  window_script "$2" >"$work/trips-$2.window"
  python3 "$here/trip_memory.py" run --name "$(basename "$dressup" | cut -c1-15)" --marker "$marker" \
    --out "$work/$1.json" --csv "$work/$1.csv" --log "$work/$1.log" ${ROUND_TRIPS_SMAPS:+--smaps-dir "$work/smaps-$1"} -- \
    "${xvfb[@]}" "$dressup" --data-dir "$data" --seed 7 --window-script "$work/trips-$2.window" ||
    { echo "round_trips.sh: the run $1 failed (see $work/$1.log)" >&2; exit 1; }
  local marks
  marks=$(grep -cE "$marker" "$work/$1.log" || true)
  [ "$marks" = "$2" ] || { echo "round_trips.sh: the run $1 made $marks trips of $2 (see $work/$1.log)" >&2; exit 1; }
}

rm -rf "$work"
mkdir -p "$work"
records=()
for i in $(seq 1 "$runs"); do
  run "long-$i" "$trips"
  records+=("$work/long-$i.json")
  echo "run $i of $runs: $trips trips done" >&2
done
run short "$early"
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
python3 "$here/trip_memory.py" summary --early "$early" --separate-early "$work/short.json" "${records[@]}"
