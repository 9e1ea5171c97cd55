/*
 * What the Python binding's fast path (_flatsdl.c, generated from the
 * description by scripts/generate.py) checks and answers with. It is built
 * for the stable ABI of CPython 3.10 and later, so one build serves every
 * CPython from 3.10 on; METH_FASTCALL is part of that ABI, so no call
 * builds a tuple.
 *
 * Each argument is checked as the ctypes path (flatsdl.py) checks it, with
 * the same refusals: "fn: arg must be WANTED, got TYPE" (TypeError), an int
 * out of its C type's range (OverflowError), a handle the libraries have
 * released (ValueError, naming the call that released it).
 *
 * A handle is an object of its kind (Window, Renderer, Texture, Surface,
 * Eve) that holds the pointer, the handle whose release also releases it
 * (kept alive with it), and the number of SDL2 shutdowns before it was
 * made: a shutdown frees every SDL2 object, but not the holders, which are
 * the libraries' own.
 *
 * Before including this file, the generated C defines the kinds (KIND_NAME
 * for each, KINDS, KIND_Eve, kind_names, kind_docs).
 */
#ifndef FLATSDL_PY_SUPPORT_H
#define FLATSDL_PY_SUPPORT_H

#include <limits.h>
#include <stdint.h>
#include <string.h>

#include "brushwork.h"
#include "clockwork.h"
#include "glasspane.h"
#include "inputwell.h"

typedef struct {
    PyObject_HEAD void *pointer;
    PyObject *owner;      /* the handle whose release releases this one, or NULL */
    unsigned long epoch;  /* the SDL2 shutdowns before this handle was made */
    const char *freed_by; /* the call that released it, or NULL while it lives */
} Handle;

static PyTypeObject *kind_types[KINDS];
static unsigned long shutdowns;
/* True from a shutdown until the next window is made: meanwhile a window
 * closed by it is passed on as NULL, whose answers the headers give (SDL2,
 * being down, would not look at it either); after that it is freed memory. */
static int sdl_down;
static PyObject *record_type; /* the ctypes EveRecord that Eve.contents gives */

static PyObject *type_name(PyObject *value)
{
    return PyObject_GetAttrString((PyObject *)Py_TYPE(value), "__name__");
}

static int refuse(PyObject *value, const char *fn, const char *arg, const char *wanted)
{
    PyObject *name = type_name(value);
    if (name != NULL) {
        PyErr_Format(PyExc_TypeError, "%s: %s must be %s, got %S", fn, arg, wanted, name);
        Py_DECREF(name);
    }
    return 0;
}

/* An int as a refusal shows it: its digits, or past 256 bits its size in
 * bits (beyond 4300 digits CPython refuses to make its text at all, and
 * that ValueError would take the OverflowError's place). NULL on failure. */
static PyObject *shown(PyObject *value)
{
    PyObject *bits = PyObject_CallMethod(value, "bit_length", NULL);
    if (bits == NULL) {
        return NULL;
    }
    long n = PyLong_AsLong(bits);
    Py_DECREF(bits);
    if (n == -1 && PyErr_Occurred()) {
        return NULL;
    }
    return n > 256 ? PyUnicode_FromFormat("an int of %ld bits", n) : PyObject_Str(value);
}

static int out_of_range(PyObject *value, const char *fn, const char *arg, long long low,
                        long long high)
{
    PyObject *text = shown(value);
    if (text != NULL) {
        PyErr_Format(PyExc_OverflowError, "%s: %s must be an int from %lld to %lld, got %U", fn,
                     arg, low, high, text);
        Py_DECREF(text);
    }
    return 0;
}

static int arity(const char *fn, Py_ssize_t wanted, Py_ssize_t given)
{
    PyErr_Format(PyExc_TypeError, "%s() takes %zd arguments (%zd given)", fn, wanted, given);
    return 0;
}

/* Whether VALUE is a Python int. Under the stable ABI PyLong_Check is a call
 * into CPython (PyType_GetFlags), so an exact int, nearly every argument, is
 * told by its type first; subclasses (bool among them) take the call. */
static inline int is_int(PyObject *value)
{
    return Py_TYPE(value) == &PyLong_Type || PyLong_Check(value);
}

/* A C int: a long holds every int on every platform, so the one call that
 * reads the value is PyLong_AsLongAndOverflow. */
