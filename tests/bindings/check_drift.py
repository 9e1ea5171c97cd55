#!/usr/bin/env python3
"""Every binding against the four headers: each export declared in each
binding, none that does not exist, the same argument and result types, and
the same EveRecord layout; and the same SDL2 constants and helpers in every
binding. Fails on the first drift it finds in any binding
and lists every one.

    check_drift.py [ROOT]

Bindings checked: Python (the ctypes declarations and the Cython fast path),
LuaJIT (its ffi.cdef), Node (its koffi declarations) and, where it exists,
the web binding (its table of WebAssembly signatures).
"""
import os
import re
import sys

ROOT = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", ".."))
LIBRARIES = ["glasspane", "brushwork", "inputwell", "clockwork"]
problems = []


def canonical(ctype):
    """A C type with its spacing normalised: 'SDL_Window *' -> 'SDL_Window*'."""
    ctype = re.sub(r"\s+", " ", ctype.strip())
    return re.sub(r"\s*\*", "*", ctype)


def param_type(param):
    """The type of one C parameter, its name dropped."""
    param = param.strip()
    match = re.match(r"^(.*?[\s*])(\w+)$", param)
    if match and match.group(1).strip() not in ("", "const", "unsigned", "struct"):
        return canonical(match.group(1))
    return canonical(param)


def parse_declaration(text):
    """'int f(int a, char *b)' -> ('int', 'f', ['int', 'char*'])."""
    match = re.match(r"^\s*(.+?)\b(\w+)\s*\((.*)\)\s*;?\s*$", text, re.S)
    if not match:
        raise ValueError(f"not a declaration: {text}")
    result, name, params = match.groups()
    params = params.strip()
    types = [] if params in ("", "void") else [param_type(p) for p in params.split(",")]
    return canonical(result), name, types


def header_exports():
    """{library: {name: (result, [params])}} and the data symbols, from the headers."""
    exports, data = {}, {}
    for lib in LIBRARIES:
        text = open(os.path.join(ROOT, lib, lib + ".h")).read()
        text = re.sub(r"/\*.*?\*/", "", text, flags=re.S)
        api = lib.upper() + "_API"
        exports[lib] = {}
        for decl in re.findall(rf"extern {api} ([^;]*\)\s*);", text):
            result, name, params = parse_declaration(decl)
            exports[lib][name] = (result, params)
        for ctype, name in re.findall(rf"extern {api} ([\w ]+?)\s*(\w+);", text):
            data[name] = (lib, canonical(ctype))
    return exports, data


def header_record():
    text = open(os.path.join(ROOT, "inputwell", "inputwell.h")).read()
    body = re.search(r"typedef struct EveRecord \{(.*?)\} EveRecord;", text, re.S).group(1)
    body = re.sub(r"/\*.*?\*/", "", body, flags=re.S)
    return fields(body)


def fields(body, end=";"):
    """[(name, kind)] of C struct fields 'TYPE [*]NAME;' (end '' for Cython)."""
    found = re.findall(rf"^\s*(\w[\w ]*?)\s*(\*?)\s*(\w+){end}\s*$", body, re.M)
    return [(name, kind(ctype + star)) for ctype, star, name in found]


def kind(ctype):
    """What crosses for a record field: a pointer, or the integer or float type."""
    return "pointer" if "*" in ctype else canonical(ctype)


def compare(binding, got, want):
    """got, want: {library: {name: (result, [params])}}."""
    for lib in LIBRARIES:
        mine, theirs = got.get(lib, {}), want[lib]
        for name in sorted(set(theirs) - set(mine)):
            problems.append(f"{binding}: {lib} export {name} is not declared")
        for name in sorted(set(mine) - set(theirs)):
            problems.append(f"{binding}: {lib} declares {name}, which {lib} does not export")
        for name in sorted(set(mine) & set(theirs)):
            if mine[name] != theirs[name]:
                problems.append(f"{binding}: {name} is declared {format_sig(name, mine[name])},"
                                f" the header says {format_sig(name, theirs[name])}")
    for lib in set(got) - set(LIBRARIES):
        problems.append(f"{binding}: no library {lib}")


def format_sig(name, sig):
    return f"{sig[0]} {name}({', '.join(sig[1]) or 'void'})"


def compare_record(binding, got, want):
    if got != want:
        problems.append(f"{binding}: EveRecord is {got}, the header's is {want}")


# -- Python: the ctypes declarations -------------------------------------------------

