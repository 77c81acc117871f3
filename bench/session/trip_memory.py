#!/usr/bin/env python3
"""Memory of a windowed run cut into trips, and the figures of many trips.

run: starts COMMAND (xvfb-run ... dressup ...) with its stderr (the game's log)
on a pipe and follows the process named NAME among its descendants. Each log
line matching MARKER begins a trip. At each mark the process's status is read:
the resident size at that moment (the scene the trip starts from, at rest) and
the kernel's high-water mark of the resident size since the last mark (VmHWM:
exact, a spike of a millisecond included), which is then reset to the current
size (/proc/PID/clear_refs, 5). Between marks the resident size is also sampled
every few milliseconds, as a check on the high-water marks and for a timeline.
Writes a JSON record: one segment before the first mark, then one per trip.

summary: the figures of one or more runs' records (trips counted from 1):
  - session peak through trip EARLY against through the last trip, within one run:
    how much higher the last trips push the session's peak, the early trips'
    own spikes compared with the late ones' of the same process;
  - the median of the last five trips' peaks against the median of trips 2..6:
    the trend of the peaks, one high spike aside;
  - the resident size at rest between trips (at each trip's start) from trip 2 to
    the last, and its least-squares slope: what each trip leaves behind.
A per-trip leak of L moves all three by about L for each trip after the early ones.

usage: trip_memory.py run --name NAME --marker REGEX --out RECORD.json [--csv TIMELINE] [--log LOG]
                         [--smaps-dir DIR] [--at-mark SHELL_COMMAND] [--every-ms 5] -- COMMAND...
       trip_memory.py summary [--early 2] [--separate-early RECORD.json] RECORD.json...
"""
import argparse
import json
import os
import re
import select
import statistics
import subprocess
import sys
import time

FIELDS = ("VmRSS", "VmHWM", "RssAnon", "RssFile", "RssShmem")


def status(pid):
    out = {}
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                key, _, value = line.partition(":")
                if key in FIELDS:
                    out[key] = int(value.split()[0])
    except OSError:
        return None
    return out if len(out) == len(FIELDS) else None


def reset_high_water(pid):
    with open(f"/proc/{pid}/clear_refs", "w") as f:
        f.write("5")


def save_smaps(pid, path):
    try:
        with open(f"/proc/{pid}/smaps") as f, open(path, "w") as out:
            out.write(f.read())
    except OSError:
        pass


def descendant_named(root, name):
    children = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as f:
                stat = f.read()
        except OSError:
            continue
        comm = stat[stat.index("(") + 1:stat.rindex(")")]
        ppid = int(stat[stat.rindex(")") + 2:].split()[1])
        children.setdefault(ppid, []).append((int(entry), comm))
    todo = [root]
    while todo:
        for pid, comm in children.get(todo.pop(), []):
            if comm == name:
                return pid
            todo.append(pid)
    return None


def run(args):
    marker = re.compile(args.marker)
    period = args.every_ms / 1000.0
    log = open(args.log, "w") if args.log else None
    timeline = open(args.csv, "w") if args.csv else None
    if timeline:
        timeline.write("t_s,rss_kb,anon_kb,file_kb,shmem_kb\n")
    if args.smaps_dir:
        os.makedirs(args.smaps_dir, exist_ok=True)
    child = subprocess.Popen(args.command, stderr=subprocess.PIPE, stdout=subprocess.DEVNULL)
    os.set_blocking(child.stderr.fileno(), False)
    pid = None
    segments = []
    pending = b""
    last = None
    t0 = time.monotonic()

    def begin(now, s):
        if segments:
            segments[-1]["peak_kb"] = max(segments[-1]["peak_kb"], s["VmHWM"])
        segments.append({"start_s": round(now - t0, 3), "rest_kb": s["VmRSS"], "rest_anon_kb": s["RssAnon"],
                         "peak_kb": s["VmHWM"], "sampled_peak_kb": s["VmRSS"]})

    while True:
        now = time.monotonic()
        if pid is None:
            pid = descendant_named(child.pid, args.name)
        s = status(pid) if pid else None
        if s and not segments:
            begin(now, s)  # the segment before the first mark
        if s:
            last = s
            seg = segments[-1]
            seg["sampled_peak_kb"] = max(seg["sampled_peak_kb"], s["VmRSS"])
            seg["peak_kb"] = max(seg["peak_kb"], s["VmHWM"])
            if timeline:
                timeline.write(f"{now - t0:.3f},{s['VmRSS']},{s['RssAnon']},{s['RssFile']},{s['RssShmem']}\n")
        ready, _, _ = select.select([child.stderr], [], [], period)
        if ready:
            chunk = child.stderr.read() or b""
            if not chunk and child.poll() is not None:
                break
            pending += chunk
            *lines, pending = pending.split(b"\n")
            for line in lines:
                text = line.decode(errors="replace")
                if log:
                    log.write(text + "\n")
                if pid and marker.search(text):
                    s = status(pid)
                    if s:
                        begin(time.monotonic(), s)
                        reset_high_water(pid)
                        if args.smaps_dir:
                            save_smaps(pid, os.path.join(args.smaps_dir, f"trip-{len(segments) - 1}.smaps"))
                        if args.at_mark:
                            subprocess.run(args.at_mark.format(pid=pid, trip=len(segments) - 1), shell=True)
        elif child.poll() is not None:
            break
    code = child.wait()
    if last and segments:
        segments[-1]["peak_kb"] = max(segments[-1]["peak_kb"], last["VmHWM"])
    with open(args.out, "w") as f:
        json.dump({"exit": code, "segments": segments}, f, indent=1)
    if code != 0:
        sys.exit(f"trip_memory.py: the command exited with {code}")
    if pid is None:
        sys.exit(f"trip_memory.py: no process named {args.name} was seen")


