"""Step one: the four headers and SDL2 -> the description (api/flatsdl.json).

It reads glasspane.h, brushwork.h, inputwell.h and clockwork.h (every export
with its doc comment, the data symbol, EveRecord, the version), asks SDL2's
own headers for the values of the constants the bindings offer and for
SDL_Event's layout (a small C program, compiled and run), and gives the
description as a dict. Nothing else in the generator reads a header.
"""
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

from .model import LIBRARIES, ROOT, described_types, notice

# The SDL2 constants every binding offers, in groups; their values come from
# SDL2's headers.
CONSTANTS = [
    ("window positions", ["SDL_WINDOWPOS_UNDEFINED", "SDL_WINDOWPOS_CENTERED"]),
    ("event types", ["SDL_QUIT", "SDL_WINDOWEVENT", "SDL_KEYDOWN", "SDL_KEYUP", "SDL_TEXTEDITING",
                     "SDL_TEXTINPUT", "SDL_KEYMAPCHANGED", "SDL_MOUSEMOTION", "SDL_MOUSEBUTTONDOWN",
                     "SDL_MOUSEBUTTONUP", "SDL_MOUSEWHEEL"]),
    ("key codes", ["SDLK_RETURN", "SDLK_ESCAPE", "SDLK_SPACE", "SDLK_RIGHT", "SDLK_LEFT",
                   "SDLK_DOWN", "SDLK_UP"]),
    ("mouse buttons", ["SDL_BUTTON_LEFT", "SDL_BUTTON_MIDDLE", "SDL_BUTTON_RIGHT", "SDL_BUTTON_X1",
                       "SDL_BUTTON_X2"]),
    ("flips", ["SDL_FLIP_NONE", "SDL_FLIP_HORIZONTAL", "SDL_FLIP_VERTICAL"]),
    ("pixel formats", ["SDL_PIXELFORMAT_ABGR8888"]),
]

# Where the helpers write into an SDL_Event, asked of SDL2's headers.
EVENT_FIELDS = {
    "size": "sizeof(SDL_Event)",
    "type": "offsetof(SDL_Event, type)",
    "key_sym": "offsetof(SDL_Event, key.keysym.sym)",
    "button_button": "offsetof(SDL_Event, button.button)",
    "button_state": "offsetof(SDL_Event, button.state)",
    "button_x": "offsetof(SDL_Event, button.x)",
    "button_y": "offsetof(SDL_Event, button.y)",
}

# The helpers every binding offers beside the exports: the same names, the
# same arguments (a third item is the default), bodies written per language.
HELPERS = [
    ("sdl_initialized", [], "bool",
     "The start-up flag, read afresh: true once glasspane has started SDL2 (never cleared)."),
    ("SDLK", [("char", "char")], "int", "Key code of a letter or digit key: SDLK('a') is 97."),
    ("push_key", [("keycode", "int"), ("event_type", "int", "SDL_KEYDOWN")], "int",
     "Put a key event onto SDL2's queue: 1 when queued, 0 when filtered, negative on failure."),
    ("push_click", [("window", "SDL_Window *"), ("x", "int"), ("y", "int"),
                    ("button", "int", "SDL_BUTTON_LEFT")], "int",
     "Move SDL2's cursor to (x, y) in the window, then queue a button press there "
     "(in a browser the cursor cannot be moved: only the event carries x and y)."),
    ("read_pixels", [("renderer", "SDL_Renderer *"), ("width", "int"), ("height", "int")], "pixels",
     "The current target's pixels, RGBA, rows top to bottom, as the host's own bytes; "
     "an error with SDL2's text when SDL2 refuses."),
    ("solid_surface", [("width", "int"), ("height", "int"), ("abgr", "Uint32")], "SDL_Surface *",
     "A new RGBA surface filled with one colour given as 0xAABBGGRR; release it with "
     "free_surface."),
    ("surface_from_rgba", [("pixels", "pixels"), ("width", "int"), ("height", "int")], "SDL_Surface *",
     "A new RGBA surface holding a copy of width x height pixels given as RGBA bytes, rows top to "
     "bottom; release it with free_surface."),
    ("free_surface", [("surface", "SDL_Surface *")], "void",
     "Release a surface from solid_surface or surface_from_rgba."),
    ("drain", [("holder", "EveRecord *")], "void",
     "Poll until SDL2's queue is empty (SDL2 ends each poll cycle with one empty answer)."),
    ("get_error", [], "string", "SDL2's error text (SDL_GetError()), as the host's string."),
]

# What every type of the description is, for a binding (its kind, and for
# a handle which kind of object), so that a binding author never has to
# read C: the model's one table of types says it.
TYPES = described_types()