static inline int int_arg(PyObject *value, const char *fn, const char *arg, int *out)
{
    int overflow = 0;
    if (!is_int(value)) {
        return refuse(value, fn, arg, "an int");
    }
    long v = PyLong_AsLongAndOverflow(value, &overflow);
    if (overflow != 0 || v < INT_MIN || v > INT_MAX) {
        return out_of_range(value, fn, arg, INT_MIN, INT_MAX);
    }
    *out = (int)v;
    return 1;
}

/* A Uint32, read as a long long: a long is 32 bits on Windows. */
static inline int uint32_arg(PyObject *value, const char *fn, const char *arg, Uint32 *out)
{
    int overflow = 0;
    if (!is_int(value)) {
        return refuse(value, fn, arg, "an int");
    }
    long long v = PyLong_AsLongLongAndOverflow(value, &overflow);
    if (overflow != 0 || v < 0 || v > UINT32_MAX) {
        return out_of_range(value, fn, arg, 0, UINT32_MAX);
    }
    *out = (Uint32)v;
    return 1;
}

/* An int or a float; an int too large for a double is out of range. */
static inline int double_arg(PyObject *value, const char *fn, const char *arg, double *out)
{
    if (PyFloat_Check(value)) {
        *out = PyFloat_AsDouble(value);
        return 1;
    }
    if (!PyLong_Check(value)) {
        return refuse(value, fn, arg, "a number (int or float)");
    }
    *out = PyLong_AsDouble(value);
    if (*out == -1.0 && PyErr_Occurred()) {
        PyErr_Clear();
        PyObject *text = shown(value);
        if (text != NULL) {
            PyErr_Format(PyExc_OverflowError,
                         "%s: %s must be a number within a double's range, got %U", fn, arg, text);
            Py_DECREF(text);
        }
        return 0;
    }
    return 1;
}

static inline int text_arg(PyObject *value, const char *fn, const char *arg, const char **out)
{
    if (value == Py_None) {
        *out = NULL;
        return 1;
    }
    if (!PyBytes_Check(value)) {
        return refuse(value, fn, arg, "bytes or None");
    }
    /* C ends the string at its first NUL: refused as the ctypes path and
     * Python's own C-string calls refuse it. */
    *out = PyBytes_AsString(value);
    if (strlen(*out) != (size_t)PyBytes_Size(value)) {
        PyErr_Format(PyExc_ValueError,
                     "%s: %s must not hold a NUL byte (embedded null byte), got %R", fn, arg,
                     value);
        return 0;
    }
    return 1;
}

/* The call that released the handle (or what it depends on), or NULL while
 * it lives. */
static inline const char *released_by(const Handle *h, int kind)
{
    for (; h != NULL; h = (const Handle *)h->owner) {
        if (h->freed_by != NULL) {
            return h->freed_by;
        }
        if (kind != KIND_Eve && h->epoch != shutdowns) {
            return "closeWin";
        }
    }
    return NULL;
}

/* "a Window", "an Eve". */
static const char *article(int kind)
{
    return strchr("AEIOU", kind_names[kind][0]) != NULL ? "an" : "a";
}

static int wrong_kind(PyObject *value, int kind, const char *fn, const char *arg)
{
    char wanted[64];
    PyOS_snprintf(wanted, sizeof wanted, "%s %s or None", article(kind), kind_names[kind]);
    return refuse(value, fn, arg, wanted);
}

static int released(PyObject *value, int kind, const char *fn, const char *arg, const char *by)
{
    (void)value;
    PyErr_Format(PyExc_ValueError, "%s: %s is %s %s that %s has freed", fn, arg, article(kind),
                 kind_names[kind], by);
    return 0;
}

/* What handle_arg does with any value but a live handle of its kind: None is
 * NULL, a closed window is NULL until the next window is made, and the rest
 * is refused. */
static int other_handle_arg(PyObject *value, int kind, const char *fn, const char *arg, void **out)
{
    if (value == Py_None) {
        *out = NULL;
        return 1;
    }
    if (Py_TYPE(value) != kind_types[kind]) {
        return wrong_kind(value, kind, fn, arg);
    }
    const Handle *h = (const Handle *)value;
    if (kind == KIND_Window && sdl_down && h->epoch != shutdowns) {
        *out = NULL;
        return 1;
    }
    return released(value, kind, fn, arg, released_by(h, kind));
}

/* A live handle of its kind, the call's common case, is taken here and now;
 * everything else in other_handle_arg. */
