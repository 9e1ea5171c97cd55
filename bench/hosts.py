#!/usr/bin/env python3
"""The host tables: what one coloured filled rectangle costs from each host,
on SDL2's software renderer, 1,000 rectangles a frame; and the frames a
second of a realistic frame (2,000 coloured 8x8 fills and 200 turned 32x32
copies) in each host, every host's last frame checked by its pixels' hash.

    python3 bench/hosts.py [--rounds N] [--frames N] [--scene-frames N] [--plot PNG]
                           [--in-process-rounds N] [--only C,Java,...] [--no-build]

Hosts: C through brushwork and raw SDL2 from C; Rust through the flatsdl
crate's raw layer and its safe one (bench/rust/); Java through the FFM
artifact on Java 25 (with and without critical calls) and the JNA artifact
on Java 17 (bench/java/Bench.java, 1.5 s of untimed drawing first); the web binding beside the
same loop in C compiled into the WebAssembly module, in headless Chromium
(bench/web/); LuaJIT through its binding
and raw SDL2 through its FFI; Node through its binding's fast path
(Node-API) and its koffi fallback; Python through the binding's fast path
beside the same call wrapped by hand for the same stable ABI with the same
checks (bench/py_handwritten.c), its ctypes fallback, PySDL2 and pygame's
Renderer, all on Debian's /usr/bin/python3 (the one interpreter Debian's
python3-sdl2 and python3-pygame serve; the fast path is built for the
stable ABI, which every CPython from 3.10 on takes).

Go through the raw binding with cgo (the binding's default) and with purego
(built with cgo off), both built here from bench/go.

Then, unless --in-process-rounds is 0, the ways of making one call side by
side in one process, where a few nanoseconds show that the tables cannot:
go-bench calls on cgo and on purego (the raw package, the idiomatic one,
purego's SyscallN alone) and bench/java/Calls.java on the FFM artifact, each
beside the same loop in C.

Each host is a program of its own that times only its drawing loop. The
rounds are interleaved: every round runs every host once, in a new random
order, all pinned to one core, so the machine's moods fall on all alike.
Prints, as Markdown, the median of the rounds, their spread
((max - min) / median) and the ratio to raw SDL2 from C, for 1x1 and 20x20
rectangles. Nothing here is a test: timings are never asserted.
"""
import argparse
import hashlib
import json
import os
import random
import re
import shutil
import statistics
import subprocess
import sys

from measured import commit, load, now, the_run  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
BENCH = os.path.join(ROOT, "bench")
PYTHON = sys.executable
DEBIAN_PYTHON = "/usr/bin/python3"

OUT = os.path.join(ROOT, "build", "bench")
FAST, KOFFI = {"FLATSDL_NODE": "fast"}, {"FLATSDL_NODE": "koffi"}
# The Rust hosts (bench/rust/), built by cargo outside the clone, in a
# target folder of this clone's own (named as scripts/lib/common.sh names it).
CARGO_TARGET = os.path.join(os.environ.get("FLATSDL_CACHE") or os.path.join(
    os.environ.get("XDG_CACHE_HOME") or os.path.expanduser("~/.cache"), "flatsdl"),
    "cargo-target-" + hashlib.sha256(ROOT.encode()).hexdigest()[:12])
RUST = os.path.join(CARGO_TARGET, "release")
WEB = os.path.join(BENCH, "web", "run.mjs")  # headless Chromium, SDL2's software renderer there too
# name, command, extra environment
HOSTS = [
    ("C, raw SDL2", [os.path.join(OUT, "host_rects"), "raw"], {}),
    ("C, brushwork", [os.path.join(OUT, "host_rects"), "ours"], {}),
    ("LuaJIT, raw SDL2 (FFI)", ["luajit", os.path.join(BENCH, "rects.lua"), "raw"], {}),
    ("LuaJIT, binding", ["luajit", os.path.join(BENCH, "rects.lua"), "ours"], {}),
    ("Rust, raw layer (flatsdl::raw)", [os.path.join(RUST, "rects"), "raw"], {}),
    ("Rust, safe layer (Renderer, Result)", [os.path.join(RUST, "rects"), "safe"], {}),
    ("Node, binding fast path (Node-API)", ["node", os.path.join(BENCH, "rects.js")], FAST),
    ("Node, binding koffi fallback", ["node", os.path.join(BENCH, "rects.js")], KOFFI),
    ("Python, binding fast path", [DEBIAN_PYTHON, os.path.join(BENCH, "rects.py"), "fast"], {}),
    ("Python, hand-written stable-ABI wrapper", [DEBIAN_PYTHON, os.path.join(BENCH, "rects.py"), "handwritten"], {}),
    ("Python, binding ctypes fallback", [DEBIAN_PYTHON, os.path.join(BENCH, "rects.py"), "ctypes"], {}),
    ("Python, PySDL2", [DEBIAN_PYTHON, os.path.join(BENCH, "rects.py"), "pysdl2"], {}),
    ("Python, pygame Renderer", [DEBIAN_PYTHON, os.path.join(BENCH, "rects.py"), "pygame"], {}),
    ("Go, binding with purego", [os.path.join(OUT, "go-bench-purego"), "rects"], {}),
    ("Go, binding with cgo", [os.path.join(OUT, "go-bench-cgo"), "rects"], {}),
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
    ("Rust, safe layer (Renderer, Result)", [os.path.join(RUST, "frame")], {}),
    ("Node, binding fast path (Node-API)", ["node", os.path.join(BENCH, "frame.js")], FAST),
    ("Node, binding koffi fallback", ["node", os.path.join(BENCH, "frame.js")], KOFFI),
    ("Python, binding fast path", [DEBIAN_PYTHON, os.path.join(BENCH, "frame.py"), "fast"], {}),
    ("Python, binding ctypes fallback", [DEBIAN_PYTHON, os.path.join(BENCH, "frame.py"), "ctypes"], {}),
    ("Python, pygame Renderer", [DEBIAN_PYTHON, os.path.join(BENCH, "frame.py"), "pygame"], {}),
    ("Go, binding with purego", [os.path.join(OUT, "go-bench-purego"), "frame"], {}),
    ("Go, binding with cgo", [os.path.join(OUT, "go-bench-cgo"), "frame"], {}),
    ("Web, C inside the wasm", ["node", WEB, "frame", "c"], {}),
    ("Web, binding", ["node", WEB, "frame", "binding"], {}),
]
SIZES = [1, 20]