def python_ctypes(exports):
    sys.path.insert(0, os.path.join(ROOT, "bindings", "python"))
    os.environ["FLATSDL_PYTHON"] = "ctypes"
    import ctypes
    import flatsdl
    names = {ctypes.c_bool: "bool", ctypes.c_int: "int", ctypes.c_uint32: "Uint32",
             ctypes.c_double: "double", ctypes.c_char_p: "const char*", None: "void",
             flatsdl.EvePtr: "EveRecord*"}
    # ctypes has one type for every opaque handle: the header's handle types
    # all read as c_void_p, and must.
    handles = {"SDL_Window*", "SDL_Renderer*", "SDL_Texture*", "SDL_Surface*"}

    def seen(ctype, header_type):
        if ctype is ctypes.c_void_p and header_type in handles:
            return header_type
        return names.get(ctype, repr(ctype))

    got = {}
    for lib_object, functions in flatsdl.DECLARATIONS.items():
        lib = os.path.splitext(os.path.basename(lib_object._name))[0]
        got[lib] = {}
        for name, restype, argtypes in functions:
            header = exports.get(lib, {}).get(name, ("", []))
            params = [seen(t, header[1][i] if i < len(header[1]) else "") for i, t in enumerate(argtypes)]
            got[lib][name] = (seen(restype, header[0]), params)
    compare("python (ctypes)", got, exports)
    record = [(name, "pointer" if t is ctypes.c_void_p else names.get(t, repr(t)))
              for name, t in flatsdl.EveRecord._fields_]
    return record


# -- Python: the Cython fast path ------------------------------------------------------

def python_fast(exports):
    text = open(os.path.join(ROOT, "bindings", "python", "_flatsdl.pyx")).read()
    got = {}
    for lib, block in re.findall(r'cdef extern from "(\w+)\.h":\n((?:    .*\n|\n)*)', text):
        got[lib] = {}
        for line in block.splitlines():
            match = re.match(r'^\s+(.+?)\s*\bc_(\w+) "(\w+)"\((.*)\)\s*$', line)
            if not match:
                continue
            result, alias, name, params = match.groups()
            if alias != name:
                problems.append(f"python (fast): c_{alias} is bound to {name}")
            result = canonical(result.replace("bint", "bool"))
            types = [] if params.strip() in ("", "void") else [param_type(p) for p in params.split(",")]
            got[lib][name] = (result, types)
            if not re.search(rf"^def {name}\(", text, re.M):
                problems.append(f"python (fast): {name} is declared but has no Python function")
    compare("python (fast)", got, exports)
    body = re.search(r"ctypedef struct EveRecord:\n((?:        .*\n)+)", text).group(1)
    return fields(body, end="")


# -- LuaJIT: the ffi.cdef ----------------------------------------------------------------

def lua(exports):
    text = open(os.path.join(ROOT, "bindings", "lua", "flatsdl.lua")).read()
    cdef = re.search(r"ffi\.cdef \[\[(.*?)\]\]", text, re.S).group(1)
    cdef = re.sub(r"/\*.*?\*/", "", cdef, flags=re.S)
    declared = {}
    for decl in re.findall(r"^([^\n;{}]*\([^;]*\));", cdef, re.M):
        if decl.startswith("typedef"):
            continue
        result, name, params = parse_declaration(decl)
        declared[name] = (result, params)
    got = {}
    for lib, names in re.findall(r"^\s+(\w+) = \{([^}]*)\}", text.split("M.EXPORTS = {", 1)[1].split("\n}\n")[0], re.M):
        got[lib] = {}
        for name in re.findall(r'"(\w+)"', names):
            if name not in declared:
                problems.append(f"lua: {name} is listed but not declared in the cdef")
                continue
            got[lib][name] = declared[name]
    compare("lua", got, exports)
    data = dict((name, canonical(ctype)) for ctype, name in re.findall(r"^extern ([\w ]+?)\s*(\w+);", cdef, re.M))
    body = re.search(r"typedef struct EveRecord \{(.*?)\} EveRecord;", cdef, re.S).group(1)
    return fields(body), data


# -- Node: the koffi declarations -------------------------------------------------------

def node(exports):
    text = open(os.path.join(ROOT, "bindings", "node", "index.js")).read()
    block = re.search(r"const DECLARATIONS = \{(.*?)\n\};", text, re.S).group(1)
    got = {}
    for lib, decls in re.findall(r"^  (\w+): \[(.*?)\n  \]", block, re.S | re.M):
        got[lib] = {}
        for decl in re.findall(r"'([^']*)'", decls):
            result, name, params = parse_declaration(decl)
            got[lib][name] = (result, params)
    compare("node", got, exports)
    fields = re.search(r"koffi\.struct\('EveRecord', \{(.*?)\}\)", text, re.S).group(1)
    record = [(name, kind(ctype)) for name, ctype in re.findall(r"(\w+): '([^']*)'", fields)]
    data = dict((name, canonical(ctype)) for name, ctype in re.findall(r"\.symbol\('(\w+)', '([^']*)'\)", text))
    return record, data


# -- The web: WebAssembly signatures -------------------------------------------------------

