"""The Go binding's generated files, in bindings/go/raw: the declarations
every build shares (constants, EveRecord and its layout checks, the tables
of exports and helpers by C name), and the calls through each FFI: purego
(when cgo is off, as in cross-builds and without a C compiler, or with the
flatsdl_purego build tag, and always on Windows) and cgo (otherwise: the
faster). With cgo, the four libraries are compiled into the program from
their sources (raw/lib_NAME.cpp include them, their exports renamed so that
they clash with no other C in the program) unless the flatsdl_loaded tag
asks for the prebuilt ones loaded at run time."""
from .model import DESCRIPTION, constant_groups, is_holder, kind, notice, offsets, sdl_handles, spell
from .write import whole

NOTICE = notice("//", source=DESCRIPTION, go=True)
KEYWORDS = {"break", "case", "chan", "const", "continue", "default", "defer", "else", "fallthrough",
            "for", "func", "go", "goto", "if", "import", "interface", "map", "package", "range",
            "return", "select", "struct", "switch", "type", "var"}


def aligned(rows, sep=" "):
    """Lines "\tLEFT<sep>RIGHT" with RIGHT in one column, as gofmt lays out a run."""
    width = max(len(left) for left, _ in rows)
    return [f"\t{left}{sep}{' ' * (width - len(left))}{right}" for left, right in rows]


def go_name(c_name):
    """An exported Go name for a C name: its first letter capitalised, nothing else changed."""
    return c_name[0].upper() + c_name[1:]


def arg_name(name):
    return name + "_" if name in KEYWORDS else name


def go_type(api, c_type):
    return spell(c_type, "go", "a Go declaration")


def c_type(api, c_name):
    return spell(c_name, "cgo", "a cgo shim")


def signature(api, fn):
    params = ", ".join(f"{arg_name(a['name'])} {go_type(api, a['type'])}" for a in fn["args"])
    result = "" if fn["result"] == "void" else " " + go_type(api, fn["result"])
    return params, result


def needs_reflection(api, fn):
    """purego's SyscallN passes and returns integers only: doubles and
    strings go through RegisterFunc."""
    return any(kind(api, t) in ("double", "string") for t in [fn["result"]] + [a["type"] for a in fn["args"]])