def mb(kb):
    return kb / 1024.0


def figures(record, early):
    segs = record["segments"]
    trips = segs[1:]
    if len(trips) < max(early, 6) + 5:
        sys.exit(f"trip_memory.py: {len(trips)} trips are too few for the figures")
    peak_early = max(s["peak_kb"] for s in segs[:early + 1])
    peak_all = max(s["peak_kb"] for s in segs)
    peaks = [t["peak_kb"] for t in trips]
    rests = [t["rest_kb"] for t in trips[1:]]  # at rest before trip 2 .. before the last trip
    xs = list(range(len(rests)))
    slope = statistics.linear_regression(xs, rests).slope
    return {
        "trips": len(trips),
        "peak_early": peak_early, "peak_all": peak_all,
        "early_median": statistics.median(peaks[1:6]), "late_median": statistics.median(peaks[-5:]),
        "rest_first": rests[0], "rest_last": rests[-1], "slope_kb": slope,
        "sampled_gap": max(t["peak_kb"] - t["sampled_peak_kb"] for t in trips),
    }


def summary(args):
    runs = []
    for path in args.records:
        with open(path) as f:
            record = json.load(f)
        fig = figures(record, args.early)
        runs.append(fig)
        n = fig["trips"]
        print(f"{path}: {n} trips; trip peaks (MB) " + " ".join(f"{mb(t['peak_kb']):.1f}" for t in record["segments"][1:]))
        print(f"  session peak through trip {args.early} {mb(fig['peak_early']):.2f}, through trip {n} {mb(fig['peak_all']):.2f}:"
              f" growth {mb(fig['peak_all'] - fig['peak_early']):.2f} MB")
        print(f"  trip peaks, median of trips 2-6 {mb(fig['early_median']):.2f}, of trips {n - 4}-{n} {mb(fig['late_median']):.2f}:"
              f" growth {mb(fig['late_median'] - fig['early_median']):.2f} MB")
        print(f"  at rest between trips, before trip 2 {mb(fig['rest_first']):.2f}, before trip {n} {mb(fig['rest_last']):.2f}:"
              f" {fig['slope_kb']:.0f} kB a trip (least squares)")
        print(f"  largest part of a trip's peak between two samples: {mb(fig['sampled_gap']):.2f} MB")

    def spread(key):
        values = sorted(key(r) for r in runs)
        return f"{values[0]:.2f} to {values[-1]:.2f}" if len(values) > 1 else f"{values[0]:.2f}"

    print(f"over {len(runs)} runs of {runs[0]['trips']} trips (MB):")
    print(f"  session peak growth, trip {args.early} -> last, same run: " + spread(lambda r: mb(r["peak_all"] - r["peak_early"])))
    print(f"  trip peaks' median growth, early -> late: " + spread(lambda r: mb(r["late_median"] - r["early_median"])))
    print(f"  at rest, growth trip 2 -> last: " + spread(lambda r: mb(r["rest_last"] - r["rest_first"])) +
          "; kB a trip: " + spread(lambda r: r["slope_kb"]))
    print(f"  session peak: " + spread(lambda r: mb(r["peak_all"])))
    if args.separate_early:
        with open(args.separate_early) as f:
            separate = max(s["peak_kb"] for s in json.load(f)["segments"])
        print(f"  as compared before (a separate run's peak, {mb(separate):.2f} MB, against each long run's): " +
              spread(lambda r: mb(r["peak_all"] - separate)))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    sub = parser.add_subparsers(dest="what", required=True)
    r = sub.add_parser("run")
    r.add_argument("--name", required=True)
    r.add_argument("--marker", required=True)
    r.add_argument("--out", required=True)
    r.add_argument("--csv")
    r.add_argument("--log")
    r.add_argument("--smaps-dir", help="a copy of /proc/PID/smaps at each mark, to see which mappings grew")
    r.add_argument("--at-mark", help="a shell command run at each mark, {pid} and {trip} filled in (e.g. a debugger's heap report)")
    r.add_argument("--every-ms", type=float, default=5)
    r.add_argument("command", nargs=argparse.REMAINDER)
    s = sub.add_parser("summary")
    s.add_argument("--early", type=int, default=2)
    s.add_argument("--separate-early")
    s.add_argument("records", nargs="+")
    args = parser.parse_args()
    if args.what == "run":
        if args.command and args.command[0] == "--":
            args.command = args.command[1:]
        run(args)
    else:
        summary(args)


if __name__ == "__main__":
    main()
