"""The Java binding's generated parts, for its two artifacts.

The FFM artifact (java.lang.foreign, Java 22 and later) calls each export
through a downcall handle; the JNA artifact (Java 17) through JNA's direct
mapping. Both offer one surface, so both get the same public methods: every
export by its C name over typed handles (a wrong kind of handle is a compile
error), written here once with the call itself differing per artifact. The
constants, layouts and names both share go into the common sources.
"""
from .model import (DESCRIPTION, constant_groups, handle_kinds, holder_kind, kind as kind_of, notice, offsets,
                    record_values, spell)
from .write import blocks, whole

NOTICE = notice(source=DESCRIPTION)
BASE = "bindings/java"
PACKAGE = "dev.flatsdl"
SOURCES = "src/main/java/dev/flatsdl"

# The model spells each type three ways here: the public Java type ("java";
# Uint32 is a long, its argument checked to be in range, its result never
# negative), then the raw type of the call in each artifact ("ffm", "jna")
# and FFM's value layout ("ffm_layout").


def _kind(api, ctype):
    return api["types"][ctype]


def _public(api, ctype):
    return spell(ctype, "java", "a Java method")


def _doc(text, indent="    "):
    text = text.replace("*/", "* /").replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")
    return [f"{indent}/** {text} */"]


def _wrapper(api, export, call, null_result, flag_of, unsigned_of):
    """One public method: the checks, the call (CALL gives its text from the
    raw arguments), then what the facts say about the result."""
    name, facts = export["name"], export.get("facts", {})
    result = _public(api, export["result"])
    params = ", ".join(f"{_public(api, a['type'])} {a['name']}" for a in export["args"])
    raw_args = []
    for arg in export["args"]:
        t = _kind(api, arg["type"])
        if t["kind"] == "handle":
            raw_args.append(f"{t['handle']}.raw({arg['name']}, \"{name}\", \"{arg['name']}\")")
        elif t["kind"] == "int" and not t["signed"]:
            raw_args.append(f"Checks.uint32({arg['name']}, \"{name}\", \"{arg['name']}\")")
        elif t["kind"] == "string":
            raw_args.append(f"@{arg['name']}")  # "@": the artifact converts the string
        else:
            raw_args.append(arg["name"])
    lines = _doc(export["doc"]["summary"] + (" Returns " + export["doc"]["returns"]
                                            if export["doc"].get("returns") else ""))
    lines.append(f"    public static {result} {name}({params}) {{")
    body = call(export, raw_args)
    kind = _kind(api, export["result"])
    after = []
    if facts.get("frees"):
        freed = facts["frees"]
        after.append(f"        if ({freed} != null) {freed}.release();")
    if facts.get("shuts_down"):
        after.append("        Handle.shutDown();")
    lines += ["        " + line for line in body] + after
    if kind["kind"] != "void":
        if kind["kind"] == "handle":
            if facts.get("same_as"):
                same = facts["same_as"]
                lines.append(f"        return {null_result} ? null : {same};")
            else:
                owner = facts["owner"] if facts.get("owner") else "null"
                bound = "false" if kind["handle"] == holder_kind(api) else "true"
                lines.append(f"        return {null_result} ? null : new {kind['handle']}(result, {owner}, {bound});")
        elif kind["kind"] == "bool":
            lines.append(f"        return {flag_of};")
        elif kind["kind"] == "int" and not kind["signed"]:
            lines.append(f"        return {unsigned_of};")
        else:
            lines.append("        return result;")
    lines.append("    }")
    return lines


# -- FFM -----------------------------------------------------------------------------

def _ffm_descriptor(api, result, args):
    layouts = [spell(a["type"], "ffm_layout", a["name"]) for a in args]
    if kind_of(api, result) == "void":
        return f"FunctionDescriptor.ofVoid({', '.join(layouts)})"
    return f"FunctionDescriptor.of({', '.join([spell(result, 'ffm_layout', 'its result')] + layouts)})"


def _ffm_raw(api, ctype):
    return spell(ctype, "ffm", "an FFM call")


# Each handle is a static final field called with invokeExact, which the JIT
# inlines down to the native stub; a pointer argument stays a MemorySegment.
# What each way of calling costs: docs/performance.md ("In one process").
def _ffm_declarations(api):
    lines = ["// Each export's downcall handle; critical (no thread state change) unless",
             "// the call blocks."]
    for e in api["exports"]:
        critical = "false" if e.get("facts", {}).get("blocks") else "true"
        lines.append(f"private static final MethodHandle {e['name']}_ = downcall({e['library'].upper()}, "
                     f"\"{e['name']}\", {_ffm_descriptor(api, e['result'], e['args'])}, {critical});")
    lines.append("// The SDL2 functions the helpers call, found through glasspane.")
    for f in api["sdl_functions"]:
        lines.append(f"private static final MethodHandle {f['name']}_ = downcall(SDL, \"{f['name']}\", "
                     f"{_ffm_descriptor(api, f['result'], f['args'])}, false);")
    return ["    " + line for line in lines]


