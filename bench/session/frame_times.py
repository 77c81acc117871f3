#!/usr/bin/env python3
"""Longest frame and p99 per scene of window frame logs (DRESSUP_FRAME_LOG).

Each log is cut where the active scene changes: a part holds the frames of one
scene, from the frame that switched to it (whose update built or took over the
scene) to the last before the next switch, and so the frames of the background
load it ran for the next one. A frame's work is wall time; its CPU time
(the main thread's) tells a frame that did too much from one that waited for a
core on a busy machine. Parts are matched across runs by their place in
the session; each row gives the range over the runs.

usage: frame_times.py [--budget-us 16667] LABEL=LOG [LABEL=LOG ...]
"""
import argparse
import collections
import sys


def read_log(path):
    frames = []
    with open(path) as f:
        next(f)  # header
        for line in f:
            cols = line.rstrip("\n").split(" ", 8)
            frames.append({
                "start": int(cols[1]), "work": int(cols[2]), "update": int(cols[3]),
                "draw": int(cols[4]), "present": int(cols[5]), "cpu": int(cols[6]),
                "loading": cols[7] == "1", "scene": cols[8],
            })
    return frames


def parts(frames):
    out = []
    for i, fr in enumerate(frames):
        if not out or out[-1]["scene"] != fr["scene"]:
            out.append({"scene": fr["scene"], "from": out[-1]["scene"] if out else "(start)", "frames": []})
        out[-1]["frames"].append(dict(fr, index=i))
    return out


def p99(values):
    s = sorted(values)
    return s[min(len(s) - 1, int(0.99 * len(s)))]


def describe(part, budget):
    work = [f["work"] for f in part["frames"]]
    longest = max(part["frames"], key=lambda f: f["work"])
    return {
        "name": f'{part["from"]} -> {part["scene"]}',
        "frames": len(work),
        "longest": longest["work"],
        "at": longest["index"] - part["frames"][0]["index"],
        "what": f'u{longest["update"] / 1000:.1f} d{longest["draw"] / 1000:.1f} p{longest["present"] / 1000:.1f} '
                f'cpu{longest["cpu"] / 1000:.1f}',
        "p99": p99(work),
        "over": sum(1 for w in work if w > budget),
        # over the budget with the thread on its core for less than the budget: other programs had the core
        "overCpu": sum(1 for f in part["frames"] if f["work"] > budget and f["cpu"] > budget),
    }


def span(values, unit=1000.0, fmt="{:.1f}"):
    lo, hi = min(values) / unit, max(values) / unit
    return fmt.format(lo) if lo == hi else (fmt + "-" + fmt).format(lo, hi)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--budget-us", type=int, default=16667)
    ap.add_argument("logs", nargs="+", metavar="LABEL=LOG")
    args = ap.parse_args()
    runs = collections.defaultdict(list)
    for item in args.logs:
        label, _, path = item.partition("=")
        runs[label].append([describe(p, args.budget_us) for p in parts(read_log(path))])
    failed = False
    for label, sessions in runs.items():
        print(f"{label}: {len(sessions)} runs; work per frame in ms (update, draw, present; not the wait)")
        print(f'  {"switch":48} {"frames":>9} {"longest":>11} {"p99":>9} {">budget":>7} {"cpu>":>5}  longest frame (run: frame of the part, update/draw/present/CPU ms)')
        names = [[p["name"] for p in s] for s in sessions]
        if any(n != names[0] for n in names):
            print("  the runs went through different scenes:", file=sys.stderr)
            for n in names:
                print("   ", " | ".join(n), file=sys.stderr)
            failed = True
            continue
        for k, name in enumerate(names[0]):
            row = [s[k] for s in sessions]
            where = ", ".join(f'{r}: {p["at"]} {p["what"]}' for r, p in enumerate(row, 1))
            print(f'  {name:48} {span([p["frames"] for p in row], 1, "{:.0f}"):>9} {span([p["longest"] for p in row]):>11} '
                  f'{span([p["p99"] for p in row]):>9} {sum(p["over"] for p in row):>7} {sum(p["overCpu"] for p in row):>5}  {where}')
        every = [p["longest"] for s in sessions for p in s]
        over = sum(p["over"] for s in sessions for p in s)
        over_cpu = sum(p["overCpu"] for s in sessions for p in s)
        print(f"  longest frame of all runs {max(every) / 1000:.1f} ms; frames over {args.budget_us / 1000:.1f} ms: {over}, "
              f"{over_cpu} of them with more CPU time than that (cpu>)")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
