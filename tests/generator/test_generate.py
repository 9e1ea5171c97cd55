"""The generator as a contributor meets it: the second step alone from a copy
of the description, and the faults that must stop it or fail --check.

Each case works on a copy of the source tree, so the checkout is never
touched: python3 -m unittest -v test_generate (from this folder)."""
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
HEADERS = [f"{lib}/{lib}.h" for lib in ("glasspane", "brushwork", "inputwell", "clockwork")]
# What the build and the hosts leave in a checkout, which the generator never reads.
LEFT_BY_BUILDS = shutil.ignore_patterns(".git", "build*", "lib", "lib-*", "dist", "node_modules", "__pycache__",
                                        "out", "target", "*.png", "*.so")


class GeneratorTest(unittest.TestCase):
    def setUp(self):
        self.fresh_tree()

    def fresh_tree(self):
        self.tmp = tempfile.mkdtemp(prefix="flatsdl-gen-")
        self.addCleanup(shutil.rmtree, self.tmp)
        self.tree = os.path.join(self.tmp, "tree")
        shutil.copytree(ROOT, self.tree, ignore=LEFT_BY_BUILDS)

    def run_generator(self, *args, env=None):
        return subprocess.run([sys.executable, os.path.join(self.tree, "scripts", "generate.py"), *args],
                              capture_output=True, text=True, env=env, cwd=self.tmp)

    def edit(self, path, old, new):
        full = os.path.join(self.tree, path)
        with open(full) as original:
            text = original.read()
        self.assertIn(old, text, path)
        with open(full, "w") as out:
            out.write(text.replace(old, new, 1))

    def test_second_step_needs_only_the_description(self):
        # A copy of the description outside the tree, the headers gone, and
        # no compiler, sdl2-config or pkg-config on PATH.
        description = os.path.join(self.tmp, "flatsdl.json")
        shutil.copy(os.path.join(self.tree, "api", "flatsdl.json"), description)
        for header in HEADERS:
            os.remove(os.path.join(self.tree, header))
        empty = os.path.join(self.tmp, "empty-path")
        os.mkdir(empty)
        env = {"PATH": empty, "PYTHONDONTWRITEBYTECODE": "1"}
        done = self.run_generator("--from", description, "--check", env=env)
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
        self.assertIn("checked", done.stdout)
        both = self.run_generator("--check")
        self.assertNotEqual(both.returncode, 0, "the headers are gone: step one must fail")
        self.assertIn("glasspane.h is missing", both.stderr)
        self.assertNotIn("Traceback", both.stderr)

    def test_faults_stop_the_generator_naming_what_is_wrong(self):
        made_up = ("extern CLOCKWORK_API double getSecondsTicks(void);",
                   "extern CLOCKWORK_API double getSecondsTicks(void);\n\n/**\n * Made up.\n *\n"
                   " * \\param speed How fast.\n * \\threadsafety Any thread.\n * \\facts result=value\n"
                   " * \\since flatsdl 0.1.0\n */\nextern CLOCKWORK_API void madeUp(float speed);")
        cases = [
            # (what is wrong, file, old, new, generator arguments, words the message must hold)
            ("a type no table knows, in a header", "clockwork/clockwork.h", *made_up, [],
             ["madeUp", "argument speed", "float"]),
            ("an export without facts", "clockwork/clockwork.h", " * \\facts result=value\n", "", [],
             ["getTicks", "\\facts"]),
            ("a fact naming no argument", "inputwell/inputwell.h", "frees=holder", "frees=eve", [],
             ["freeEve", "frees=eve"]),
            ("a see-also naming no export", "clockwork/clockwork.h", " * \\sa getSecondsTicks\n",
             " * \\sa getMinutesTicks\n", [], ["getTicks", "getMinutesTicks"]),
            ("a doc tag the description does not know", "brushwork/brushwork.h", " * \\since flatsdl 0.1.0\n",
             " * \\deprecated soon\n", [], ["brushwork.h", "\\deprecated"]),
            ("a type no target spells, in the description", "api/flatsdl.json", '"type": "Uint32"',
             '"type": "Uint64"', ["--from", "api/flatsdl.json"], ["delayWin", "argument ms", "Uint64"]),
        ]
        for what, path, old, new, args, words in cases:
            with self.subTest(what):
                self.fresh_tree()
                self.edit(path, old, new)
                done = self.run_generator("--check", *[os.path.join(self.tree, a) if a.endswith(".json") else a
                                                       for a in args])
                self.assertNotEqual(done.returncode, 0, done.stdout)
                for word in words:
                    self.assertIn(word, done.stderr + done.stdout)
                self.assertNotIn("Traceback", done.stderr)

    def test_a_comment_out_of_form_stops_the_first_step(self):
        # Each fixture is one export's comment and declaration, put into
        # clockwork.h beside its own; complete.h has every tag, so only its
        # new export makes the generated files stale.
        fixtures = os.path.join(os.path.dirname(os.path.abspath(__file__)), "fixtures")
        cases = [
            # (fixture, words the message must hold beside the export's name)
            ("missing_param.h", ["\\param spin"]),
            ("empty_param.h", ["\\param spin"]),
            ("twice_param.h", ["\\param speed", "twice"]),
            ("stray_param.h", ["\\param sped", "names no argument"]),
            ("missing_threadsafety.h", ["\\threadsafety"]),
            ("missing_since.h", ["\\since"]),
        ]
        anchor = "extern CLOCKWORK_API double getSecondsTicks(void);\n"
        for fixture, words in [("complete.h", None)] + cases:
            with self.subTest(fixture):
                self.fresh_tree()
                with open(os.path.join(fixtures, fixture)) as text:
                    self.edit("clockwork/clockwork.h", anchor, anchor + "\n" + text.read())
                done = self.run_generator("--check")
                self.assertNotIn("Traceback", done.stderr)
                if words is None:
                    self.assertEqual(done.returncode, 1, done.stdout + done.stderr)
                    self.assertRegex(done.stdout, r"(?m)^  api/flatsdl\.json$")
                    continue
                self.assertNotEqual(done.returncode, 0, done.stdout)
                self.assertNotIn("out of date", done.stdout)
                for word in ["madeUp"] + words:
                    self.assertIn(word, done.stderr)

    def test_a_hand_edit_of_a_generated_line_fails_check(self):
        cases = [
            # (file, a generated line, as edited by hand, the step that sees it)
            ("bindings/python/flatsdl.py", "SDL_QUIT = 0x100\n", "SDL_QUIT = 0x101\n", []),
            ("bindings/lua/flatsdl.lua", 'glasspane.createWin(text(title, "createWin", "title")',
             'glasspane.createWin(title', ["--from", "api/flatsdl.json"]),
            ("tests/exports.sh", "closeWin", "closeWindow", ["--from", "api/flatsdl.json"]),
            # The edge table's Lua form, which comes from tests/edges.json alone.
            ("bindings/lua/test/edges.lua", "cases = {", "cases = { {},", ["--from", "api/flatsdl.json"]),
            ("docs/api.md", "# API reference", "# API", []),
            ("api/flatsdl.json", '"result": "status"', '"result": "value"', []),
        ]
        for path, old, new, args in cases:
            with self.subTest(path):
                self.fresh_tree()
                self.edit(path, old, new)
                done = self.run_generator("--check", *[os.path.join(self.tree, a) if a.endswith(".json") else a
                                                       for a in args])
                self.assertEqual(done.returncode, 1, done.stdout + done.stderr)
                self.assertRegex(done.stdout, rf"(?m)^  {re.escape(path)}$")


