package raw_test

import (
	"path/filepath"
	"syscall"

	"flatsdl.invalid/flatsdl/raw"
)

// sdlFunction is the address of one of SDL2's functions, in the SDL2.dll
// that the binding loaded beside the libraries.
func sdlFunction(name string) (uintptr, error) {
	proc := syscall.NewLazyDLL(filepath.Join(raw.LibDir, "SDL2.dll")).NewProc(name)
	if err := proc.Find(); err != nil {
		return 0, err
	}
	return proc.Addr(), nil
}