# What a binding needs to know about each export beyond its C types comes
# from the export's \facts tag, beside the \returns text it sums up:
#   result=KIND: what the value means: "handle" (a new handle, NULL on
#     failure), "status" (SDL2's 0 or a negative code), "flag", "query" (-1
#     when there is nothing to report), "value", "none"
#   owner=ARG: the argument whose release also releases the result
#   same_as=ARG: the argument that the result is (or NULL)
#   frees=ARG: the argument that the call releases; shuts_down: every SDL2
#     handle is released too; blocks: the call sleeps the thread
#   nullable=ARG,ARG: the arguments for which NULL has a documented answer
RESULTS = ["handle", "status", "flag", "query", "value", "none"]
ARG_FACTS = ["owner", "same_as", "frees"]
FLAG_FACTS = ["shuts_down", "blocks"]

# SDL2's own functions that the helpers call, declared once for every binding.
SDL_FUNCTIONS = [
    ("SDL_PushEvent", "int", [("event", "void *")]),
    ("SDL_WarpMouseInWindow", "void", [("window", "SDL_Window *"), ("x", "int"), ("y", "int")]),
    ("SDL_RenderReadPixels", "int", [("renderer", "SDL_Renderer *"), ("rect", "const void *"),
                                     ("format", "Uint32"), ("pixels", "void *"), ("pitch", "int")]),
    ("SDL_CreateRGBSurfaceWithFormat", "SDL_Surface *", [("flags", "Uint32"), ("width", "int"),
                                                         ("height", "int"), ("depth", "int"),
                                                         ("format", "Uint32")]),
    ("SDL_CreateRGBSurfaceWithFormatFrom", "SDL_Surface *", [("pixels", "void *"), ("width", "int"),
                                                             ("height", "int"), ("depth", "int"),
                                                             ("pitch", "int"), ("format", "Uint32")]),
    ("SDL_DuplicateSurface", "SDL_Surface *", [("surface", "SDL_Surface *")]),
    ("SDL_FillRect", "int", [("surface", "SDL_Surface *"), ("rect", "const void *"), ("color", "Uint32")]),
    ("SDL_FreeSurface", "void", [("surface", "SDL_Surface *")]),
    ("SDL_GetError", "const char *", []),
    ("SDL_GetRenderTarget", "SDL_Texture *", [("renderer", "SDL_Renderer *")]),
    ("SDL_QueryTexture", "int", [("texture", "SDL_Texture *"), ("format", "Uint32 *"), ("access", "int *"),
                                 ("w", "int *"), ("h", "int *")]),
    ("SDL_GetRendererOutputSize", "int", [("renderer", "SDL_Renderer *"), ("w", "int *"), ("h", "int *")]),
]

# ---- reading the headers -----------------------------------------------------


def squash(text):
    return re.sub(r"\s+", " ", text).strip()


def ctype(text):
    """A C type written one way: 'SDL_Window*' and 'SDL_Window  *' are 'SDL_Window *'."""
    text = squash(text)
    text = re.sub(r"\s*\*", " *", text)
    return text.replace("* *", "**")


def parse_doc(raw, where):
    lines = [re.sub(r"^\s*\* ?", "", line) for line in raw.strip("*").splitlines()]
    text, tags, current = [], [], None
    for line in lines:
        tag = re.match(r"\\(\w+)\s*(.*)", line.strip())
        if tag:
            current = [tag.group(1), tag.group(2)]
            tags.append(current)
        elif current is not None:
            current[1] += " " + line.strip()
        else:
            text.append(line)
    summary = squash(" ".join(text).split("  ")[0]) if text else ""
    paragraphs = [squash(p) for p in "\n".join(text).strip().split("\n\n") if p.strip()]
    doc = {"summary": paragraphs[0] if paragraphs else summary, "details": paragraphs[1:],
           "params": {}, "returns": None, "threadsafety": None, "since": None, "sa": [], "facts": None}
    for name, body in tags:
        body = squash(body)
        if name == "param":
            pname, _, ptext = body.partition(" ")
            if pname in doc["params"]:
                sys.exit(f"generate.py: {where}: \\param {pname} is given twice")
            doc["params"][pname] = ptext.strip()
        elif name == "sa":
            doc["sa"] += [word.rstrip(".").removesuffix("()") for word in re.split(r"[\s,]+", body) if word]
        elif name in doc and name not in ("summary", "details", "params"):
            doc[name] = body
        else:
            sys.exit(f"generate.py: {where}: the tag \\{name} is not one the description knows")
    return doc


