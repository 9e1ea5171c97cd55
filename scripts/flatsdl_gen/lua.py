"""The LuaJIT binding (flatsdl.lua): the cdef, the checked exports, the
constants and the LuaLS annotations."""
from .model import (arg_spell, by_library, c_declarator, c_signature, data_of, field_type, grouped_constants,
                    handle_kind, holder_kind, layouts, number, record_values, result_spell, sdl_handles, spell)
from .write import blocks


def cdef(api):
    out = ["ffi.cdef [["]
    out += [f"typedef struct {t[:-2]} {t[:-2]};" for t, _ in sdl_handles(api)]
    out += ["typedef uint32_t Uint32;", "", "typedef struct EveRecord {"]
    out += [f"    {c_declarator(field_type(f), f['name'])};" for f in api["EveRecord"]["fields"]]
    out.append("} EveRecord;")
    for lib, exports in by_library(api):
        out += ["", f"/* {lib} */"]
        out += [f'extern {d["type"]} {d["name"]};' for d in data_of(api, lib)]
        out += [c_signature(e) + ";" for e in exports]
    out.append("]]")
    out += ["", "-- EveRecord as the libraries lay it out, by pointer size.", "local RECORD_LAYOUTS = {"]
    for pointer, layout in layouts(api):
        offsets = ", ".join(f'{f["name"]} = {f["offset"]}' for f in layout["fields"])
        out.append(f"  [{pointer}] = {{ size = {layout['size']}, offsets = {{ {offsets} }} }},")
    out.append("}")
    return out


def sdl_cdef(api):
    out = ["ffi.cdef [[", "/* the few raw SDL2 calls the helpers use */"]
    for fn in api["sdl_functions"]:
        args = ", ".join(c_declarator(a["type"], a["name"]) for a in fn["args"]) or "void"
        out.append(f'{c_declarator(fn["result"], fn["name"])}({args});')
    return out + ["]]"]


def checked_args(api, e, quote):
    """The call's arguments, each through its check, which names the export
    and the argument (and, for a handle, the kind it must be)."""
    def one(a):
        check = arg_spell(e, a, "check")
        if not check:
            return a["name"]
        kind = f'{quote}{handle_kind(api, a["type"])}{quote}, ' if check == "handle" else ""
        return f'{check}({a["name"]}, {kind}{quote}{e["name"]}{quote}, {quote}{a["name"]}{quote})'
    return ", ".join(one(a) for a in e["args"])


def exports(api):
    out = ["-- Every export, by library.", "M.EXPORTS = {"]
    for lib, functions in by_library(api):
        out.append(f'  {lib} = {{ {", ".join(chr(34) + e["name"] + chr(34) for e in functions)} }},')
    out += ["}", "",
            "-- Each export checks its arguments (naming itself and the argument) and",
            "-- gives a handle of its kind, kept with its owner, or nil for a NULL",
            "-- result (a NULL cdata would test true in Lua); a released handle is",
            "-- refused: the handle a call frees, and every SDL2 one after a shutdown."]
    for e in api["exports"]:
        facts = e["facts"]
        names = ", ".join(a["name"] for a in e["args"])
        call = f'{e["library"]}.{e["name"]}({checked_args(api, e, chr(34))})'
        out.append(f'function M.{e["name"]}({names})')
        if "same_as" in facts:
            out += [f"  if {call} == nil then return nil end", f"  return {facts['same_as']}"]
        elif facts["result"] == "handle":
            owner = facts.get("owner", "nil")
            out.append(f'  return make("{handle_kind(api, e["result"])}", {call}, {owner})')
        elif e["result"] == "void":
            out.append(f"  {call}")
        else:
            out.append(f"  return {call}")
        if "frees" in facts:
            out.append(f'  release({facts["frees"]}, "{e["name"]}")')
        if facts.get("shuts_down"):
            out.append("  shut_down()")
        out.append("end")
    return out


def constants(api):
    out = [f'M.VERSION = "{api["version"]}"', ""]
    out += grouped_constants(api, lambda c: f'M.{c["name"]} = {number(c["value"])}')
    ev = api["SDL_Event"]
    out += ["", "-- SDL_Event's size and the offsets the helpers write, from SDL2's headers.",
            "local EVENT = { " + ", ".join(f"{k} = {v}" for k, v in ev.items()) + " }"]
    return out


def annotations(api):
    out = ["-- Types for the Lua language server (LuaLS)."]
    out += [f"---@class flatsdl.{name}: ffi.cdata*" for _, name in sdl_handles(api)]
    out.append(f"---@class flatsdl.{holder_kind(api)}: ffi.cdata*")
    out += [f'---@field {f["name"]} {spell(f["type"], "luals", "EveRecord")}' for f in record_values(api)]
    out += ["", "---@class flatsdl", "---@field LIB_DIR string", "---@field VERSION string"]
    for e in api["exports"]:
        args = ", ".join(f'{a["name"]}: {arg_spell(e, a, "luals")}' for a in e["args"])
        out.append(f'---@field {e["name"]} fun({args}): {result_spell(e, "luals")} {e["doc"]["summary"]}')
    for h in api["helpers"]:
        args = ", ".join(f'{a["name"]}{"?" if "default" in a else ""}: {arg_spell(h, a, "luals")}'
                         for a in h["args"])
        out.append(f'---@field {h["name"]} fun({args}): {result_spell(h, "luals")} {h["doc"]}')
    for c in api["constants"]:
        out.append(f'---@field {c["name"]} integer')
    out.append("local M = {}")
    return out


def outputs(api):
    return {"bindings/lua/flatsdl.lua": blocks("bindings/lua/flatsdl.lua", {
        "cdef": cdef(api), "sdl": sdl_cdef(api), "exports": exports(api), "constants": constants(api),
        "annotations": annotations(api)})}
