"""Headless tests of the Python binding, on the path FLATSDL_PYTHON names (the
fast path when it is built, else ctypes): the host's view of the four libraries."""
import ctypes
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

# The offscreen driver's GL renderer; the software renderer alone where the
# run asks for it (the sanitizer build: Mesa's JIT under ASan is too slow).
if os.environ.get("FLATSDL_TESTS_SOFTWARE_ONLY"):
    os.environ["SDL_VIDEODRIVER"] = "dummy"
    os.environ["SDL_RENDER_DRIVER"] = "software"
else:
    os.environ["SDL_VIDEODRIVER"] = "offscreen"
os.environ.pop("DISPLAY", None)
os.environ.pop("WAYLAND_DISPLAY", None)

BINDING = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
ROOT = os.path.normpath(os.path.join(BINDING, "..", ".."))
sys.path.insert(0, BINDING)

import flatsdl as f  # noqa: E402

W, H = 160, 120


def pixel(rgba, x, y, width=W):
    i = (y * width + x) * 4
    return tuple(rgba[i:i + 4])


def make_renderer(window):
    renderer = f.createRenderer(window)
    if not renderer:
        # SDL2 2.0.14's offscreen driver has no GL: its software renderer then.
        os.environ["SDL_RENDER_DRIVER"] = "software"
        renderer = f.createRenderer(window)
    return renderer


class Windowed(unittest.TestCase):
    """A window of W x H, its renderer and an event holder for the class's tests."""

    @classmethod
    def setUpClass(cls):
        cls.window = f.createWin(cls.__name__.encode(), 0, 0, W, H, 0)
        assert cls.window, "no window"
        cls.renderer = make_renderer(cls.window)
        cls.eve = f.newEve()

    @classmethod
    def tearDownClass(cls):
        f.freeEve(cls.eve)
        f.freeRender(cls.renderer)
        f.closeWin(cls.window)