def check_doc(name, doc, args):
    """The comment's form, which every binding's docs and docs/api.md are
    made from: a \\param for each argument saying what it is, none for
    anything else, and the thread rule and the version that brought it."""
    for arg in args:
        if arg not in doc["params"]:
            sys.exit(f"generate.py: {name}: its comment has no \\param {arg}: say what the argument is "
                     "and what NULL means for it")
        if not doc["params"][arg]:
            sys.exit(f"generate.py: {name}: \\param {arg} says nothing of it")
    stray = [p for p in doc["params"] if p not in args]
    if stray:
        sys.exit(f"generate.py: {name}: \\param {' '.join(stray)} names no argument of it")
    for tag in ("threadsafety", "since"):
        if not doc[tag]:
            sys.exit(f"generate.py: {name}: its comment has no \\{tag} (see docs/binding-authors.md)")


def read_header(lib):
    path = os.path.join(ROOT, lib, lib + ".h")
    if not os.path.exists(path):
        sys.exit(f"generate.py: {path} is missing: the first step reads the headers "
                 "(--from api/flatsdl.json runs the second step alone)")
    with open(path) as header:
        return header.read()


def parse_header(lib):
    text = read_header(lib)
    macro = lib.upper() + "_API"
    exports, data = [], []
    pattern = rf"/\*\*(?P<doc>(?:(?!\*/).)*)\*/\s*extern\s+{macro}\s+(?P<decl>[^;]+);"
    for match in re.finditer(pattern, text, re.S):
        decl = squash(match.group("decl"))
        doc = parse_doc(match.group("doc"), f"{lib}.h, before {decl}")
        function = re.match(r"^(.+?)\b(\w+)\s*\((.*)\)$", decl)
        if function is None:
            variable = re.match(r"^(.+?)\b(\w+)$", decl)
            check_doc(variable.group(2), doc, [])
            data.append({"name": variable.group(2), "library": lib, "type": ctype(variable.group(1)),
                         "doc": doc})
            continue
        result, name, params = function.groups()
        args = []
        if params.strip() not in ("", "void"):
            for param in params.split(","):
                arg = re.match(r"^(.*?[\s*])(\w+)$", param.strip())
                args.append({"name": arg.group(2), "type": ctype(arg.group(1))})
        check_doc(name, doc, [a["name"] for a in args])
        for a in args:
            a["doc"] = doc["params"][a["name"]]
        exports.append({"name": name, "library": lib, "result": ctype(result), "args": args,
                        "doc": doc})
    version = {part: int(re.search(rf"#define {lib.upper()}_VERSION_{part} (\d+)", text).group(1))
               for part in ("MAJOR", "MINOR", "PATCH")}
    return exports, data, version


def parse_record():
    text = read_header("inputwell")
    body = re.search(r"typedef struct EveRecord \{(.*?)\} EveRecord;", text, re.S).group(1)
    body = re.sub(r"/\*.*?\*/", "", body, flags=re.S)
    fields = []
    for decl in body.split(";"):
        decl = squash(decl)
        if decl:
            field = re.match(r"^(.*?[\s*])(\w+)$", decl)
            fields.append({"name": field.group(2), "type": ctype(field.group(1))})
    return fields


