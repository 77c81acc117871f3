#!/usr/bin/env bash
# The shared modules beside the game (libdressup_raster.so, libdressup_window.so):
# a headless run that draws nothing loads neither them nor their libraries, a
# picture loads the raster module, and a program without its modules says which
# file is missing instead of failing in the dynamic loader.
# Usage: module_checks.sh DRESSUP WORK_DIR
set -uo pipefail
game=$1
work=$2
source "$(dirname "$0")/checks_common.sh"
start_checks "$work"

# libraries_of COMMAND...: the files the dynamic loader mapped for COMMAND, one a line.
libraries_of() {
  LD_DEBUG=files "$@" 2>&1 >/dev/null | sed -n 's/.*file=\([^ ]*\) .*generating link map.*/\1/p'
}

# A run that draws nothing: none of the modules' libraries.
libs=$(libraries_of "$game" --headless --data-dir "$work/d1" --fresh-data --seed 7)
for lib in libdressup_raster libdressup_window libcairo libpng libSDL2 libasound libpulse libX11; do
  if grep -q "$lib" <<<"$libs"; then fail "headless run without pictures loaded $lib"; else echo "ok   headless run without $lib"; fi
done

# A picture: the raster module (and Cairo under it), still no window.
printf 'scene Splash\nframes 2\nshot %s\n' "$work/shot.png" > "$work/shot.script"
libs=$(libraries_of "$game" --headless --script "$work/shot.script" --data-dir "$work/d2" --fresh-data --seed 7)
[[ -s "$work/shot.png" ]] && echo "ok   picture saved headless" || fail "no picture saved headless"
grep -q libdressup_raster <<<"$libs" && grep -q libcairo <<<"$libs" && echo "ok   picture loads the raster module" ||
  fail "picture did not load libdressup_raster.so and Cairo"
grep -q "libdressup_window\|libSDL2" <<<"$libs" && fail "headless picture loaded the window module" ||
  echo "ok   headless picture without the window module"

# The program alone in a folder: a clear message naming the missing module.
mkdir -p "$work/alone"
ln "$game" "$work/alone/dressup" 2>/dev/null || cp "$game" "$work/alone/dressup"
out=$("$work/alone/dressup" --headless --script "$work/shot.script" --data-dir "$work/d3" --fresh-data --seed 7 2>&1)
rc=$?
if [[ $rc -ne 0 && "$out" == *"cannot load libdressup_raster.so from $work/alone"* ]]; then
  echo "ok   missing raster module named"
else
  fail "missing raster module: exit $rc, output: $(head -c 600 <<<"$out")"
fi
out=$(DISPLAY=:0 "$work/alone/dressup" --data-dir "$work/d4" --fresh-data --seed 7 2>&1)
rc=$?
if [[ $rc -eq 1 && "$out" == *"cannot load libdressup_window.so from $work/alone"* ]]; then
  echo "ok   missing window module named"
else
  fail "missing window module: exit $rc, output: $(head -c 600 <<<"$out")"
fi

finish_checks module
