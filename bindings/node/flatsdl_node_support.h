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
#include <stdatomic.h>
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
/* The kinds of handle, by the names index.js gives them. */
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

/* Handles. Each is an External whose value is not an address but a tag, its
 * kind and a serial number that no other handle of this environment has had
 * or will have: (0xF1A5 << 48) | (kind << 45) | serial. A live handle's box
 * (SDL2's pointer, its kind, the number of shutdowns before it was made, the
 * box of the handle whose release also releases it: a window for its
 * renderers and surface, a renderer for its textures) is found by the
 * serial in its environment's table. The call that frees a handle removes
 * its box, and its children's, and frees them before it returns, so memory
 * does not wait for the garbage collector (whose finalizers, in a loop that
 * never yields, would not run at all): the External has no finalizer and
 * holds nothing to free. A removed serial never comes back, so a released
 * handle is known for one by its serial alone and cannot pass for a newer
 * one: its kind is in the value, and what released it follows from the
 * kind (freeRender for a renderer and its textures, free_surface for a
 * surface, freeEve for a holder, closeWin for a window and for a texture
 * made before the last shutdown), except for the renderers and surfaces
 * that a shutdown took while they were live, whose serials are kept (few:
 * what a host left unfreed at closeWin).
 * Any other External (koffi's pointers among them: an address never has
 * these top bits), a handle of another kind or any other value is refused
 * before the call (TypeError); a released one too (Error), since the
 * libraries would be handed freed memory. closeWin shuts SDL2 down, which
 * frees every SDL2 object but not the holders, the libraries' own. From a
 * shutdown until the next window is made, a closed window is passed as
 * NULL, whose answers the headers give.
 *
 * Threads: each Node environment (the main thread, each worker) has its own
 * table, reached through the functions' data, so nothing of it is shared
 * and nothing needs a lock; a handle cannot leave its environment (an
 * External is not copied to another). What is the whole process's, as SDL2
 * is, are the count of shutdowns and whether SDL2 is down: atomics. So the
 * exports the headers allow on any thread (newEve, freeEve, keyEveCode,
 * delayWin, getTicks, getSecondsTicks) are safe from workers; the rest
 * belong on the thread that made the window, as the headers say. */
#if UINTPTR_MAX < 0xFFFFFFFFFFFFFFFFu
#error "the fast path keeps a handle's kind and serial in an External's 64-bit value"
#endif
#define HANDLE_TAG ((uintptr_t)0xF1A5 << 48)
#define SERIAL_BITS 45
#define SERIAL_MASK (((uintptr_t)1 << SERIAL_BITS) - 1)

typedef struct box {
    void *pointer;
    uint64_t serial;
    enum handle_kind kind;
    unsigned epoch;
    struct box *owner;
    /* The boxes it owns, each linked to its siblings. */
    struct box *first_child, *next_sibling, *prev_sibling;
} box;

typedef struct flatsdl_env {
    /* The live boxes by serial (open addressing, linear probing, at most
     * half full). */
    box **slots;
    size_t slot_count, box_count;
    uint64_t next_serial;
    /* The shutdowns this table has been cleared of, and the first serial
     * made after the last of them. */
    unsigned purged;
    uint64_t epoch_start;
    /* Serials of the renderers and surfaces that a shutdown took while
     * live, ascending. */
    uint64_t *shut;
    size_t shut_count, shut_capacity;
    /* How refusals show a value: the koffi path's inspect (handle_show). */
    napi_ref show;
} flatsdl_env;

static _Atomic unsigned shutdowns;
static _Atomic bool sdl_down;

/* How the host wrote a value: the koffi path's inspect function, handed over
 * by index.js (handle_show), so that both paths show values alike; a value
 * it cannot show (or before it is set) is shown by its type alone. */
