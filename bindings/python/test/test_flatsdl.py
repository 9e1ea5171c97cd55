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

    def test_click_is_read_straight_from_the_record(self):
        f.push_click(self.window, 33, 44, f.SDL_BUTTON_RIGHT)
        types = []
        while (kind := f.eveType(self.eve)) != f.SDL_MOUSEBUTTONDOWN:
            self.assertNotEqual(kind, -1, "no button event; saw %s" % types)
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
        """The build's refuse_preload.so, which ctest names; a skip without it, a failure on CI."""
        preload = os.environ.get("FLATSDL_TEST_PRELOAD")
        if not preload:
            if os.environ.get("CI"):
                self.fail("FLATSDL_TEST_PRELOAD (set by ctest) names no refusal library")
            self.skipTest("FLATSDL_TEST_PRELOAD (set by ctest) names no refusal library")
        return preload

    def test_the_clock_reads_past_2_31_as_unsigned(self):
        # refuse_preload.so's SDL_GetTicks answers FLATSDL_TEST_TICKS: a
        # process 34.7 days old, past what a signed 32-bit count holds.
        out = subprocess.run([sys.executable, "-c", "import flatsdl as f; print(f.FAST, f.getTicks(), f.getSecondsTicks())"],
                             capture_output=True, text=True, cwd=BINDING,
                             env=dict(os.environ, LD_PRELOAD=self.preload(), FLATSDL_TEST_TICKS="3000000000"))
        self.assertEqual(out.returncode, 0, out.stderr)
        self.assertEqual(out.stdout, f"{f.FAST} 3000000000 3000000.0\n")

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
            out = subprocess.run([sys.executable, "-c", "import flatsdl"], capture_output=True,
                                 text=True, cwd=here)
        self.assertNotEqual(out.returncode, 0)
        self.assertIn(os.path.join(root, "lib", "glasspane.so") + " is missing", out.stderr)
        self.assertIn("bash scripts/build.sh", out.stderr)
        self.assertIn("FLATSDL_LIB_DIR", out.stderr)

    def test_a_copied_binding_finds_the_libraries_through_FLATSDL_LIB_DIR(self):
        with tempfile.TemporaryDirectory() as project:
            shutil.copy(f.__file__, project)
            out = subprocess.run([sys.executable, "-c", "import flatsdl; print(flatsdl.LIB_DIR)"],
                                 capture_output=True, text=True, cwd=project,
                                 env=dict(os.environ, FLATSDL_LIB_DIR=f.LIB_DIR, FLATSDL_PYTHON="ctypes"))
        self.assertEqual(out.returncode, 0, out.stderr)
        self.assertEqual(out.stdout.strip(), f.LIB_DIR)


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
    """The bindings' shared table of edge cases (tests/edges.json)."""

    def value(self, arg):
        if isinstance(arg, str) and arg.startswith("@"):
            return {"@renderer": self.renderer, "@window": self.window, "@eve": self.eve}[arg]
        if isinstance(arg, dict):
            return arg["text"].encode()
        return arg

    def expect(self, step, result):
        if "one_of" in step:
            self.assertIn(result, step["one_of"])
            return
        want = step["result"]
        if want == "handle":
            self.assertIsInstance(result, int)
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
        for case in cases:
            with self.subTest(case["what"]):
                f.drain(self.eve)
                kept = {}
                for step in case["steps"]:
                    call = getattr(f, step["call"])
                    args = [self.value(a) for a in step["args"]]
                    if "error" in step:
                        with self.assertRaises((TypeError, ValueError, OverflowError)) as raised:
                            call(*args)
                        self.assertIn(step["call"], str(raised.exception))
                        self.assertIn(step["error"], str(raised.exception))
                        continue
                    result = call(*args)
                    if "as" in step:
                        kept[step["as"]] = result
                    else:
                        self.expect(step, result)
                for name, first in case.get("bytes", {}).items():
                    self.assertEqual(list(kept[name][:4]), first, name)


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
