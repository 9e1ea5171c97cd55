"""What the linker and the tests hold the libraries to: the version scripts
and Windows .def files, the export list, the signature pins."""
from .common import NOTICE, exported_names
from .write import whole


def version_script(api, lib):
    names = exported_names(api, lib)
    return [f"/* {NOTICE}. {lib}'s exports and nothing else: a stray", "   default-visibility function stays local. */",
            "{", "  global:"] + [f"    {n};" for n in names] + ["  local: *;", "};"]


def module_definition(api, lib):
    """The Windows export definitions, for import libraries made without the
    DLL (llvm-dlltool's .lib for MSVC hosts); data is marked DATA, so a host
    must import it with __declspec(dllimport)."""
    out = [f"; {NOTICE}", f"LIBRARY {lib}.dll", "EXPORTS"]
    out += [f"    {e['name']}" for e in api["exports"] if e["library"] == lib]
    out += [f"    {d['name']} DATA" for d in api["data"] if d["library"] == lib]
    return out


def exports_sh(api):
    out = [f"# {NOTICE}", "# The exports of each library, sorted, as every build of it must show them;",
           "# sourced by the export checks of the Linux libraries and the Windows DLLs.",
           "# shellcheck disable=SC2034", "declare -A exports=("]
    for lib in api["libraries"]:
        names = exported_names(api, lib)
        out.append(f'  [{lib}]="{" ".join(names)}"')
    out.append(")")
    return out


def signatures_cpp(api):
    out = [f"// {NOTICE}.", "// Pins the type of every export as the description gives it: the parse of",
           "// the headers and what a compiler makes of them must agree.",
           "#include <cstddef>", "#include <type_traits>", ""]
    out += [f'#include "{lib}.h"' for lib in sorted(api["libraries"])]
    out += ["", "#define PIN(fn, type) static_assert(std::is_same_v<decltype(&fn), type>, #fn)", ""]
    for e in api["exports"]:
        args = ", ".join(a["type"] for a in e["args"])
        star = "" if e["result"].endswith("*") else " "
        out.append(f'PIN({e["name"]}, {e["result"]}{star}(*)({args}));')
    for d in api["data"]:
        out.append(f'static_assert(std::is_same_v<decltype({d["name"]}), {d["type"]}> && sizeof({d["name"]}) == 1);')
    # The holder's layout for the pointer size being compiled.
    pins = []
    for width in ("64-bit", "32-bit"):
        rec = api["EveRecord"][width]
        checks = " && ".join(f'offsetof(EveRecord, {f["name"]}) == {f["offset"]}' for f in rec["fields"])
        pins.append(f"static_assert(sizeof(EveRecord) == {rec['size']} && {checks});")
    out += ["#if UINTPTR_MAX > 0xFFFFFFFFu", pins[0], "#else", pins[1], "#endif"]
    return out


def outputs(api):
    files = {}
    for lib in api["libraries"]:
        files[f"cmake/exports/{lib}.map"] = whole(version_script(api, lib))
        files[f"cmake/exports/{lib}.def"] = whole(module_definition(api, lib))
    files["tests/exports.sh"] = whole(exports_sh(api))
    files["tests/headers/signatures.cpp"] = whole(signatures_cpp(api))
    return files
