"""The Python binding: ctypes declarations and constants (flatsdl.py), the
Cython fast path's externs and wrappers (_flatsdl.pyx), the stub (flatsdl.pyi)."""
import json

from .common import (NOTICE, by_library, c_declarator, field_type, grouped_constants, handle_types, layouts, number,
                     per_library, record_values)
from .types import arg_spell, result_spell, spell
from .write import blocks, whole

# Python keywords and builtins a helper's argument may not shadow.
PYTHON_NAMES = {}


def declarations(api):
    out = [" = ".join(name for _, name in handle_types(api)) + " = c_void_p", "",
           "# The C declaration of every export: result, then each argument's name and type.",
           "DECLARATIONS = {"]

    def row(e):
        args = ", ".join(f'("{a["name"]}", {arg_spell(e, a, "ctypes")})' for a in e["args"])
        return f'        ("{e["name"]}", {result_spell(e, "ctypes")}, [{args}]),'

    out += per_library(api, lambda lib: f"    {lib}: [", row, "    ],")
    out += ["}", "EXPORTS = [name for functions in DECLARATIONS.values() for name, _, _ in functions]"]
    return out


def constants(api):
    out = grouped_constants(api, lambda c: f'{c["name"]} = {number(c["value"])}')
    ev = api["SDL_Event"]
    rec = api["EveRecord"]["64-bit"]
    out += ["", "# SDL_Event's size and the offsets the helpers write, from SDL2's headers.",
            f"_EVENT_SIZE = {ev['size']}"]
    out += [f"_EVENT_{k.upper()} = {v}" for k, v in ev.items() if k != "size"]
    out += ["# EveRecord as the libraries lay it out on a 64-bit host: size, then offsets.",
            f"_RECORD_SIZE = {rec['size']}",
            "_RECORD_OFFSETS = {" + ", ".join(f'"{f["name"]}": {f["offset"]}' for f in rec["fields"]) + "}",
            "# Its layouts by pointer size, and its fields as ctypes declares them.",
            "_RECORD_LAYOUTS = {"]
    for pointer, layout in layouts(api):
        offsets = ", ".join(f'"{f["name"]}": {f["offset"]}' for f in layout["fields"])
        out.append(f'    {pointer}: {{"size": {layout["size"]}, "offsets": {{{offsets}}}}},')
    fields = ", ".join(f'("{f["name"]}", {spell(field_type(f), "ctypes", "EveRecord")})'
                       for f in api["EveRecord"]["fields"])
    values = ", ".join(f'"{f["name"]}"' for f in record_values(api))
    out += ["}", f"_RECORD_FIELDS = [{fields}]", f"_RECORD_VALUES = ({values})  # what a host reads", "",
            f'__version__ = "{api["version"]}"']
    return out


def sdl_functions(api):
    out = ["# SDL2's own functions that the helpers call: name, result, argument types."]
    out.append("_SDL_FUNCTIONS = [")
    for fn in api["sdl_functions"]:
        args = ", ".join(arg_spell(fn, a, "ctypes") for a in fn["args"])
        out.append(f'    ("{fn["name"]}", {result_spell(fn, "ctypes")}, [{args}]),')
    out.append("]")
    out.append("# What each helper does, as every binding's types and docs/api.md say it.")
    out.append("_HELPER_DOCS = {")
    out += [f'    "{h["name"]}": {json.dumps(h["doc"])},' for h in api["helpers"]]
    out.append("}")
    return out


def _struct_field(field):
    return c_declarator("void *" if field["type"].endswith("*") else field["type"], field["name"])


def cython_externs(api):
    """Each library's exports, after the opaque types it is the first to use."""
    out, declared = [], set()
    for lib, exports in by_library(api):
        out.append(f'cdef extern from "{lib}.h":')
        for e in exports:
            for t in [e["result"]] + [a["type"] for a in e["args"]]:
                if t in declared:
                    continue
                declared.add(t)
                kind = api["types"][t]
                if kind.get("handle") == "Eve":
                    out.append("    ctypedef struct EveRecord:")
                    out += [f"        {_struct_field(f)}" for f in api["EveRecord"]["fields"]]
                elif kind["kind"] == "handle":
                    out.append(f"    ctypedef struct {t[:-2]}")
                elif t == "Uint32":
                    out.append("    ctypedef unsigned int Uint32")
        for e in exports:
            args = ", ".join(c_declarator(arg_spell(e, a, "cdef"), a["name"]) for a in e["args"])
            nogil = " nogil" if e["facts"].get("blocks") else ""
            out.append(f'    {c_declarator(result_spell(e, "cdef"), "c_" + e["name"])} "{e["name"]}"({args}){nogil}')
        out.append("")
    return out[:-1]


