"""The generator's steps after the first: what each reads, and the modules
that write from it.

Each module named in TARGETS has outputs(api) -> {path: text}: every file it
writes, relative to the project root, made from the description (the dict
read from api/flatsdl.json) and nothing else. Each module named in
EDGE_TARGETS has edge_outputs(edges) -> {path: text}, made from the
bindings' shared edge table (the dict read from tests/edges.json) and
nothing else. generate.py reads both files; a module here reads no other
file but a hand-written one whose generated parts it rewrites (its blocks,
write.blocks; its version, write.json_version and write.with_version).

The modules that write nothing of their own: describe.py is the first
step, the headers and SDL2 -> the description; model.py is the one model
of the description (every type's kind and each target's spelling of it,
the kinds of handle, the constants' groups, the record's values, the
notice), which every emitter reads and describe.py takes its types from;
write.py puts text into files; shared_js.py and shared_lua.py hold what two
emitters of one language both write. No emitter imports another emitter.
"""
# module: what it writes
TARGETS = [
    "python",           # bindings/python/flatsdl.py's blocks, flatsdl.pyi
    "python_c",         # bindings/python/_flatsdl.c, the fast path
    "lua",              # bindings/lua/flatsdl.lua's blocks
    "node",             # bindings/node/index.js's blocks, index.d.ts, flatsdl_node.c, the package's version
    "web",              # bindings/web/flatsdl.js's blocks, flatsdl.d.ts, exports.cmake
    "linker",           # cmake/exports/NAME.map and NAME.def
    "pins",             # tests/exports.sh, tests/headers/signatures.cpp
    "docs",             # docs/api.md
    "lua_description",  # bindings/lua/test/description.lua
    "node_esm",         # bindings/node/index.mjs, index.d.mts
    "go",               # bindings/go/raw: the declarations, the calls, the libraries compiled in
    "rust",             # bindings/rust/flatsdl-sys/src/generated.rs
    "java",             # bindings/java: Constants.java, the handle classes, Flatsdl.java's blocks
    "manifests",        # the version in bindings/rust's Cargo.toml and Cargo.lock files, bindings/java's POMs
]
EDGE_TARGETS = [
    "lua_edges",        # bindings/lua/test/edges.lua
]