static inline int handle_arg(PyObject *value, int kind, const char *fn, const char *arg, void **out)
{
    if (Py_TYPE(value) == kind_types[kind] && released_by((const Handle *)value, kind) == NULL) {
        *out = ((const Handle *)value)->pointer;
        return 1;
    }
    return other_handle_arg(value, kind, fn, arg, out);
}

/* A new handle of KIND for POINTER (None for NULL), released with OWNER. */
static PyObject *handle_result(void *pointer, int kind, PyObject *owner)
{
    if (pointer == NULL) {
        Py_RETURN_NONE;
    }
    PyTypeObject *type = kind_types[kind];
    Handle *h = (Handle *)PyType_GenericAlloc(type, 0);
    if (h == NULL) {
        return NULL;
    }
    h->pointer = pointer;
    h->epoch = shutdowns;
    h->freed_by = NULL;
    h->owner = owner == Py_None ? NULL : owner;
    Py_XINCREF(h->owner);
    if (kind == KIND_Window) {
        sdl_down = 0;
    }
    return (PyObject *)h;
}

/* After a call that released the handle passed as VALUE. */
static void mark_freed(PyObject *value, const char *by)
{
    if (value != Py_None) {
        ((Handle *)value)->freed_by = by;
    }
}

/* After a call that shut SDL2 down: every SDL2 handle made before is gone. */
static void mark_shut_down(void)
{
    shutdowns++;
    sdl_down = 1;
}

static void handle_dealloc(PyObject *self)
{
    PyTypeObject *type = Py_TYPE(self);
    Py_CLEAR(((Handle *)self)->owner);
    PyObject_Free(self);
    Py_DECREF(type);
}

static PyObject *handle_repr(PyObject *self)
{
    int kind = 0;
    while (kind < KINDS && kind_types[kind] != Py_TYPE(self)) {
        kind++;
    }
    const char *by = released_by((Handle *)self, kind);
    if (by != NULL) {
        return PyUnicode_FromFormat("<%s %p, freed by %s>", kind_names[kind],
                                    ((Handle *)self)->pointer, by);
    }
    return PyUnicode_FromFormat("<%s %p>", kind_names[kind], ((Handle *)self)->pointer);
}

/* The holder's record for reading its fields: refused once it is freed. */
static EveRecord *live_record(PyObject *self, const char *what)
{
    const char *by = released_by((Handle *)self, KIND_Eve);
    if (by != NULL) {
        released(self, KIND_Eve, what, "the holder", by);
        return NULL;
    }
    return (EveRecord *)((Handle *)self)->pointer;
}

static PyObject *eve_contents(PyObject *self, void *closure)
{
    (void)closure;
    EveRecord *record = live_record(self, "contents");
    if (record == NULL) {
        return NULL;
    }
    return PyObject_CallMethod(record_type, "from_address", "n", (Py_ssize_t)(uintptr_t)record);
}

/* -- What flatsdl.py's helpers use from this module ------------------------- */

static int kind_of(PyObject *type)
{
    for (int kind = 0; kind < KINDS; kind++) {
        if ((PyObject *)kind_types[kind] == type) {
            return kind;
        }
    }
    PyErr_SetString(PyExc_TypeError, "not a handle type of this module");
    return -1;
}

/* _pointer(value, Kind, fn, arg): the address VALUE holds (None for NULL),
 * checked as an export's argument of that kind. */
static PyObject *support_pointer(PyObject *self, PyObject *const *args, Py_ssize_t nargs)
{
    (void)self;
    void *pointer = NULL;
    if (nargs != 4) {
        arity("_pointer", 4, nargs);
        return NULL;
    }
    int kind = kind_of(args[1]);
    const char *fn = PyUnicode_AsUTF8AndSize(args[2], NULL);
    const char *arg = PyUnicode_AsUTF8AndSize(args[3], NULL);
    if (kind < 0 || fn == NULL || arg == NULL || !handle_arg(args[0], kind, fn, arg, &pointer)) {
        return NULL;
    }
    if (pointer == NULL) {
        Py_RETURN_NONE;
    }
    return PyLong_FromVoidPtr(pointer);
}

