/*
 * The yardstick for the Python fast path's cost a call: the calls
 * bench/rects.py makes, wrapped by hand for CPython's stable ABI (3.10) as
 * METH_FASTCALL functions, as a careful C programmer would write them for
 * speed while keeping every check the fast path makes: the argument count;
 * a renderer that is exactly this module's Renderer type, not released, not
 * from before an SDL2 shutdown, and whose window is not released; each int a
 * Python int within a C int, else TypeError or OverflowError. Its handles
 * are its own typed objects. The refusals are out of line, in functions of
 * their own, so the calls that pass are short.
 *
 * bench/rects.py's "handwritten" mode draws with it beside the generated
 * fast path (bench/py_calls.py, run by bench/report.py, times the two side
 * by side).
 */
#define Py_LIMITED_API 0x030A0000
#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include <limits.h>

#include "brushwork.h"
#include "glasspane.h"

/* A window or a renderer: the pointer, the window a renderer draws into
 * (kept alive with it), the shutdowns before it was made, and whether a
 * call released it. */
typedef struct {
    PyObject_HEAD void *pointer;
    PyObject *window;
    unsigned long epoch;
    int released;
} Handle;

static PyTypeObject *window_type, *renderer_type;
static unsigned long shutdowns; /* closeWin shuts SDL2 down */

/* -- Refusals, out of line ------------------------------------------------- */

static PyObject *wrong_count(const char *fn, Py_ssize_t wanted, Py_ssize_t given)
{
    PyErr_Format(PyExc_TypeError, "%s() takes %zd arguments (%zd given)", fn, wanted, given);
    return NULL;
}

static PyObject *not_a(const char *fn, const char *arg, const char *wanted)
{
    PyErr_Format(PyExc_TypeError, "%s: %s must be %s", fn, arg, wanted);
    return NULL;
}

static PyObject *freed(const char *fn, const char *arg)
{
    PyErr_Format(PyExc_ValueError, "%s: %s has been freed", fn, arg);
    return NULL;
}

/* Why VALUE is no int of C's int range: wrong type or out of range. */
static PyObject *bad_int(PyObject *value, const char *fn)
{
    if (!PyLong_Check(value)) {
        return not_a(fn, "an argument", "an int");
    }
    PyErr_Format(PyExc_OverflowError, "%s: an argument must be an int from %d to %d", fn, INT_MIN,
                 INT_MAX);
    return NULL;
}

/* -- The checks that pass ---------------------------------------------------- */

/* A Python int (an exact int first, which needs no call into CPython) within
 * C's int range, into *out; 0 when it is none. */
static inline int to_int(PyObject *value, int *out)
{
    if (Py_TYPE(value) != &PyLong_Type && !PyLong_Check(value)) {
        return 0;
    }
    int overflow = 0;
    long n = PyLong_AsLongAndOverflow(value, &overflow);
    if (overflow != 0 || n < INT_MIN || n > INT_MAX) {
        return 0;
    }
    *out = (int)n;
    return 1;
}

/* The refusal of the first of COUNT ints that is none. */
static PyObject *bad_ints(PyObject *const *values, int count, const char *fn)
{
    int ignored = 0;
    for (int i = 0; i < count; i++) {
        if (!to_int(values[i], &ignored)) {
            return bad_int(values[i], fn);
        }
    }
    return NULL;
}

/* The live handle's pointer, or NULL when it is of another type, released or
 * from before a shutdown (a renderer: or its window is released). */
static inline const Handle *live(PyObject *value, PyTypeObject *type)
{
    if (Py_TYPE(value) != type) {
        return NULL;
    }
    const Handle *h = (const Handle *)value;
    if (h->released || h->epoch != shutdowns ||
        (h->window != NULL && ((const Handle *)h->window)->released)) {
        return NULL;
    }
    return h;
}

static PyObject *refuse_handle(PyObject *value, PyTypeObject *type, const char *fn, const char *arg,
                               const char *wanted)
{
    return Py_TYPE(value) != type ? not_a(fn, arg, wanted) : freed(fn, arg);
}

static PyObject *new_handle(PyTypeObject *type, void *pointer, PyObject *window)
{
    if (pointer == NULL) {
        Py_RETURN_NONE;
    }
    Handle *h = (Handle *)PyType_GenericAlloc(type, 0);
    if (h == NULL) {
        return NULL;
    }
    h->pointer = pointer;
    h->window = window;
    Py_XINCREF(window);
    h->epoch = shutdowns;
    h->released = 0;
    return (PyObject *)h;
}

/* -- The calls ---------------------------------------------------------------- */

static PyObject *w_createWin(PyObject *self, PyObject *const *args, Py_ssize_t nargs)
{
    (void)self;
    int v[5];
    if (nargs != 6) {
        return wrong_count("createWin", 6, nargs);
    }
    if (!PyBytes_Check(args[0])) {
        return not_a("createWin", "title", "bytes");
    }
    for (int i = 0; i < 5; i++) {
        if (!to_int(args[i + 1], &v[i])) {
            return bad_int(args[i + 1], "createWin");
        }
    }
    return new_handle(window_type,
                      createWin(PyBytes_AsString(args[0]), v[0], v[1], v[2], v[3], v[4]), NULL);
}

static PyObject *w_closeWin(PyObject *self, PyObject *window)
{
    (void)self;
    const Handle *h = live(window, window_type);
    if (h == NULL) {
        return refuse_handle(window, window_type, "closeWin", "window", "a Window");
    }
    closeWin((SDL_Window *)h->pointer);
    ((Handle *)window)->released = 1;
    shutdowns++;
    Py_RETURN_NONE;
}