class Host(Windowed):
    def setUp(self):
        f.drain(self.eve)

    def test_runs_on_the_path_asked_for(self):
        asked = os.environ.get("FLATSDL_PYTHON")
        if asked:
            self.assertEqual(f.FAST, asked == "fast")
        # The fast path of the build folder the run names (the sanitizer
        # build's), not another build's.
        build = os.environ.get("FLATSDL_BUILD_DIR")
        if f.FAST and build:
            self.assertTrue(f._fast.__file__.startswith(os.path.join(os.path.abspath(build), "")), f._fast.__file__)

    def test_click_is_read_straight_from_the_record(self):
        f.push_click(self.window, 33, 44, f.SDL_BUTTON_RIGHT)
        types = []
        while (kind := f.eveType(self.eve)) != f.SDL_MOUSEBUTTONDOWN:
            self.assertNotEqual(kind, -1, "no button event; saw %s" % types)
            self.assertLess(len(types), 100000, "eveType never gave the button event")
            types.append(kind)
        self.assertEqual(f.keyEveCode(self.eve), -1)
        holder = f.mouseEveCode(self.eve)
        record = holder.contents
        self.assertEqual((record.x, record.y, record.button), (33, 44, f.SDL_BUTTON_RIGHT))
        self.assertEqual((holder.x, holder.y, holder.button), (33, 44, f.SDL_BUTTON_RIGHT))

    def test_drawn_pixels(self):
        target = f.createTargetTexture(self.window, self.renderer)
        self.assertEqual(f.setRenderTarget(self.renderer, target), 0)
        f.setRenderDrawColor(self.renderer, 0, 0, 0, 0)
        f.renderClear(self.renderer)
        f.renderFillRect(self.renderer, 10, 10, 20, 20, 300, -1, 0, -1)  # narrowed to 44, 255, 0, 255
        f.renderDrawLine(self.renderer, 0, 50, 159, 50, 255, 255, 255, 255)
        f.renderDrawPoint(self.renderer, 100, 100, 0, 0, 255, 128)
        rgba = f.read_pixels(self.renderer, W, H)
        self.assertEqual(pixel(rgba, 15, 15), (44, 255, 0, 255))
        self.assertEqual(pixel(rgba, 9, 15), (0, 0, 0, 0))
        self.assertEqual(pixel(rgba, 159, 50), (255, 255, 255, 255))
        b, a = pixel(rgba, 100, 100)[2:]
        self.assertLessEqual(abs(b - 128), 2)
        self.assertLessEqual(abs(a - 128), 2)

        surface = f.solid_surface(8, 8, 0xFF0080FF)  # opaque orange
        sprite = f.createTextureFromSur(self.renderer, surface)
        f.free_surface(surface)
        self.assertEqual(f.resetRenderTarget(self.renderer), 0)
        f.setRenderDrawColor(self.renderer, 0, 0, 0, 255)
        f.renderClear(self.renderer)
        self.assertEqual(f.renderCopyExWin(self.window, self.renderer, target, 0.0, 0, 0, f.SDL_FLIP_HORIZONTAL), 0)
        self.assertEqual(f.renderCopy(self.renderer, sprite, 0, 0, 4, 4), 0)
        rgba = f.read_pixels(self.renderer, W, H)
        self.assertEqual(pixel(rgba, 159 - 15, 15), (44, 255, 0, 255), "mirrored left to right")
        self.assertEqual(pixel(rgba, 2, 2), (255, 128, 0, 255))

    def test_clock(self):
        first = f.getTicks()
        f.delayWin(2)
        self.assertGreaterEqual(f.getTicks(), first)
        self.assertIsInstance(f.getSecondsTicks(), float)

    def preload(self):
        """LD_PRELOAD with the build's refuse_preload.so, which ctest names, after
        what is preloaded already (the sanitizers' runtime must stay first); a
        skip without it, a failure on CI."""
        preload = os.environ.get("FLATSDL_TEST_PRELOAD")
        if not preload:
            if os.environ.get("CI"):
                self.fail("FLATSDL_TEST_PRELOAD (set by ctest) names no refusal library")
            self.skipTest("FLATSDL_TEST_PRELOAD (set by ctest) names no refusal library")
        return " ".join(filter(None, [os.environ.get("LD_PRELOAD"), preload]))

    def test_the_clock_reads_past_2_31_as_unsigned(self):
        # refuse_preload.so's SDL_GetTicks answers FLATSDL_TEST_TICKS: a
        # process 34.7 days old, past what a signed 32-bit count holds.
        out = subprocess.run([sys.executable, "-c", "import flatsdl as f; print(f.FAST, f.getTicks(), f.getSecondsTicks())"],
                             capture_output=True, text=True, cwd=BINDING,
                             env=dict(os.environ, LD_PRELOAD=self.preload(), FLATSDL_TEST_TICKS="3000000000"))
        self.assertEqual(out.returncode, 0, out.stderr)
        self.assertEqual(out.stdout, f"{f.FAST} 3000000000 3000000.0\n")

    def test_drain_stops_after_100000_polls_of_a_queue_that_never_empties(self):
        # refuse_preload.so's SDL_PollEvent gives an event on every poll when
        # FLATSDL_TEST_ENDLESS_QUEUE is set: eveType answers 0 forever.
        script = ("import flatsdl as f\n"
                  "e = f.newEve()\n"
                  "try:\n"
                  "    f.drain(e)\n"
                  "except RuntimeError as error:\n"
                  "    print(f.eveType(e), error)\n")
        out = subprocess.run([sys.executable, "-c", script], capture_output=True, text=True, cwd=BINDING, timeout=30,
                             env=dict(os.environ, LD_PRELOAD=self.preload(), FLATSDL_TEST_ENDLESS_QUEUE="1"))
        self.assertEqual(out.returncode, 0, out.stderr)
        self.assertEqual(out.stdout, "0 drain: eveType answered no empty queue in 100000 polls\n")

    def test_null_results_are_none_and_failures_print_sdls_text(self):
        # The build's refuse_preload.so refuses a window titled "refused" on
        # every SDL; the other two texts are SDL's own, which differ by version.
        preload = self.preload()
        # The libraries print through C's stdout, which they never flush and
        # which is buffered in a pipe (unbuffered only under python -u or
        # PYTHONUNBUFFERED): the host flushes it before its own line, so the
        # order is the same in any environment.
        script = ("import ctypes\n"
                  "import flatsdl as f\n"
                  "assert f.createWin(None, 0, 0, 8, 8, 0), 'a null title is SDL2 affair'\n"
                  "w = f.createWin(b'refused', 0, 0, 200, 100, 0)\n"
                  "r = f.createRenderer(None)\n"
                  "e1 = f.get_error()\n"
                  "t = f.createTargetTexture(None, None)\n"
                  "e2 = f.get_error()\n"
                  "ctypes.CDLL(None).fflush(None)\n"
                  "print(w, r, t, f.mouseEveCode(None), e1, e2, sep='|')\n")
        out = subprocess.run([sys.executable, "-c", script], capture_output=True, text=True,
                             cwd=BINDING, env=dict(os.environ, LD_PRELOAD=preload))
        self.assertEqual(out.returncode, 0, out.stderr)
        e1, e2 = out.stdout.rstrip("\n").split("|")[-2:]
        self.assertTrue(e1 and e2, out.stdout)
        # createWin prints with a newline, the brushwork calls without; then the prints.
        self.assertEqual(out.stdout, f"Refused by the test\n{e1}{e2}None|None|None|None|{e1}|{e2}\n")

    def test_missing_library_names_its_path_and_the_build_command(self):
        with tempfile.TemporaryDirectory() as root:
            here = os.path.join(root, "bindings", "python")
            os.makedirs(here)
            shutil.copy(f.__file__, here)
            # Found from the file alone, whatever folder the run names.
            env = {k: v for k, v in os.environ.items() if k != "FLATSDL_LIB_DIR"}
            out = subprocess.run([sys.executable, "-c", "import flatsdl"], capture_output=True,
                                 text=True, cwd=here, env=env)
        self.assertNotEqual(out.returncode, 0)
        self.assertIn(os.path.join(root, "lib", "glasspane.so") + " is missing", out.stderr)
        self.assertIn("bash scripts/build.sh", out.stderr)
        self.assertIn("FLATSDL_LIB_DIR", out.stderr)

    def test_a_library_of_another_machine_names_that_machine_and_the_build_command(self):
        # glibc's loader calls a library of another machine missing: here
        # brushwork.so marked as built for RISC-V (e_machine 0xf3), which
        # no machine these tests run on is.
        with tempfile.TemporaryDirectory() as root:
            here, lib = os.path.join(root, "bindings", "python"), os.path.join(root, "lib")
            os.makedirs(here)
            os.makedirs(lib)
            shutil.copy(f.__file__, here)
            for name in ("glasspane", "brushwork", "inputwell", "clockwork"):
                shutil.copy(os.path.join(f.LIB_DIR, name + ".so"), lib)
            with open(os.path.join(lib, "brushwork.so"), "r+b") as library:
                library.seek(18)
                library.write((0xf3).to_bytes(2, sys.byteorder))  # built for this machine, so in its byte order
            # The copy's own lib/, not the folder this run was given.
            env = {k: v for k, v in os.environ.items() if k != "FLATSDL_LIB_DIR"}
            out = subprocess.run([sys.executable, "-c", "import flatsdl"], capture_output=True,
                                 text=True, cwd=here, env=env)
        self.assertNotEqual(out.returncode, 0)
        self.assertIn(os.path.join(lib, "brushwork.so") + " is built for riscv, not ", out.stderr)
        self.assertIn("build the libraries for this machine (bash scripts/build.sh)", out.stderr)
        self.assertNotIn("is not on this system", out.stderr)

    @unittest.skipUnless(sys.maxsize > 2**32, "2^31 bytes take half a 32-bit address space")
    def test_a_row_past_a_c_int_is_refused_naming_width(self):
        # 2^29 pixels make a row of 2^31 bytes, past SDL2's C int pitch
        # (ctypes would pass it as -2^31): refused with as many bytes as the
        # size wants, which are 2 GiB of untouched zero pages.
        wide = bytes(2**31)
        with self.assertRaises(ValueError) as raised:
            f.surface_from_rgba(wide, 2**29, 1)
        self.assertEqual(str(raised.exception), "surface_from_rgba: width must be at most 536870911 "
                                                "(a row of width x 4 bytes is a C int), got 536870912")

    def test_a_copied_binding_finds_the_libraries_through_FLATSDL_LIB_DIR(self):
        with tempfile.TemporaryDirectory() as project:
            shutil.copy(f.__file__, project)
            out = subprocess.run([sys.executable, "-c", "import flatsdl; print(flatsdl.LIB_DIR)"],
                                 capture_output=True, text=True, cwd=project,
                                 env=dict(os.environ, FLATSDL_LIB_DIR=f.LIB_DIR, FLATSDL_PYTHON="ctypes"))
        self.assertEqual(out.returncode, 0, out.stderr)
        self.assertEqual(out.stdout.strip(), f.LIB_DIR)


