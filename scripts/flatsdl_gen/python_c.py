"""The Python binding's fast path: the extension's C (bindings/python/_flatsdl.c),
every export as a METH_FASTCALL function of CPython's stable ABI (3.10 and
later) with the ctypes path's checks (flatsdl_py_support.h) and the
export's facts applied to the result."""
from .model import arg_spell, handle_doc, handle_kind, handle_kinds, notice, record_values, result_spell
from .write import whole

# How a result of each stem becomes a Python value.
RESULTS = {"bool": "PyBool_FromLong(result)", "int": "PyLong_FromLong(result)",
           "uint32": "PyLong_FromUnsignedLong(result)", "double": "PyFloat_FromDouble(result)"}


def function(api, e):
    name, n, facts = e["name"], len(e["args"]), e["facts"]
    out = ["", f"static PyObject *w_{name}(PyObject *self, PyObject *const *args, Py_ssize_t nargs)", "{",
           "    (void)self;"]
    checks, call = [], []
    for i, a in enumerate(e["args"]):
        ctype, stem = arg_spell(e, a, "pyc")
        var = f"a_{a['name']}"
        # Set, though the checks set it before any use: GCC cannot always see that.
        out.append(f"    {ctype}{'' if ctype.endswith('*') else ' '}{var} = {'NULL' if ctype.endswith('*') else '0'};")
        if stem == "handle":
            checks.append(f'handle_arg(args[{i}], KIND_{handle_kind(api, a["type"])}, "{name}", "{a["name"]}", &{var})')
            call.append(f"({a['type']}){var}")
        else:
            checks.append(f'{stem}_arg(args[{i}], "{name}", "{a["name"]}", &{var})')
            call.append(var)
    if n:
        out += [f"    if (nargs != {n}) {{", f'        return arity("{name}", {n}, nargs), NULL;', "    }",
                "    if (!" + "\n        || !".join(checks) + ") {", "        return NULL;", "    }"]
    else:
        out += ["    (void)args;", f"    if (nargs != 0) {{", f'        return arity("{name}", 0, nargs), NULL;', "    }"]
    invocation = f"{name}({', '.join(call)})"
    result = e["result"]
    if result != "void":
        out.append(f"    {result}{'' if result.endswith('*') else ' '}result;")
        invocation = f"result = {invocation}"
    if facts.get("blocks"):
        out += ["    Py_BEGIN_ALLOW_THREADS", f"    {invocation};", "    Py_END_ALLOW_THREADS"]
    else:
        out.append(f"    {invocation};")
    position = {a["name"]: i for i, a in enumerate(e["args"])}
    if "frees" in facts:
        out.append(f'    mark_freed(args[{position[facts["frees"]]}], "{name}");')
    if facts.get("shuts_down"):
        out.append("    mark_shut_down();")
    if result == "void":
        out.append("    Py_RETURN_NONE;")
    elif "same_as" in facts:
        # The same holder comes back, so the same object does.
        same = f'args[{position[facts["same_as"]]}]'
        out += ["    if (result == NULL) {", "        Py_RETURN_NONE;", "    }", f"    Py_INCREF({same});",
                f"    return {same};"]
    elif handle_kind(api, result):
        owner = f'args[{position[facts["owner"]]}]' if "owner" in facts else "NULL"
        out.append(f"    return handle_result(result, KIND_{handle_kind(api, result)}, {owner});")
    else:
        out.append(f"    return {RESULTS[result_spell(e, 'pyc')[1]]};")
    return out + ["}"]


def eve_fields(api):
    out = []
    for f in record_values(api):
        out += ["", f"static PyObject *eve_get_{f['name']}(PyObject *self, void *closure)", "{",
                "    (void)closure;", f'    EveRecord *record = live_record(self, "{f["name"]}");',
                f"    return record == NULL ? NULL : PyLong_FromLong(record->{f['name']});", "}"]
    out += ["", "static PyGetSetDef eve_getset[] = {"]
    out += [f'    {{"{f["name"]}", eve_get_{f["name"]}, NULL, NULL, NULL}},' for f in record_values(api)]
    out += ['    {"contents", eve_contents, NULL, "The record as a ctypes EveRecord, as the ctypes path gives it.", NULL},',
            "    {NULL, NULL, NULL, NULL, NULL},", "};"]
    return out


def extension(api):
    names = handle_kinds(api)
    out = [notice("/*", stop="."),
           "/* The Python binding's fast path: each export as a METH_FASTCALL function of",
           " * CPython's stable ABI, its arguments checked as the ctypes path checks them",
           " * (flatsdl_py_support.h). */",
           "#define Py_LIMITED_API 0x030A0000", "#define PY_SSIZE_T_CLEAN", "#include <Python.h>", "",
           "enum { " + ", ".join(f"KIND_{k}" for k in names) + ", KINDS };",
           "static const char *const kind_names[KINDS] = {" + ", ".join(f'"{k}"' for k in names) + "};",
           "static const char *const kind_docs[KINDS] = {"]
    out += [f'    "{handle_doc(api, k, "None")}",' for k in names]
    out += ["};", "", '#include "flatsdl_py_support.h"']
    for e in api["exports"]:
        out += function(api, e)
    out += eve_fields(api)
    out += ["", "static PyMethodDef methods[] = {"]
    out += [f'    {{"{e["name"]}", (PyCFunction)(void (*)(void))w_{e["name"]}, METH_FASTCALL, '
            f'{json_c(e["doc"]["summary"])}}},' for e in api["exports"]]
    out += ["    SUPPORT_METHODS", "    {NULL, NULL, 0, NULL},", "};", "",
            "static struct PyModuleDef module_def = {",
            '    PyModuleDef_HEAD_INIT, "_flatsdl", "The compiled fast path of the flatsdl binding: import flatsdl.", -1,',
            "    methods, NULL, NULL, NULL, NULL,", "};", "",
            "PyMODINIT_FUNC PyInit__flatsdl(void)", "{", "    PyObject *module = PyModule_Create(&module_def);",
            '    if (module != NULL && add_kinds(module, "flatsdl", eve_getset) < 0) {', "        Py_DECREF(module);",
            "        return NULL;", "    }", "    return module;", "}"]
    return out


def json_c(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def outputs(api):
    return {"bindings/python/_flatsdl.c": whole(extension(api))}