static PyObject *w_createRenderer(PyObject *self, PyObject *window)
{
    (void)self;
    const Handle *h = live(window, window_type);
    if (h == NULL) {
        return refuse_handle(window, window_type, "createRenderer", "window", "a Window");
    }
    return new_handle(renderer_type, createRenderer((SDL_Window *)h->pointer), window);
}

static PyObject *w_freeRender(PyObject *self, PyObject *renderer)
{
    (void)self;
    const Handle *h = live(renderer, renderer_type);
    if (h == NULL) {
        return refuse_handle(renderer, renderer_type, "freeRender", "renderer", "a Renderer");
    }
    freeRender((SDL_Renderer *)h->pointer);
    ((Handle *)renderer)->released = 1;
    Py_RETURN_NONE;
}

static PyObject *w_renderClear(PyObject *self, PyObject *renderer)
{
    (void)self;
    const Handle *h = live(renderer, renderer_type);
    if (h == NULL) {
        return refuse_handle(renderer, renderer_type, "renderClear", "renderer", "a Renderer");
    }
    return PyLong_FromLong(renderClear((SDL_Renderer *)h->pointer));
}

static PyObject *w_renderPresent(PyObject *self, PyObject *renderer)
{
    (void)self;
    const Handle *h = live(renderer, renderer_type);
    if (h == NULL) {
        return refuse_handle(renderer, renderer_type, "renderPresent", "renderer", "a Renderer");
    }
    renderPresent((SDL_Renderer *)h->pointer);
    Py_RETURN_NONE;
}

static PyObject *w_setRenderDrawColor(PyObject *self, PyObject *const *args, Py_ssize_t nargs)
{
    (void)self;
    int v[4];
    if (nargs != 5) {
        return wrong_count("setRenderDrawColor", 5, nargs);
    }
    const Handle *h = live(args[0], renderer_type);
    if (h == NULL) {
        return refuse_handle(args[0], renderer_type, "setRenderDrawColor", "renderer",
                             "a Renderer");
    }
    for (int i = 0; i < 4; i++) {
        if (!to_int(args[i + 1], &v[i])) {
            return bad_int(args[i + 1], "setRenderDrawColor");
        }
    }
    return PyLong_FromLong(setRenderDrawColor((SDL_Renderer *)h->pointer, v[0], v[1], v[2], v[3]));
}

static PyObject *w_renderFillRect(PyObject *self, PyObject *const *args, Py_ssize_t nargs)
{
    (void)self;
    int x, y, width, height, red, green, blue, alpha;
    if (nargs != 9) {
        return wrong_count("renderFillRect", 9, nargs);
    }
    const Handle *h = live(args[0], renderer_type);
    if (h == NULL) {
        return refuse_handle(args[0], renderer_type, "renderFillRect", "renderer", "a Renderer");
    }
    /* Each int in a local of its own, which the compiler keeps in a register
     * until the call. */
    if (!to_int(args[1], &x) || !to_int(args[2], &y) || !to_int(args[3], &width) ||
        !to_int(args[4], &height) || !to_int(args[5], &red) || !to_int(args[6], &green) ||
        !to_int(args[7], &blue) || !to_int(args[8], &alpha)) {
        return bad_ints(args + 1, 8, "renderFillRect");
    }
    return PyLong_FromLong(
        renderFillRect((SDL_Renderer *)h->pointer, x, y, width, height, red, green, blue, alpha));
}

/* -- The module ----------------------------------------------------------------- */

static void handle_dealloc(PyObject *self)
{
    PyTypeObject *type = Py_TYPE(self);
    Py_CLEAR(((Handle *)self)->window);
    PyObject_Free(self);
    Py_DECREF(type);
}

/* CPython's tables hold functions as void pointers and casts between
 * function types, which ISO C leaves undefined and CPython's platforms
 * define. */
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wcast-function-type"
static PyTypeObject *make_type(const char *name)
{
    PyType_Slot slots[] = {{Py_tp_dealloc, (void *)handle_dealloc}, {0, NULL}};
    PyType_Spec form = {name, sizeof(Handle), 0,
                        Py_TPFLAGS_DEFAULT | Py_TPFLAGS_DISALLOW_INSTANTIATION, slots};
    return (PyTypeObject *)PyType_FromSpec(&form);
}

static PyMethodDef methods[] = {
    {"createWin", (PyCFunction)(void (*)(void))w_createWin, METH_FASTCALL, NULL},
    {"closeWin", w_closeWin, METH_O, NULL},
    {"createRenderer", w_createRenderer, METH_O, NULL},
    {"freeRender", w_freeRender, METH_O, NULL},
    {"renderClear", w_renderClear, METH_O, NULL},
    {"renderPresent", w_renderPresent, METH_O, NULL},
    {"setRenderDrawColor", (PyCFunction)(void (*)(void))w_setRenderDrawColor, METH_FASTCALL, NULL},
    {"renderFillRect", (PyCFunction)(void (*)(void))w_renderFillRect, METH_FASTCALL, NULL},
    {NULL, NULL, 0, NULL},
};
#pragma GCC diagnostic pop

static struct PyModuleDef module_def = {
    PyModuleDef_HEAD_INIT, "py_handwritten", NULL, -1, methods, NULL, NULL, NULL, NULL,
};

PyMODINIT_FUNC PyInit_py_handwritten(void)
{
    PyObject *module = PyModule_Create(&module_def);
    if (module == NULL) {
        return NULL;
    }
    window_type = make_type("py_handwritten.Window");
    renderer_type = make_type("py_handwritten.Renderer");
    if (window_type == NULL || renderer_type == NULL) {
        Py_DECREF(module);
        return NULL;
    }
    return module;
}
