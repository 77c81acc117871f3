#!/bin/sh
# Our runtime side by side with the peer runtimes (LÖVE 11, Godot 3) on the same
# dress-up workload, in the peers' own harness, interleaved in one session.
#
#   sh bench/compare_peers.sh            # about 10 min, then 12 more for the attribution
#   ATTRIBUTION=0 sh bench/compare_peers.sh
#
# Needs, outside the project's install script:
#   apt-get install -y love godot3-runner godot3-server xvfb hyperfine time
# Environment: PEERS (the peers' folder, default /work/shared/peers), BUILD (default
# build-peer), RUNS (default 5), TAG (default cmp), CONFIGS (the main run's configs). Results go to $BUILD/peer-results;
# nothing in the peers' folder changes. See bench/README.md.
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
PEERS=${PEERS:-/work/shared/peers}
BUILD=${BUILD:-$ROOT/build-peer}
RESULTS=${RESULTS:-$BUILD/peer-results}
RUNS=${RUNS:-5}
TAG=${TAG:-cmp}
ATTRIBUTION=${ATTRIBUTION:-1}
# The configs of the main run; leave the godot ones out where Godot is not installed.
CONFIGS=${CONFIGS:-love,love-headless,ours,ours-headless,ours-headless-collect,godot-gles2,godot-headless}
SCREEN="-screen 0 1280x1024x24"

cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$BUILD" -j8 --target dressup_peer dressup
mkdir -p "$RESULTS"

# The peers' harness with our configs added: "ours" (windowed), "ours-headless" (nothing drawn,
# as the peers' headless runs) and "ours-headless-collect" (the draw list collected each frame).
python3 "$ROOT/bench/peer/tools/patch_bench.py" "$PEERS/bench.py" /tmp/bench.py \
  --peers "$PEERS" --results "$RESULTS" --ours "$BUILD/bin/dressup_peer" --game "$BUILD/bin/dressup"

# Startup (pipe and hyperfine), then 600 frames after 60 warm-up, every config interleaved.
# Without hyperfine the whole-process timing is left out; the rest is the same.
if command -v hyperfine >/dev/null; then STEPS=all; else STEPS="startup frames"; fi
for step in $STEPS; do
  xvfb-run -a -s "$SCREEN" python3 /tmp/bench.py "$step" --runs "$RUNS" --configs "$CONFIGS" --tag "$TAG"
done

# The game itself to its splash's first frame, interleaved with LÖVE and our peer scene.
xvfb-run -a -s "$SCREEN" python3 /tmp/bench.py startup --runs "$RUNS" --configs love,ours,ours-game --tag "$TAG-splash"

# What each part of the per-frame work costs (full workload and one part left out).
if [ "$ATTRIBUTION" != 0 ]; then
  xvfb-run -a -s "$SCREEN" python3 /tmp/bench.py attribution --runs "$RUNS" \
    --configs love-headless,ours-headless,love,ours --tag "$TAG"
fi

python3 "$ROOT/bench/peer/tools/ratios.py" "$RESULTS" "$TAG" | tee "$RESULTS/ratios-$TAG.md"
python3 "$ROOT/bench/peer/tools/ratios.py" "$RESULTS" "$TAG-splash" | tee "$RESULTS/ratios-$TAG-splash.md"
