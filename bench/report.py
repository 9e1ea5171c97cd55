#!/usr/bin/env python3
"""Measures what the libraries cost over raw SDL2 and prints the tables of
docs/performance.md as Markdown.

    python3 bench/report.py [--no-timing]

1. Instruction counts: bench/host_loop (seven calls a loop) under callgrind
   at two loop lengths, through the libraries and raw, on SDL2's software
   renderer; the slope between the lengths cancels start-up.
2. The instructions each export spends in the libraries a call (its own
   code and its helpers', less what it spends inside SDL2), from callgrind's
   profile of each export alone at the same two lengths, beside the same
   with bench/bare_exports.c's bare forwards in front of the libraries
   (LD_PRELOAD): what being a call costs, and what the guards cost.
3. Unless --no-timing: bench/calls_bench (Google Benchmark), each family of
   calls ours beside raw on both renderers, in interleaved rounds on one
   core, as median and spread, and the frame benchmark as frames a second
   and their ratio, each frame in a process of its own every round; then the Python fast path beside the same call wrapped by
   hand with the same checks (bench/py_calls.py, on Debian's
   /usr/bin/python3, with each one's instructions a call).
"""
import json
import os
import random
import re
import statistics
import subprocess
import sys
import tempfile

from measured import commit, load, now, the_run  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
OUT = os.path.join(ROOT, "build", "bench")  # two below the root, where ../../lib is found
SHORT, LONG, CALLS = 2000, 4000, 7
SOFTWARE = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_RENDER_DRIVER="software")
EXPORTS = ["renderFillRect", "renderDrawLine", "renderDrawPoint", "renderCopy", "renderCopyEx",
           "eveType", "getTicks"]


def callgrind(mode, loops, out_file="/dev/null", options=(), bare=False):
    """Instructions of host_loop MODE LOOPS; bare puts bench/bare_exports.c's
    forwards in front of the libraries' exports."""
    env = dict(SOFTWARE, LD_PRELOAD=os.path.join(OUT, "bare_exports.so")) if bare else SOFTWARE
    run = subprocess.run(["valgrind", "--tool=callgrind", f"--callgrind-out-file={out_file}", *options,
                          "./host_loop", mode, str(loops)],
                         cwd=OUT, env=env, capture_output=True, text=True, check=True)
    return int(re.search(r"Collected : (\d+)", run.stderr).group(1))


def self_cost_by_object(profile):
    """Instructions executed in each object's own code (its self cost), read
    from a callgrind profile: each cost line counts for the object of its
    function, except the line after calls=, which is a call's inclusive cost."""
    names, spent, current, owner, inclusive = {}, {}, None, None, False
    with open(profile) as lines:
        for line in lines:
            if line.startswith(("ob=", "cob=")):
                # An object's name is given once, where its number first
                # appears (on either kind of line), and then only the number.
                match = re.match(r"c?ob=(?:\((\d+)\))?\s*(.*)", line.rstrip("\n"))
                if match.group(2):
                    names[match.group(1)] = match.group(2)
                if line.startswith("ob="):
                    current = names.get(match.group(1), match.group(2))
            elif line.startswith("fn="):
                owner = current
            elif line.startswith("calls="):
                inclusive = True
            elif line[:1].isdigit() or line[:1] in "+-*":
                if inclusive:
                    inclusive = False
                elif owner is not None:
                    spent[owner] = spent.get(owner, 0) + int(line.split()[-1])
    return spent


def in_libraries(export, loops, bare=False):
    """The instructions a run of LOOPS loops spends in the libraries' own code
    on EXPORT's calls (or in bench/bare_exports.c's): callgrind collecting only
    inside that export, less what it spends in SDL2, libc and libm."""
    with tempfile.NamedTemporaryFile(suffix=".callgrind") as profile:
        callgrind("ours", loops, profile.name, [f"--toggle-collect={export}"], bare)
        spent = self_cost_by_object(profile.name)
    return sum(n for name, n in spent.items() if re.search(r"/(lib/\w+|bare_exports)\.so$", name))


def slope(count):
    """A count's growth a loop between the two lengths: start-up cancels."""
    return (count(LONG) - count(SHORT)) / (LONG - SHORT)


