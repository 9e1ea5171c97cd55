/*
 * What the Node binding's fast path (flatsdl_node.c, generated from the
 * headers by scripts/generate.py) checks and answers with: each argument
 * read from Node-API as the koffi path's checks read it, with the same
 * refusals ("fn: arg must be WANTED, got V"), and each result given back as
 * the koffi path gives it (NULL as null, a handle as an External).
 */
#ifndef FLATSDL_NODE_SUPPORT_H
#define FLATSDL_NODE_SUPPORT_H

#define NAPI_VERSION 8
#include <node_api.h>

#include <math.h>
#include <stdbool.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "brushwork.h"
#include "clockwork.h"
#include "glasspane.h"
#include "inputwell.h"

/* How the host wrote a value: the koffi path's inspect function, handed over
 * by index.js (handle_show), so that both paths show values alike; a value
 * it cannot show (or before it is set) is shown by its type alone. */
static napi_ref show_function;

static void shown(napi_env env, napi_value value, char *out, size_t size)
{
    napi_value function, text, global;
    size_t length = 0;
    snprintf(out, size, "?");
    if (show_function != NULL &&
        napi_get_reference_value(env, show_function, &function) == napi_ok && function != NULL &&
        napi_get_global(env, &global) == napi_ok &&
        napi_call_function(env, global, function, 1, &value, &text) == napi_ok &&
        napi_get_value_string_utf8(env, text, out, size, &length) == napi_ok) {
        return;
    }
    bool pending = false;
    if (napi_is_exception_pending(env, &pending) == napi_ok && pending) {
        napi_value ignored;
        napi_get_and_clear_last_exception(env, &ignored);
    }
    napi_valuetype type;
    if (napi_typeof(env, value, &type) == napi_ok) {
        static const char *const names[] = {"undefined",   "null",     "a boolean", "a number",
                                            "a string",    "a symbol", "an object", "a function",
                                            "an external", "a bigint"};
        if ((size_t)type < sizeof names / sizeof names[0]) {
            snprintf(out, size, "%s", names[type]);
        }
    }
}

/* A refusal, worded as the koffi path's: "fn: arg must be WANTED, got V". */
static bool refuse(napi_env env, bool range, const char *fn, const char *arg, const char *wanted,
                   napi_value value)
{
    char seen[96];
    shown(env, value, seen, sizeof seen);
    char message[256];
    snprintf(message, sizeof message, "%s: %s must be %s, got %s", fn, arg, wanted, seen);
    if (range) {
        napi_throw_range_error(env, NULL, message);
    } else {
        napi_throw_type_error(env, NULL, message);
    }
    return false;
}

/* One Node-API call for the common case: a number, read as a double. */
static bool integer(napi_env env, napi_value value, const char *fn, const char *arg, double low,
                    double high, const char *wanted, double *out)
{
    if (napi_get_value_double(env, value, out) != napi_ok) {
        return refuse(env, false, fn, arg, "a number", value);
    }
    if (!(*out >= low && *out <= high && floor(*out) == *out)) {
        return refuse(env, true, fn, arg, wanted, value);
    }
    return true;
}

static bool int_arg(napi_env env, napi_value value, const char *fn, const char *arg, int *out)
{
    double v;
    if (!integer(env, value, fn, arg, -2147483648.0, 2147483647.0,
                 "an integer from -2147483648 to 2147483647", &v)) {
        return false;
    }
    *out = (int)v;
    return true;
}

static bool uint32_arg(napi_env env, napi_value value, const char *fn, const char *arg, Uint32 *out)
{
    double v;
    if (!integer(env, value, fn, arg, 0.0, 4294967295.0, "an integer from 0 to 4294967295", &v)) {
        return false;
    }
    *out = (Uint32)v;
    return true;
}

static bool double_arg(napi_env env, napi_value value, const char *fn, const char *arg, double *out)
{
    if (napi_get_value_double(env, value, out) != napi_ok) {
        return refuse(env, false, fn, arg, "a number", value);
    }
    return true;
}