class ModulesTest(unittest.TestCase):
    def test_no_emitter_imports_another_or_opens_a_file(self):
        # What two emitters share lives in the model or a shared module, and
        # an emitter reads nothing but what generate.py gives it (and the
        # hand-written file whose parts it fills, through write.py).
        import ast
        sys.path.insert(0, os.path.join(ROOT, "scripts"))
        from flatsdl_gen import EDGE_TARGETS, TARGETS
        emitters = set(TARGETS) | set(EDGE_TARGETS)
        for name in sorted(emitters):
            with self.subTest(name):
                with open(os.path.join(ROOT, "scripts", "flatsdl_gen", name + ".py")) as source:
                    tree = ast.parse(source.read())
                imported = set()
                for node in ast.walk(tree):
                    if isinstance(node, ast.ImportFrom):
                        module = (node.module or "").removeprefix("flatsdl_gen.").removeprefix("flatsdl_gen")
                        imported |= {module} if module else {a.name for a in node.names}
                    elif isinstance(node, ast.Import):
                        imported |= {a.name.removeprefix("flatsdl_gen.") for a in node.names}
                self.assertEqual(imported & emitters, set(), f"{name}.py imports an emitter")
                calls = {n.func.id for n in ast.walk(tree) if isinstance(n, ast.Call) and isinstance(n.func, ast.Name)}
                self.assertNotIn("open", calls, f"{name}.py opens a file of its own")


class DescriptionTest(unittest.TestCase):
    def test_description_validates_against_its_schema(self):
        import jsonschema
        with open(os.path.join(ROOT, "api", "flatsdl.json")) as description:
            api = json.load(description)
        with open(os.path.join(ROOT, "api", "flatsdl.schema.json")) as written:
            schema = json.load(written)
        jsonschema.Draft202012Validator.check_schema(schema)
        validator = jsonschema.Draft202012Validator(schema)
        validator.validate(api)
        # And it says no to what a binding could not work from.
        broken = [
            ("a result no binding knows", lambda d: d["exports"][0]["facts"].update(result="maybe")),
            ("an export without facts", lambda d: d["exports"][0].pop("facts")),
            ("a handle without its kind", lambda d: d["types"]["SDL_Window *"].pop("handle")),
            ("a layout without offsets", lambda d: d["EveRecord"]["32-bit"]["fields"][1].pop("offset")),
            ("a 32-bit layout without its size", lambda d: d["EveRecord"]["32-bit"].pop("size")),
            ("a 64-bit layout without its size", lambda d: d["EveRecord"]["64-bit"].pop("size")),
            ("a record without its 32-bit layout", lambda d: d["EveRecord"].pop("32-bit")),
            ("a version that is not three numbers", lambda d: d.update(version="0.1")),
        ]
        for what, breaking in broken:
            with self.subTest(what):
                wrong = json.loads(json.dumps(api))
                breaking(wrong)
                self.assertFalse(validator.is_valid(wrong))


if __name__ == "__main__":
    unittest.main()