static void shown(napi_env env, napi_value value, char *out, size_t size)
{
    napi_value function, text, global;
    flatsdl_env *st = NULL;
    size_t length = 0;
    snprintf(out, size, "?");
    if (napi_get_instance_data(env, (void **)&st) == napi_ok && st != NULL && st->show != NULL &&
        napi_get_reference_value(env, st->show, &function) == napi_ok && function != NULL &&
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

static size_t slot_of(const flatsdl_env *st, uint64_t serial)
{
    return (size_t)(serial * 0x9E3779B97F4A7C15ULL >> 17) & (st->slot_count - 1);
}

static box *box_find(const flatsdl_env *st, uint64_t serial)
{
    if (st->slot_count == 0) {
        return NULL;
    }
    for (size_t i = slot_of(st, serial);; i = (i + 1) & (st->slot_count - 1)) {
        if (st->slots[i] == NULL) {
            return NULL;
        }
        if (st->slots[i]->serial == serial) {
            return st->slots[i];
        }
    }
}

static void box_put(flatsdl_env *st, box *b)
{
    size_t i = slot_of(st, b->serial);
    while (st->slots[i] != NULL) {
        i = (i + 1) & (st->slot_count - 1);
    }
    st->slots[i] = b;
}

static bool box_add(flatsdl_env *st, box *b)
{
    if (2 * (st->box_count + 1) > st->slot_count) {
        size_t old_count = st->slot_count;
        box **old = st->slots;
        size_t count = old_count ? 2 * old_count : 64;
        box **table = calloc(count, sizeof *table);
        if (table == NULL) {
            return false;
        }
        st->slots = table;
        st->slot_count = count;
        for (size_t i = 0; i < old_count; i++) {
            if (old[i] != NULL) {
                box_put(st, old[i]);
            }
        }
        free(old);
    }
    box_put(st, b);
    st->box_count++;
    return true;
}

/* Removal shifts back what follows in the run, so lookups stop at NULL. */
static void box_remove(flatsdl_env *st, const box *b)
{
    size_t mask = st->slot_count - 1;
    size_t i = slot_of(st, b->serial);
    while (st->slots[i] != b) {
        i = (i + 1) & mask;
    }
    st->slots[i] = NULL;
    st->box_count--;
    for (size_t j = (i + 1) & mask; st->slots[j] != NULL; j = (j + 1) & mask) {
        box *moved = st->slots[j];
        st->slots[j] = NULL;
        box_put(st, moved);
    }
}

/* B and what it owns leave the table and are freed. */
static void box_free(flatsdl_env *st, box *b)
{
    while (b->first_child != NULL) {
        box_free(st, b->first_child);
    }
    if (b->owner != NULL) {
        if (b->prev_sibling != NULL) {
            b->prev_sibling->next_sibling = b->next_sibling;
        } else {
            b->owner->first_child = b->next_sibling;
        }
        if (b->next_sibling != NULL) {
            b->next_sibling->prev_sibling = b->prev_sibling;
        }
    }
    box_remove(st, b);
    free(b);
}

static int serial_order(const void *a, const void *b)
{
    uint64_t x = *(const uint64_t *)a, y = *(const uint64_t *)b;
    return (x > y) - (x < y);
}

/* After a shutdown (this environment's closeWin or another's), every box
 * made before it goes but the holders; the renderers, textures and surfaces
 * among them are remembered as taken by closeWin. NOW is the count of
 * shutdowns the caller read. */
static void purge(flatsdl_env *st, unsigned now)
{
    if (st->purged == now) {
        return;
    }
    box **table = calloc(st->slot_count ? st->slot_count : 1, sizeof *table);
    if (table == NULL) {
        return; /* tried again by the next call that makes a handle */
    }
    st->purged = now;
    st->epoch_start = st->next_serial;
    box **old = st->slots;
    st->slots = table;
    st->box_count = 0;
    size_t first = st->shut_count;
    for (size_t i = 0; i < st->slot_count; i++) {
        box *b = old[i];
        if (b == NULL) {
            continue;
        }
        if (b->kind == Eve_kind || b->epoch == now) {
            box_put(st, b);
            st->box_count++;
            continue;
        }
        if (b->kind == Renderer_kind || b->kind == Surface_kind) {
            if (st->shut_count == st->shut_capacity) {
                size_t capacity = st->shut_capacity ? 2 * st->shut_capacity : 16;
                uint64_t *grown = realloc(st->shut, capacity * sizeof *grown);
                if (grown != NULL) {
                    st->shut = grown;
                    st->shut_capacity = capacity;
                }
            }
            if (st->shut_count < st->shut_capacity) {
                st->shut[st->shut_count++] = b->serial;
            }
        }
        free(b);
    }
    free(old);
    /* Every serial of this purge is above the earlier purges' (those
     * handles went then), so sorting this purge's keeps the whole ascending. */
    if (st->shut_count > first) {
        qsort(st->shut + first, st->shut_count - first, sizeof *st->shut, serial_order);
    }
}

static bool taken_by_shutdown(const flatsdl_env *st, uint64_t serial)
{
    size_t low = 0, high = st->shut_count;
    while (low < high) {
        size_t mid = low + (high - low) / 2;
        if (st->shut[mid] < serial) {
            low = mid + 1;
        } else {
            high = mid;
        }
    }
    return low < st->shut_count && st->shut[low] == serial;
}

/* The call that released the handle of KIND with SERIAL, whose box is B
 * (NULL when it has gone), or NULL while it lives. */
static const char *released_by(const flatsdl_env *st, const box *b, enum handle_kind kind,
                               uint64_t serial)
{
    if (b != NULL) {
        return kind == Eve_kind || b->epoch == shutdowns ? NULL : "closeWin";
    }
    switch (kind) {
    case Eve_kind: return "freeEve";
    case Renderer_kind: return taken_by_shutdown(st, serial) ? "closeWin" : "freeRender";
    case Surface_kind: return taken_by_shutdown(st, serial) ? "closeWin" : "free_surface";
    case Texture_kind:
        /* Its renderer's freeRender, or a shutdown since, which frees all. */
        return serial < st->epoch_start ? "closeWin" : "freeRender";
    default: return "closeWin";
    }
}

/* The serial and kind in an External's VALUE; false for anything that is
 * not one of this module's handles. */
static bool handle_of(napi_env env, const flatsdl_env *st, napi_value value, uint64_t *serial,
                      enum handle_kind *kind)
{
    void *data = NULL;
    if (napi_get_value_external(env, value, &data) != napi_ok) {
        return false;
    }
    uintptr_t v = (uintptr_t)data;
    *serial = v & SERIAL_MASK;
    *kind = (enum handle_kind)((v >> SERIAL_BITS) & 7);
    return (v & ~(((uintptr_t)7 << SERIAL_BITS) | SERIAL_MASK)) == HANDLE_TAG &&
           *kind < kind_count && *serial < st->next_serial;
}

/* This environment's live box for VALUE, or NULL. */
static box *box_of(napi_env env, flatsdl_env *st, napi_value value)
{
    uint64_t serial;
    enum handle_kind kind;
    if (!handle_of(env, st, value, &serial, &kind)) {
        return NULL;
    }
    box *b = box_find(st, serial);
    return b != NULL && released_by(st, b, kind, serial) == NULL ? b : NULL;
}

/* A handle of KIND or null, as the pointer for a call and (when HELD is not
 * NULL) its box, for the facts applied after the call. */
static bool handle_arg(napi_env env, flatsdl_env *st, napi_value value, const char *fn,
                       const char *arg, enum handle_kind kind, void **out, box **held)
{
    uint64_t serial = 0;
    enum handle_kind was = kind_count;
    *out = NULL;
    if (held != NULL) {
        *held = NULL;
    }
    if (!handle_of(env, st, value, &serial, &was) || was != kind) {
        napi_valuetype type;
        napi_typeof(env, value, &type);
        if (was == kind_count && (type == napi_null || type == napi_undefined)) {
            return true;
        }
        char wanted[32];
        snprintf(wanted, sizeof wanted, "%s %s or null", kind == Eve_kind ? "an" : "a",
                 kind_names[kind]);
        return refuse(env, false, fn, arg, wanted, value);
    }
    box *b = box_find(st, serial);
    const char *by = released_by(st, b, kind, serial);
    if (by == NULL) {
        *out = b->pointer;
        if (held != NULL) {
            *held = b;
        }
        return true;
    }
    if (kind == Window_kind && sdl_down) {
        return true;
    }
    if (b == NULL) {
        /* What released it is told after a shutdown this environment has
         * not yet cleared its table of, too; nothing held is used after. */
        purge(st, shutdowns);
        by = released_by(st, NULL, kind, serial);
    }
    char message[256];
    snprintf(message, sizeof message, "%s: %s is %s %s that %s has freed", fn, arg,
             kind == Eve_kind ? "an" : "a", kind_names[kind], by);
    napi_throw_error(env, NULL, message);
    return false;
}

/* A new handle of KIND for P (null for NULL), released with OWNER. */
static napi_value handle_result(napi_env env, flatsdl_env *st, void *p, enum handle_kind kind,
                                box *owner)
{
    napi_value v;
    unsigned now = shutdowns;
    if (owner != NULL && owner->epoch != now) {
        owner = NULL; /* a shutdown came between: the purge takes the owner */
    }
    purge(st, now);
    box *b = p == NULL ? NULL : malloc(sizeof *b);
    if (b == NULL || st->next_serial > SERIAL_MASK) {
        free(b);
        napi_get_null(env, &v);
        return v;
    }
    *b = (box){p, st->next_serial, kind, now, owner, NULL, NULL, NULL};
    if (!box_add(st, b)) {
        free(b);
        napi_throw_error(env, NULL, "out of memory");
        return NULL;
    }
    uintptr_t value = HANDLE_TAG | ((uintptr_t)kind << SERIAL_BITS) | (uintptr_t)b->serial;
    if (napi_create_external(env, (void *)value, NULL, NULL, &v) != napi_ok) {
        box_remove(st, b);
        free(b);
        return NULL;
    }
    st->next_serial++;
    if (owner != NULL) {
        b->next_sibling = owner->first_child;
        if (owner->first_child != NULL) {
            owner->first_child->prev_sibling = b;
        }
        owner->first_child = b;
    }
    if (kind == Window_kind) {
        sdl_down = false;
    }
    return v;
}

/* The call that frees B has returned: B and what it owns go now. A window
 * goes with the shutdown that follows it, which takes all SDL2 gave. */
static void release(flatsdl_env *st, box *b)
{
    if (b != NULL && b->kind != Window_kind) {
        box_free(st, b);
    }
}

static void shut_down(flatsdl_env *st)
{
    unsigned now = ++shutdowns;
    sdl_down = true;
    purge(st, now);
}

static void env_state_free(napi_env env, void *data, void *hint)
{
    (void)hint;
    flatsdl_env *st = data;
    for (size_t i = 0; i < st->slot_count; i++) {
        free(st->slots[i]);
    }
    free(st->slots);
    free(st->shut);
    if (st->show != NULL) {
        napi_delete_reference(env, st->show);
    }
    free(st);
}

/* This environment's state, freed when the environment ends. */
static flatsdl_env *env_state_new(napi_env env)
{
    flatsdl_env *st = calloc(1, sizeof *st);
    if (st == NULL) {
        napi_throw_error(env, NULL, "out of memory");
        return NULL;
    }
    st->purged = shutdowns;
    if (napi_set_instance_data(env, st, env_state_free, NULL) != napi_ok) {
        free(st);
        return NULL;
    }
    return st;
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
    flatsdl_env *st;
    napi_get_cb_info(env, info, &argc, argv, NULL, (void **)&st);
    if (!kind_arg(env, argv[1], &kind) || !name_arg(env, argv[2], fn, sizeof fn) ||
        !name_arg(env, argv[3], arg, sizeof arg) ||
        !handle_arg(env, st, argv[0], fn, arg, kind, &p, NULL)) {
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
    flatsdl_env *st;
    napi_get_cb_info(env, info, &argc, argv, NULL, (void **)&st);
    if (!kind_arg(env, argv[0], &kind)) {
        return NULL;
    }
    if (napi_get_value_external(env, argv[1], &p) != napi_ok) {
        p = NULL;
    }
    return handle_result(env, st, p, kind, box_of(env, st, argv[2]));
}

/* handle_release(value): the call that frees VALUE has returned. */
static napi_value w_handle_release(napi_env env, napi_callback_info info)
{
    size_t argc = 1;
    napi_value argv[1];
    flatsdl_env *st;
    napi_get_cb_info(env, info, &argc, argv, NULL, (void **)&st);
    release(st, box_of(env, st, argv[0]));
    return NULL;
}

/* handle_show(inspect): how refusals show a value. */
static napi_value w_handle_show(napi_env env, napi_callback_info info)
{
    size_t argc = 1;
    napi_value argv[1];
    flatsdl_env *st;
    napi_get_cb_info(env, info, &argc, argv, NULL, (void **)&st);
    if (st->show != NULL) {
        napi_delete_reference(env, st->show);
    }
    napi_create_reference(env, argv[0], 1, &st->show);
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
    /* C ends the string at its first NUL: refused as the koffi path does. */
    if (strlen(*out) != length) {
        free(*out);
        *out = NULL;
        return refuse(env, true, fn, arg, "a string without a NUL", value);
    }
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