def layout(fields, pointer):
    """Offsets and size of a struct of pointers and ints on an ABI with this pointer size."""
    offset, align, placed = 0, 4, []
    for field in fields:
        size = pointer if field["type"].endswith("*") else 4
        offset = (offset + size - 1) // size * size
        placed.append(dict(field, offset=offset))
        offset += size
        align = max(align, size)
    return {"size": (offset + align - 1) // align * align, "fields": placed}


def sdl_cflags():
    for command in (["sdl2-config", "--cflags"], ["pkg-config", "--cflags", "sdl2"]):
        if shutil.which(command[0]):
            return subprocess.run(command, check=True, capture_output=True, text=True).stdout.split()
    sys.exit("generate.py: neither sdl2-config nor pkg-config finds SDL2's headers")


def ask_sdl(record_fields):
    """Values from SDL2's headers: the constants, SDL_Event's layout, and
    EveRecord's on this (64-bit) machine, to hold the computed layout to."""
    names = [name for _, group in CONSTANTS for name in group]
    lines = ["#include <SDL.h>", "#include <stddef.h>", "#include <stdio.h>",
             "#include \"inputwell.h\"", "int main(void) {"]
    for name in names:
        lines.append(f'    printf("constant {name} %lld\\n", (long long)({name}));')
    for key, expression in EVENT_FIELDS.items():
        lines.append(f'    printf("event {key} %zu\\n", (size_t)({expression}));')
    lines.append('    printf("record size %zu\\n", sizeof(EveRecord));')
    for field in record_fields:
        lines.append(f'    printf("record {field["name"]} %zu\\n", offsetof(EveRecord, {field["name"]}));')
    lines += ["    return 0;", "}"]
    compiler = os.environ.get("CC") or shutil.which("cc") or shutil.which("gcc")
    with tempfile.TemporaryDirectory() as tmp:
        source, program = os.path.join(tmp, "ask.c"), os.path.join(tmp, "ask")
        with open(source, "w") as out:
            out.write("\n".join(lines) + "\n")
        subprocess.run([compiler, source, "-o", program, "-I", os.path.join(ROOT, "inputwell"),
                        "-I", os.path.join(ROOT, "common")] + sdl_cflags(), check=True)
        output = subprocess.run([program], check=True, capture_output=True, text=True).stdout
    answers = {"constant": {}, "event": {}, "record": {}}
    for line in output.splitlines():
        kind, key, value = line.split()
        answers[kind][key] = int(value)
    return answers


def check_types(function):
    """Every type the function uses is one the description says the kind of."""
    for where, t in [("its result", function["result"])] + [(f'argument {a["name"]}', a["type"])
                                                             for a in function["args"]]:
        if t not in TYPES:
            sys.exit(f'generate.py: {function["name"]}, {where}: the type {t!r} is not one the description '
                     "knows (add its row to TYPES in scripts/flatsdl_gen/model.py)")


def parse_facts(export):
    """The export's \\facts tag as a dict, every word of it checked."""
    where = f'generate.py: {export["name"]}'
    text = export["doc"].pop("facts")
    if text is None:
        sys.exit(f"{where} has no \\facts tag: say what its result means (result=...)")
    args = [a["name"] for a in export["args"]]
    facts = {}
    for word in text.split():
        key, _, value = word.partition("=")
        if key == "result" and value in RESULTS:
            facts[key] = value
        elif key in ARG_FACTS and value in args:
            facts[key] = value
        elif key == "nullable" and value and set(value.split(",")) <= set(args):
            facts[key] = value.split(",")
        elif key in FLAG_FACTS and not value:
            facts[key] = True
        else:
            sys.exit(f"{where}: \\facts {word} is not a fact about it (see scripts/flatsdl_gen/describe.py)")
    if "result" not in facts:
        sys.exit(f"{where}: its \\facts tag does not say what its result means (result=...)")
    return facts


def describe():
    exports, data, versions = [], [], {}
    for lib in LIBRARIES:
        found, symbols, versions[lib] = parse_header(lib)
        exports += found
        data += symbols
    if len({json.dumps(v, sort_keys=True) for v in versions.values()}) != 1:
        sys.exit(f"generate.py: the headers give different versions: {versions}")
    fields = parse_record()
    sdl = ask_sdl(fields)
    # 32-bit is every host with 4-byte pointers: wasm32, armhf, i686.
    record = {"fields": fields, "64-bit": layout(fields, 8), "32-bit": layout(fields, 4)}
    measured = {"size": sdl["record"]["size"],
                "fields": {f["name"]: sdl["record"][f["name"]] for f in fields}}
    computed = {"size": record["64-bit"]["size"],
                "fields": {f["name"]: f["offset"] for f in record["64-bit"]["fields"]}}
    if measured != computed:
        sys.exit(f"generate.py: EveRecord is {measured} here, not {computed}")
    constants = [{"group": group, "name": name, "value": sdl["constant"][name]}
                 for group, names in CONSTANTS for name in names]
    helpers = [{"name": name, "args": [{"name": a[0], "type": a[1], **({"default": a[2]} if len(a) > 2 else {})}
                                       for a in args],
                "result": result, "doc": doc} for name, args, result, doc in HELPERS]
    version = versions["glasspane"]
    for e in exports:
        check_types(e)
        facts = parse_facts(e)
        e["facts"] = {k: v for k, v in facts.items() if k != "nullable"}
        for a in e["args"]:
            a["nullable"] = a["name"] in facts.get("nullable", [])
    for d in data:
        del d["doc"]["facts"]
    names = {symbol["name"] for symbol in exports + data}
    for symbol in exports + data:
        unknown = [name for name in symbol["doc"]["sa"] if name not in names]
        if unknown:
            sys.exit(f'generate.py: {symbol["name"]}: \\sa {" ".join(unknown)} is not an export of the four')
    sdl_functions = [{"name": name, "result": result, "args": [{"name": n, "type": t} for n, t in args]}
                     for name, result, args in SDL_FUNCTIONS]
    for function in helpers + sdl_functions:
        check_types(function)
    return {"generated": notice(), "format": 2,
            "version": f'{version["MAJOR"]}.{version["MINOR"]}.{version["PATCH"]}',
            "libraries": LIBRARIES, "types": TYPES, "exports": exports, "data": data, "EveRecord": record,
            "SDL_Event": sdl["event"], "constants": constants, "helpers": helpers,
            "sdl_functions": sdl_functions}