/* _make(Kind, address, owner): a new handle (None for a NULL address). */
static PyObject *support_make(PyObject *self, PyObject *const *args, Py_ssize_t nargs)
{
    (void)self;
    if (nargs != 3) {
        arity("_make", 3, nargs);
        return NULL;
    }
    int kind = kind_of(args[0]);
    void *pointer = args[1] == Py_None ? NULL : PyLong_AsVoidPtr(args[1]);
    if (kind < 0 || PyErr_Occurred()) {
        return NULL;
    }
    return handle_result(pointer, kind, args[2]);
}

/* _release(handle, by): the handle has been released by the call BY. */
static PyObject *support_release(PyObject *self, PyObject *const *args, Py_ssize_t nargs)
{
    (void)self;
    if (nargs != 2) {
        arity("_release", 2, nargs);
        return NULL;
    }
    if (args[0] != Py_None) {
        if (kind_of((PyObject *)Py_TYPE(args[0])) < 0) {
            return NULL;
        }
        /* The name lives as long as the module: it is interned and kept. */
        PyObject *kept = args[1];
        Py_INCREF(kept);
        PyUnicode_InternInPlace(&kept);
        const char *by = PyUnicode_AsUTF8AndSize(kept, NULL);
        if (by == NULL) {
            return NULL;
        }
        mark_freed(args[0], by);
    }
    Py_RETURN_NONE;
}

/* _owned(handle): whether it belongs to another handle (a window's own
 * surface), which releases it. */
static PyObject *support_owned(PyObject *self, PyObject *const *args, Py_ssize_t nargs)
{
    (void)self;
    if (nargs != 1) {
        arity("_owned", 1, nargs);
        return NULL;
    }
    if (kind_of((PyObject *)Py_TYPE(args[0])) < 0) {
        return NULL;
    }
    return PyBool_FromLong(((Handle *)args[0])->owner != NULL);
}

static PyObject *support_use_record_type(PyObject *self, PyObject *const *args, Py_ssize_t nargs)
{
    (void)self;
    if (nargs != 1) {
        arity("_use_record_type", 1, nargs);
        return NULL;
    }
    PyObject *old = record_type;
    Py_INCREF(args[0]);
    record_type = args[0];
    Py_XDECREF(old);
    Py_RETURN_NONE;
}

#define SUPPORT_METHODS                                                                            \
    {"_pointer", (PyCFunction)(void (*)(void))support_pointer, METH_FASTCALL, NULL},               \
        {"_make", (PyCFunction)(void (*)(void))support_make, METH_FASTCALL, NULL},                 \
        {"_release", (PyCFunction)(void (*)(void))support_release, METH_FASTCALL, NULL},           \
        {"_owned", (PyCFunction)(void (*)(void))support_owned, METH_FASTCALL, NULL},               \
        {"_use_record_type", (PyCFunction)(void (*)(void))support_use_record_type, METH_FASTCALL,  \
         NULL},

/* Each kind's type, added to the module by its name: not subclassable, and
 * not made from Python: a handle comes only from a call that makes one. */
static int add_kinds(PyObject *module, const char *module_name, PyGetSetDef *eve_getset)
{
    /* A type keeps the name it is made with: the module's, then the kind's. */
    static char qualified_names[KINDS][64];
    for (int kind = 0; kind < KINDS; kind++) {
        char *qualified = qualified_names[kind];
        PyOS_snprintf(qualified, sizeof qualified_names[kind], "%s.%s", module_name,
                      kind_names[kind]);
/* CPython's type slots hold functions as void pointers, which ISO C leaves
 * undefined and every platform CPython runs on defines. */
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpedantic"
        PyType_Slot slots[] = {
            {Py_tp_dealloc, (void *)handle_dealloc},
            {Py_tp_repr, (void *)handle_repr},
            {Py_tp_doc, (void *)kind_docs[kind]},
            {kind == KIND_Eve ? Py_tp_getset : 0, kind == KIND_Eve ? (void *)eve_getset : NULL},
            {0, NULL},
        };
#pragma GCC diagnostic pop
        PyType_Spec shape = {qualified, sizeof(Handle), 0,
                             Py_TPFLAGS_DEFAULT | Py_TPFLAGS_DISALLOW_INSTANTIATION, slots};
        PyObject *type = PyType_FromSpec(&shape);
        if (type == NULL) {
            return -1;
        }
        kind_types[kind] = (PyTypeObject *)type;
        Py_INCREF(type);
        if (PyModule_AddObject(module, kind_names[kind], type) < 0) {
            Py_DECREF(type);
            return -1;
        }
    }
    return 0;
}

#endif
