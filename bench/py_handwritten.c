/*
 * The yardstick for the Python fast path's cost a call: renderFillRect
 * wrapped by hand for CPython's stable ABI (3.10) as METH_FASTCALL, with the
 * checks the fast path makes (the argument count; a live Renderer of the
 * fast path, read by its layout; each int a Python int within a C int).
 * bench/rects.py's "handwritten" mode calls it beside the generated one.
 */
#define Py_LIMITED_API 0x030A0000
#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include <limits.h>

#include "brushwork.h"

/* The fast path's handle, as flatsdl_py_support.h lays it out. */
typedef struct {
    PyObject_HEAD void *pointer;
    PyObject *owner;
    unsigned long epoch;
    const char *freed_by;
} Handle;

static PyObject *renderer_type;

static PyObject *use(PyObject *self, PyObject *type)
{
    (void)self;
    Py_XDECREF(renderer_type);
    Py_INCREF(type);
    renderer_type = type;
    Py_RETURN_NONE;
}

static PyObject *fill(PyObject *self, PyObject *const *args, Py_ssize_t nargs)
{
    (void)self;
    int v[8];
    if (nargs != 9) {
        PyErr_Format(PyExc_TypeError, "renderFillRect() takes 9 arguments (%zd given)", nargs);
        return NULL;
    }
    if ((PyObject *)Py_TYPE(args[0]) != renderer_type) {
        PyErr_SetString(PyExc_TypeError, "renderFillRect: renderer must be a Renderer");
        return NULL;
    }
    /* Live, and so is its window; no shutdown since (this process has none). */
    const Handle *h = (const Handle *)args[0];
    for (const Handle *up = h; up != NULL; up = (const Handle *)up->owner) {
        if (up->freed_by != NULL || up->epoch != 0) {
            PyErr_SetString(PyExc_ValueError, "renderFillRect: renderer was freed");
            return NULL;
        }
    }
    for (int i = 0; i < 8; i++) {
        int overflow = 0;
        if (!PyLong_Check(args[i + 1])) {
            PyErr_SetString(PyExc_TypeError, "renderFillRect: an argument must be an int");
            return NULL;
        }
        long long n = PyLong_AsLongLongAndOverflow(args[i + 1], &overflow);
        if (overflow != 0 || n < INT_MIN || n > INT_MAX) {
            PyErr_SetString(PyExc_OverflowError, "renderFillRect: an argument is out of range");
            return NULL;
        }
        v[i] = (int)n;
    }
    return PyLong_FromLong(
        renderFillRect((SDL_Renderer *)h->pointer, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]));
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpedantic"
static PyMethodDef methods[] = {
    {"use", use, METH_O, NULL},
    {"fill", (PyCFunction)(void (*)(void))fill, METH_FASTCALL, NULL},
    {NULL, NULL, 0, NULL},
};
#pragma GCC diagnostic pop

static struct PyModuleDef module_def = {
    PyModuleDef_HEAD_INIT, "py_handwritten", NULL, -1, methods, NULL, NULL, NULL, NULL,
};

PyMODINIT_FUNC PyInit_py_handwritten(void) { return PyModule_Create(&module_def); }