class Handles(unittest.TestCase):
    """Each handle an object of its kind; what the libraries have released is
    refused, naming the call that released it. This class makes and closes
    its own window: closeWin shuts SDL2 down."""

    def refused(self, error, call, *args, says=()):
        with self.assertRaises(Exception) as raised:
            call(*args)
        self.assertIs(type(raised.exception), error, raised.exception)
        for text in (call.__name__,) + tuple(says):
            self.assertIn(text, str(raised.exception))

    def test_kinds_foreign_values_and_released_handles(self):
        window = f.createWin(b"handles", 0, 0, 32, 32, 0)
        renderer = make_renderer(window)
        texture = f.createTargetTexture(window, renderer)
        surface = f.solid_surface(4, 4, 0xFF0000FF)
        sprite = f.createTextureFromSur(renderer, surface)
        holder, kept = f.newEve(), f.newEve()
        for handle, kind in [(window, f.Window), (renderer, f.Renderer), (texture, f.Texture),
                             (sprite, f.Texture), (surface, f.Surface), (holder, f.Eve)]:
            self.assertIs(type(handle), kind)
        self.assertIs(f.mouseEveCode(holder), holder)
        with self.assertRaises(TypeError):
            f.Renderer()
        with self.assertRaises(TypeError):
            type("Mine", (f.Renderer,), {})

        # What would reach SDL2 as a renderer but is none.
        for foreign in [12345, 2**64 + 1, True, 1.0, object(), ctypes.c_void_p(1), window, texture, holder]:
            with self.subTest(foreign=foreign):
                self.refused(TypeError, f.renderClear, foreign, says=["renderer", "Renderer"])

        f.freeRender(renderer)
        self.refused(ValueError, f.renderClear, renderer, says=["renderer", "freeRender"])
        self.refused(ValueError, f.freeRender, renderer, says=["freeRender"])
        self.assertIn("freed by freeRender", repr(renderer))
        again = make_renderer(window)
        # The textures went with their renderer; the surface is SDL2's own.
        self.refused(ValueError, f.renderCopy, again, texture, 0, 0, 4, 4, says=["texture", "freeRender"])
        self.refused(ValueError, f.setRenderTarget, again, sprite, says=["texture", "freeRender"])
        sprite = f.createTextureFromSur(again, surface)
        f.free_surface(surface)
        self.refused(ValueError, f.createTextureFromSur, again, surface, says=["surface", "free_surface"])
        self.refused(ValueError, f.free_surface, surface, says=["free_surface"])
        f.setRenderDrawColor(again, 0, 0, 0, 255)
        f.renderClear(again)
        self.assertEqual(f.renderCopy(again, sprite, 2, 2, 4, 4), 0)
        self.assertEqual(pixel(f.read_pixels(again, 8, 8), 3, 3, 8), (255, 0, 0, 255))

        # A window's own surface goes with the window; freeing it would
        # leave SDL2 holding freed memory.
        own = f.getWinSur(f.createWin(b"surface", 0, 0, 8, 8, 0))
        self.assertIs(type(own), f.Surface)
        self.refused(ValueError, f.free_surface, own, says=["surface", "getWinSur"])

        f.freeEve(holder)
        self.refused(ValueError, f.eveType, holder, says=["holder", "freeEve"])
        with self.assertRaisesRegex(ValueError, "freeEve"):
            holder.x

        f.closeWin(window)
        for call, args, name in [(f.renderClear, [again], "renderer"), (f.renderPresent, [again], "renderer"),
                                 (f.renderCopy, [None, sprite, 0, 0, 1, 1], "texture")]:
            self.refused(ValueError, call, *args, says=[name, "closeWin"])
        # Holders are the libraries' own: they outlive SDL2.
        self.assertEqual(f.eveType(kept), -1)
        # Until the next window, a closed one gives what NULL gives, as the
        # headers say: SDL2 is down and does not look at it.
        self.assertIsNone(f.createTargetTexture(window, None))
        self.assertEqual(f.renderCopyExWin(window, None, None, 0.0, 0, 0, 0), -1)
        f.closeWin(window)
        second = f.createWin(b"second", 0, 0, 16, 16, 0)
        # Now the old window is freed memory.
        self.refused(ValueError, f.createRenderer, window, says=["window", "closeWin"])
        renderer = make_renderer(second)
        f.renderFillRect(renderer, 0, 0, 16, 16, 1, 2, 3, 255)
        self.assertEqual(pixel(f.read_pixels(renderer, 16, 16), 5, 5, 16), (1, 2, 3, 255))
        f.freeRender(renderer)
        f.closeWin(second)
        f.freeEve(kept)