def build_go():
    """The Go hosts, one a way of calling: purego (cgo off), then cgo."""
    go = ["bash", os.path.join(ROOT, "scripts", "go.sh"), "-C", os.path.join(BENCH, "go"), "build"]
    os.makedirs(OUT, exist_ok=True)
    subprocess.run(go + ["-o", os.path.join(OUT, "go-bench-purego"), "."], check=True,
                   env=dict(os.environ, CGO_ENABLED="0"))
    subprocess.run(go + ["-o", os.path.join(OUT, "go-bench-cgo"), "."], check=True,
                   env=dict(os.environ, CGO_ENABLED="1"))


def java_hosts(mode):
    """The Java contenders, each artifact's jar on its own JDK (FFM on the
    oldest JDK 22 or later there is, JNA on 17), for bench/java/Bench.java
    MODE; each draws untimed for 1.5 s first (its warm-up)."""
    def jdk(version):
        out = subprocess.run(["bash", os.path.join(ROOT, "scripts", "java.sh"), "jdk", version],
                             capture_output=True, text=True)
        return os.path.join(out.stdout.strip(), "bin", "java") if out.returncode == 0 else None
    target = os.path.join(ROOT, "bindings", "java", "{0}", "target", "flatsdl-{0}-" + VERSION + ".jar")
    jna = os.path.join(os.environ.get("FLATSDL_CACHE", os.path.expanduser("~/.cache/flatsdl")), "m2",
                       "net", "java", "dev", "jna", "jna", JNA_VERSION, f"jna-{JNA_VERSION}.jar")
    bench = os.path.join(BENCH, "java", "Bench.java")
    ffm, jdk17 = jdk("22"), jdk("17")
    # The build's libraries, as every other host here takes them, rather
    # than the copies a jar may carry.
    libraries = {"FLATSDL_LIB_DIR": os.path.join(ROOT, "lib")}
    rows = []
    if ffm:
        for name, critical in (("Java 25, FFM, critical", "true"), ("Java 25, FFM, no critical", "false")):
            rows.append((name, [ffm, f"-Dflatsdl.critical={critical}", "--enable-native-access=ALL-UNNAMED",
                                "-cp", target.format("ffm"), bench, mode], libraries))
    if jdk17:
        rows.append(("Java 17, JNA direct mapping", [jdk17, "--enable-native-access=ALL-UNNAMED", "-cp",
                                                     target.format("jna") + os.pathsep + jna, bench, mode],
                     libraries))
    return rows


with open(os.path.join(ROOT, "api", "flatsdl.json")) as description:
    VERSION = json.load(description)["version"]
with open(os.path.join(ROOT, "bindings", "java", "jna", "pom.xml")) as pom:
    JNA_VERSION = re.search(r"<jna.version>(.*?)</jna.version>", pom.read()).group(1)
