//go:build !windows

package raw_test

import "github.com/ebitengine/purego"

// sdlFunction is the address of one of SDL2's functions in this process,
// whichever way the libraries came (loaded or compiled in).
func sdlFunction(name string) (uintptr, error) { return purego.Dlsym(purego.RTLD_DEFAULT, name) }
