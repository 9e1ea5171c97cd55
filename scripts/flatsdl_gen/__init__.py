"""The generator's second step: the description -> every generated file.

Each module named in TARGETS has outputs(api) -> {path: text}: every file it
writes, relative to the project root, made from the description (the dict
read from api/flatsdl.json) and nothing else. The first step, the headers
and SDL2 -> the description, is describe.py; types.py is the one table of
how each target spells each of the description's types.
"""
TARGETS = ["python", "python_c", "lua", "node", "web", "linker", "docs", "lua_tables", "node_esm", "go", "rust", "java", "manifests"]