def _ffm_call(api):
    def call(export, raw_args):
        strings = [a["name"] for a in export["args"] if _kind(api, a["type"])["kind"] == "string"]
        args = [f"text_{a[1:]}" if a.startswith("@") else a for a in raw_args]
        kind = _kind(api, export["result"])["kind"]
        raw = _ffm_raw(api, export["result"])
        invoke = f"{export['name']}_.invokeExact({', '.join(args)})"
        lines = [] if kind == "void" else [f"{raw} result;"]
        lines.append("try (Arena arena = Arena.ofConfined()) {" if strings else "try {")
        lines += [f"    MemorySegment text_{s} = text(arena, {s}, \"{export['name']}\", \"{s}\");" for s in strings]
        lines.append(f"    {invoke};" if kind == "void" else f"    result = ({raw}) {invoke};")
        lines += ["} catch (Throwable t) {", f"    throw failed(\"{export['name']}\", t);", "}"]
        return lines
    return call


# -- JNA -----------------------------------------------------------------------------

def _jna_declarations(api):
    lines = ["// Each library's exports as JNA direct-mapped natives, registered with the",
             "// library found by its full path."]
    libraries = api["libraries"] + ["SDL2"]
    for library in libraries:
        title = library[0].upper() + library[1:]
        lines.append(f"static final class {title} {{")
        lines.append(f"    static {{ Native.register({title}.class, library(\"{library}\")); }}")
        lines.append("")
        functions = ([e for e in api["exports"] if e["library"] == library] if library != "SDL2"
                     else api["sdl_functions"])
        for f in functions:
            params = ", ".join(f"{spell(a['type'], 'jna', f['name'])} {a['name']}" for a in f["args"])
            result = f["result"]
            result = "Pointer" if kind_of(api, result) == "string" else spell(result, "jna", f["name"])  # read back as UTF-8
            lines.append(f"    static native {result} {f['name']}({params});")
        lines.append("}")
    return ["    " + line if line else "" for line in lines]


def _jna_call(api):
    def call(export, raw_args):
        args = [f"text({a[1:]}, \"{export['name']}\", \"{a[1:]}\")" if a.startswith("@") else a for a in raw_args]
        title = export["library"][0].upper() + export["library"][1:]
        invoke = f"{title}.{export['name']}({', '.join(args)});"
        result = export["result"]
        return [invoke if kind_of(api, result) == "void" else f"{spell(result, 'jna', export['name'])} result = {invoke}"]
    return call


# -- the handle classes, one per kind and artifact -------------------------------------

def _handle_class(api, kind, raw_type, imports, eve_reader):
    holder = kind == holder_kind(api)
    values = [f["name"] for f in record_values(api)]
    spoken = ", ".join(values[:-1]) + " and " + values[-1]
    lines = [f"// {NOTICE}", f"package {PACKAGE};", ""] + imports + ([""] if imports else []) + [
        f"/** A handle to an SDL2 {kind.lower()} from the libraries, or from the helpers. */"
        if not holder else f"/** An event holder from newEve(): {spoken} read its record. */",
        f"public final class {kind} extends Handle {{",
        f"    final {raw_type} raw;",
        "",
        f"    {kind}({raw_type} raw, Handle owner, boolean sdl) {{",
        "        super(owner, sdl);",
        f"        this.raw = {eve_reader['wrap'] if holder else 'raw'};",
        "    }",
        "",
        "    /** The raw pointer for a call: null is NULL; a released handle is refused. */",
        f"    static {raw_type} raw({kind} handle, String export, String argument) {{",
        f"        if (handle == null) return {eve_reader['null']};",
        "        handle.check(export, argument);",
        "        return handle.raw;",
        "    }",
    ]
    if holder:
        for field in values:
            lines += ["", f"    /** The record's {field}, as mouseEveCode() last loaded it. */",
                      f"    public int {field}() {{",
                      f"        check(\"{field}\", \"holder\");",
                      f"        return {eve_reader['read'].format(field=field.upper())};",
                      "    }"]
        layouts = {name: [offsets(api, name)[field] for field in values] + [api["EveRecord"][name]["size"]]
                   for name in ("64-bit", "32-bit")}
        lines += ["",
                  "    /** A target's sizes of a pointer and of a C long, in bytes. */",
                  "    record Target(long pointerSize, long longSize) {",
                  "    }",
                  "",
                  "    /** This process's. */",
                  f"    static final Target HERE = new Target({eve_reader['pointer']}, {eve_reader['long']});",
                  "",
                  "    /**",
                  f"     * The offsets of {spoken} in the record and its size, on TARGET.",
                  "     * The record holds a pointer and ints, no C long, so the pointer's size",
                  "     * alone chooses: 64-bit Windows, whose long is 4 bytes, has the same",
                  "     * layout as 64-bit Linux.",
                  "     */",
                  "    static long[] layout(Target target) {",
                  "        return target.pointerSize() == 8 ? new long[] {"
                  + ", ".join(map(str, layouts["64-bit"])) + "} : new long[] {"
                  + ", ".join(map(str, layouts["32-bit"])) + "};",
                  "    }",
                  ""]
        lines += [f"    static final long {field.upper()} = layout(HERE)[{i}];" for i, field in enumerate(values)]
        lines.append(f"    static final long SIZE = layout(HERE)[{len(values)}];")
    lines.append("}")
    return whole(lines)