/* Handles. Each is an External of this module's, holding a box: the
 * pointer, its kind, the box of the handle whose release also releases it
 * (a renderer for its textures; held while the texture's box lives), the
 * number of shutdowns before it was made, and the call that released it.
 * closeWin shuts SDL2 down, which frees every SDL2 object but not the
 * holders, the libraries' own. A handle of another kind, any other External
 * (koffi's among them) or any other value is refused before the call
 * (TypeError); a released one too (Error), since the libraries would be
 * handed freed memory. From a shutdown until the next window is made, a
 * closed window is passed as NULL, whose answers the headers give. */
enum handle_kind {
#define X(kind) kind##_kind,
    FLATSDL_KINDS
#undef X
        kind_count
};
static const char *const kind_names[] = {
#define X(kind) #kind,
    FLATSDL_KINDS
#undef X
};

typedef struct box {
    void *pointer;
    enum handle_kind kind;
    unsigned epoch;
    unsigned refs;
    struct box *owner;
    char freed_by[24];
} box;

static unsigned shutdowns;
static bool sdl_down;

/* The boxes alive, as a set of addresses (open addressing, linear probing,
 * at most half full): an External is this module's handle only when its
 * data is one of them, which is decided without reading through a foreign
 * External's pointer, and costs less a call than a type tag's lookup. */
static box **boxes;
static size_t box_slots, box_count;

static size_t box_slot(const void *p)
{
    uintptr_t h = (uintptr_t)p;
    h ^= h >> 17;
    h *= (uintptr_t)0x9E3779B97F4A7C15ULL;
    return (size_t)(h ^ (h >> 29)) & (box_slots - 1);
}

static bool box_known(const void *p)
{
    if (box_slots == 0) {
        return false;
    }
    for (size_t i = box_slot(p);; i = (i + 1) & (box_slots - 1)) {
        if (boxes[i] == p) {
            return true;
        }
        if (boxes[i] == NULL) {
            return false;
        }
    }
}

static void box_put(box **table, size_t slots, box *b)
{
    size_t i = box_slot(b);
    while (table[i] != NULL) {
        i = (i + 1) & (slots - 1);
    }
    table[i] = b;
}

static bool box_add(box *b)
{
    if (2 * (box_count + 1) > box_slots) {
        size_t slots = box_slots ? 2 * box_slots : 64;
        box **table = calloc(slots, sizeof *table);
        if (table == NULL) {
            return false;
        }
        size_t old_slots = box_slots;
        box_slots = slots;
        for (size_t i = 0; i < old_slots; i++) {
            if (boxes[i] != NULL) {
                box_put(table, slots, boxes[i]);
            }
        }
        free(boxes);
        boxes = table;
    }
    box_put(boxes, box_slots, b);
    box_count++;
    return true;
}

/* Removal shifts back what follows in the run, so lookups stop at NULL. */
static void box_remove(box *b)
{
    size_t i = box_slot(b);
    while (boxes[i] != b) {
        i = (i + 1) & (box_slots - 1);
    }
    boxes[i] = NULL;
    box_count--;
    for (size_t j = (i + 1) & (box_slots - 1); boxes[j] != NULL; j = (j + 1) & (box_slots - 1)) {
        box *moved = boxes[j];
        boxes[j] = NULL;
        box_put(boxes, box_slots, moved);
    }
}

static void box_drop(box *b)
{
    while (b != NULL && --b->refs == 0) {
        box *owner = b->owner;
        box_remove(b);
        free(b);
        b = owner;
    }
}

static void box_finalize(napi_env env, void *data, void *hint)
{
    (void)env;
    (void)hint;
    box_drop(data);
}

/* The call that released the handle (or what owns it), or NULL. */
static const char *released_by(const box *b)
{
    bool eve = b->kind == Eve_kind;
    for (; b != NULL; b = b->owner) {
        if (b->freed_by[0] != '\0') {
            return b->freed_by;
        }
        if (!eve && b->epoch != shutdowns) {
            return "closeWin";
        }
    }
    return NULL;
}

