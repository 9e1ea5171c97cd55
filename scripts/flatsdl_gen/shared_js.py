"""The JavaScript that the Node and the web emitters (node.py, web.py) both
write: the constants, the checked wrappers and the TypeScript declarations.
It writes no file of its own, so it is no target."""
from .model import (arg_spell, c_declarator, grouped_constants, handle_kind, handle_kinds, hands_out_record, layouts,
                    notice, number, record_values, result_spell, sdl_handles, spell)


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


def kind_names(api):
    """The kinds of handle, sorted: Eve, Renderer, Surface, Texture, Window."""
    return sorted(handle_kinds(api))


def kinds(api, indent):
    names = ", ".join(f"'{k}'" for k in kind_names(api))
    return [f"{indent}// The kinds of handle, each a class of its own.", f"{indent}const KINDS = [{names}];"]


def value_names(api, indent):
    names = ", ".join(f"'{f['name']}'" for f in record_values(api))
    return [f"{indent}// The holder's fields a host reads.", f"{indent}const RECORD_VALUES = [{names}];"]


def sdl_declaration(fn, arg_type):
    """A raw SDL2 function's C declaration, each argument's type as
    ARG_TYPE(function, argument) spells it."""
    args = ", ".join(c_declarator(arg_type(fn, a), a["name"]) for a in fn["args"]) or "void"
    return f'{c_declarator(fn["result"], fn["name"])}({args})'


def checked(api, e, a):
    """The argument through its check, which names the export and the argument
    (and, for a handle, the kind it must be)."""
    check = arg_spell(e, a, "check")
    if check == "handle":
        return f"handle({a['name']}, '{handle_kind(api, a['type'])}', '{e['name']}', '{a['name']}')"
    return f"{check}({a['name']}, '{e['name']}', '{a['name']}')" if check else a["name"]


def wrappers(api, call):
    """Each export checking its arguments, naming itself and the argument,
    then CALL(export, arguments), whose raw result the export's facts turn
    into what the host gets: a new handle of its kind (null for NULL), kept
    with its owner; the handle a call frees released; every SDL2 handle
    released by a shutdown."""
    out = ["// Each export checks its arguments (naming itself and the argument) and",
           "// gives a handle of its kind, or null for NULL; a released handle is refused."]
    for e in api["exports"]:
        facts = e["facts"]
        names = ", ".join(a["name"] for a in e["args"])
        expr = call(e, ", ".join(checked(api, e, a) for a in e["args"]))
        if facts["result"] == "handle" and "same_as" not in facts:
            expr = f"make('{handle_kind(api, e['result'])}', {expr}, {facts.get('owner', 'null')})"
        after = ([f"release({facts['frees']}, '{e['name']}')"] if "frees" in facts else []) + \
            (["shutDown()"] if facts.get("shuts_down") else [])
        if after:
            assert e["result"] == "void", f"{e['name']} releases a handle and gives a result"
            expr = "{ " + "; ".join([expr] + after) + "; }"
        out.append(f"f.{e['name']} = ({names}) => {expr};")
    return out


def typescript(api, web):
    column = "ts_web" if web else "ts"
    out = [notice("//"), "/** An event holder from newEve(). */", "export interface Eve { readonly __eve: unique symbol }",
           "/** What mouseEveCode() reads from the holder. */",
           "export interface Mouse { " + "; ".join(f'{f["name"]}: {spell(f["type"], "ts", "EveRecord")}'
                                                    for f in record_values(api)) + " }"]
    for _, v in sdl_handles(api):
        out.append(f"/** An SDL {v.lower()}: an opaque handle. */")
        out.append(f"export interface {v} {{ readonly __{v.lower()}: unique symbol }}")
    out += ["", "export interface Flatsdl {", "  readonly EXPORTS: string[];", "  readonly VERSION: string;"]
    if web:
        kinds = " | ".join(kind_names(api))
        out += ["  /** A handle's address in the module's memory, for the page's own calls into the module. */",
                f"  address(handle: {kinds}): number;"]
    else:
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

