#!/usr/bin/env bash
# Whether the window's memory stays flat over many level round trips: the peak RSS
# (GNU time) of a windowed run making FEW round trips against one making MANY, each
# from the mode selection through the loading screen to the free level and home
# again, under Xvfb. The data folder is prepared as a returning player's (the
# rating asked for already given, no full-screen advert fill) so that nothing but
# the trips is on the way (the day's prize is claimed on the first visit).
# usage: round_trips.sh DRESSUP_BINARY [FEW (default 2)] [MANY (default 20)] [WORK_DIR]
set -eu
dressup=$1
few=${2:-2}
many=${3:-20}
work=${4:-/tmp/dressup-round-trips}
xvfb=(xvfb-run -a -s "-screen 0 1280x1024x24")
command -v /usr/bin/time >/dev/null || { echo "round_trips.sh: GNU time (/usr/bin/time) is needed"; exit 1; }

trips() {  # trips N: the window script
  printf 'wait 8\ntap Playbtn\nwait 3.5\n'
  printf 'tap Canvas/DailyRewards/Panel/Content/ClaimBtn\nwait 0.5\ntap Canvas/DailyRewards/Panel/PrizePopup/Content/OkBtn\nwait 0.5\n'
  for _ in $(seq 1 "$1"); do
    printf 'tap FreeBtn\nwait 9\ntap LoadingScreen\nwait 3\ntap Homebtn\nwait 3\n'
  done
}

run() {  # run N: prints the peak RSS in kB
  local data="$work/data-$1"
  rm -rf "$data"
  mkdir -p "$data"
  printf '{"fill": {"Applovin": {"Interstitial": "failing", "AppOpen": "failing"}, "Admob": {"Interstitial": "failing", "AppOpen": "failing"}}, "consentRegion": "other"}\n' >"$data/ads_sim.json"
  printf 'set-pref AppRate 1\nset-pref PrivacyPolicy 1\n' >"$work/prepare.script"
  "$dressup" --headless --scene Splash --script "$work/prepare.script" --data-dir "$data" >/dev/null 2>&1 ||
    { echo "round_trips.sh: could not prepare the data folder" >&2; exit 1; }
  trips "$1" >"$work/trips-$1.window"
  "${xvfb[@]}" /usr/bin/time -v "$dressup" --data-dir "$data" --seed 7 --window-script "$work/trips-$1.window" \
    >"$work/out-$1.txt" 2>"$work/time-$1.txt" ||
    { echo "round_trips.sh: the run of $1 trips failed (see $work/time-$1.txt)" >&2; exit 1; }
  sed -n 's/.*Maximum resident set size (kbytes): \([0-9]*\).*/\1/p' "$work/time-$1.txt"
}

mkdir -p "$work"
a=$(run "$few")
b=$(run "$many")
awk -v a="$a" -v b="$b" -v f="$few" -v m="$many" \
  'BEGIN {printf "peak RSS: %d trips %.1f MB, %d trips %.1f MB, growth %.2f MB\n", f, a / 1024, m, b / 1024, (b - a) / 1024}'
