"""The one model of the description: what every emitter needs, derived once.

Step one (describe.py) takes each type's kind from TYPES below; step two's
emitters take from here, and from nothing else, how their target spells a
type, the kinds of handle, the constants' groups, the record's values and
layouts, each library's exports and the notice a generated file opens with.
An emitter never imports another emitter.

TYPES has one row a type of the description (the keys of its "types"),
with named fields. The first four are the description's own (what
describe.py writes into api/flatsdl.json); the rest say how each target
spells the type (None: the target never meets it):

  kind, size, signed, handle   what the type is (docs/binding-authors.md)
  ctypes   Python's ctypes type (handles are c_void_p by another name)
  pyc      the C variable and the stem of the Python fast path's STEM_arg
           function (flatsdl_py_support.h) and of how its result is made
  python   the type in the Python stub (flatsdl.pyi)
  luals    the type for the Lua language server
  check    the argument check the LuaJIT and JS wrappers call (None: the
           value goes through as it is)
  koffi    an argument of a raw SDL2 call in a koffi declaration: every
           pointer is void * so that both Node paths' handles fit
  napi     the C variable and the stem of the Node-API support's
           STEM_arg / STEM_result functions
  wasm     the WebAssembly signature ('pointer' is an i32 address)
  ts       TypeScript in the Node binding; ts_web in the web's (a handle is
           an object of its kind in both)
  rust     the type in flatsdl-sys's declarations
  go       Go's type in the raw package; cgo the C type of its cgo shims
           (a handle crosses as an integer)
  java     the public Java type (Uint32 is a long: Java has no unsigned
           int); ffm, ffm_layout the FFM artifact's raw type and value
           layout; jna the JNA artifact's raw type (a C bool is one byte,
           which JNA's own four-byte boolean would misread)

A type a header uses that has no row here stops the generator, naming the
export and the argument that use it: add its row here, and nothing else
knows a type.
"""
import os
import sys
from dataclasses import dataclass, fields

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
LIBRARIES = ["glasspane", "brushwork", "inputwell", "clockwork"]
# The record a host reads after mouseEveCode(), as the description names its type.
RECORD = "EveRecord *"


@dataclass(frozen=True)
class Type:
    kind: str
    size: int = None
    signed: bool = None
    handle: str = None
    ctypes: str = None
    pyc: tuple = None
    python: str = None
    luals: str = None
    check: str = None
    koffi: str = None
    napi: tuple = None
    wasm: str = None
    ts: str = None
    ts_web: str = None
    rust: str = None
    go: str = None
    cgo: str = None
    java: str = None
    ffm: str = None
    ffm_layout: str = None
    jna: str = None


DESCRIBED = ("kind", "size", "signed", "handle")
SPELLINGS = tuple(f.name for f in fields(Type) if f.name not in DESCRIBED)


def _handle(name, rust, go):
    return Type("handle", handle=name, ctypes=name, pyc=("void *", "handle"), python=f"Optional[{name}]",
                luals=f"flatsdl.{name}|nil", check="handle", koffi="void *", napi=("void *", "handle"),
                wasm="pointer", ts=f"{name} | null", ts_web=f"{name} | null", rust=f"*mut {rust}", go=go,
                cgo="uintptr_t", java=name, ffm="MemorySegment", ffm_layout="ADDRESS", jna="Pointer")


def _pointer(ctypes, koffi, rust):
    """An untyped pointer of SDL2's own declarations."""
    return Type("pointer", ctypes=ctypes, koffi=koffi, wasm="pointer", rust=rust, go="unsafe.Pointer",
                cgo="void *", ffm="MemorySegment", ffm_layout="ADDRESS", jna="Pointer")


