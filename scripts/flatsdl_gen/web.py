"""The web binding: the WebAssembly signatures, checks, wrappers and
constants (flatsdl.js), its types (flatsdl.d.ts) and what the module
exports (exports.cmake)."""
from . import shared_js as js
from .model import arg_spell, by_library, data_of, notice, per_library, result_spell
from .write import blocks, whole


def signatures(api):
    out = ["// The WebAssembly signature of every export: result, then arguments. A",
           "// pointer is an i32 address; 'string' is a C string made from a JS string;",
           "// u32 is an i32 that JS reads as unsigned.", "const SIGNATURES = {"]

    def row(e):
        args = ", ".join(f"'{arg_spell(e, a, 'wasm')}'" for a in e["args"])
        return f"    {e['name']}: ['{result_spell(e, 'wasm')}', [{args}]],"

    out += per_library(api, lambda lib: f"  {lib}: {{", row, "  },") + ["};"]
    rec = api["EveRecord"]["32-bit"]
    out += ["// The holder's layout on wasm32: byte offset and type of each field.",
            "const EVE_RECORD = { " + ", ".join(f"{f['name']}: [{f['offset']}, 'i32']" for f in rec["fields"]) + " };"]
    out += js.value_names(api, "") + js.kinds(api, "")
    return out


def call(api, e, args):
    """The raw WebAssembly export, looked up at each call, with a fixed number
    of arguments: no rest arguments, no apply, no cwrap. A string argument
    becomes a C string on the module's stack for the call."""
    texts = [a for a in e["args"] if arg_spell(e, a, "wasm") == "string"]
    invocation = f"module._{e['name']}({args})"
    if texts:
        (text,) = texts
        checked = js.checked(api, e, text)
        invocation = f"onStack({checked}, (c) => module._{e['name']}({args.replace(checked, 'c')}))"
    if e["result"] == "bool":
        return f"{invocation} !== 0"
    if result_spell(e, "wasm") == "pointer" and "same_as" not in e["facts"]:
        return invocation  # made into a handle of its kind, or null for 0
    return {"pointer": f"pointer({invocation})", "u32": f"unsigned({invocation})"}.get(result_spell(e, "wasm"),
                                                                                        invocation)


def exports_cmake(api):
    out = [notice("#"), "# What the web module exports of the four libraries.", "set(FLATSDL_WEB_EXPORTS"]
    for lib, exports in by_library(api):
        line = [e["name"] for e in exports] + [d["name"] for d in data_of(api, lib)]
        out.append("  " + " ".join(line))
    out += [")", "# SDL2's own functions that the binding's helpers call.", "set(FLATSDL_WEB_SDL_FUNCTIONS"]
    out += [f"  {fn['name']}" for fn in api["sdl_functions"]]
    return out + [")"]


def outputs(api):
    return {
        "bindings/web/flatsdl.js": blocks("bindings/web/flatsdl.js", {
            "signatures": signatures(api), "constants": js.constants(api, "  "),
            "wrappers": ["  " + line for line in js.wrappers(api, lambda e, args: call(api, e, args))]}),
        "bindings/web/flatsdl.d.ts": whole(js.typescript(api, web=True)),
        "bindings/web/exports.cmake": whole(exports_cmake(api)),
    }
