#!/usr/bin/env python3
"""Measures the computer's strengths with the headless runner: the fixed player of docs/strength.script
(Rumble) against the computer's Glaid at each strength, over the same seeded fights.

    scripts/strength-table.py BUILD_DIR [--seeds 30]

Prints a Markdown table of the fights the scripted player won, lost and left undecided when its script
ran out. Exit status: 0, or 1 when a run failed.
"""
import argparse
import os
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

STRENGTHS = ["easy", "normal", "hard"]


def outcome(build, script, strength, seed):
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    done = subprocess.run(["./brakmor-sim", "--seed", str(seed), "--fight", "Rumble,Glaid", "--computer", strength,
                           script], cwd=build, capture_output=True, env=env, timeout=900)
    if done.returncode != 0:
        raise RuntimeError(f"{strength} seed {seed}: status {done.returncode}: {done.stderr.decode(errors='replace')}")
    # The fight writes both healths after every landed strike; the last pair says how it ended.
    healths = [line.split() for line in done.stdout.decode().splitlines()]
    healths = [(int(a), int(b)) for a, b in (h for h in healths if len(h) == 2 and all(p.lstrip("-").isdigit() for p in h))]
    if not healths or (healths[-1][0] > 0 and healths[-1][1] > 0):
        return "undecided"
    return "won" if healths[-1][1] <= 0 else "lost"


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build")
    parser.add_argument("--seeds", type=int, default=30)
    options = parser.parse_args()
    build = os.path.abspath(options.build)
    script = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "docs", "strength.script")
    jobs = [(s, seed) for s in STRENGTHS for seed in range(1, options.seeds + 1)]
    try:
        with ThreadPoolExecutor(max_workers=2) as pool:
            results = list(pool.map(lambda job: outcome(build, script, *job), jobs))
    except RuntimeError as e:
        print(e, file=sys.stderr)
        return 1
    print("| Computer | Scripted player won | Lost | Undecided |")
    print("|---|---|---|---|")
    for strength in STRENGTHS:
        mine = [r for (s, _), r in zip(jobs, results) if s == strength]
        print(f"| {strength} | {mine.count('won')} | {mine.count('lost')} | {mine.count('undecided')} |")
    return 0


if __name__ == "__main__":
    sys.exit(main())
