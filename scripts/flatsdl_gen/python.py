"""The Python binding: ctypes declarations, facts and constants (flatsdl.py),
the stub (flatsdl.pyi); the fast path's C is python_c.py's."""
import json

from .model import (arg_spell, field_type, grouped_constants, handle_doc, handle_kinds, holder_kind, layouts,
                    notice, number, per_library, record_values, result_spell, spell)
from .write import blocks, whole


def declarations(api):
    out = ["# The C declaration of every export: result, then each argument's name and",
           "# type, a handle's type being its kind's class.", "DECLARATIONS = {"]

    def row(e):
        args = ", ".join(f'("{a["name"]}", {arg_spell(e, a, "ctypes")})' for a in e["args"])
        return f'        ("{e["name"]}", {result_spell(e, "ctypes")}, [{args}]),'

    out += per_library(api, lambda lib: f"    {lib}: [", row, "    ],")
    out += ["}", "EXPORTS = [name for functions in DECLARATIONS.values() for name, _, _ in functions]",
            "# What each export's result is and what the call does to its handles.", "FACTS = {"]
    out += [f'    "{e["name"]}": {{' + ", ".join(f'"{k}": {json.dumps(v) if isinstance(v, str) else repr(v)}'
                                         for k, v in e["facts"].items()) + "},"
            for e in api["exports"]]
    return out + ["}"]


def constants(api):
    out = grouped_constants(api, lambda c: f'{c["name"]} = {number(c["value"])}')
    ev = api["SDL_Event"]
    out += ["", "# SDL_Event's size and the offsets the helpers write, from SDL2's headers.",
            f"_EVENT_SIZE = {ev['size']}"]
    out += [f"_EVENT_{k.upper()} = {v}" for k, v in ev.items() if k != "size"]
    out += ["# EveRecord as the libraries lay it out, by pointer size, and its fields as",
            "# ctypes declares them.",
            "_RECORD_LAYOUTS = {"]
    for pointer, layout in layouts(api):
        offsets = ", ".join(f'"{f["name"]}": {f["offset"]}' for f in layout["fields"])
        out.append(f'    {pointer}: {{"size": {layout["size"]}, "offsets": {{{offsets}}}}},')
    fields = ", ".join(f'("{f["name"]}", {spell(field_type(f), "ctypes", "EveRecord")})'
                       for f in api["EveRecord"]["fields"])
    values = ", ".join(f'"{f["name"]}"' for f in record_values(api))
    out += ["}", f"_RECORD_FIELDS = [{fields}]", f"_RECORD_VALUES = ({values})  # what a host reads", "",
            f'__version__ = "{api["version"]}"', "",
            "# The kinds of handle, each with what makes it."]
    out.append("_KINDS = {")
    out += [f'    "{k}": {json.dumps(handle_doc(api, k, "None"))},' for k in handle_kinds(api)]
    return out + ["}"]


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


def stub(api):
    out = [f'"""Types of the flatsdl Python binding: {notice()}."""',
           "import ctypes", "from typing import Final, Optional, final", "",
           "FAST: bool", "LIB_DIR: str", "EXPORTS: list[str]", "__version__: str", "",
           "", "class EveRecord(ctypes.Structure):", '    """The holder\'s record, as Eve.contents gives it."""']
    out += [f'    {f["name"]}: {spell(f["type"], "python", "EveRecord")}' for f in record_values(api)] + [""]
    for k in handle_kinds(api):
        out += ["", "@final", f'class {k}:', f'    """{handle_doc(api, k, "None")}"""']
        if k == holder_kind(api):
            out += [f'    {f["name"]}: {spell(f["type"], "python", "EveRecord")}' for f in record_values(api)]
            out.append("    contents: EveRecord")
        else:
            out.append("    ...")
        out.append("")
    for e in api["exports"]:
        args = ", ".join(f'{a["name"]}: {arg_spell(e, a, "python")}' for a in e["args"])
        out += ["", f'def {e["name"]}({args}) -> {result_spell(e, "python")}:',
                f'    """{e["doc"]["summary"]}"""', "    ..."]
    for h in api["helpers"]:
        args = ", ".join(f'{a["name"]}: {arg_spell(h, a, "python")}'
                         + (" = ..." if "default" in a else "") for a in h["args"])
        out += ["", f'def {h["name"]}({args}) -> {result_spell(h, "python")}:', f'    """{h["doc"]}"""',
                "    ..."]
    out.append("")
    for c in api["constants"]:
        out.append(f'{c["name"]}: Final[int]')
    return out


def outputs(api):
    return {
        "bindings/python/flatsdl.py": blocks("bindings/python/flatsdl.py", {
            "declarations": declarations(api), "constants": constants(api), "sdl": sdl_functions(api)}),
        "bindings/python/flatsdl.pyi": whole(stub(api)),
    }