def instruction_tables():
    ours = slope(lambda n: callgrind("ours", n))
    raw = slope(lambda n: callgrind("raw", n))
    bare = slope(lambda n: callgrind("ours", n, bare=True))
    print(f"| instructions a loop of {CALLS} calls, ours | raw SDL2 | extra per call | ratio |")
    print("|---|---|---|---|")
    print(f"| {ours:,.1f} | {raw:,.1f} | {(ours - raw) / CALLS:.2f} | {ours / raw:.5f} |")
    print()
    print(f"With the seven exports as bare forwards (bench/bare_exports.c) in front of the libraries: "
          f"{bare:,.1f} a loop, {(bare - raw) / CALLS:.2f} a call over raw SDL2 for being a call, "
          f"and so {(ours - bare) / CALLS:.2f} a call for the guards and checks.")
    print()
    print("| export | in the libraries a call (its own code and its helpers') | as a bare forward | "
          "its guards and checks |")
    print("|---|---|---|---|")
    totals = [0.0, 0.0]
    for name in EXPORTS:
        each = slope(lambda n: in_libraries(name, n))
        forward = slope(lambda n: in_libraries(name, n, bare=True))
        totals = [totals[0] + each, totals[1] + forward]
        print(f"| `{name}` | {each:.0f} | {forward:.0f} | {each - forward:.0f} |")
    print(f"| all seven | {totals[0]:.0f} | {totals[1]:.0f} | {totals[0] - totals[1]:.0f} |")
    print()
    print(f"The rest of the difference, {ours - raw - totals[0]:+.1f} instructions a loop, is in the "
          f"hosts' own loops: the arguments of seven calls against those of twelve.")
    print()


ROUNDS = 9


def timing_tables():
    """Every benchmark in ROUNDS rounds, interleaved in random order on one
    core, so ours and raw see the same machine; median and spread of the
    rounds (the machine's speed moves from one run to the next). The frames
    run each in a process of its own, a new one every round in a new order:
    on the GL renderer a frame's speed follows what ran before it in the
    process (the same frame measured up to 40 % apart after different
    neighbours), which would be no property of the libraries."""
    def calls_bench(*options):
        run = subprocess.run(["taskset", "-c", "1", "./calls_bench", "--benchmark_format=json", *options],
                             env=dict(os.environ, LP_NUM_THREADS="0"),
                             cwd=OUT, capture_output=True, text=True, check=True)
        for b in json.loads(run.stdout)["benchmarks"]:
            if b.get("run_type") == "iteration":
                scale = {"ns": 1, "us": 1e3, "ms": 1e6}[b["time_unit"]]
                rounds.setdefault(b["run_name"], []).append(b["real_time"] * scale)

    rounds = {}
    calls_bench("--benchmark_filter=-Frame", f"--benchmark_repetitions={ROUNDS}",
                "--benchmark_enable_random_interleaving=true", "--benchmark_min_time=0.1")
    frames = [f"Frame_{who}/{backend}/1000" for who in ("ours", "raw") for backend in (0, 1)]
    for _ in range(ROUNDS):
        random.shuffle(frames)
        for name in frames:
            calls_bench(f"--benchmark_filter=^{name}$", "--benchmark_min_time=0.2")

    def ns(name):
        return statistics.median(rounds[name])

    def spread(name):
        low, high = min(rounds[name]), max(rounds[name])
        return f"{(high - low) / ns(name) * 100:.0f} %"

    print(f"Median of {ROUNDS} interleaved rounds, spread (max - min) / median in brackets.")
    print()
    print("| family | software, ours | software, raw | GL, ours | GL, raw |")
    print("|---|---|---|---|---|")
    for family in ["FillRect", "Copy", "CopyEx", "PollEmpty"]:
        cells = [f"{ns(f'{family}_{who}/{backend}'):,.0f} ns ({spread(f'{family}_{who}/{backend}')})"
                 for backend in (0, 1) for who in ("ours", "raw")]
        print(f"| {family} | " + " | ".join(cells) + " |")
    print(f"| Ticks | {ns('Ticks_ours'):,.1f} ns ({spread('Ticks_ours')}) | "
          f"{ns('Ticks_raw'):,.1f} ns ({spread('Ticks_raw')}) | | |")
    print()
    print("| frame of 1,000 primitives and 100 copies | ours, frames a second | raw | ratio ours / raw |")
    print("|---|---|---|---|")
    for backend, label in ((0, "software"), (1, "offscreen GL")):
        ours, raw = f"Frame_ours/{backend}/1000", f"Frame_raw/{backend}/1000"
        print(f"| {label} | {1e9 / ns(ours):,.0f} ({spread(ours)}) | {1e9 / ns(raw):,.0f} ({spread(raw)}) "
              f"| {ns(raw) / ns(ours):.3f} |")
    print()


def main():
    started, load_at_start, tree = now(), load(), commit()
    subprocess.run(["bash", os.path.join(ROOT, "scripts", "build.sh")], check=True,
                   stdout=subprocess.DEVNULL)
    instruction_tables()
    if "--no-timing" not in sys.argv:
        timing_tables()
        if os.path.exists(os.path.join(OUT, "py_handwritten.abi3.so")):
            sys.stdout.flush()  # before the child's tables
            subprocess.run([sys.executable, os.path.join(ROOT, "bench", "py_calls.py"), "--instructions"],
                           check=True)
        else:
            print("(No Python fast path in this build: the headers of python3, python3-dev, are missing.)")
    print(the_run(started, load_at_start, tree))


if __name__ == "__main__":
    main()
