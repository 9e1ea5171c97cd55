#!/usr/bin/env python3
"""The Python fast path beside its yardstick, the same calls wrapped by hand
for the same stable ABI with the same checks (bench/py_handwritten.c):
nanoseconds a coloured 1x1 fill on SDL2's software renderer, 1,000 fills a
frame as bench/rects.py draws them, on Debian's /usr/bin/python3 pinned to
one core. Both contenders live in one process, each with its own window and
renderer, and take turns: every round draws FRAMES frames with each, in a new
random order, so that the machine's moods fall on both alike (on a busy
machine this is far steadier than one process each). Prints, as Markdown,
the median of the rounds, their spread ((max - min) / median) and the ratio
of the medians; with --instructions also the instructions a call of each
under callgrind (the slope between two loop lengths, which cancels
start-up). Run by bench/report.py.

    python3 bench/py_calls.py [--rounds N] [--frames N] [--instructions]
"""
import argparse
import json
import os
import random
import re
import shutil
import statistics
import subprocess
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
OUT = os.path.join(ROOT, "build", "bench")  # where ../../lib is found
PYTHON = "/usr/bin/python3"
ENV = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_RENDER_DRIVER="software")
ENV.pop("DISPLAY", None)
CONTENDERS = [("binding fast path (generated)", "fast"), ("hand-written stable-ABI wrapper", "handwritten")]
# Both contenders in one process, taking turns: the loop is bench/rects.py's.
TIMED = """
import json, os, random, sys, time
rounds, frames, root = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3]
os.environ["FLATSDL_PYTHON"] = "fast"
sys.path.insert(0, os.path.join(root, "bindings", "python"))
sys.path.insert(0, os.getcwd())
import flatsdl
import py_handwritten
POINTS = [(i * 7 % 236, i * 13 % 236, i & 255) for i in range(1000)]

def frame(f, renderer, fill):
    f.setRenderDrawColor(renderer, 0, 0, 0, 255)
    f.renderClear(renderer)
    start = time.perf_counter_ns()
    for x, y, blue in POINTS:
        fill(renderer, x, y, 1, 1, 200, 100, blue, 128)
    spent = time.perf_counter_ns() - start
    f.renderPresent(renderer)
    return spent

contenders = {}
for mode, f in (("fast", flatsdl), ("handwritten", py_handwritten)):
    renderer = f.createRenderer(f.createWin(mode.encode(), 0, 0, 256, 256, 0))
    contenders[mode] = (f, renderer, f.renderFillRect)
    for _ in range(20):  # untimed: caches and the branch predictor warm
        frame(*contenders[mode])
results = {mode: [] for mode in contenders}
order = list(contenders)
for _ in range(rounds):
    random.shuffle(order)
    for mode in order:
        spent = sum(frame(*contenders[mode]) for _ in range(frames))
        results[mode].append(spent / frames / 1000)
print(json.dumps(results))
"""
# One call in a loop in a function, for callgrind: little else runs per call.
COUNT = """
import os, sys
mode, n = sys.argv[1], int(sys.argv[2])
if mode == "handwritten":
    sys.path.insert(0, os.getcwd())
    import py_handwritten as f
else:
    os.environ["FLATSDL_PYTHON"] = mode
    sys.path.insert(0, os.path.join(sys.argv[3], "bindings", "python"))
    import flatsdl as f
window = f.createWin(b"count", 0, 0, 64, 64, 0)
renderer = f.createRenderer(window)
def loop(fill, renderer, n):
    for _ in range(n):
        fill(renderer, 1, 2, 1, 1, 200, 100, 3, 128)
loop(f.renderFillRect, renderer, n)
"""


def rounds_of(count, frames):
    """ns a fill of each contender, one value a round: the child process
    runs TIMED with the rounds' count and frames."""
    core = str(max(os.sched_getaffinity(0)))
    taskset = ["taskset", "-c", core] if shutil.which("taskset") else []
    out = subprocess.run(taskset + [PYTHON, "-c", TIMED, str(count), str(frames), ROOT], cwd=OUT, env=ENV,
                         capture_output=True, text=True)
    if out.returncode != 0:
        sys.exit(f"the timed run failed: {out.stderr.strip()}")
    return json.loads(out.stdout)


def instructions(mode):
    def collected(n):
        run = subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null", PYTHON, "-c",
                              COUNT, mode, str(n), ROOT], cwd=OUT, env=ENV, capture_output=True, text=True,
                             check=True)
        return int(re.search(r"Collected : (\d+)", run.stderr).group(1))
    return (collected(40000) - collected(20000)) / 20000


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--rounds", type=int, default=41)
    parser.add_argument("--frames", type=int, default=20)
    parser.add_argument("--instructions", action="store_true")
    args = parser.parse_args()
    version = subprocess.run([PYTHON, "-c", "import sys; print(sys.version.split()[0])"],
                             capture_output=True, text=True).stdout.strip()
    results = rounds_of(args.rounds, args.frames)
    base = statistics.median(results["handwritten"])
    print(f"Nanoseconds a coloured 1x1 fill from Python {version} ({PYTHON}), software renderer, "
          f"1,000 a frame, {args.frames} frames a round, both in one process taking turns: median of "
          f"{args.rounds} interleaved rounds on one core, spread (max - min) / median, ratio to the "
          f"hand-written wrapper.")
    print()
    print("| contender | ns a fill | spread | ratio |" + (" instructions a call |" if args.instructions else ""))
    print("|---|---|---|---|" + ("---|" if args.instructions else ""))
    for name, mode in CONTENDERS:
        values = results[mode]
        median = statistics.median(values)
        cells = [f"{median:,.1f}", f"{(max(values) - min(values)) / median * 100:.0f} %", f"{median / base:.3f}"]
        if args.instructions:
            cells.append(f"{instructions(mode):,.0f}")
        print(f"| {name} | " + " | ".join(cells) + " |")
    print()
    # Each round's own ratio: the two ran moments apart, so the machine's
    # slower stretches cancel.
    ratios = sorted(a / b for a, b in zip(results["fast"], results["handwritten"]))
    print(f"The fast path over the hand-written wrapper, round by round: median "
          f"{statistics.median(ratios):.3f}, from {ratios[0]:.3f} to {ratios[-1]:.3f}.")
    print()


if __name__ == "__main__":
    main()
