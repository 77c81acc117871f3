#!/usr/bin/env python3
"""How the frame grows with the work: the comparison workload at 1x, 2x and 4x.

    scaling.py DRESSUP_PEER [--runs 5] [--scales 1,2,4] [--modes headless,collect,windowed]
               [--frames 600] [--save FILE.json] [--load FILE.json]

Runs dressup_peer --scale N (N copies of the scene's busy part: objects, tweens,
routines and emojis) in each mode, interleaved: every round runs each mode at
each scale once, so machine noise falls on all of them alike. Modes:
  headless  --headless --draw none: the update only (what the peers' headless runs do)
  collect   --headless: the update and the draw list collected
  windowed  in a window (needs a display: run the script under xvfb-run)
Prints, per mode and scale, the medians over the runs of each run's medians, the
ratio to 1x with its run-by-run range (ratios of runs of the same round), and the
work's own ratio (live objects; tweens, routines and emojis are exactly N times).
"Holds": yes when the median ratio is at most the work's (N); "within the noise" when it is
at most 10% over with at least one run's ratio at or under N; no otherwise.
"""
import argparse
import json
import os
import statistics
import subprocess
import sys

MODES = {
    "headless": (["--headless", "--draw", "none"], "update_med_us", "update median"),
    "collect": (["--headless"], "total_med_us", "update + collect median"),
    "windowed": ([], "total_med_us", "frame median"),
}
NOISE = 1.10


def parse_result(text):
    for line in text.splitlines():
        if line.startswith("RESULT "):
            fields = dict(kv.split("=", 1) for kv in line.split()[1:] if "=" in kv)
            return {k: (float(v) if k not in ("peer", "mode", "without", "draw", "renderer", "output") else v)
                    for k, v in fields.items()}
    return None


def run_once(binary, mode, scale, frames):
    # --frames alone would drop the warm-up: give the default 60 frames with it
    cmd = [binary, "--scale", str(scale), "--frames", str(frames), "--warmup", "60"] + MODES[mode][0]
    out = subprocess.run(cmd, capture_output=True, text=True, timeout=600)
    result = parse_result(out.stdout)
    if out.returncode != 0 or result is None:
        sys.exit("scaling: %s failed (%d): %s" % (" ".join(cmd), out.returncode, out.stderr.strip()[-500:]))
    return result


def ratio_range(runs, scale, key):
    ratios = [r[scale][key] / r[1][key] for r in runs if r[1][key] > 0]
    return min(ratios), max(ratios)


def verdict(ratio, lowest, scale):
    """yes: the median ratio is at most the work's; within the noise: at most 10% over it with
    at least one run at or under it; no: otherwise (every run over, or the median far over)."""
    if ratio <= scale:
        return "yes"
    if ratio <= scale * NOISE and lowest <= scale:
        return "within the noise"
    return "no"


def table(results, scales):
    lines = []
    for mode, runs in results.items():
        _, key, what = MODES[mode]
        runs = [{int(s): v for s, v in r.items()} for r in runs]
        base = statistics.median(r[1][key] for r in runs)
        base_nodes = statistics.median(r[1]["nodes"] for r in runs)
        lines.append("")
        lines.append("%s (%s, %d runs; %s)" % (mode, what, len(runs),
                                              runs[0][1].get("renderer", "no window") if mode == "windowed" else "no window"))
        lines.append("| scale | %s (us) | ratio to 1x | run-by-run | CPU per frame (us) | peak RSS (MB) | objects | work ratio | holds |"
                     % what)
        lines.append("|---|---|---|---|---|---|---|---|---|")
        for s in scales:
            med = statistics.median(r[s][key] for r in runs)
            cpu = statistics.median(r[s]["cpu_per_frame_us"] for r in runs)
            rss = statistics.median(r[s]["vmhwm_kb"] for r in runs) / 1024
            nodes = statistics.median(r[s]["nodes"] for r in runs)
            ratio = med / base
            lo, hi = ratio_range(runs, s, key)
            work = nodes / base_nodes
            holds = verdict(ratio, lo, s)
            lines.append("| %dx | %.1f | %.2fx | %.2f-%.2f | %.1f | %.1f | %d | %.2fx | %s |"
                         % (s, med, ratio, lo, hi, cpu, rss, nodes, work, "-" if s == 1 else holds))
        counters = ", ".join("%dx: %d emojis, %d tween restarts, %d routine firings, %d draw calls"
                             % (s, runs[0][s]["emojis_spawned"], runs[0][s]["tween_restarts"],
                                runs[0][s]["routine_fires"], runs[0][s]["drawcalls"]) for s in scales)
        lines.append("counters of the first round: " + counters)
    return "\n".join(lines)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("binary", nargs="?")
    ap.add_argument("--runs", type=int, default=5)
    ap.add_argument("--scales", default="1,2,4")
    ap.add_argument("--modes", default="headless,collect,windowed")
    ap.add_argument("--frames", type=int, default=600)
    ap.add_argument("--save", help="write the raw results here (JSON)")
    ap.add_argument("--load", help="print the table of results saved before, running nothing")
    a = ap.parse_args()
    scales = [int(s) for s in a.scales.split(",")]
    if 1 not in scales:
        sys.exit("scaling: the scales must include 1, the base of the ratios")
    if a.load:
        with open(a.load) as fh:
            results = json.load(fh)
        print(table(results, scales))
        return
    if not a.binary:
        sys.exit("scaling: give the dressup_peer binary (or --load FILE)")
    modes = [m for m in a.modes.split(",") if m]
    for m in modes:
        if m not in MODES:
            sys.exit("scaling: unknown mode %r (headless, collect, windowed)" % m)
    if "windowed" in modes and not os.environ.get("DISPLAY"):
        sys.exit("scaling: the windowed mode needs a display; run under xvfb-run -a -s \"-screen 0 1280x1024x24\"")
    results = {m: [] for m in modes}
    for k in range(a.runs):
        for m in modes:
            results[m].append({s: run_once(a.binary, m, s, a.frames) for s in scales})
        print("round %d of %d done" % (k + 1, a.runs), file=sys.stderr)
    if a.save:
        with open(a.save, "w") as fh:
            json.dump(results, fh, indent=1)
    print(table(results, scales))


if __name__ == "__main__":
    main()
