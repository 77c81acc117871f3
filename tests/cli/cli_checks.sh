#!/usr/bin/env bash
# What a new user meets on the command line: each case runs the game and checks its
# exit code and message. Usage: cli_checks.sh DRESSUP WORK_DIR
set -uo pipefail
game=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
failures=0

# expect NAME CODE TEXT -- COMMAND...: COMMAND exits with CODE and prints TEXT.
expect() {
  local name=$1 code=$2 text=$3
  shift 4
  local out rc
  out=$("$@" 2>&1)
  rc=$?
  if [[ $rc -ne $code || "$out" != *"$text"* ]]; then
    echo "FAIL $name: exit $rc (expected $code), output:"
    echo "$out" | head -20
    echo "(expected to contain: $text)"
    failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
}

touch "$work/a-file"
expect "script is a folder" 2 "a folder, not a regular file" -- "$game" --script "$work"
expect "missing content folder" 2 "--content $work/none: no such folder" -- "$game" --headless --content "$work/none"
expect "unknown scene lists the scenes" 1 "the scenes are: Splash, MainMenu," -- \
  "$game" --headless --scene Nowhere --data-dir "$work/d1"
expect "help lists the scenes" 0 "Multi-International Celebrity" -- "$game" --help
expect "data folder under a file" 1 "$work/a-file is a file, not a folder" -- \
  "$game" --headless --data-dir "$work/a-file/data"

# What is at a path given on the command line, when it is not a regular file.
mkfifo "$work/a-fifo"
mkdir -p "$work/a-folder"
expect "script is a FIFO" 2 "--script $work/a-fifo: a FIFO, not a regular file" -- "$game" --script "$work/a-fifo"
expect "settings is a folder" 2 "--settings $work/a-folder: a folder, not a regular file" -- \
  "$game" --headless --settings "$work/a-folder"
expect "settings is missing" 2 "--settings $work/none.json: no such file" -- "$game" --headless --settings "$work/none.json"
# A scene name from the command line reaches the terminal escaped, never as raw control bytes.
out=$("$game" --headless --scene $'Red\e[31mAlert' --data-dir "$work/d2" 2>&1)
if [[ "$out" == *$'\e'* || "$out" != *'Red\x1B[31mAlert'* ]]; then
  echo "FAIL scene name escaped: $(printf '%q' "$out" | head -c 300)"
  failures=$((failures + 1))
else
  echo "ok   scene name escaped"
fi

# Start-up never fails, nor hangs, on what is planted in the data folder: a folder or a
# FIFO under the names the game reads and writes.
for planted in consent.json:folder ads_sim.json:fifo consent.json:fifo ads_sim.json:folder \
               dressup.log:fifo dressup.log:folder dressup.log.1:folder analytics.jsonl:fifo; do
  name=${planted%%:*} kind=${planted##*:}
  dir="$work/planted-$name-$kind"
  mkdir -p "$dir"
  if [[ $kind == fifo ]]; then mkfifo "$dir/$name"; else mkdir "$dir/$name"; fi
  expect "starts with $name a $kind" 0 "headless for 1 s" -- timeout 30 "$game" --headless --data-dir "$dir"
done

# One game per data folder: a second instance says the first is running, with its process id.
printf 'wait 86400\n' > "$work/long.script"
"$game" --headless --scene "International Celebrity" --script "$work/long.script" --data-dir "$work/shared" >/dev/null 2>&1 &
first=$!
for _ in $(seq 100); do
  [[ -s "$work/shared/dressup.lock" ]] && break
  sleep 0.1
done
expect "second instance on one data folder" 1 "already running with the data folder $work/shared (process $first)" -- \
  "$game" --headless --data-dir "$work/shared"
expect "another data folder is another game" 0 "headless for 1 s" -- "$game" --headless --data-dir "$work/other"
kill "$first" 2>/dev/null
wait "$first" 2>/dev/null
expect "the folder is free once the game has ended" 0 "headless for 1 s" -- "$game" --headless --data-dir "$work/shared"

exit $((failures > 0))