# A process that imports this binding, makes a window and a renderer, then
# loads a second copy (argv: the copy's flatsdl.py, the path it runs on, how
# it is loaded). Were the copy let in, its closeWin and a new window would
# leave the first copy's renderer looking live to it: the last renderClear
# would hand SDL2 freed memory (it crashed).
TWO_COPIES = """
import importlib, importlib.util, os, sys
copy, path, how = sys.argv[1:]
import flatsdl as f
w = f.createWin(b"first", 0, 0, 16, 16, 0)
r = f.createRenderer(w)
os.environ["FLATSDL_PYTHON"] = path
try:
    if how == "reload":
        g = importlib.reload(f)
    else:
        found = importlib.util.spec_from_file_location("vendored_flatsdl", copy)
        g = importlib.util.module_from_spec(found)
        found.loader.exec_module(g)
except ImportError as refusal:
    print("refused:", refusal)
    print("first copy goes on:", f.renderClear(r))
    sys.exit(0)
print("loaded", g.FAST)
g.closeWin(g.createWin(b"second", 0, 0, 16, 16, 0))
g.createWin(b"third", 0, 0, 16, 16, 0)
try:
    print("after the copy's closeWin:", f.renderClear(r))
except (TypeError, ValueError) as error:
    print("after the copy's closeWin:", type(error).__name__, error)
"""


