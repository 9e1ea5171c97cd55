"""The Rust binding's declarations: flatsdl-sys's generated module.

One file, bindings/rust/flatsdl-sys/src/generated.rs: the version, the
opaque handle types, EveRecord with its layout checked at compile time for
the pointer width being built, SDL_Event's offsets, the constants, and every
export and every SDL2 function the helpers call as the arguments of two
macros that the crate's hand-written lib.rs defines (loaded at run time, or
linked). The macros take the libraries' names as they are, so the loader
knows which file each symbol comes from.
"""
from .model import by_library, constant_groups, data_of, field_type, sdl_handles, spell
from .write import whole

PATH = "bindings/rust/flatsdl-sys/src/generated.rs"


def doc_lines(text, indent):
    return [f"{indent}/// {line}".rstrip() for line in text.splitlines()] if text else []


def export_doc(export):
    doc = export["doc"]
    text = [doc["summary"]]
    text += [""] + doc["details"] if doc["details"] else []
    if doc["returns"]:
        text += ["", "Returns " + doc["returns"]]
    return "\n".join(text)


def signature(api, name, args, result):
    params = ", ".join(f"{a['name']}: {spell(a['type'], 'rust', name + ', argument ' + a['name'])}" for a in args)
    ret = spell(result, "rust", name + ", its result")
    return f"fn {name}({params})" + (f" -> {ret}" if ret else "") + ";"


def constant_type(value):
    return "c_int" if -2**31 <= value < 2**31 else "u32"


def outputs(api):
    out = ["// " + api["generated"], "//",
           "// The declarations of flatsdl-sys: every export, constant and layout the",
           "// description api/flatsdl.json gives.",
           "",
           "use std::os::raw::{c_char, c_int, c_void};",
           "",
           "/// The libraries' version, as the description gives it.",
           f"pub const VERSION: &str = \"{api['version']}\";",
           "",
           "/// The libraries, in the order they are loaded.",
           "pub const LIBRARIES: [&str; %d] = [%s];" % (
               len(api["libraries"]), ", ".join(f'"{lib}"' for lib in api["libraries"])),
           ""]
    for handle in sorted(kind for _, kind in sdl_handles(api)):
        out += [f"/// SDL2's own `SDL_{handle}`, only ever behind a pointer.",
                "#[repr(C)]",
                f"pub struct SDL_{handle} {{",
                "    _opaque: [u8; 0],",
                "    _not_send: core::marker::PhantomData<*mut u8>,",
                "}", ""]

    record = api["EveRecord"]
    out += ["/// The event holder's record, which the host reads after mouseEveCode().",
            "#[repr(C)]",
            "#[derive(Debug)]",
            "pub struct EveRecord {"]
    out += [f"    pub {f['name']}: {spell(field_type(f), 'rust', 'EveRecord')}," for f in record["fields"]]
    out += ["}", ""]
    for width, layout in (("64", record["64-bit"]), ("32", record["32-bit"])):
        out.append(f'#[cfg(target_pointer_width = "{width}")]')
        out.append("const _: () = {")
        out.append(f"    assert!(core::mem::size_of::<EveRecord>() == {layout['size']});")
        for field in layout["fields"]:
            out.append(f"    assert!(core::mem::offset_of!(EveRecord, {field['name']}) == "
                       f"{field['offset']});")
        out += ["};", ""]

    event = api["SDL_Event"]
    out += ["/// SDL_Event's size and the offsets the helpers write, from SDL2's headers.",
            "pub mod event {"]
    for key, value in event.items():
        out.append(f"    pub const {key.upper()}: usize = {value};")
    out += ["}", ""]

    for i, (group, constants) in enumerate(constant_groups(api)):
        out += ([""] if i else []) + [f"// {group}"]
        out += [f"pub const {c['name']}: {constant_type(c['value'])} = {c['value']:#x};" for c in constants]
    out.append("")

    out += ["/// Every constant by name, as the table above gives it.",
            "pub const CONSTANTS: [(&str, i64); %d] = [" % len(api["constants"])]
    out += [f"    (\"{c['name']}\", {c['name']} as i64)," for c in api["constants"]]
    out += ["];", ""]
    out += ["/// The helpers every binding offers beside the exports.",
            "pub const HELPERS: [&str; %d] = [" % len(api["helpers"])]
    out += [f"    \"{h['name']}\"," for h in api["helpers"]]
    out += ["];",
            "",
            "// The data symbols, by library: each one's address is a function of its name.",
            "flatsdl_data! {"]
    for lib in api["libraries"]:
        data = data_of(api, lib)
        if data:
            out.append(f"    {lib} {{")
            for d in data:
                out += doc_lines(d["doc"]["summary"], "        ")
                out.append(f"        static {d['name']}: {spell(d['type'], 'rust', d['name'])};")
            out.append("    }")
    out += ["}", "",
            "// Every export, by library: the C declaration in Rust's types.",
            "flatsdl_exports! {"]
    for lib, exports in by_library(api):
        out.append(f"    {lib} {{")
        for export in exports:
            out += doc_lines(export_doc(export), "        ")
            out.append("        " + signature(api, export["name"], export["args"], export["result"]))
        out.append("    }")
    out += ["}", "",
            "// The SDL2 functions the helpers call, from the SDL2 that glasspane uses.",
            "sdl_functions! {"]
    for function in api["sdl_functions"]:
        out.append("    " + signature(api, function["name"], function["args"], function["result"]))
    out.append("}")
    return {PATH: whole(out)}
