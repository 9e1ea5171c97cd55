"""The lists a reader sees, held to what they list: the generator's modules,
the hosts (a folder in bindings/ each), the helpers of the description, the
demo ports. A page that leaves one out, or names one that is gone, fails
here, naming the page and what it lacks."""
import json
import os
import re
import sys
import unittest

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "scripts"))
from flatsdl_gen import TARGETS  # noqa: E402

# How the pages name each host whose binding has a folder in bindings/.
HOST_NAMES = {"python": "Python", "lua": "LuaJIT", "node": "Node", "web": "the web", "rust": "Rust",
              "go": "Go", "java": "Java"}
# The folder of each host's demo port, as README.md and CONTRIBUTING.md name it.
DEMO_PORTS = {"python": "examples/python/", "lua": "examples/lua/", "node": "examples/node/", "web": "examples/web/",
              "rust": "bindings/rust/flatsdl/examples/", "go": "bindings/go/cmd/demo/", "java": "bindings/java/demo/"}


def read(path):
    with open(os.path.join(ROOT, path)) as f:
        return f.read()


def paragraph(text, starting):
    """The paragraph of TEXT that begins with STARTING (up to a blank line)."""
    at = text.index(starting)
    end = text.find("\n\n", at)
    return text[at:end if end >= 0 else len(text)]


class Lists(unittest.TestCase):
    def test_every_host_with_a_binding_is_named(self):
        hosts = sorted(d for d in os.listdir(os.path.join(ROOT, "bindings"))
                       if os.path.isdir(os.path.join(ROOT, "bindings", d)))
        self.assertEqual(hosts, sorted(HOST_NAMES), "a binding folder this test does not know")
        readme, pages = read("README.md"), read("docs/hosts.md")
        about = json.loads(read("tests/edges.json"))["about"]
        for host, name in HOST_NAMES.items():
            with self.subTest(host=host):
                self.assertTrue(os.path.exists(os.path.join(ROOT, "docs", f"{host}.md")), f"docs/{host}.md")
                self.assertTrue(f"(docs/{host}.md)" in readme, f"README.md's host table lacks {name}")
                self.assertTrue(f"({host}.md)" in pages.split("\n\n")[1], f"docs/hosts.md's first list lacks {name}")
                self.assertTrue(name in about, f"tests/edges.json's about lacks {name}")

    def test_every_generator_module_is_named_in_the_authors_page(self):
        text = paragraph(read("docs/binding-authors.md"), "2. **The description to every generated file.**")
        for target in TARGETS:
            with self.subTest(target=target):
                self.assertTrue(f"`{target}`" in text, f"docs/binding-authors.md does not name {target}")
        named = set(re.findall(r"`(\w+)`", text.split("keeps this list whole")[0])) - {"TARGETS"}
        self.assertEqual(named - set(TARGETS), set(), "docs/binding-authors.md names modules that are gone")

    def test_every_helper_is_in_the_lists_of_helpers(self):
        helpers = [h["name"] for h in json.loads(read("api/flatsdl.json"))["helpers"]]
        lists = {
            "docs/hosts.md": paragraph(read("docs/hosts.md"), "Every binding offers the same surface"),
            "bindings/lua/flatsdl.lua": paragraph(read("bindings/lua/flatsdl.lua"), "Every export by its C name"),
        }
        for path, text in lists.items():
            for name in helpers:
                with self.subTest(path=path, helper=name):
                    self.assertTrue(re.search(rf"\b{name}\b", text), f"{path}'s list of helpers lacks {name}")

    def test_the_demo_ports_are_where_the_pages_say(self):
        readme, contributing = read("README.md"), read("CONTRIBUTING.md")
        for host, folder in DEMO_PORTS.items():
            with self.subTest(host=host):
                self.assertTrue(os.path.isdir(os.path.join(ROOT, folder)), folder)
                for page, text in (("README.md", readme), ("CONTRIBUTING.md", contributing)):
                    self.assertTrue(f"`{folder}`" in text, f"{page} does not name {folder}, {host}'s demo port")


if __name__ == "__main__":
    unittest.main()
