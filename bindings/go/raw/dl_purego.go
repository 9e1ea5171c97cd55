//go:build (!cgo || flatsdl_purego) && !windows

package raw

import "github.com/ebitengine/purego"

// FFI names the way the binding calls the libraries.
const FFI = "purego"

func dlopen(path string) (uintptr, error) {
	return purego.Dlopen(path, purego.RTLD_NOW|purego.RTLD_GLOBAL)
}

func dlsym(lib uintptr, name string) (uintptr, error) {
	return purego.Dlsym(lib, name)
}