/* This module's box in VALUE, or NULL for anything else. */
static box *box_of(napi_env env, napi_value value)
{
    void *data = NULL;
    if (napi_get_value_external(env, value, &data) != napi_ok || !box_known(data)) {
        return NULL;
    }
    return data;
}

/* A handle of KIND or null, as the pointer for a call and (when HELD is not
 * NULL) its box, for the facts applied after the call. */
static bool handle_arg(napi_env env, napi_value value, const char *fn, const char *arg,
                       enum handle_kind kind, void **out, box **held)
{
    box *b = box_of(env, value);
    *out = NULL;
    if (held != NULL) {
        *held = NULL;
    }
    if (b == NULL || b->kind != kind) {
        napi_valuetype type;
        napi_typeof(env, value, &type);
        if (b == NULL && (type == napi_null || type == napi_undefined)) {
            return true;
        }
        char wanted[32];
        snprintf(wanted, sizeof wanted, "%s %s or null", kind == Eve_kind ? "an" : "a",
                 kind_names[kind]);
        return refuse(env, false, fn, arg, wanted, value);
    }
    const char *by = released_by(b);
    if (by == NULL) {
        *out = b->pointer;
        if (held != NULL) {
            *held = b;
        }
        return true;
    }
    if (kind == Window_kind && sdl_down && b->epoch != shutdowns) {
        return true;
    }
    char message[256];
    snprintf(message, sizeof message, "%s: %s is %s %s that %s has freed", fn, arg,
             kind == Eve_kind ? "an" : "a", kind_names[kind], by);
    napi_throw_error(env, NULL, message);
    return false;
}

/* A new handle of KIND for P (null for NULL), released with OWNER. */
static napi_value handle_result(napi_env env, void *p, enum handle_kind kind, box *owner)
{
    napi_value v;
    box *b = p == NULL ? NULL : malloc(sizeof *b);
    if (b == NULL) {
        napi_get_null(env, &v);
        return v;
    }
    *b = (box){p, kind, shutdowns, 1, owner, ""};
    if (!box_add(b)) {
        free(b);
        napi_throw_error(env, NULL, "out of memory");
        return NULL;
    }
    if (napi_create_external(env, b, box_finalize, NULL, &v) != napi_ok) {
        box_remove(b);
        free(b);
        return NULL;
    }
    if (owner != NULL) {
        owner->refs++;
    }
    if (kind == Window_kind) {
        sdl_down = false;
    }
    return v;
}

static void release(box *b, const char *by)
{
    if (b != NULL && b->freed_by[0] == '\0') {
        snprintf(b->freed_by, sizeof b->freed_by, "%s", by);
    }
}

static void shut_down(void)
{
    shutdowns++;
    sdl_down = true;
}

/* What the helpers in index.js call: a kind by its name. */
static bool kind_arg(napi_env env, napi_value value, enum handle_kind *kind)
{
    char name[32] = "";
    size_t length = 0;
    napi_get_value_string_utf8(env, value, name, sizeof name, &length);
    for (int k = 0; k < kind_count; k++) {
        if (strcmp(name, kind_names[k]) == 0) {
            *kind = (enum handle_kind)k;
            return true;
        }
    }
    napi_throw_error(env, NULL, "flatsdl: no such kind of handle");
    return false;
}

static bool name_arg(napi_env env, napi_value value, char *out, size_t size)
{
    size_t length = 0;
    out[0] = '\0';
    return napi_get_value_string_utf8(env, value, out, size, &length) == napi_ok;
}

/* handle_pointer(value, kind, fn, arg): the pointer as a plain External for
 * SDL2's own functions (null for NULL), VALUE checked as an argument. */
static napi_value w_handle_pointer(napi_env env, napi_callback_info info)
{
    size_t argc = 4;
    napi_value argv[4], v;
    char fn[64], arg[64];
    enum handle_kind kind;
    void *p;
    napi_get_cb_info(env, info, &argc, argv, NULL, NULL);
    if (!kind_arg(env, argv[1], &kind) || !name_arg(env, argv[2], fn, sizeof fn) ||
        !name_arg(env, argv[3], arg, sizeof arg) ||
        !handle_arg(env, argv[0], fn, arg, kind, &p, NULL)) {
        return NULL;
    }
    if (p == NULL) {
        napi_get_null(env, &v);
    } else {
        napi_create_external(env, p, NULL, NULL, &v);
    }
    return v;
}

