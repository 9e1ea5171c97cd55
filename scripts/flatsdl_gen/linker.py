"""What the linker holds the libraries to: each library's version script
(cmake/exports/NAME.map) and Windows export definitions (NAME.def)."""
from .model import data_of, exported_names, notice
from .write import whole


def version_script(api, lib):
    names = exported_names(api, lib)
    return [f"/* {notice()}. {lib}'s exports and nothing else: a stray", "   default-visibility function stays local. */",
            "{", "  global:"] + [f"    {n};" for n in names] + ["  local: *;", "};"]


def module_definition(api, lib):
    """The Windows export definitions, for import libraries made without the
    DLL (llvm-dlltool's .lib for MSVC hosts); data is marked DATA, so a host
    must import it with __declspec(dllimport)."""
    out = [notice(";"), f"LIBRARY {lib}.dll", "EXPORTS"]
    out += [f"    {e['name']}" for e in api["exports"] if e["library"] == lib]
    out += [f"    {d['name']} DATA" for d in data_of(api, lib)]
    return out


def outputs(api):
    files = {}
    for lib in api["libraries"]:
        files[f"cmake/exports/{lib}.map"] = whole(version_script(api, lib))
        files[f"cmake/exports/{lib}.def"] = whole(module_definition(api, lib))
    return files