# What a C type becomes in a wasm32 module called from JavaScript.
WASM = {"void": "void", "bool": "i32", "int": "i32", "Uint32": "i32", "double": "f64",
        "const char*": "string"}


def web(exports):
    path = os.path.join(ROOT, "bindings", "web", "flatsdl.js")
    if not os.path.exists(path):
        return None
    text = open(path).read()
    block = re.search(r"const SIGNATURES = \{(.*?)\n\};", text, re.S).group(1)
    got = {}
    for lib, entries in re.findall(r"^  (\w+): \{(.*?)\n  \}", block, re.S | re.M):
        got[lib] = {}
        for name, result, params in re.findall(r"(\w+): \['(\w+)', \[([^\]]*)\]\]", entries):
            got[lib][name] = (result, re.findall(r"'(\w+)'", params))
    wasm = {lib: {name: (WASM.get(r, "pointer"), [WASM.get(p, "pointer") for p in ps])
                  for name, (r, ps) in functions.items()} for lib, functions in exports.items()}
    compare("web", got, wasm)
    fields = re.search(r"const EVE_RECORD = \{(.*?)\};", text, re.S).group(1)
    return [(name, kind) for name, kind in re.findall(r"(\w+): \[\d+, '(\w+)'\]", fields)]


# -- The constants: the same names and values in every binding -----------------------

CONSTANT_FILES = {
    "python": ("bindings/python/flatsdl.py", r"^(SDLK?_\w+) = (0x[0-9A-Fa-f]+|\d+)$"),
    "lua": ("bindings/lua/flatsdl.lua", r"^M\.(SDLK?_\w+) = (0x[0-9A-Fa-f]+|\d+)$"),
    "node": ("bindings/node/index.js", r"^  (SDLK?_\w+): (0x[0-9A-Fa-f]+|\d+),$"),
    "web": ("bindings/web/flatsdl.js", r"^    (SDLK?_\w+): (0x[0-9A-Fa-f]+|\d+),$"),
}


HELPERS = ["sdl_initialized", "SDLK", "push_key", "push_click", "read_pixels", "solid_surface",
           "free_surface", "drain", "get_error"]
HELPER_PATTERNS = {"python": r"^def {}\(", "lua": r"^function M\.{}\(", "node": r"^f\.{} = ",
                   "web": r"^  f\.{} = "}


def helpers():
    """The same helpers, by the same names, in every binding."""
    for binding, (name, _) in CONSTANT_FILES.items():
        path = os.path.join(ROOT, name)
        if not os.path.exists(path):
            continue
        text = open(path).read()
        for helper in HELPERS:
            if not re.search(HELPER_PATTERNS[binding].format(helper), text, re.M):
                problems.append(f"{binding}: no helper {helper}")


def constants():
    found = {}
    for binding, (name, pattern) in CONSTANT_FILES.items():
        path = os.path.join(ROOT, name)
        if os.path.exists(path):
            found[binding] = {k: int(v, 0) for k, v in re.findall(pattern, open(path).read(), re.M)}
    first, reference = next(iter(found.items()))
    if len(reference) < 20:
        problems.append(f"{first}: only {len(reference)} constants found: the parser no longer reads them")
    for binding, values in found.items():
        if values != reference:
            differ = sorted(set(values.items()) ^ set(reference.items()))
            problems.append(f"{binding}: constants differ from {first}'s: {differ}")


def main():
    exports, data = header_exports()
    if sum(len(v) for v in exports.values()) != 29 or "sdl_initialized" not in data:
        problems.append(f"the headers declare {sum(len(v) for v in exports.values())} exports"
                        f" and data {sorted(data)}: the parser no longer reads them")
    record = header_record()
    wasm_record = [(name, "i32" if k in ("pointer", "int") else k) for name, k in record]

    compare_record("python (ctypes)", python_ctypes(exports), record)
    compare_record("python (fast)", python_fast(exports), record)
    lua_record, lua_data = lua(exports)
    compare_record("lua", lua_record, record)
    node_record, node_data = node(exports)
    compare_record("node", node_record, record)
    for binding, got in (("lua", lua_data), ("node", node_data)):
        for name, (_, ctype) in data.items():
            if got.get(name) != ctype:
                problems.append(f"{binding}: data symbol {name} is {got.get(name)}, the header says {ctype}")
    bindings = 4
    web_record = web(exports)
    if web_record is not None:
        compare_record("web", web_record, wasm_record)
        bindings += 1

    constants()
    helpers()

    for problem in problems:
        print("DRIFT:", problem)
    if problems:
        return 1
    total = sum(len(v) for v in exports.values())
    print(f"drift: {bindings} bindings declare the headers' {total} exports and EveRecord exactly,"
          " with the same constants and helpers")
    return 0


if __name__ == "__main__":
    sys.exit(main())