def common(api):
    out = [NOTICE, "", "package raw", "", 'import "unsafe"', ""]
    handles = sorted(k for _, k in sdl_handles(api))
    out += ["// SDL2's handles: each kind its own type, so that one cannot stand for",
            "// another; 0 is NULL.", "type ("]
    out += aligned([(h, "uintptr") for h in handles])
    out += [")", "", "// Version is the libraries' version, as their headers give it.",
            f'const Version = "{api["version"]}"', "", "// SDL2's constants, with SDL2's own values.", "const ("]
    for i, (group, constants) in enumerate(constant_groups(api)):
        out += ([""] if i else []) + [f"\t// {group}"] + aligned([(c["name"], f"= {c['value']}") for c in constants])
    out += [")", "", "// Where the helpers write into an SDL_Event, from SDL2's headers.", "const ("]
    out += aligned([(f"event_{k}", f"= {v}") for k, v in api["SDL_Event"].items()])
    out += [")", ""]
    record = api["EveRecord"]
    out += ["// EveRecord is the event holder's record: read X, Y and Button after",
            "// MouseEveCode(). Its layout is the libraries' for the host's pointer size.",
            "type EveRecord struct {"]
    out += aligned([(go_name(f["name"]), "uintptr" if f["type"] == "SDL_Event *" else go_type(api, f["type"]))
                    for f in record["fields"]])
    out += ["}", "", "// The record's offsets as the libraries lay it out, on a 64-bit",
            "// host and on a 32-bit one (wasm32, armhf, i686): a build whose EveRecord",
            "// differs does not compile (one of each pair of differences is negative).",
            "const is64 = unsafe.Sizeof(uintptr(0)) / 8", ""]
    # The size is checked by the tests: vet before Go 1.21 leaves a struct's
    # trailing padding out of a constant Sizeof.
    checks = []
    wide, narrow = offsets(api, "64-bit"), offsets(api, "32-bit")
    checks += [(f"unsafe.Offsetof(EveRecord{{}}.{go_name(n)})", wide[n], narrow[n]) for n in wide]
    for expr, w, n in checks:
        out.append(f"const _ = {expr} - ({w}*is64 + {n}*(1-is64))")
        out.append(f"const _ = ({w}*is64 + {n}*(1-is64)) - {expr}")
    out += ["",
            "// Record describes the layouts the checks above hold for, by field name.",
            "var Record = map[string]map[string]uintptr{"]
    for layout in ("64-bit", "32-bit"):
        fields = ", ".join(f'"{f["name"]}": {f["offset"]}' for f in record[layout]["fields"])
        out.append(f'\t"{layout}": {{"size": {record[layout]["size"]}, {fields}}},')
    out += ["}", "", "// Exports is every export by its C name: the function that calls it.",
            "var Exports = map[string]any{"]
    out += aligned([(f'"{e["name"]}":', go_name(e["name"]) + ",") for e in api["exports"]])
    out += ["}", "", "// Helpers is every helper by its name in the other bindings.", "var Helpers = map[string]any{"]
    out += aligned([(f'"{h["name"]}":', go_name(h["name"]) + ",") for h in api["helpers"]])
    out += ["}", "", "// Constants is every constant by name.", "var Constants = map[string]int64{"]
    out += aligned([(f'"{c["name"]}":', c["name"] + ",") for c in api["constants"]])
    out += ["}", "", "// The libraries in load order, and each export's and data symbol's library.",
            f"var libraries = [...]string{{{', '.join(repr(n).replace(chr(39), chr(34)) for n in api['libraries'])}}}",
            "", "var symbols = [...]struct {"]
    out += aligned([("library", "int"), ("name", "string"), ("addr", "*uintptr")]) + ["}{"]
    index = {name: i for i, name in enumerate(api["libraries"])}
    for e in api["exports"] + api["data"]:
        out.append(f'\t{{{index[e["library"]]}, "{e["name"]}", &fn_{e["name"]}}},')
    out += ["}", "", "// The SDL2 functions the helpers call, found through glasspane.", "var sdlSymbols = [...]struct {"]
    out += aligned([("name", "string"), ("addr", "*uintptr")]) + ["}{"]
    out += [f'\t{{"{s["name"]}", &fn_{s["name"]}}},' for s in api["sdl_functions"]]
    out += ["}", "", "var ("]
    out += aligned([(f"fn_{e['name']}", "uintptr") for e in api["exports"] + api["data"] + api["sdl_functions"]])
    out += [")"]
    return out


def doc_lines(fn):
    doc = fn["doc"]
    text = f"{go_name(fn['name'])} calls {fn['name']}: {doc['summary']}"
    if doc.get("returns"):
        text += " Returns " + doc["returns"][0].lower() + doc["returns"][1:]
    lines, line = [], "//"
    for word in text.split():
        if len(line) + 1 + len(word) > 100:
            lines.append(line)
            line = "//"
        line += " " + word
    return lines + [line]


def text_checks(api, fn):
    """A string argument goes to C with a NUL added, so one inside would cut
    it: load.go's noNUL panics first, naming the export and the argument."""
    return [f'\tnoNUL("{fn["name"]}", "{a["name"]}", {arg_name(a["name"])})'
            for a in fn["args"] if kind(api, a["type"]) == "string"]


def purego(api):
    out = [NOTICE, "", "//go:build !cgo || flatsdl_purego || windows", "", "package raw", "", "import (",
           '\t"unsafe"', "", '\t"github.com/ebitengine/purego"', ")", "",
           "var _ unsafe.Pointer", ""]
    reflected = []
    for fn, exported in [(e, True) for e in api["exports"]] + [(s, False) for s in api["sdl_functions"]]:
        name = fn["name"]
        params, result = signature(api, fn)
        go = go_name(name) if exported else "c_" + name
        names = [arg_name(a["name"]) for a in fn["args"]]
        if exported:
            out += doc_lines(fn)
        out.append(f"func {go}({params}){result} {{")
        out.append(f'\tif fn_{name} == 0 {{\n\t\tpanic(missing("{name}"))\n\t}}')
        out += text_checks(api, fn)
        if needs_reflection(api, fn):
            reflected.append(fn)
            call = f"rf_{name}({', '.join(names)})"
            out.append(f"\t{'return ' if result else ''}{call}")
        else:
            args = "".join(f", {uintptr(api, a['type'], n)}" for a, n in zip(fn["args"], names))
            call = f"purego.SyscallN(fn_{name}{args})"
            res = fn["result"]
            if res == "void":
                out.append(f"\t{call}")
            else:
                out.append(f"\tr, _, _ := {call}")
                out.append(f"\treturn {from_uintptr(api, res)}")
        out += ["}", ""]
    out.append("var (")
    out += aligned([(f"rf_{fn['name']}", f"func({', '.join(go_type(api, a['type']) for a in fn['args'])})"
                     + ("" if fn["result"] == "void" else " " + go_type(api, fn["result"]))) for fn in reflected])
    out += [")", "", "// bind makes callable what SyscallN cannot call.", "func bind() {"]
    for fn in reflected:
        out.append(f"\tif fn_{fn['name']} != 0 {{\n\t\tpurego.RegisterFunc(&rf_{fn['name']}, fn_{fn['name']})\n\t}}")
    out.append("}")
    return out