TYPES = {
    "void": Type("void", ctypes="None", python="None", luals="nil", wasm="void", ts="void", ts_web="void",
                 cgo="void", java="void", ffm="void", jna="void"),
    "bool": Type("bool", size=1, ctypes="c_bool", pyc=("bool", "bool"), python="bool", luals="boolean",
                 napi=("bool", "bool"), wasm="i32", ts="boolean", ts_web="boolean", rust="bool", go="bool",
                 cgo="bool", java="boolean", ffm="boolean", ffm_layout="JAVA_BOOLEAN", jna="byte"),
    "int": Type("int", size=4, signed=True, ctypes="c_int", pyc=("int", "int"), python="int", luals="integer",
                check="int", koffi="int", napi=("int", "int"), wasm="i32", ts="number", ts_web="number",
                rust="c_int", go="int32", cgo="int32_t", java="int", ffm="int", ffm_layout="JAVA_INT",
                jna="int"),
    "Uint32": Type("int", size=4, signed=False, ctypes="c_uint32", pyc=("Uint32", "uint32"), python="int",
                   luals="integer", check="uint32", koffi="Uint32", napi=("Uint32", "uint32"), wasm="u32",
                   ts="number", ts_web="number", rust="u32", go="uint32", cgo="uint32_t", java="long",
                   ffm="int", ffm_layout="JAVA_INT", jna="int"),
    "double": Type("double", size=8, ctypes="c_double", pyc=("double", "double"), python="float",
                   luals="number", check="number", koffi="double", napi=("double", "double"), wasm="f64",
                   ts="number", ts_web="number", rust="f64", go="float64", cgo="double", java="double",
                   ffm="double", ffm_layout="JAVA_DOUBLE", jna="double"),
    "const char *": Type("string", ctypes="c_char_p", pyc=("const char *", "text"), python="Optional[bytes]",
                         luals="string|nil", check="text", koffi="const char *", napi=("char *", "text"),
                         wasm="string", ts="string | null", ts_web="string | null", rust="*const c_char",
                         go="string", cgo="char *", java="String", ffm="MemorySegment", ffm_layout="ADDRESS",
                         jna="byte[]"),
    "SDL_Window *": _handle("Window", "SDL_Window", "Window"),
    "SDL_Renderer *": _handle("Renderer", "SDL_Renderer", "Renderer"),
    "SDL_Texture *": _handle("Texture", "SDL_Texture", "Texture"),
    "SDL_Surface *": _handle("Surface", "SDL_Surface", "Surface"),
    # The holder: Rust's and Go's handle is a pointer to the record itself.
    RECORD: _handle("Eve", "EveRecord", "*EveRecord"),
    # Types only SDL2's own declarations use.
    "void *": _pointer("c_void_p", "void *", "*mut c_void"),
    "const void *": _pointer("c_void_p", "void *", "*const c_void"),
    "int *": _pointer("POINTER(c_int)", "_Out_ int *", "*mut c_int"),
    "Uint32 *": _pointer("POINTER(c_uint32)", "_Out_ Uint32 *", "*mut u32"),
    # Types only the helpers use: a one-character string, RGBA bytes, a host string.
    "char": Type("char", python="str", luals="string", ts="string", ts_web="string", rust="c_char"),
    "pixels": Type("bytes", python="bytes", luals="string", ts="Uint8Array", ts_web="Uint8Array"),
    "string": Type("text", python="str", luals="string", ts="string", ts_web="string"),
}


def described_types():
    """The description's "types": each type's kind (and size, signedness,
    which handle), in TYPES' order."""
    return {name: {key: getattr(t, key) for key in DESCRIBED if getattr(t, key) is not None}
            for name, t in TYPES.items()}


# ---- how a target spells a type ------------------------------------------------


def spell(ctype, column, where):
    """How COLUMN's target spells CTYPE; WHERE says who uses it ("createWin,
    argument title"), for the message when no row has it."""
    if ctype not in TYPES:
        sys.exit(f"generate.py: {where} has type {ctype!r}, which scripts/flatsdl_gen/model.py has no row for")
    return getattr(TYPES[ctype], column)


def arg_spell(export, arg, column):
    return spell(arg["type"], column, f'{export["name"]}, argument {arg["name"]}')


def result_spell(export, column):
    return spell(export["result"], column, f'{export["name"]}, its result')


def check_known(api):
    """Every type the description's exports, helpers and SDL2 calls use has
    a row here, and the description says of it what the row says: the
    generator stops on the first that does not."""
    for group in ("exports", "helpers", "sdl_functions"):
        for e in api[group]:
            result_spell(e, "kind")
            for a in e["args"]:
                arg_spell(e, a, "kind")
    ours = described_types()
    for name, described in api["types"].items():
        if name in ours and described != ours[name]:
            sys.exit(f"generate.py: the description says the type {name!r} is {described}, "
                     f"scripts/flatsdl_gen/model.py that it is {ours[name]}")


def kind(api, ctype):
    return api["types"][ctype]["kind"]


def field_type(field):
    """A holder field's type as a binding declares it: its pointer is opaque to
    every host, so it is void *."""
    return "void *" if field["type"].endswith("*") else field["type"]


# ---- handles ---------------------------------------------------------------------


def handle_kind(api, ctype):
    """The kind of handle (Window, Renderer, ...) a C type is, or None."""
    return api["types"][ctype].get("handle")


def holder_kind(api):
    """The kind of handle the event holder is: Eve."""
    return api["types"][RECORD]["handle"]