class TwoCopies(unittest.TestCase):
    """A second copy of the binding in one process (a vendored one beside this
    one, with its own libraries) refuses to load, naming where the first was
    loaded from; each case in its own process, on each path and across."""

    def run_copy(self, first, second, how="copy", same_file=False):
        with tempfile.TemporaryDirectory() as vendor:
            # The vendored copy as a project would carry it: the module, its
            # compiled fast path and the four libraries of its own.
            shutil.copy(f.__file__, vendor)
            if f.FAST:
                shutil.copy(f._fast.__file__, vendor)
            shutil.copytree(f.LIB_DIR, os.path.join(vendor, "lib"))
            copy = f.__file__ if same_file else os.path.join(vendor, "flatsdl.py")
            return subprocess.run([sys.executable, "-c", TWO_COPIES, copy, second, how], capture_output=True,
                                  text=True, cwd=BINDING, env=dict(os.environ, FLATSDL_PYTHON=first), timeout=60), copy

    def test_a_second_copy_refuses_to_load_naming_the_first(self):
        paths = ["ctypes"] + (["fast"] if f.FAST else [])
        for first in paths:
            for second in paths:
                with self.subTest(first=first, second=second):
                    out, copy = self.run_copy(first, second)
                    self.assertEqual(out.returncode, 0, out.stdout + out.stderr)
                    self.assertIn("refused: another copy of the flatsdl binding is already loaded in this "
                                  f"process, from {os.path.join(BINDING, 'flatsdl.py')}; this one is {copy}",
                                  out.stdout)
                    self.assertIn("first copy goes on: 0", out.stdout)

    def test_the_same_file_under_another_name_is_a_second_copy_too(self):
        path = os.environ.get("FLATSDL_PYTHON", "")
        out, _ = self.run_copy(path, path, same_file=True)
        self.assertEqual(out.returncode, 0, out.stdout + out.stderr)
        self.assertIn("refused: another copy", out.stdout)

    def test_a_reload_is_the_same_copy(self):
        # What the reload made refuses the handles from before it (on ctypes
        # they are of the kinds it replaced), and nothing crashes.
        path = os.environ.get("FLATSDL_PYTHON", "")
        out, _ = self.run_copy(path, path, how="reload")
        self.assertEqual(out.returncode, 0, out.stdout + out.stderr)
        self.assertIn("loaded", out.stdout)
        self.assertRegex(out.stdout, "after the copy's closeWin: (TypeError|ValueError)")


