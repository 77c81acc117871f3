#!/usr/bin/env python3
"""Ratios of our runtime to LÖVE from one interleaved session of the peers' harness.

    ratios.py RESULTS_DIR TAG

Reads startup-TAG.json, hyperfine-TAG.json and frames-TAG.json (and
attribution-TAG.json when present) as written by the patched bench.py, and
prints markdown: each figure's median over the runs for both runtimes, the
ratio of the medians, the range of the run-by-run ratios (runs are interleaved,
so run i of one runtime sat next to run i of the other), and the target.
Then the counters that show equal work.
"""
import json
import os
import statistics
import sys


def load(results, kind, tag):
    path = os.path.join(results, "%s-%s.json" % (kind, tag))
    if not os.path.exists(path):
        return None
    with open(path) as fh:
        return json.load(fh)


def values(rows, config, key, scale=1.0):
    return [float(r[key]) * scale for r in rows if r["config"] == config]


def row(name, ours, theirs, target, unit, fmt="%.0f", interleaved=True):
    if not ours or not theirs:
        return "| %s | - | - | - | - | %s |" % (name, target)
    mo, mt = statistics.median(ours), statistics.median(theirs)
    paired = [a / b for a, b in zip(ours, theirs) if b]
    span = "%.2f-%.2f" % (min(paired), max(paired)) if interleaved else "(not interleaved)"
    ratio = mo / mt if mt else float("nan")
    limit = float(target.split()[-1].rstrip("x")) if target != "-" else None
    verdict = "" if limit is None else (" met" if ratio <= limit else " **missed**")
    return "| %s | %s %s | %s %s | %.2fx | %s | %s%s |" % (name, fmt % mo, unit, fmt % mt, unit, ratio, span, target, verdict)


def before_and_after(rows):
    """With the ours-before configs of patch_bench.py --before: this build against the one before it."""
    if not values(rows, "ours-before", "total_med_us"):
        return
    print("\nThis build against the build before it, same session\n")
    print("| figure | after | before | ratio | run-by-run | target |")
    print("|---|---|---|---|---|---|")
    print(row("windowed frame median", values(rows, "ours", "total_med_us"), values(rows, "ours-before", "total_med_us"),
              "-", "us"))
    print(row("windowed update median", values(rows, "ours", "update_med_us"),
              values(rows, "ours-before", "update_med_us"), "-", "us", "%.1f"))
    print(row("peak RSS windowed", values(rows, "ours", "peak_rss_kb", 1 / 1024),
              values(rows, "ours-before", "peak_rss_kb", 1 / 1024), "-", "MB"))
    print(row("headless frame median, draw list collected", values(rows, "ours-headless-collect", "total_med_us"),
              values(rows, "ours-before-headless-collect", "total_med_us"), "-", "us", "%.1f"))


def main():
    results, tag = sys.argv[1], sys.argv[2]
    st, hf, fr = load(results, "startup", tag), load(results, "hyperfine", tag), load(results, "frames", tag)
    print("Ours against LÖVE, tag %s: medians over the runs, ratio of the medians, range of the run-by-run ratios\n" % tag)
    print("| figure | ours | LÖVE | ratio | run-by-run | target |")
    print("|---|---|---|---|---|---|")
    if st:
        rows = st["rows"]
        print(row("start -> first frame shown (pipe)", values(rows, "ours", "to_first_frame_ms"),
                  values(rows, "love", "to_first_frame_ms"), "<= 0.33x", "ms"))
        print(row("start -> exit (pipe)", values(rows, "ours", "to_exit_ms"), values(rows, "love", "to_exit_ms"), "-", "ms"))
        print(row("start -> the game's splash shown (pipe)", values(rows, "ours-game", "to_first_frame_ms"),
                  values(rows, "love", "to_first_frame_ms"), "<= 0.33x", "ms"))
    if hf:
        t = hf["times"]
        # hyperfine runs one command's runs back to back, so its runs are not paired
        print(row("start -> exit (hyperfine)", t.get("ours"), t.get("love"), "-", "ms", interleaved=False))
    if st:
        rows = st["rows"]
        print(row("peak RSS of the startup run", values(rows, "ours", "rss_at_exit_kb", 1 / 1024),
                  values(rows, "love", "rss_at_exit_kb", 1 / 1024), "-", "MB"))
    if fr:
        rows = fr["rows"]
        print(row("headless update median", values(rows, "ours-headless", "update_med_us"),
                  values(rows, "love-headless", "update_med_us"), "<= 0.33x", "us", "%.1f"))
        print(row("headless update p99", values(rows, "ours-headless", "update_p99_us"),
                  values(rows, "love-headless", "update_p99_us"), "-", "us", "%.1f"))
        print(row("headless frame median", values(rows, "ours-headless", "total_med_us"),
                  values(rows, "love-headless", "total_med_us"), "-", "us", "%.1f"))
        print(row("headless update median, draw list collected too", values(rows, "ours-headless-collect", "update_med_us"),
                  values(rows, "love-headless", "update_med_us"), "-", "us", "%.1f"))
        print(row("headless frame median, draw list collected too", values(rows, "ours-headless-collect", "total_med_us"),
                  values(rows, "love-headless", "total_med_us"), "-", "us", "%.1f"))
        print(row("windowed frame median", values(rows, "ours", "total_med_us"), values(rows, "love", "total_med_us"),
                  "<= 0.33x", "us"))
        print(row("windowed frame p99", values(rows, "ours", "total_p99_us"), values(rows, "love", "total_p99_us"), "-", "us"))
        print(row("windowed update median", values(rows, "ours", "update_med_us"), values(rows, "love", "update_med_us"),
                  "-", "us"))
        print(row("windowed CPU per frame, all threads", values(rows, "ours", "cpu_per_frame_us"),
                  values(rows, "love", "cpu_per_frame_us"), "-", "us"))
        print(row("peak RSS windowed", values(rows, "ours", "peak_rss_kb", 1 / 1024), values(rows, "love", "peak_rss_kb", 1 / 1024),
                  "<= 0.25x", "MB"))
        print(row("peak RSS headless", values(rows, "ours-headless", "peak_rss_kb", 1 / 1024),
                  values(rows, "love-headless", "peak_rss_kb", 1 / 1024), "<= 0.5x", "MB"))
        before_and_after(rows)
        print("\nEqual work over %d frames (%d warm-up + %d measured), last run of each config\n" % (
            fr["warmup"] + fr["frames"], fr["warmup"], fr["frames"]))
        print("| config | emojis spawned | routine firings | tween restarts | objects at the end | draw calls |")
        print("|---|---|---|---|---|---|")
        for name in fr["configs"]:
            rs = [r for r in fr["rows"] if r["config"] == name]
            r = rs[-1]
            same = all(all(x.get(k) == r.get(k) for k in ("emojis_spawned", "routine_fires", "tween_restarts")) for x in rs)
            print("| %s | %s | %s | %s | %s | %s |%s" % (name, r.get("emojis_spawned", "?"), r.get("routine_fires", "?"),
                                                       r.get("tween_restarts", "?"), r.get("nodes", "?"), r.get("drawcalls", "-"),
                                                       "" if same else " (counters differ between runs)"))


if __name__ == "__main__":
    main()
