"""Every type of the description as each target spells it: one row a type.

The keys are the description's types (the keys of its "types"); a type
missing here stops the generator, naming the export and the argument that
use it, rather than being guessed at.

  ctypes   Python's ctypes type (handles are c_void_p by another name)
  pyc      the C variable and the stem of the Python fast path's STEM_arg
           function (flatsdl_py_support.h) and of how its result is made
  python   the type in the Python stub (flatsdl.pyi)
  luals    the type for the Lua language server
  check    the argument check the LuaJIT and JS wrappers call (none: the
           value goes through as it is)
  koffi    an argument of a raw SDL2 call in a koffi declaration: every
           pointer is void * so that both Node paths' handles fit
  napi     the C variable and the stem of the Node-API support's
           STEM_arg / STEM_result functions
  wasm     the WebAssembly signature ('pointer' is an i32 address)
  ts       TypeScript in the Node binding; ts_web in the web's (a handle is
           an object of its kind in both)
"""
import sys

COLUMNS = ("ctypes", "pyc", "python", "luals", "check", "koffi", "napi", "wasm", "ts", "ts_web")
_ = None
HANDLE = lambda name, ctypes: (ctypes, ("void *", "handle"), f"Optional[{name}]", f"flatsdl.{name}|nil",  # noqa: E731
                               "handle", "void *", ("void *", "handle"), "pointer", f"{name} | null",
                               f"{name} | null")
ROWS = {
    # type            ctypes        pyc                      python            luals
    #                 check     koffi            napi                 wasm       ts                ts_web
    "void":          ("None",      _,                        "None",           "nil",
                      _,        _,               _,                   "void",    "void",           "void"),
    "bool":          ("c_bool",    ("bool", "bool"),         "bool",           "boolean",
                      _,        _,               ("bool", "bool"),    "i32",     "boolean",        "boolean"),
    "int":           ("c_int",     ("int", "int"),           "int",            "integer",
                      "int",    "int",           ("int", "int"),      "i32",     "number",         "number"),
    "Uint32":        ("c_uint32",  ("Uint32", "uint32"),     "int",            "integer",
                      "uint32", "Uint32",        ("Uint32", "uint32"), "u32",    "number",         "number"),
    "double":        ("c_double",  ("double", "double"),     "float",          "number",
                      "number", "double",        ("double", "double"), "f64",    "number",         "number"),
    "const char *":  ("c_char_p",  ("const char *", "text"), "Optional[bytes]", "string|nil",
                      "text",   "const char *",  ("char *", "text"),  "string",  "string | null",  "string | null"),
    "SDL_Window *":   HANDLE("Window", "Window"),
    "SDL_Renderer *": HANDLE("Renderer", "Renderer"),
    "SDL_Texture *":  HANDLE("Texture", "Texture"),
    "SDL_Surface *":  HANDLE("Surface", "Surface"),
    "EveRecord *":   ("Eve",       ("void *", "handle"),     "Optional[Eve]",  "flatsdl.Eve|nil",
                      "handle", "void *",        ("void *", "handle"), "pointer", "Eve | null",    "Eve | null"),
    # Only SDL2's own declarations use these.
    "void *":        ("c_void_p",  _,                        _,                _,
                      _,        "void *",        _,                   "pointer", _,                _),
    "const void *":  ("c_void_p",  _,                        _,                _,
                      _,        "void *",        _,                   "pointer", _,                _),
    "int *":         ("POINTER(c_int)", _,                   _,                _,
                      _,        "_Out_ int *",   _,                   "pointer", _,                _),
    "Uint32 *":      ("POINTER(c_uint32)", _,                _,                _,
                      _,        "_Out_ Uint32 *", _,                  "pointer", _,                _),
    # Only the helpers use these: a one-character string, RGBA bytes, a host string.
    "char":          (_,           _,                        "str",            "string",
                      _,        _,               _,                   _,         "string",         "string"),
    "pixels":        (_,           _,                        "bytes",          "string",
                      _,        _,               _,                   _,         "Uint8Array",     "Uint8Array"),
    "string":        (_,           _,                        "str",            "string",
                      _,        _,               _,                   _,         "string",         "string"),
}
TABLE = {t: dict(zip(COLUMNS, row)) for t, row in ROWS.items()}


def spell(ctype, column, where):
    """How COLUMN's target spells CTYPE; WHERE says who uses it ("export
    createWin, argument title"), for the message when no row has it."""
    if ctype not in TABLE:
        sys.exit(f"generate.py: {where} has type {ctype!r}, which scripts/flatsdl_gen/types.py has no row for")
    return TABLE[ctype][column]


def arg_spell(export, arg, column):
    return spell(arg["type"], column, f'{export["name"]}, argument {arg["name"]}')


def result_spell(export, column):
    return spell(export["result"], column, f'{export["name"]}, its result')


def check_known(api):
    """Every type the description's exports, helpers and SDL2 calls use has
    a row here: the generator stops on the first that has none."""
    for group in ("exports", "helpers", "sdl_functions"):
        for e in api[group]:
            result_spell(e, "wasm")
            for a in e["args"]:
                arg_spell(e, a, "wasm")