FFM_EVE = {"wrap": "raw.reinterpret(SIZE)", "null": "MemorySegment.NULL",
           "read": "raw.get(ValueLayout.JAVA_INT, {field})", "pointer": "ValueLayout.ADDRESS.byteSize()",
           "long": "Linker.nativeLinker().canonicalLayouts().get(\"long\").byteSize()"}
JNA_EVE = {"wrap": "raw", "null": "null", "read": "raw.getInt({field})", "pointer": "Native.POINTER_SIZE",
           "long": "Native.LONG_SIZE"}


# -- what both artifacts share -----------------------------------------------------------

def _constants(api):
    lines = [f"// {NOTICE}", f"package {PACKAGE};", "",
             "/** SDL2's constants a host needs, the SDL_Event offsets the helpers write,",
             " *  and the names of everything the binding offers. */",
             "public interface Constants {",
             f"    /** The libraries' version. */",
             f"    String VERSION = \"{api['version']}\";"]
    for group, constants in constant_groups(api):
        lines += ["", f"    // {group}"]
        lines += [f"    int {c['name']} = {c['value']:#x};" if c["value"] > 255 else f"    int {c['name']} = {c['value']};"
                  for c in constants]
    lines += ["", "    // SDL_Event's size and the offsets the helpers write, from SDL2's headers."]
    for key, value in api["SDL_Event"].items():
        lines.append(f"    int EVENT_{key.upper()} = {value};")
    lines += ["", "    /** Every export, by its C name, in the headers' order. */",
              "    String[] EXPORTS = {" + ", ".join(f'"{e["name"]}"' for e in api["exports"]) + "};",
              "    /** The helpers beside the exports. */",
              "    String[] HELPERS = {" + ", ".join(f'"{h["name"]}"' for h in api["helpers"]) + "};",
              "}"]
    return whole(lines)


def _defaults(api):
    """Each helper's overloads without its defaulted trailing arguments."""
    lines = []
    for helper in api["helpers"]:
        args = helper["args"]
        for count in range(len(args) - 1, -1, -1):
            if "default" not in args[count]:
                break
            kept = args[:count]
            params = ", ".join(f"{_public(api, a['type'])} {a['name']}" for a in kept)
            passed = ", ".join([a["name"] for a in kept] + [a["default"] for a in args[count:]])
            result = _public(api, helper["result"])
            lines += _doc(f"{helper['name']} with {', '.join(a['name'] + ' ' + a['default'] for a in args[count:])}.")
            lines += [f"    public static {result} {helper['name']}({params}) {{",
                      f"        {'' if result == 'void' else 'return '}{helper['name']}({passed});", "    }", ""]
    return lines[:-1]


def outputs(api):
    files = {f"{BASE}/common/{SOURCES}/Constants.java": _constants(api)}
    for kind in sorted(handle_kinds(api)):
        files[f"{BASE}/ffm/{SOURCES}/{kind}.java"] = _handle_class(
            api, kind, "MemorySegment", ["import java.lang.foreign.MemorySegment;"]
            + (["import java.lang.foreign.Linker;", "import java.lang.foreign.ValueLayout;"] if kind == holder_kind(api) else []),
            FFM_EVE)
        files[f"{BASE}/jna/{SOURCES}/{kind}.java"] = _handle_class(
            api, kind, "Pointer", ["import com.sun.jna.Pointer;"]
            + (["import com.sun.jna.Native;"] if kind == holder_kind(api) else []), JNA_EVE)
    for artifact, declarations, call, null_result, flag, unsigned in [
            ("ffm", _ffm_declarations, _ffm_call, "result.address() == 0", "result",
             "Integer.toUnsignedLong(result)"),
            ("jna", _jna_declarations, _jna_call, "result == null", "result != 0",
             "Integer.toUnsignedLong(result)")]:
        exports = []
        for export in api["exports"]:
            exports += _wrapper(api, export, call(api), null_result, flag, unsigned) + [""]
        path = f"{BASE}/{artifact}/{SOURCES}/Flatsdl.java"
        files[path] = blocks(path, {"declarations": declarations(api), "exports": exports[:-1],
                                    "defaults": _defaults(api)})
    return files
