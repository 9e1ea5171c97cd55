//go:build windows

package raw

import "syscall"

// FFI names the way the binding calls the libraries.
const FFI = "purego"

// purego has no Dlopen on Windows: the DLLs are loaded by Go's own
// syscall package, and called through purego as elsewhere.
func dlopen(path string) (uintptr, error) {
	h, err := syscall.LoadLibrary(path)
	return uintptr(h), err
}

func dlsym(lib uintptr, name string) (uintptr, error) {
	return syscall.GetProcAddress(syscall.Handle(lib), name)
}