def is_holder(api, ctype):
    return handle_kind(api, ctype) == holder_kind(api)


def handle_kinds(api):
    """Every kind of handle, in the description's order: Window, Renderer,
    Texture, Surface, Eve."""
    return [t["handle"] for t in api["types"].values() if t["kind"] == "handle"]


def sdl_handles(api):
    """The SDL objects' handle types, the holder left out, in the
    description's order: (C type, kind)."""
    return [(name, t["handle"]) for name, t in api["types"].items()
            if t["kind"] == "handle" and t["handle"] != holder_kind(api)]


def makers(api, handle):
    """The exports and helpers that make a new handle of this kind."""
    return [e["name"] for e in api["exports"] + api["helpers"]
            if api["types"].get(e["result"], {}).get("handle") == handle and "same_as" not in e.get("facts", {})]


def handle_doc(api, handle, null):
    """What a handle of this kind is, NULL being NULL (the host's null):
    'A Window handle from createWin(); NULL is None.'"""
    article = "An" if handle[0] in "AEIOU" else "A"
    return f"{article} {handle} handle from {' or '.join(m + '()' for m in makers(api, handle))}; NULL is {null}."


def hands_out_record(api, e):
    """The result is the holder given, whose fields the binding reads out."""
    return "same_as" in e.get("facts", {}) and is_holder(api, e["result"])


# ---- the constants, the exports by library -------------------------------------------


def constant_groups(api):
    """The constants in their groups, in the description's order: (group, [constant])."""
    groups = {}
    for c in api["constants"]:
        groups.setdefault(c["group"], []).append(c)
    return list(groups.items())


def grouped_constants(api, line):
    """One LINE(constant) each, a blank line between groups."""
    out = []
    for _, constants in constant_groups(api):
        out += ([""] if out else []) + [line(c) for c in constants]
    return out


def number(value):
    return f"0x{value:X}" if value >= 0x100 else str(value)


def by_library(api):
    return [(lib, [e for e in api["exports"] if e["library"] == lib]) for lib in api["libraries"]]


def data_of(api, lib):
    return [d for d in api["data"] if d["library"] == lib]


def exported_names(api, lib):
    """The library's exports and data symbols, sorted, as its linker sees them."""
    return sorted([e["name"] for e in api["exports"] if e["library"] == lib]
                  + [d["name"] for d in data_of(api, lib)])


def per_library(api, opening, row, closing):
    """Each library's exports as a nested table: OPENING(lib), ROW(export)
    for each, then CLOSING."""
    out = []
    for lib, exports in by_library(api):
        out += [opening(lib)] + [row(e) for e in exports] + [closing]
    return out


def c_declarator(ctype, name):
    """'int x', 'SDL_Window *window'."""
    return f'{ctype}{"" if ctype.endswith("*") else " "}{name}'


def c_signature(export):
    args = ", ".join(c_declarator(a["type"], a["name"]) for a in export["args"]) or "void"
    return c_declarator(export["result"], export["name"]) + f"({args})"


# ---- the record ---------------------------------------------------------------------


def layouts(api):
    """EveRecord's layouts keyed by pointer size: (8, layout), (4, layout)."""
    return [(8, api["EveRecord"]["64-bit"]), (4, api["EveRecord"]["32-bit"])]


def offsets(api, layout):
    """The record's offsets in LAYOUT ("64-bit" or "32-bit"), by field name."""
    return {f["name"]: f["offset"] for f in api["EveRecord"][layout]["fields"]}


def record_values(api):
    """The holder's fields a host reads (x, y, button): all but its pointer."""
    return [f for f in api["EveRecord"]["fields"] if not f["type"].endswith("*")]


# ---- the notice ---------------------------------------------------------------------

HEADERS = "the four headers"
DESCRIPTION = "api/flatsdl.json"
# Each target's comment, around the notice.
COMMENTS = {"#": "# {}", "//": "// {}", "--": "-- {}", ";": "; {}", "/*": "/* {} */", "<!--": "<!-- {} -->"}


def notice(comment=None, source=HEADERS, stop="", go=False):
    """The line that says a file is generated, from SOURCE, in COMMENT's
    syntax (a key of COMMENTS; None: the bare text); STOP ends the sentence.
    GO: in the form Go's tools know a generated file by."""
    if go:
        text = f"Code generated by scripts/generate.py from {source}. DO NOT EDIT."
    else:
        text = f"generated by scripts/generate.py from {source}: do not edit{stop}"
    return COMMENTS[comment].format(text) if comment else text