class RandomCalls(unittest.TestCase):
    """fuzz_flatsdl.py's seeded loop of random calls on this path, for a few
    seconds: the process goes on and every call returns or is refused."""

    def test_the_process_goes_on(self):
        seed = int(os.environ.get("FLATSDL_FUZZ_SEED", "2027"))
        with tempfile.TemporaryDirectory() as tmp:
            log = os.path.join(tmp, "calls.log")
            out = subprocess.run([sys.executable, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                                               "fuzz_flatsdl.py"), str(seed), "3", log],
                                 capture_output=True, text=True)
            with open(log) as calls:
                last = calls.readlines()[-1:]
        self.assertEqual(out.returncode, 0, f"seed {seed}, last call {last}: {out.stderr[-2000:]}")
        self.assertRegex(out.stdout, r"\ncalls: [1-9]")


class Description(unittest.TestCase):
    """The loaded module against api/flatsdl.json, on whichever path it runs."""

    @classmethod
    def setUpClass(cls):
        with open(os.path.join(ROOT, "api", "flatsdl.json")) as source:
            cls.api = json.load(source)

    def test_every_export_and_helper_takes_its_arguments(self):
        # Too many arguments, or one too few, is refused before any argument
        # is looked at: the sentinel is no value any argument accepts.
        functions = [(e["name"], e["args"]) for e in self.api["exports"]]
        functions += [(h["name"], h["args"]) for h in self.api["helpers"]]
        for name, args in functions:
            with self.subTest(name):
                fn = getattr(f, name)
                required = sum("default" not in a for a in args)
                counts = [len(args) + 1] + ([required - 1] if required else [])
                for count in counts:
                    with self.assertRaisesRegex(TypeError, "argument") as raised:
                        fn(*[object()] * count)
                    self.assertNotIn("must be", str(raised.exception))

    def test_exports_are_exactly_the_described_ones(self):
        self.assertEqual(sorted(f.EXPORTS), sorted(e["name"] for e in self.api["exports"]))

    def test_every_constant_has_its_value(self):
        for constant in self.api["constants"]:
            with self.subTest(constant["name"]):
                self.assertEqual(getattr(f, constant["name"]), constant["value"])

    def test_the_holder_has_the_layout_of_this_hosts_pointer_size(self):
        layout = self.api["EveRecord"]["64-bit" if ctypes.sizeof(ctypes.c_void_p) == 8 else "32-bit"]
        self.assertEqual(ctypes.sizeof(f.EveRecord), layout["size"])
        for field in layout["fields"]:
            self.assertEqual(getattr(f.EveRecord, field["name"]).offset, field["offset"], field["name"])