/* handle_make(kind, pointer, owner): a handle of KIND for SDL2's POINTER
 * (any External, koffi's included; null gives null). */
static napi_value w_handle_make(napi_env env, napi_callback_info info)
{
    size_t argc = 3;
    napi_value argv[3];
    enum handle_kind kind;
    void *p = NULL;
    napi_get_cb_info(env, info, &argc, argv, NULL, NULL);
    if (!kind_arg(env, argv[0], &kind)) {
        return NULL;
    }
    if (napi_get_value_external(env, argv[1], &p) != napi_ok) {
        p = NULL;
    }
    return handle_result(env, p, kind, box_of(env, argv[2]));
}

/* handle_release(value, by): VALUE is released by the call BY. */
static napi_value w_handle_release(napi_env env, napi_callback_info info)
{
    size_t argc = 2;
    napi_value argv[2];
    char by[24];
    napi_get_cb_info(env, info, &argc, argv, NULL, NULL);
    if (name_arg(env, argv[1], by, sizeof by)) {
        release(box_of(env, argv[0]), by);
    }
    return NULL;
}

/* handle_show(inspect): how refusals show a value. */
static napi_value w_handle_show(napi_env env, napi_callback_info info)
{
    size_t argc = 1;
    napi_value argv[1];
    napi_get_cb_info(env, info, &argc, argv, NULL, NULL);
    if (show_function != NULL) {
        napi_delete_reference(env, show_function);
    }
    napi_create_reference(env, argv[0], 1, &show_function);
    return NULL;
}

/* A string as a C string the caller frees, or NULL for null. */
static bool text_arg(napi_env env, napi_value value, const char *fn, const char *arg, char **out)
{
    napi_valuetype type;
    size_t length = 0;
    napi_typeof(env, value, &type);
    *out = NULL;
    if (type == napi_null || type == napi_undefined) {
        return true;
    }
    if (type != napi_string) {
        return refuse(env, false, fn, arg, "a string or null", value);
    }
    napi_get_value_string_utf8(env, value, NULL, 0, &length);
    *out = malloc(length + 1);
    if (*out == NULL) {
        napi_throw_error(env, NULL, "out of memory");
        return false;
    }
    napi_get_value_string_utf8(env, value, *out, length + 1, &length);
    return true;
}

static napi_value int_result(napi_env env, int r)
{
    napi_value v;
    napi_create_int32(env, r, &v);
    return v;
}

static napi_value uint32_result(napi_env env, Uint32 r)
{
    napi_value v;
    napi_create_uint32(env, r, &v);
    return v;
}

static napi_value double_result(napi_env env, double r)
{
    napi_value v;
    napi_create_double(env, r, &v);
    return v;
}

static napi_value bool_result(napi_env env, bool r)
{
    napi_value v;
    napi_get_boolean(env, r, &v);
    return v;
}

/* The holder's fields as numbers; the record itself stays the library's. */
static napi_value mouse_result(napi_env env, const EveRecord *holder)
{
    napi_value v, field;
    if (holder == NULL) {
        napi_get_null(env, &v);
        return v;
    }
    napi_create_object(env, &v);
    napi_create_int32(env, holder->x, &field);
    napi_set_named_property(env, v, "x", field);
    napi_create_int32(env, holder->y, &field);
    napi_set_named_property(env, v, "y", field);
    napi_create_int32(env, holder->button, &field);
    napi_set_named_property(env, v, "button", field);
    return v;
}

/* The start-up flag, read afresh. */
static napi_value w_sdl_initialized(napi_env env, napi_callback_info info)
{
    (void)info;
    return bool_result(env, sdl_initialized);
}

#endif /* FLATSDL_NODE_SUPPORT_H */
