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
expect "script is a folder" 2 "a folder, not a script file" -- "$game" --script "$work"
expect "missing content folder" 2 "--content $work/none: no such folder" -- "$game" --headless --content "$work/none"
expect "unknown scene lists the scenes" 1 "the scenes are: Splash, MainMenu," -- \
  "$game" --headless --scene Nowhere --data-dir "$work/d1"
expect "help lists the scenes" 0 "Multi-International Celebrity" -- "$game" --help
expect "data folder under a file" 1 "$work/a-file is a file, not a folder" -- \
  "$game" --headless --data-dir "$work/a-file/data"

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