def cython_wrapper(api, e):
    """One export as a Python function: each argument converted and checked
    in C, naming the export and the argument; what the result becomes
    follows the export's facts. A call that blocks lets other Python threads
    run meanwhile (its arguments are converted first)."""
    params, call = [], []
    for a in e["args"]:
        how, n = arg_spell(e, a, "cython"), a["name"]
        params.append(f"double {n}" if how == "double" else n)
        if how == "double":
            call.append(n)
        elif how == "cast":
            call.append(f'<{a["type"]}>as_ptr({n}, "{e["name"]}", "{n}")')
        else:
            call.append(f'{how}({n}, "{e["name"]}", "{n}")')
    facts, kind = e["facts"], api["types"][e["result"]]
    out = [f'def {e["name"]}({", ".join(params)}):']
    if facts.get("blocks"):
        for a, converted in zip(e["args"], call):
            out.append(f'    cdef {c_declarator(arg_spell(e, a, "cdef"), "a_" + a["name"])} = {converted}')
        call = [f'a_{a["name"]}' for a in e["args"]]
    invocation = f'c_{e["name"]}({", ".join(call)})'
    if facts.get("blocks") and e["result"] == "void":
        return out + ["    with nogil:", f"        {invocation}"]
    if facts.get("blocks"):
        return out + [f'    cdef {c_declarator(result_spell(e, "cdef"), "result")}', "    with nogil:",
                      f"        result = {invocation}", "    return result"]
    if kind.get("handle") == "Eve" and "same_as" in facts:
        # The same holder comes back, so the same object does.
        return out + [f'    return {facts["same_as"]} if {invocation} != NULL else None']
    if kind.get("handle") == "Eve":
        return out + [f"    return new_eve({invocation})"]
    if e["result"] == "void":
        return out + [f"    {invocation}"]
    if kind["kind"] == "handle":
        return out + [f"    return handle({invocation})"]
    return out + [f"    return {invocation}"]


def cython_wrappers(api):
    out = []
    for lib, exports in by_library(api):
        out += [f"# -- {lib} " + "-" * (74 - len(lib)), ""]
        for e in exports:
            out += cython_wrapper(api, e) + ["", ""]
    return out[:-2]


def stub(api):
    out = [f'"""Types of the flatsdl Python binding: {NOTICE}."""',
           "from typing import Optional", "",
           "FAST: bool", "LIB_DIR: str", "EXPORTS: list[str]", "__version__: str", "",
           "", "class Eve:",
           '    """An event holder from newEve(): x, y and button read its record."""']
    out += [f'    {f["name"]}: {spell(f["type"], "python", "EveRecord")}' for f in record_values(api)] + [""]
    for e in api["exports"]:
        args = ", ".join(f'{a["name"]}: {arg_spell(e, a, "python")}' for a in e["args"])
        out += ["", f'def {e["name"]}({args}) -> {result_spell(e, "python")}:',
                f'    """{e["doc"]["summary"]}"""', "    ..."]
    for h in api["helpers"]:
        args = ", ".join(f'{PYTHON_NAMES.get(a["name"], a["name"])}: {arg_spell(h, a, "python")}'
                         + (" = ..." if "default" in a else "") for a in h["args"])
        out += ["", f'def {h["name"]}({args}) -> {result_spell(h, "python")}:', f'    """{h["doc"]}"""',
                "    ..."]
    out.append("")
    for c in api["constants"]:
        out.append(f'{c["name"]}: int')
    return out


def outputs(api):
    return {
        "bindings/python/flatsdl.py": blocks("bindings/python/flatsdl.py", {
            "declarations": declarations(api), "constants": constants(api), "sdl": sdl_functions(api)}),
        "bindings/python/_flatsdl.pyx": blocks("bindings/python/_flatsdl.pyx", {
            "externs": cython_externs(api), "wrappers": cython_wrappers(api)}),
        "bindings/python/flatsdl.pyi": whole(stub(api)),
    }
