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
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "brushwork.h"
#include "clockwork.h"
#include "glasspane.h"
#include "inputwell.h"

/* A refusal, worded as the koffi path's: "fn: arg must be WANTED, got V". */
static bool refuse(napi_env env, bool range, const char *fn, const char *arg, const char *wanted,
                   napi_value value)
{
    char shown[96] = "?";
    napi_valuetype type;
    napi_typeof(env, value, &type);
    if (type == napi_undefined || type == napi_null) {
        snprintf(shown, sizeof shown, "%s", type == napi_null ? "null" : "undefined");
    } else {
        napi_value text;
        size_t length = 0;
        if (napi_coerce_to_string(env, value, &text) == napi_ok) {
            char *at = shown + (type == napi_string);
            napi_get_value_string_utf8(env, text, at, sizeof shown - 2, &length);
            if (type == napi_string) {
                shown[0] = '"';
                at[length] = '"';
                at[length + 1] = '\0';
            }
        }
    }
    char message[256];
    snprintf(message, sizeof message, "%s: %s must be %s, got %s", fn, arg, wanted, shown);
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

/* A handle is an External (this module's or koffi's) or null. */
static bool handle_arg(napi_env env, napi_value value, const char *fn, const char *arg, void **out)
{
    if (napi_get_value_external(env, value, out) == napi_ok) {
        return true;
    }
    napi_valuetype type;
    napi_typeof(env, value, &type);
    *out = NULL;
    if (type == napi_null || type == napi_undefined) {
        return true;
    }
    return refuse(env, false, fn, arg, "a handle or null", value);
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

static napi_value pointer_result(napi_env env, void *p)
{
    napi_value v;
    if (p == NULL) {
        napi_get_null(env, &v);
    } else {
        napi_create_external(env, p, NULL, NULL, &v);
    }
    return v;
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
