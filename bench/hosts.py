#!/usr/bin/env python3
"""The host table: what one coloured filled rectangle costs from each host,
on SDL2's software renderer, 1,000 rectangles a frame.

    python3 bench/hosts.py [--rounds N] [--frames N]

Hosts: C through brushwork and raw SDL2 from C; LuaJIT through its binding
and raw SDL2 through its FFI; Node through its binding (koffi); Python
through the binding's fast path and its ctypes fallback (the python3 first
on PATH); PySDL2 and pygame's Renderer (Debian's python3-sdl2 and
python3-pygame, on Debian's /usr/bin/python3, which they serve).

Each host is a program of its own that times only its drawing loop. The
rounds are interleaved: every round runs every host once, in a new random
order, all pinned to one core, so the machine's moods fall on all alike.
Prints, as Markdown, the median of the rounds, their spread
((max - min) / median) and the ratio to raw SDL2 from C, for 1x1 and 20x20
rectangles. Nothing here is a test: timings are never asserted.
"""
import argparse
import os
import random
import shutil
import statistics
import subprocess
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
BENCH = os.path.join(ROOT, "bench")
PYTHON = sys.executable
DEBIAN_PYTHON = "/usr/bin/python3"

HOSTS = [
    ("C, raw SDL2", [os.path.join(ROOT, "build", "bench", "host_rects"), "raw"]),
    ("C, brushwork", [os.path.join(ROOT, "build", "bench", "host_rects"), "ours"]),
    ("LuaJIT, raw SDL2 (FFI)", ["luajit", os.path.join(BENCH, "rects.lua"), "raw"]),
    ("LuaJIT, binding", ["luajit", os.path.join(BENCH, "rects.lua"), "ours"]),
    ("Node, binding (koffi)", ["node", os.path.join(BENCH, "rects.js")]),
    ("Python, binding fast path", [PYTHON, os.path.join(BENCH, "rects.py"), "fast"]),
    ("Python, binding ctypes fallback", [PYTHON, os.path.join(BENCH, "rects.py"), "ctypes"]),
    ("Python, PySDL2", [DEBIAN_PYTHON, os.path.join(BENCH, "rects.py"), "pysdl2"]),
    ("Python, pygame Renderer", [DEBIAN_PYTHON, os.path.join(BENCH, "rects.py"), "pygame"]),
]
SIZES = [1, 20]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--rounds", type=int, default=9)
    parser.add_argument("--frames", type=int, default=600)
    parser.add_argument("--no-build", action="store_true", help="use the build as it is")
    args = parser.parse_args()
    if not args.no_build:
        subprocess.run(["bash", os.path.join(ROOT, "scripts", "build.sh")], check=True,
                       stdout=subprocess.DEVNULL)
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_RENDER_DRIVER="software")
    env.pop("DISPLAY", None)
    core = str(max(os.sched_getaffinity(0)))
    taskset = ["taskset", "-c", core] if shutil.which("taskset") else []

    runs = [(name, command, size) for name, command in HOSTS for size in SIZES]
    results = {(name, size): [] for name, _, size in runs}
    for round_ in range(args.rounds):
        random.shuffle(runs)
        for name, command, size in runs:
            out = subprocess.run(taskset + command + [str(size), str(args.frames)], env=env,
                                 cwd=os.path.join(ROOT, "build", "bench"), capture_output=True, text=True)
            try:
                results[(name, size)].append(float(out.stdout.split()[-1]))
            except (IndexError, ValueError):
                sys.exit(f"{name} failed: {out.stderr.strip()}")
        print(f"round {round_ + 1} of {args.rounds} done", file=sys.stderr)

    base = {size: statistics.median(results[("C, raw SDL2", size)]) for size in SIZES}
    print(f"Nanoseconds a coloured filled rectangle, software renderer, 1,000 a frame, "
          f"{args.frames} frames a run: median of {args.rounds} interleaved rounds on one core, "
          f"spread (max - min) / median, ratio to raw SDL2 from C.")
    print()
    header = " | ".join(f"{s}x{s} ns | spread | ratio" for s in SIZES)
    print(f"| host | {header} |")
    print("|---|" + "---|---|---|" * len(SIZES))
    for name, _ in HOSTS:
        cells = []
        for size in SIZES:
            values = results[(name, size)]
            median = statistics.median(values)
            cells += [f"{median:,.0f}", f"{(max(values) - min(values)) / median * 100:.0f} %",
                      f"{median / base[size]:.2f}"]
        print(f"| {name} | " + " | ".join(cells) + " |")


if __name__ == "__main__":
    main()
