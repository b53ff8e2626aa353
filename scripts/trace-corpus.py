#!/usr/bin/env python3
"""Records, then compares, what the headless runner does over a few hundred varied scripts.

A reshaping of the code must leave every run the same: record the corpus with the build before the
change, then compare with the build after it.

    scripts/trace-corpus.py record BUILD_DIR OUT.json [--count N]
    scripts/trace-corpus.py compare BUILD_DIR OUT.json [--count N]

Each case is a seeded random script (fights of all nine pairings against the computer and two-player,
menus by keys and mouse, the settings screen, pause, pads, taps, mute) with its options. For each case
the corpus keeps a hash of the trace, of standard output and the exit status. The scripts are made
again from their seeds, so only the hashes are stored. Exit status: 0 all alike, 1 a difference.
"""
import argparse
import hashlib
import json
import os
import random
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

KINDS = ["Rumble", "Rak", "Glaid"]
SIZES = ["800x700", "1200x800", "1600x900"]
FIGHT_KEYS = ["F", "H", "T", "X", "K", "Left", "Right", "Up"]
MENU_KEYS = ["Up", "Down", "Left", "Right", "Return", "Space", "Escape"]


def fight_lines(rng, ticks):
    lines = []
    while ticks > 0:
        count = rng.randint(1, 25)
        held = rng.sample(FIGHT_KEYS, rng.randint(0, 3))
        extra = []
        if rng.random() < 0.08:
            extra.append("+" + rng.choice(FIGHT_KEYS))
        if rng.random() < 0.03:
            extra.append("M")
        lines.append(" ".join([str(count)] + held + extra))
        ticks -= count
    return lines


def menu_lines(rng, steps):
    lines = []
    for _ in range(steps):
        count = rng.randint(1, 4)
        if rng.random() < 0.5:
            lines.append(f"{count} {rng.choice(MENU_KEYS)}")
        else:
            x, y = rng.randint(0, 1199), rng.randint(0, 799)
            action = rng.choice(["", "down", "tap"])
            lines.append(f"{count} @{x},{y} {action}".rstrip())
    return lines


def pause_lines(rng):
    lines = ["1 Escape", "3"]
    for _ in range(rng.randint(1, 6)):
        lines.append(f"1 {rng.choice(['Up', 'Down', 'Left', 'Right', 'Return'])}")
        lines.append("1")
    lines.append("1 Escape")
    return lines


def pad_lines(rng, ticks):
    lines = ["1 plug1"]
    buttons = ["up", "down", "left", "right", "a", "b", "x"]
    while ticks > 0:
        count = rng.randint(1, 20)
        held = [f"p1:{b}" for b in rng.sample(buttons, rng.randint(0, 2))]
        lines.append(" ".join([str(count)] + held))
        ticks -= count
    if rng.random() < 0.5:
        lines.append("1 unplug1")
        lines.append("5")
    return lines


def make_case(index):
    rng = random.Random(index)
    style = index % 6
    args = ["--seed", str(rng.randint(1, 1000))]
    lines = []
    if style in (0, 1, 2):
        first, second = KINDS[index % 3], KINDS[(index // 3) % 3]
        args += ["--fight", f"{first},{second}", "--size", rng.choice(SIZES)]
        if style == 1:
            args.append("--second")
        lines += fight_lines(rng, rng.randint(100, 1500))
        if style == 2:
            lines += pause_lines(rng)
            lines += fight_lines(rng, rng.randint(50, 400))
        lines += ["5 Space", "10"]
    elif style == 3:
        lines += menu_lines(rng, rng.randint(10, 80))
        lines += fight_lines(rng, rng.randint(50, 500))
        lines += menu_lines(rng, rng.randint(5, 40))
    elif style == 4:
        first, second = KINDS[index % 3], KINDS[(index // 3) % 3]
        args += ["--fight", f"{first},{second}"]
        lines += pad_lines(rng, rng.randint(100, 800))
    else:
        lines += ["1 Down", "1 Return"] + menu_lines(rng, rng.randint(5, 30))
        lines += fight_lines(rng, rng.randint(20, 300))
    return args, "\n".join(lines) + "\n"


def run_case(build, index):
    args, script = make_case(index)
    with tempfile.TemporaryDirectory() as tmp:
        trace = os.path.join(tmp, "t.jsonl")
        script_file = os.path.join(tmp, "s.txt")
        with open(script_file, "w") as f:
            f.write(script)
        env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
        done = subprocess.run(["./brakmor-sim", *args, "--trace", trace, script_file], cwd=build,
                              capture_output=True, env=env, timeout=600)
        trace_hash = ""
        if os.path.exists(trace):
            with open(trace, "rb") as f:
                trace_hash = hashlib.sha256(f.read()).hexdigest()
    return {
        "args": args,
        "status": done.returncode,
        "trace": trace_hash,
        "stdout": hashlib.sha256(done.stdout).hexdigest(),
    }


def run_all(build, indices):
    with ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        return dict(zip(indices, pool.map(lambda i: run_case(build, i), indices)))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("verb", choices=["record", "compare"])
    parser.add_argument("build")
    parser.add_argument("corpus")
    parser.add_argument("--count", type=int, default=300, help="cases to record, or the first cases to compare")
    options = parser.parse_args()
    build = os.path.abspath(options.build)
    if options.verb == "record":
        results = run_all(build, list(range(options.count)))
        with open(options.corpus, "w") as f:
            json.dump({str(i): r for i, r in results.items()}, f, indent=0)
        bad = [i for i, r in results.items() if r["status"] != 0]
        print(f"recorded {len(results)} cases; {len(bad)} ended with a non-zero status")
        return 0
    with open(options.corpus) as f:
        recorded = {int(i): r for i, r in json.load(f).items() if int(i) < options.count}
    results = run_all(build, sorted(recorded))
    differ = [i for i in sorted(recorded) if results[i] != recorded[i]]
    for i in differ[:20]:
        print(f"case {i} {' '.join(recorded[i]['args'])}: recorded {recorded[i]}, now {results[i]}")
    print(f"{len(recorded) - len(differ)} passed, {len(differ)} failed")
    return 1 if differ else 0


if __name__ == "__main__":
    sys.exit(main())
