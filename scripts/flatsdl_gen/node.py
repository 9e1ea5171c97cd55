"""The Node binding: koffi's declarations, the checks and wrappers and the
constants (index.js), the Node-API fast path (flatsdl_node.c), the types
(index.d.ts)."""
from . import shared_js as js
from .model import (arg_spell, c_signature, field_type, handle_kind, hands_out_record, notice, per_library,
                    result_spell, spell)
from .write import blocks, json_version, whole


def declarations(api):
    out = ["// The C declaration of every export.", "const DECLARATIONS = {"]
    out += per_library(api, lambda lib: f"  {lib}: [", lambda e: f"    '{c_signature(e)}',", "  ],") + ["};"]
    out += js.record_layouts(api, "") + js.value_names(api, "") + js.kinds(api, "")
    fields = ", ".join(f"{f['name']}: '{spell(field_type(f), 'koffi', 'EveRecord')}'" for f in api["EveRecord"]["fields"])
    return out + [f"// Its fields as koffi declares them.", f"const RECORD_FIELDS = {{ {fields} }};"]


def sdl_functions(api):
    """SDL2's own functions that the helpers call. Their handles are declared
    void *, which takes the handles of both paths: koffi's typed ones and the
    fast path's plain Externals."""
    out = ["// SDL2's own functions that the helpers call; every pointer argument is",
           "// void *, which takes both paths' handles (koffi's and the fast path's)."]
    for fn in api["sdl_functions"]:
        declaration = js.sdl_declaration(fn, lambda f, a: arg_spell(f, a, "koffi"))
        out.append(f"const {fn['name']} = sdl2.func('{declaration}');")
    return out


def addon_function(api, e):
    """One export through Node-API: each argument converted and checked as
    the koffi path checks it (flatsdl_node_support.h's STEM_arg), the result
    given back by STEM_result, a new handle of its kind kept with its owner;
    a C string argument is freed after the call, then the facts applied: the
    handle the call frees released, every SDL2 handle after a shutdown."""
    n = len(e["args"])
    facts = e["facts"]
    out = ["", f"static napi_value w_{e['name']}(napi_env env, napi_callback_info info)", "{"]
    # The module's state in this environment (each worker has its own) is
    # every function's data, read with the arguments at no extra cost.
    handles = any(arg_spell(e, a, "napi")[1] == "handle" for a in e["args"]) or (
        facts["result"] == "handle" and not hands_out_record(api, e))
    state = "(void **)&st" if handles else "NULL"
    if handles:
        out.append("    flatsdl_env *st;")
    if n:
        out += [f"    size_t argc = {n};", f"    napi_value argv[{n}];",
                f"    napi_get_cb_info(env, info, &argc, argv, NULL, {state});"]
    elif handles:
        out.append(f"    napi_get_cb_info(env, info, NULL, NULL, NULL, {state});")
    else:
        out.append("    (void)info;")
    names, texts = [], []
    boxed = {facts[f] for f in ("owner", "frees") if f in facts}
    for i, a in enumerate(e["args"]):
        ctype, stem = arg_spell(e, a, "napi")
        var = f"a_{a['name']}"
        out.append(f"    {ctype}{'' if ctype.endswith('*') else ' '}{var};")
        cleanup = "".join(f" free({t});" for t in texts)
        extra = ""
        if stem == "handle":
            held = "NULL"
            if a["name"] in boxed:
                out.append(f"    box *b_{a['name']};")
                held = f"&b_{a['name']}"
            extra = f", {handle_kind(api, a['type'])}_kind"
            extra, tail = extra, f", {held}"
        else:
            tail = ""
        env_args = "env, st" if stem == "handle" else "env"
        out.append(f"    if (!{stem}_arg({env_args}, argv[{i}], \"{e['name']}\", \"{a['name']}\"{extra}, &{var}{tail})) {{{cleanup} return NULL; }}")
        names.append(f"({a['type']}){var}" if stem == "handle" else var)
        if stem == "text":
            texts.append(var)
    call = f"{e['name']}({', '.join(names)})"
    after = [f"    free({t});" for t in texts]
    if "frees" in facts:
        after.append(f"    release(st, b_{facts['frees']});")
    if facts.get("shuts_down"):
        after.append("    shut_down(st);")
    if e["result"] == "void":
        return out + [f"    {call};"] + after + ["    return NULL;", "}"]
    out.append(f"    {e['result']}{'' if e['result'].endswith('*') else ' '}result = {call};")
    out += after
    if hands_out_record(api, e):
        out.append("    return mouse_result(env, result);")
    elif facts["result"] == "handle":
        owner = f"b_{facts['owner']}" if "owner" in facts else "NULL"
        out.append(f"    return handle_result(env, st, result, {handle_kind(api, e['result'])}_kind, {owner});")
    else:
        out.append(f"    return {result_spell(e, 'napi')[1]}_result(env, result);")
    return out + ["}"]


def addon(api):
    """The Node-API fast path: every export with the koffi path's checks and
    answers, in C."""
    out = [notice("/*", stop="."), "/* The Node binding's fast path: each export called through Node-API",
           " * with its arguments checked as the koffi path checks them", " * (flatsdl_node_support.h). */",
           "/* The kinds of handle, each with its own class of box. */",
           "#define FLATSDL_KINDS " + " ".join(f"X({k})" for k in js.kind_names(api)),
           '#include "flatsdl_node_support.h"']
    for e in api["exports"]:
        out += addon_function(api, e)
    out += ["", "NAPI_MODULE_INIT()", "{", "    static const struct {", "        const char *name;",
            "        napi_callback call;", "    } functions[] = {"]
    out += [f"        {{\"{e['name']}\", w_{e['name']}}}," for e in api["exports"]]
    # The data symbols' readers are flatsdl_node_support.h's own.
    out += [f"        {{\"{d['name']}\", w_{d['name']}}}," for d in api["data"]]
    # What the helpers in index.js take and give handles through.
    out += [f"        {{\"{name}\", w_{name}}}," for name in ("handle_pointer", "handle_make", "handle_release",
                                                           "handle_show")]
    out += ["    };",
            "    flatsdl_env *st = env_state_new(env);",
            "    if (st == NULL) {",
            "        return NULL;",
            "    }",
            "    for (size_t i = 0; i < sizeof functions / sizeof functions[0]; i++) {",
            "        napi_value function;",
            "        napi_create_function(env, functions[i].name, NAPI_AUTO_LENGTH, functions[i].call, st, &function);",
            "        napi_set_named_property(env, exports, functions[i].name, function);", "    }",
            "    return exports;", "}"]
    return out


def outputs(api):
    return {
        "bindings/node/index.js": blocks("bindings/node/index.js", {
            "declarations": declarations(api), "constants": js.constants(api, ""), "sdl": sdl_functions(api),
            "wrappers": js.wrappers(api, lambda e, args: f"raw.{e['name']}({args})")}),
        "bindings/node/index.d.ts": whole(js.typescript(api, web=False)),
        "bindings/node/flatsdl_node.c": whole(addon(api)),
        "bindings/node/package.json": json_version("bindings/node/package.json", api["version"]),
        "bindings/node/package-lock.json": json_version("bindings/node/package-lock.json", api["version"]),
    }
