"""A seeded loop of calls with random arguments through the Python binding,
on the path FLATSDL_PYTHON names: every export and helper, with arguments
of the right types (extreme numbers, handles live, released and closed),
then with one argument of a wrong type, kind or range, or a wrong count. Each call must return or
raise one of the refusals the binding documents; anything else ends the
loop with the call that did it.

    python3 fuzz_flatsdl.py SEED SECONDS LOG

writes each call to LOG before making it, so that when the process dies the
last line is the call that killed it; prints the number of calls made.

What the arguments may not be is what would make SDL2 allocate or wait
without bound, which is SDL2's to do and no fault of the binding (sizes
that make surfaces and windows, delays, the ends of lines), and event types other than key and
quit: push_key writes only a key event's fields, which other events read
as pointers.
"""
import ctypes
import json
import os
import random
import sys
import time

# The software renderer alone where the run asks for it, as test_flatsdl.py.
if os.environ.get("FLATSDL_TESTS_SOFTWARE_ONLY"):
    os.environ["SDL_VIDEODRIVER"] = "dummy"
    os.environ["SDL_RENDER_DRIVER"] = "software"
else:
    os.environ["SDL_VIDEODRIVER"] = "offscreen"
os.environ.pop("DISPLAY", None)
os.environ.pop("WAYLAND_DISPLAY", None)
HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", "..", ".."))
sys.path.insert(0, os.path.dirname(HERE))

import flatsdl as f  # noqa: E402

# What a call may raise: a refusal of an argument or of the argument count;
# read_pixels raises RuntimeError with SDL2's text when SDL2 refuses.
REFUSALS = (TypeError, ValueError, OverflowError)
RAISES = {"read_pixels": REFUSALS + (RuntimeError,)}

# Values of each argument type that the binding takes, then values that it
# refuses for any argument.
INTS = [0, 1, -1, 2, 3, 255, 256, 2**31 - 1, -2**31, True]
GOOD = {"int": INTS, "Uint32": [0, 1, 2**32 - 1, 0xFF0080FF], "double": [0.0, 90.5, -720.0, float("nan"),
        float("inf"), -1e308, 3], "const char *": [b"", b"t", b"x" * 300, None], "char": ["a", "Z", "7", " "],
        "pixels": [b"", bytes(4), bytes(16), bytearray(64)]}
BAD = [2**31, -2**31 - 1, 2**32, 2**63, -2**63 - 1, 2**64 + 1, 10**30, 0.5, -0.0, float("nan"), "", "a",
       "ab", b"title", object(), [], {}, ctypes.c_void_p(16), ctypes.c_int(1), 1j, f, 12345, 2**47]
# The sizes and delays that may reach SDL2: small, or outside the C type.
SIZES = [0, 1, 2, 7, 16, -1, -2**31]
BOUNDED = {("createWin", "width"): SIZES, ("createWin", "height"): SIZES,
           ("solid_surface", "width"): SIZES, ("solid_surface", "height"): SIZES,
           ("surface_from_rgba", "width"): SIZES, ("surface_from_rgba", "height"): SIZES,
           ("read_pixels", "width"): SIZES, ("read_pixels", "height"): SIZES,
           ("delayWin", "ms"): [0, 1], ("push_key", "event_type"): [f.SDL_KEYDOWN, f.SDL_KEYUP, f.SDL_QUIT]}
# SDL2 draws a line point by point, its whole length: a line across the
# C int range takes minutes.
COORDINATES = [0, 1, -1, 7, 100, -100, 5000]
BOUNDED.update({("renderDrawLine", arg): COORDINATES for arg in ("x1", "y1", "x2", "y2")})
BOUNDED.update({("renderDrawRect", arg): COORDINATES for arg in ("x", "y", "width", "height")})
KINDS = (f.Window, f.Renderer, f.Texture, f.Surface, f.Eve)


class Pool:
    """Every handle the loop has been given, live or not, by kind."""

    def __init__(self, rng, api):
        self.rng = rng
        self.types = api["types"]
        self.handles = {kind: [] for kind in KINDS}

    def keep(self, result):
        if type(result) in self.handles:
            kept = self.handles[type(result)]
            kept.append(result)
            del kept[:-16]

    def good(self, fn, arg, ctype):
        """A value the binding takes for this argument (a handle may be
        released, or None)."""
        rng = self.rng
        if (fn, arg) in BOUNDED:
            return rng.choice(BOUNDED[fn, arg])
        if self.types[ctype]["kind"] == "handle":
            kind = getattr(f, self.types[ctype]["handle"])
            return rng.choice(self.handles[kind][-4:] + [None]) if rng.random() < 0.9 else None
        return rng.choice(GOOD[ctype])

    def bad(self, fn, arg):
        """Anything: a handle of any kind, or a value no argument takes; for
        a size or a delay, nothing that SDL2 would take."""
        handles = [h for kept in self.handles.values() for h in kept]
        if (fn, arg) in BOUNDED:
            return self.rng.choice(handles + [v for v in BAD if not (type(v) is int and -2**31 <= v < 2**32)])
        return self.rng.choice(handles) if handles and self.rng.random() < 0.4 else self.rng.choice(BAD)


def main(seed, seconds, log_path):
    with open(os.path.join(ROOT, "api", "flatsdl.json")) as source:
        api = json.load(source)
    functions = [(e["name"], e["args"]) for e in api["exports"] + api["helpers"]]
    rng = random.Random(seed)
    pool = Pool(rng, api)
    # Something live of every kind to start from.
    window = f.createWin(b"fuzz", 0, 0, 16, 16, 0)
    pool.keep(window)
    pool.keep(f.createRenderer(window))
    pool.keep(f.solid_surface(2, 2, 0))
    pool.keep(f.newEve())
    calls = 0
    end = time.monotonic() + seconds
    with open(log_path, "w", buffering=1) as log:
        while time.monotonic() < end:
            name, params = rng.choice(functions)
            args = [pool.good(name, a["name"], a["type"]) for a in params]
            if args and rng.random() < 0.4:
                at = rng.randrange(len(args))
                args[at] = pool.bad(name, params[at]["name"])
            if rng.random() < 0.03:
                args = args[:-1] if args and rng.random() < 0.5 else args + [0]
            log.write(f"{name}{tuple(args)!r}\n")
            try:
                result = getattr(f, name)(*args)
            except RAISES.get(name, REFUSALS) as refusal:
                if name not in str(refusal) and "argument" not in str(refusal):
                    raise AssertionError(f"{name}{tuple(args)!r}: the refusal does not name it: {refusal}")
            else:
                # SDL2 frees a window's surface when the window changes size
                # (a fullscreen one does as it is made) and makes another at
                # the next getWinSur: the one before is then freed memory,
                # which no binding can tell. The loop takes it only once.
                if name != "getWinSur":
                    pool.keep(result)
            calls += 1
    # The libraries print SDL2's refusals without a newline.
    print(f"\ncalls: {calls}")


if __name__ == "__main__":
    main(int(sys.argv[1]), float(sys.argv[2]), sys.argv[3])