EDGES = os.path.join(ROOT, "tests", "edges.json")


class Edges(Windowed):
    """The bindings' shared table of edge cases (tests/edges.json), each
    refusal with the exception class its kind names."""

    RAISES = {"type": TypeError, "range": OverflowError, "value": ValueError}

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        with open(os.path.join(ROOT, "api", "flatsdl.json")) as source:
            api = json.load(source)
        # A host string is a str where the description says so (SDLK's
        # character), and bytes (a title) everywhere else.
        cls.types = {e["name"]: [a["type"] for a in e["args"]] for e in api["exports"] + api["helpers"]}

    def value(self, arg, ctype, kept):
        if isinstance(arg, str) and arg.startswith("@"):
            own = {"@renderer": self.renderer, "@window": self.window, "@eve": self.eve}
            return own[arg] if arg in own else kept[arg[1:]]
        if isinstance(arg, dict) and "rgba" in arg:
            return bytes(arg["rgba"])
        if isinstance(arg, dict):
            return arg["text"] if ctype in ("char", "string") else arg["text"].encode()
        return arg

    def expect(self, step, result):
        if "one_of" in step:
            self.assertIn(result, step["one_of"])
            return
        want = step["result"]
        if want == "handle":
            self.assertIsNotNone(result)
        elif want == "negative":
            self.assertLess(result, 0)
        elif want == "nonnegative":
            self.assertGreaterEqual(result, 0)
        elif want == "void":
            self.assertIsNone(result)
        elif want != "any":
            self.assertEqual(result, want)

    def test_every_case(self):
        with open(EDGES) as table:
            cases = json.load(table)["cases"]
        # In the process of its own that a case marked alone runs in, that
        # case only.
        only = os.environ.get("FLATSDL_EDGE_CASE")
        for number, case in enumerate(cases):
            if only is not None and number != int(only):
                continue
            with self.subTest(case["what"]):
                if case.get("alone") and only is None:
                    out = subprocess.run([sys.executable, "-m", "unittest", "test_flatsdl.Edges.test_every_case"],
                                         capture_output=True, text=True, timeout=60,
                                         cwd=os.path.dirname(os.path.abspath(__file__)),
                                         env=dict(os.environ, FLATSDL_EDGE_CASE=str(number), SDL_RENDER_DRIVER="software"))
                    self.assertEqual(out.returncode, 0, out.stderr[-3000:])
                    continue
                f.drain(self.eve)
                kept = {}
                for step in case["steps"]:
                    call = getattr(f, step["call"])
                    args = [self.value(a, t, kept) for a, t in zip(step["args"], self.types[step["call"]])]
                    if "error" in step:
                        with self.assertRaises(Exception) as raised:
                            call(*args)
                        self.assertIs(type(raised.exception), self.RAISES[step["raises"]], step)
                        self.assertIn(step["call"], str(raised.exception))
                        self.assertIn(step["error"], str(raised.exception))
                        self.assertIn(step.get("says", ""), str(raised.exception))
                        continue
                    result = call(*args)
                    if "as" in step:
                        kept[step["as"]] = result
                    else:
                        self.expect(step, result)
                for name, first in case.get("bytes", {}).items():
                    self.assertEqual(list(kept[name][:4]), first, name)