HOSTS += java_hosts("rects")
FRAME_HOSTS += java_hosts("frame")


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
    started, load_at_start, tree = now(), load(), commit()
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--rounds", type=int, default=9)
    parser.add_argument("--frames", type=int, default=600)
    parser.add_argument("--scene-frames", type=int, default=120)
    parser.add_argument("--plot", help="write the frame table as a PNG bar chart")
    parser.add_argument("--no-build", action="store_true", help="use the build as it is")
    parser.add_argument("--in-process-rounds", type=int, default=41,
                        help="rounds of the in-process comparisons of Go and Java (0: none)")
    parser.add_argument("--only", help="comma-separated prefixes of the hosts to run (C, Java, ...); "
                        "the C hosts the ratios need always run")
    args = parser.parse_args()
    if args.only:
        keep = tuple(args.only.split(",")) + ("C, ",)
        HOSTS[:] = [h for h in HOSTS if h[0].startswith(keep)]
        FRAME_HOSTS[:] = [h for h in FRAME_HOSTS if h[0].startswith(keep)]
    if not args.no_build:
        subprocess.run(["bash", os.path.join(ROOT, "scripts", "setup.sh"), "bench"], check=True)
        subprocess.run(["bash", os.path.join(ROOT, "scripts", "build.sh")], check=True,
                       stdout=subprocess.DEVNULL)
        subprocess.run(["bash", os.path.join(ROOT, "scripts", "web.sh")], check=True,
                       stdout=subprocess.DEVNULL)
        subprocess.run(["cargo", "build", "--quiet", "--release", "--locked", "--manifest-path",
                        os.path.join(BENCH, "rust", "Cargo.toml")], check=True,
                       env=dict(os.environ, CARGO_TARGET_DIR=CARGO_TARGET))
        for artifact in ("jna", "ffm"):  # the jars (and their tests)
            subprocess.run(["bash", os.path.join(ROOT, "scripts", "java.sh"), "test", artifact],
                           stdout=subprocess.DEVNULL)
    build_go()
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
    if args.in_process_rounds:
        in_process(args.in_process_rounds, env, taskset, {name.split()[0].rstrip(",") for name, _, _ in HOSTS})
    print()
    print(the_run(started, load_at_start, tree))


def in_process(rounds, env, taskset, which):
    """The ways of making one call side by side in one process, where a few
    nanoseconds show that the tables above cannot: go-bench calls
    (bench/go/calls.go) on cgo and on purego, and bench/java/Calls.java on
    the FFM artifact, each beside the same loop in C (bench/c_fills.c)."""
    if "Go" in which:
        print()
        print(f"From Go in one process (`go-bench calls {rounds}`): nanoseconds a coloured 1x1 fill, "
              f"median of {rounds} rounds of 20 frames in a new order each, spread, ratio to the same "
              f"loop in C called once a frame, and to the raw package's call.")
        print()
        print("| build | way of calling | ns a fill | spread | ratio to C | to the raw package |")
        print("|---|---|---|---|---|---|")
        for build in ("cgo", "purego"):
            out = subprocess.run(taskset + [os.path.join(OUT, f"go-bench-{build}"), "calls", str(rounds)],
                                 env=env, cwd=OUT, capture_output=True, text=True)
            rows = re.findall(r"^(.+?)\s+([\d.]+) ns\s+spread\s+(\d+) %\s+ratio ([\d.]+)\s+to raw ([\d.]+)$",
                              out.stdout, re.M)
            if out.returncode != 0 or not rows:
                sys.exit(f"go-bench-{build} calls failed: {out.stderr.strip()}")
            for way, ns, spread_, ratio, to_raw in rows:
                print(f"| {build} | {way} | {float(ns):,.1f} | {spread_} % | {ratio} | {to_raw} |")
    java = next((h for h in HOSTS if h[0] == "Java 25, FFM, critical"), None)
    if "Java" in which and java:
        command = [java[1][0], "--enable-native-access=ALL-UNNAMED", "-cp", java[1][java[1].index("-cp") + 1],
                   os.path.join(BENCH, "java", "Calls.java"), str(rounds)]
        out = subprocess.run(taskset + command, env=dict(env, FLATSDL_LIB_DIR=os.path.join(ROOT, "lib")),
                             cwd=OUT, capture_output=True, text=True)
        rows = re.findall(r"^(.+?)\s+median\s+([\d.]+)\s+p10\s+([\d.]+)\s+min\s+([\d.]+)\s+spread\s+(\d+) %"
                          r"\s+ratio ([\d.]+)$", out.stdout, re.M)
        if out.returncode != 0 or not rows:
            sys.exit(f"Calls.java failed: {out.stderr.strip()}")
        print()
        print(f"From Java 25 in one JVM (`bench/java/Calls.java {rounds}`, after 3 s of untimed calls): "
              f"nanoseconds a coloured 1x1 fill, median of {rounds} rounds of 5 frames in a new order "
              f"each, spread, ratio to the same loop in C called once a frame.")
        print()
        print("| way of calling `renderFillRect` | ns a fill | spread | ratio to C |")
        print("|---|---|---|---|")
        for way, median, _, _, spread_, ratio in rows:
            print(f"| {way} | {float(median):,.1f} | {spread_} % | {ratio} |")


def plot(path, rows, python):
    """The frame table as a PNG, drawn by bench/plot.py with Debian's matplotlib."""
    data = {"python": python, "rows": [[name, values] for name, values in rows]}
    subprocess.run([DEBIAN_PYTHON, os.path.join(BENCH, "plot.py"), path], input=json.dumps(data),
                   text=True, check=True)


if __name__ == "__main__":
    main()