def uintptr(api, c_name, name):
    k = kind(api, c_name)
    if k == "pointer" or is_holder(api, c_name):
        return f"uintptr(unsafe.Pointer({name}))"
    if k == "bool":
        return f"boolArg({name})"
    return f"uintptr({name})"


def from_uintptr(api, c_name):
    if is_holder(api, c_name):
        return "*(**EveRecord)(unsafe.Pointer(&r)) // C's memory, never Go's"
    if kind(api, c_name) == "bool":
        return "r&0xff != 0"
    return f"{go_type(api, c_name)}(r)"


def cgo(api):
    shims = []
    for fn in api["exports"] + api["sdl_functions"]:
        name = fn["name"]
        res = "void" if fn["result"] == "void" else c_type(api, fn["result"])
        if kind(api, fn["result"]) == "string":
            res = "const char *"
        params = "".join(f", {c_type(api, a['type'])} {arg_name(a['name'])}" for a in fn["args"])
        casts = ", ".join(f"{c_type(api, a['type'])}" for a in fn["args"]) or "void"
        casts = casts.replace("uintptr_t", "void *")
        args = ", ".join(f"(void *){arg_name(a['name'])}" if kind(api, a["type"]) == "handle" else arg_name(a["name"])
                         for a in fn["args"])
        ret = "return " if res != "void" else ""
        wrapped = f"(uintptr_t)" if kind(api, fn["result"]) == "handle" else ""
        fres = "void *" if kind(api, fn["result"]) == "handle" else res
        shims.append(f"static {res} call_{name}(uintptr_t fn{params}) {{")
        shims.append(f"\t{ret}{wrapped}(({fres} (*)({casts}))fn)({args});")
        shims.append("}")
    out = [NOTICE, "", "//go:build cgo && !flatsdl_purego && !windows", "", "package raw", "", "/*", "#include <stdbool.h>",
           "#include <stdint.h>", "#include <stdlib.h>", ""] + shims + ["*/", 'import "C"', "", 'import "unsafe"', "",
                                                                       "var _ unsafe.Pointer", ""]
    for fn, exported in [(e, True) for e in api["exports"]] + [(s, False) for s in api["sdl_functions"]]:
        name = fn["name"]
        params, result = signature(api, fn)
        go = go_name(name) if exported else "c_" + name
        if exported:
            out += doc_lines(fn)
        out.append(f"func {go}({params}){result} {{")
        out.append(f'\tif fn_{name} == 0 {{\n\t\tpanic(missing("{name}"))\n\t}}')
        out += text_checks(api, fn)
        args = []
        for a in fn["args"]:
            n, k = arg_name(a["name"]), kind(api, a["type"])
            if k == "string":
                out.append(f"\tc_{n} := C.CString({n})\n\tdefer C.free(unsafe.Pointer(c_{n}))")
                args.append(f"c_{n}")
            elif is_holder(api, a["type"]):
                args.append(f"C.uintptr_t(uintptr(unsafe.Pointer({n})))")
            elif k == "handle":
                args.append(f"C.uintptr_t({n})")
            elif k == "pointer":
                args.append(n)
            elif k == "bool":
                args.append(f"C.bool({n})")
            else:
                args.append(f"C.{c_type(api, a['type'])}({n})")
        call = f"C.call_{name}(C.uintptr_t(fn_{name}){''.join(', ' + x for x in args)})"
        res = fn["result"]
        if res == "void":
            out.append(f"\t{call}")
        elif is_holder(api, res):
            out.append(f"\tr := uintptr({call})")
            out.append("\treturn *(**EveRecord)(unsafe.Pointer(&r)) // C's memory, never Go's")
        elif kind(api, res) == "string":
            out.append(f"\treturn C.GoString({call})")
        else:
            out.append(f"\treturn {go_type(api, res)}({call})")
        out += ["}", ""]
    out.append("func bind() {}")
    return out