# Numbers out of each C type's range, every one an OverflowError naming the
# export and the argument on both paths (a host's except OverflowError must
# work on either). Python's own, so not in tests/edges.json: other hosts have
# no ints of 400 digits, and Python will not even print one of 5000 (its
# ValueError must not take the refusal's place).
OUT_OF_RANGE = {
    "int": [2**31, -2**31 - 1, 2**63, -2**63 - 1, 2**64, -2**64, 10**400, -10**5000],
    "Uint32": [-1, 2**32, 2**63, -2**63 - 1, 2**64, 10**5000],
    "double": [2**1024, -2**1024, 10**400, -10**400, 10**5000],
}
# What each neutral argument is while another is out of range: the call is
# refused before it is made.
NEUTRAL = {"int": 0, "Uint32": 0, "double": 0.0, "const char *": None}


def out_of_range_answers():
    """Each export's refusal of each out-of-range number as (export, argument,
    value's bits, exception class, text), on the path in use."""
    with open(os.path.join(ROOT, "api", "flatsdl.json")) as source:
        exports = json.load(source)["exports"]
    answers = []
    for export in exports:
        for i, arg in enumerate(export["args"]):
            for value in OUT_OF_RANGE.get(arg["type"], []):
                args = [NEUTRAL.get(a["type"]) for a in export["args"]]
                args[i] = value
                try:
                    getattr(f, export["name"])(*args)
                    raised = [None, "no refusal"]
                except Exception as error:  # noqa: BLE001 - the class is what is looked at
                    raised = [type(error).__name__, str(error)]
                answers.append([export["name"], arg["name"], value.bit_length()] + raised)
    return answers


class OutOfRange(unittest.TestCase):
    def test_every_number_out_of_range_is_an_overflow_naming_the_call(self):
        answers = out_of_range_answers()
        self.assertTrue(answers)
        for name, arg, bits, error, text in answers:
            with self.subTest(f"{name} {arg} of {bits} bits"):
                self.assertEqual(error, "OverflowError", text)
                self.assertIn(f"{name}: {arg} must be", text)

    def test_both_paths_refuse_alike(self):
        # The other path, in a process of its own, answers the same, text and all.
        if not f.FAST:
            self.skipTest("the fast path is not built")
        out = subprocess.run([sys.executable, "-c", "import json, test_flatsdl as t; "
                              "print(json.dumps(t.out_of_range_answers()))"],
                             capture_output=True, text=True, cwd=os.path.dirname(os.path.abspath(__file__)),
                             env=dict(os.environ, FLATSDL_PYTHON="ctypes"))
        self.assertEqual(out.returncode, 0, out.stderr)
        self.assertEqual(json.loads(out.stdout), out_of_range_answers())


class Demo(unittest.TestCase):
    def test_demo_runs_headless_and_saves_its_last_frame(self):
        with tempfile.TemporaryDirectory() as tmp:
            path = os.path.join(tmp, "frame.png")
            out = subprocess.run([sys.executable, "demo.py", "20", path], capture_output=True,
                                 text=True, cwd=os.path.join(ROOT, "examples", "python"))
            self.assertEqual(out.returncode, 0, out.stderr)
            self.assertIn(path, out.stdout)
            with open(path, "rb") as png:
                head = png.read(24)
            self.assertEqual(head[:8], b"\x89PNG\r\n\x1a\n")
            self.assertEqual(int.from_bytes(head[16:20], "big"), 640)


if __name__ == "__main__":
    unittest.main()
