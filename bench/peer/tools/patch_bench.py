#!/usr/bin/env python3
"""Writes a copy of the peers' bench.py with our runtime added to its configs.

    patch_bench.py PEERS/bench.py OUT.py --peers PEERS --results DIR --ours BIN

The copy still runs the peers from their own folder (--peers) and writes its
JSON results to DIR, so nothing in the peers' folder changes. Configs added:
"ours" (in a window; run the harness under xvfb-run), "ours-headless" (nothing
drawn, as the peers' headless runs draw nothing) and "ours-headless-collect"
(each frame's draw list collected as a window would, then dropped); with --game,
"ours-game": the game itself, whose first frame is its splash (startup only);
with --before, "ours-before" and "ours-before-headless-collect": the same runs of
another build, to set a change against the build before it.
The peers' own code is left as it is; each edit is checked to apply once.
"""
import argparse
import sys


def replace_once(text, old, new):
    if text.count(old) != 1:
        sys.exit("patch_bench: expected exactly one %r in bench.py" % old)
    return text.replace(old, new)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("source")
    ap.add_argument("out")
    ap.add_argument("--peers", required=True)
    ap.add_argument("--results", required=True)
    ap.add_argument("--ours", required=True)
    ap.add_argument("--game", help="the dressup binary: adds the ours-game config")
    ap.add_argument("--before", help="another build of dressup_peer: adds ours-before and ours-before-headless-collect,"
                    " to measure a change before and after in one session")
    a = ap.parse_args()
    with open(a.source) as fh:
        text = fh.read()
    text = replace_once(text, 'HERE = os.path.dirname(os.path.abspath(__file__))', 'HERE = %r' % a.peers)
    text = replace_once(text, 'RESULTS = os.path.join(HERE, "results")', 'RESULTS = %r' % a.results)
    text = replace_once(
        text, 'CONFIGS = {\n',
        'CONFIGS = {\n'
        '    "ours":           {"cmd": [%r], "windowed": True},\n'
        '    "ours-headless":  {"cmd": [%r, "--headless", "--draw", "none"], "windowed": False},\n'
        '    "ours-headless-collect": {"cmd": [%r, "--headless"], "windowed": False},\n' % (a.ours, a.ours, a.ours))
    if a.game:
        # A data folder of its own, so the policy panel of a first launch shows every time.
        text = replace_once(
            text, 'CONFIGS = {\n',
            'CONFIGS = {\n'
            '    "ours-game":      {"cmd": [%r, "--data-dir", "/tmp/dressup-peer-startup", "--fresh-data"], "windowed": True},\n'
            % a.game)
    if a.before:
        text = replace_once(
            text, 'CONFIGS = {\n',
            'CONFIGS = {\n'
            '    "ours-before":    {"cmd": [%r], "windowed": True},\n'
            '    "ours-before-headless-collect": {"cmd": [%r, "--headless"], "windowed": False},\n'
            % (a.before, a.before))
    text = replace_once(
        text, 'DEFAULT_CONFIGS = ["love", "love-headless", ',
        'DEFAULT_CONFIGS = ["love", "love-headless", "ours", "ours-headless", ')
    with open(a.out, "w") as fh:
        fh.write(text)


if __name__ == "__main__":
    main()
