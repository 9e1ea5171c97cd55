"""What the Node and the web bindings share: the constants, the checked
wrappers and the TypeScript declarations (not a target of its own)."""
from .common import NOTICE, c_declarator, grouped_constants, handle_types, layouts, number, record_values
from .types import arg_spell, result_spell, spell


def constants(api, indent):
    out = [f"{indent}f.VERSION = '{api['version']}';", f"{indent}Object.assign(f, {{"]
    out += [f"{indent}  {line}" if line else "" for line in
            grouped_constants(api, lambda c: f'{c["name"]}: {number(c["value"])},')]
    out.append(f"{indent}}});")
    ev = api["SDL_Event"]
    out += [f"{indent}// SDL_Event's size and the offsets the helpers write, from SDL2's headers.",
            f"{indent}const EVENT = {{ " + ", ".join(f"{k}: {v}" for k, v in ev.items()) + " };"]
    return out


def record_layouts(api, indent):
    out = [f"{indent}// EveRecord's layouts by pointer size.", f"{indent}const RECORD_LAYOUTS = {{"]
    for pointer, layout in layouts(api):
        offsets = ", ".join(f'{f["name"]}: {f["offset"]}' for f in layout["fields"])
        out.append(f"{indent}  {pointer}: {{ size: {layout['size']}, offsets: {{ {offsets} }} }},")
    return out + [f"{indent}}};"]


def value_names(api, indent):
    names = ", ".join(f"'{f['name']}'" for f in record_values(api))
    return [f"{indent}// The holder's fields a host reads.", f"{indent}const RECORD_VALUES = [{names}];"]


def sdl_declaration(fn, arg_type):
    """A raw SDL2 function's C declaration, each argument's type as
    ARG_TYPE(function, argument) spells it."""
    args = ", ".join(c_declarator(arg_type(fn, a), a["name"]) for a in fn["args"]) or "void"
    return f'{c_declarator(fn["result"], fn["name"])}({args})'


def checked(e, a):
    """The argument through its check, which names the export and the argument."""
    check = arg_spell(e, a, "check")
    return f"{check}({a['name']}, '{e['name']}', '{a['name']}')" if check else a["name"]


def wrappers(api, call):
    """Each export checking its arguments, naming itself and the argument,
    then CALL(export, arguments), which gives null for a NULL result."""
    out = ["// Each export checks its arguments (naming itself and the argument) and",
           "// gives null for a NULL result."]
    for e in api["exports"]:
        names = ", ".join(a["name"] for a in e["args"])
        args = ", ".join(checked(e, a) for a in e["args"])
        out.append(f"f.{e['name']} = ({names}) => {call(e, args)};")
    return out


def hands_out_record(api, e):
    """The result is the holder given, whose fields the binding reads out."""
    return "same_as" in e.get("facts", {}) and api["types"][e["result"]].get("handle") == "Eve"


def typescript(api, web):
    column = "ts_web" if web else "ts"
    out = [f"// {NOTICE}", "/** An event holder from newEve(). */", "export interface Eve { readonly __eve: unique symbol }",
           "/** What mouseEveCode() reads from the holder. */",
           "export interface Mouse { " + "; ".join(f'{f["name"]}: {spell(f["type"], "ts", "EveRecord")}'
                                                    for f in record_values(api)) + " }"]
    if not web:
        for _, v in handle_types(api):
            out.append(f"/** An SDL {v.lower()}: an opaque handle. */")
            out.append(f"export interface {v} {{ readonly __{v.lower()}: unique symbol }}")
    out += ["", "export interface Flatsdl {", "  readonly EXPORTS: string[];", "  readonly VERSION: string;"]
    if not web:
        out.append("  readonly LIB_DIR: string;")

    def result(e):
        return "Mouse | null" if hands_out_record(api, e) else result_spell(e, column)

    for e in api["exports"]:
        args = ", ".join(f'{a["name"]}: {arg_spell(e, a, column)}' for a in e["args"])
        out += [f'  /** {e["doc"]["summary"]} */', f'  {e["name"]}({args}): {result(e)};']
    for h in api["helpers"]:
        args = ", ".join(f'{a["name"]}{"?" if "default" in a else ""}: {arg_spell(h, a, column)}' for a in h["args"])
        out += [f'  /** {h["doc"]} */', f'  {h["name"]}({args}): {result(h)};']
    for c in api["constants"]:
        out.append(f'  readonly {c["name"]}: number;')
    out.append("}")
    if web:
        out += ["", "/** Loads the module onto a canvas (any canvas element) and gives the surface. */",
                "export default function flatsdl(options?: { canvas?: HTMLCanvasElement }): Promise<Flatsdl>;"]
        return out
    # A CommonJS module: its types live in a namespace of the same name as
    # the one value it exports.
    body = ["  " + line if line else "" for line in out[1:]]
    return ([out[0], "declare namespace flatsdl {"] + body + ["}", "",
            "declare const flatsdl: flatsdl.Flatsdl & { readonly FAST: boolean };", "export = flatsdl;"])

