#!/usr/bin/env python3
"""The host tables: what one coloured filled rectangle costs from each host,
on SDL2's software renderer, 1,000 rectangles a frame; and the frames a
second of a realistic frame (2,000 coloured 8x8 fills and 200 turned 32x32
copies) in each host, every host's last frame checked by its pixels' hash.

    python3 bench/hosts.py [--rounds N] [--frames N] [--plot PNG]

Hosts: C through brushwork and raw SDL2 from C; the web binding beside the
same loop in C compiled into the WebAssembly module, in headless Chromium
(bench/web/); LuaJIT through its binding
and raw SDL2 through its FFI; Node through its binding's fast path
(Node-API) and its koffi fallback; Python through the binding's fast path
beside the same call wrapped by hand for the same stable ABI with the same
checks (bench/py_handwritten.c), its ctypes fallback, PySDL2 and pygame's
Renderer, all on Debian's /usr/bin/python3 (the one interpreter Debian's
python3-sdl2 and python3-pygame serve; the fast path is built for the
stable ABI, which every CPython from 3.10 on takes).

Each host is a program of its own that times only its drawing loop. The
rounds are interleaved: every round runs every host once, in a new random
order, all pinned to one core, so the machine's moods fall on all alike.
Prints, as Markdown, the median of the rounds, their spread
((max - min) / median) and the ratio to raw SDL2 from C, for 1x1 and 20x20
rectangles. Nothing here is a test: timings are never asserted.
"""
import argparse
import json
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

OUT = os.path.join(ROOT, "build", "bench")
FAST, KOFFI = {"FLATSDL_NODE": "fast"}, {"FLATSDL_NODE": "koffi"}
WEB = os.path.join(BENCH, "web", "run.mjs")  # headless Chromium, SDL2's software renderer there too
# name, command, extra environment
HOSTS = [
    ("C, raw SDL2", [os.path.join(OUT, "host_rects"), "raw"], {}),
    ("C, brushwork", [os.path.join(OUT, "host_rects"), "ours"], {}),
    ("LuaJIT, raw SDL2 (FFI)", ["luajit", os.path.join(BENCH, "rects.lua"), "raw"], {}),
    ("LuaJIT, binding", ["luajit", os.path.join(BENCH, "rects.lua"), "ours"], {}),
    ("Node, binding fast path (Node-API)", ["node", os.path.join(BENCH, "rects.js")], FAST),
    ("Node, binding koffi fallback", ["node", os.path.join(BENCH, "rects.js")], KOFFI),
    ("Python, binding fast path", [DEBIAN_PYTHON, os.path.join(BENCH, "rects.py"), "fast"], {}),
    ("Python, hand-written stable-ABI wrapper", [DEBIAN_PYTHON, os.path.join(BENCH, "rects.py"), "handwritten"], {}),
    ("Python, binding ctypes fallback", [DEBIAN_PYTHON, os.path.join(BENCH, "rects.py"), "ctypes"], {}),
    ("Python, PySDL2", [DEBIAN_PYTHON, os.path.join(BENCH, "rects.py"), "pysdl2"], {}),
    ("Python, pygame Renderer", [DEBIAN_PYTHON, os.path.join(BENCH, "rects.py"), "pygame"], {}),
    ("Web, C inside the wasm", ["node", WEB, "rects", "c"], {}),
    ("Web, binding", ["node", WEB, "rects", "binding"], {}),
]
# What each row's ratio is to: the web binding's to the same loop in C
# inside the WebAssembly module, in the same browser.
BASES = {"Web, binding": "Web, C inside the wasm", "Web, C inside the wasm": "Web, C inside the wasm"}
FRAME_HOSTS = [
    ("C, raw SDL2", [os.path.join(OUT, "frame"), "raw"], {}),
    ("C, brushwork", [os.path.join(OUT, "frame"), "ours"], {}),
    ("LuaJIT, binding", ["luajit", os.path.join(BENCH, "frame.lua")], {}),
    ("Node, binding fast path (Node-API)", ["node", os.path.join(BENCH, "frame.js")], FAST),
    ("Node, binding koffi fallback", ["node", os.path.join(BENCH, "frame.js")], KOFFI),
    ("Python, binding fast path", [DEBIAN_PYTHON, os.path.join(BENCH, "frame.py"), "fast"], {}),
    ("Python, binding ctypes fallback", [DEBIAN_PYTHON, os.path.join(BENCH, "frame.py"), "ctypes"], {}),
    ("Python, pygame Renderer", [DEBIAN_PYTHON, os.path.join(BENCH, "frame.py"), "pygame"], {}),
    ("Web, C inside the wasm", ["node", WEB, "frame", "c"], {}),
    ("Web, binding", ["node", WEB, "frame", "binding"], {}),
]
SIZES = [1, 20]


