//go:build cgo && !flatsdl_purego && !windows

package raw

/*
#cgo linux LDFLAGS: -ldl
#include <dlfcn.h>
#include <stdint.h>
#include <stdlib.h>

static uintptr_t flatsdl_dlopen(const char *path) { return (uintptr_t)dlopen(path, RTLD_NOW | RTLD_GLOBAL); }
static uintptr_t flatsdl_dlsym(uintptr_t lib, const char *name) { return (uintptr_t)dlsym((void *)lib, name); }
static const char *flatsdl_dlerror(void) { const char *e = dlerror(); return e ? e : "not found"; }
*/
import "C"

import (
	"errors"
	"unsafe"
)

// FFI names the way the binding calls the libraries.
const FFI = "cgo"

// The libraries are opened at run time, as with purego: a program linked
// against them would find them only from where the link recorded them.
// (Windows has no dlopen: there the binding is purego's.)
func dlopen(path string) (uintptr, error) {
	p := C.CString(path)
	defer C.free(unsafe.Pointer(p))
	h := C.flatsdl_dlopen(p)
	if h == 0 {
		return 0, errors.New(C.GoString(C.flatsdl_dlerror()))
	}
	return uintptr(h), nil
}

func dlsym(lib uintptr, name string) (uintptr, error) {
	p := C.CString(name)
	defer C.free(unsafe.Pointer(p))
	C.dlerror()
	addr := C.flatsdl_dlsym(C.uintptr_t(lib), p)
	if addr == 0 {
		return 0, errors.New(C.GoString(C.flatsdl_dlerror()))
	}
	return uintptr(addr), nil
}