# The build of the four libraries compiled into a cgo program: what is left
# of a cgo build once purego, the flatsdl_loaded tag and Windows are not.
LINKED = "cgo && !flatsdl_purego && !flatsdl_loaded && !windows"
# Where the sources are: in the module as scripts/lib/package/go.sh lays them out
# (raw/csrc/), else in the source tree the module sits in (three folders up).
SOURCES = ["${SRCDIR}/csrc", "${SRCDIR}/../../.."]


def renamed(name):
    return "flatsdl_go_" + name


def names_header(api):
    out = [notice("/*", source=DESCRIPTION, go=True), "",
           "/* The libraries' exports under names of the Go binding's own when they",
           " * are compiled into a Go program: a program may hold other C code, or",
           " * other copies of these libraries, and a C name is one for the whole",
           " * program. */", "#ifndef FLATSDL_GO_NAMES_H", "#define FLATSDL_GO_NAMES_H", ""]
    out += [f"#define {e['name']} {renamed(e['name'])}" for e in api["exports"] + api["data"]]
    out += ["", "#endif"]
    return out


def library_source(api, library):
    return [NOTICE, "", f"//go:build {LINKED}", "",
            f"// {library} compiled into the Go program, as its own build makes it but",
            "// with the Go binding's names for its exports.",
            '#include "flatsdl_go_names.h"', "",
            f'#include "{library}/{library}.cpp"']


def linked(api):
    entries = api["exports"] + api["data"]
    sdl = api["sdl_functions"]
    flags = " ".join(f"-I{d} -I{d}/common" for d in SOURCES)
    out = [NOTICE, "", f"//go:build {LINKED}", "", "package raw", "", "/*",
           "#cgo pkg-config: sdl2", f"#cgo CPPFLAGS: {flags}",
           "#cgo CXXFLAGS: -std=c++17 -fno-exceptions -fno-rtti -fno-builtin-printf",
           "#include <stdint.h>", '#include "flatsdl_go_names.h"']
    out += [f'#include "{name}/{name}.h"' for name in api["libraries"]]
    out += ["", "static void flatsdl_linked(uintptr_t *to) {"]
    for i, e in enumerate(entries + sdl):
        sign = "&" if e in api["data"] else ""
        out.append(f"	to[{i}] = (uintptr_t){sign}{e['name']};")
    out += ["}", "*/", 'import "C"', "",
            "// CompiledIn says whether the libraries are compiled into the program (a",
            "// cgo build without the flatsdl_loaded tag) or loaded at run time.",
            "const CompiledIn = true", "",
            "// link takes every export's and SDL2 function's address from the",
            "// libraries compiled in: there is nothing to look for.",
            "func link() error {",
            f"	var addrs [{len(entries) + len(sdl)}]C.uintptr_t",
            "	C.flatsdl_linked(&addrs[0])",
            "	for i, s := range symbols {",
            "		*s.addr = uintptr(addrs[i])",
            "	}",
            "	for i, s := range sdlSymbols {",
            "		*s.addr = uintptr(addrs[len(symbols)+i])",
            "	}",
            "	bind()",
            "	return nil",
            "}"]
    return out


def outputs(api):
    files = {f"bindings/go/raw/lib_{name}.cpp": whole(library_source(api, name)) for name in api["libraries"]}
    return files | {
        "bindings/go/raw/flatsdl_go_names.h": whole(names_header(api)),
        "bindings/go/raw/linked_cgo.go": whole(linked(api)),
        "bindings/go/raw/api.go": whole(common(api)),
        "bindings/go/raw/calls_purego.go": whole(purego(api)),
        "bindings/go/raw/calls_cgo.go": whole(cgo(api)),
    }