def interleaved(runs, rounds, env, taskset, parse):
    """Every run once a round, in a new random order each round."""
    results = {key: [] for key, _, _ in runs}
    for round_ in range(rounds):
        random.shuffle(runs)
        for key, command, extra in runs:
            out = subprocess.run(taskset + command, env=dict(env, **extra), cwd=OUT,
                                 capture_output=True, text=True)
            try:
                results[key].append(parse(out.stdout))
            except (IndexError, ValueError):
                sys.exit(f"{key} failed: {out.stderr.strip()}")
        print(f"round {round_ + 1} of {rounds} done", file=sys.stderr)
    return results


def spread(values):
    return (max(values) - min(values)) / statistics.median(values) * 100


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--rounds", type=int, default=9)
    parser.add_argument("--frames", type=int, default=600)
    parser.add_argument("--scene-frames", type=int, default=120)
    parser.add_argument("--plot", help="write the frame table as a PNG bar chart")
    parser.add_argument("--no-build", action="store_true", help="use the build as it is")
    args = parser.parse_args()
    if not args.no_build:
        subprocess.run(["bash", os.path.join(ROOT, "scripts", "setup.sh"), "bench"], check=True)
        subprocess.run(["bash", os.path.join(ROOT, "scripts", "build.sh")], check=True,
                       stdout=subprocess.DEVNULL)
        subprocess.run(["bash", os.path.join(ROOT, "scripts", "web.sh")], check=True,
                       stdout=subprocess.DEVNULL)
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_RENDER_DRIVER="software")
    env.setdefault("NODE_PATH", "/usr/share/nodejs")
    env.pop("DISPLAY", None)
    core = str(max(os.sched_getaffinity(0)))
    taskset = ["taskset", "-c", core] if shutil.which("taskset") else []
    python = subprocess.run([DEBIAN_PYTHON, "-c", "import sys; print(sys.version.split()[0])"],
                            capture_output=True, text=True).stdout.strip()

    runs = [((name, size), command + [str(size), str(args.frames)], extra)
            for name, command, extra in HOSTS for size in SIZES]
    results = interleaved(runs, args.rounds, env, taskset, lambda out: float(out.split()[-1]))
    def base(name, size):
        return statistics.median(results[(BASES.get(name, "C, raw SDL2"), size)])

    print(f"Nanoseconds a coloured filled rectangle, software renderer, 1,000 a frame, "
          f"{args.frames} frames a run: median of {args.rounds} interleaved rounds on one core, "
          f"spread (max - min) / median, ratio to raw SDL2 from C (the web binding's: to the same "
          f"loop in C inside the WebAssembly module, in the same browser). Every Python host on "
          f"{DEBIAN_PYTHON} (Python {python}).")
    print()
    header = " | ".join(f"{s}x{s} ns | spread | ratio" for s in SIZES)
    print(f"| host | {header} |")
    print("|---|" + "---|---|---|" * len(SIZES))
    for name, _, _ in HOSTS:
        cells = []
        for size in SIZES:
            values = results[(name, size)]
            median = statistics.median(values)
            cells += [f"{median:,.0f}", f"{spread(values):.0f} %", f"{median / base(name, size):.2f}"]
        print(f"| {name} | " + " | ".join(cells) + " |")

    runs = [(name, command + [str(args.scene_frames)], extra) for name, command, extra in FRAME_HOSTS]
    def fps_and_hash(out):
        words = out.split()
        return float(words[-1]), words[words.index("hash") + 1]

    raw = interleaved(runs, args.rounds, env, taskset, fps_and_hash)
    frames = {name: [fps for fps, _ in values] for name, values in raw.items()}
    seen = {name: {h for _, h in values} for name, values in raw.items()}
    print()
    print(f"Frames a second of the realistic frame (2,000 coloured 8x8 fills and 200 turned 32x32 "
          f"copies, software renderer, 320x240, {args.scene_frames} frames a run): median of "
          f"{args.rounds} interleaved rounds on one core, spread, ratio to C through the libraries "
          f"(the web binding's: to the same scene in C inside the WebAssembly module). "
          f"The last frame's pixel hash of every host must be the C host's.")
    print()
    print("| host | frames a second | spread | ratio to C | last frame's hash |")
    print("|---|---|---|---|---|")
    reference = seen["C, raw SDL2"]
    for name, _, _ in FRAME_HOSTS:
        values = frames[name]
        c = statistics.median(frames["Web, C inside the wasm" if name.startswith("Web") else "C, brushwork"])
        same = "same" if seen[name] == reference and len(reference) == 1 else f"DIFFERS: {sorted(seen[name])}"
        print(f"| {name} | {statistics.median(values):,.0f} | {spread(values):.0f} % | "
              f"{statistics.median(values) / c:.2f} | {same} |")
    if any(seen[name] != reference for name, _, _ in FRAME_HOSTS):
        sys.exit("a host drew another last frame")
    if args.plot:
        plot(args.plot, [(name, frames[name]) for name, _, _ in FRAME_HOSTS], python)


def plot(path, rows, python):
    """The frame table as a PNG, drawn by bench/plot.py with Debian's matplotlib."""
    data = {"python": python, "rows": [[name, values] for name, values in rows]}
    subprocess.run([DEBIAN_PYTHON, os.path.join(BENCH, "plot.py"), path], input=json.dumps(data),
                   text=True, check=True)


if __name__ == "__main__":
    main()
