"""What the tests hold every build of the libraries to: the export list
(tests/exports.sh), which the export checks of the Linux libraries and the
Windows DLLs compare against, and the signature pins
(tests/headers/signatures.cpp), which a compiler holds the headers to."""
from .model import exported_names, notice
from .write import whole


def exports_sh(api):
    out = [notice("#"), "# The exports of each library, sorted, as every build of it must show them;",
           "# sourced by the export checks of the Linux libraries and the Windows DLLs.",
           "# shellcheck disable=SC2034", "declare -A exports=("]
    for lib in api["libraries"]:
        names = exported_names(api, lib)
        out.append(f'  [{lib}]="{" ".join(names)}"')
    out.append(")")
    return out


def signatures_cpp(api):
    out = [notice("//", stop="."), "// Pins the type of every export as the description gives it: the parse of",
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
    return {"tests/exports.sh": whole(exports_sh(api)), "tests/headers/signatures.cpp": whole(signatures_cpp(api))}
