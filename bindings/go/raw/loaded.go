//go:build !cgo || flatsdl_purego || flatsdl_loaded || windows

package raw

// CompiledIn says whether the libraries are compiled into the program (a
// cgo build without the flatsdl_loaded tag) or loaded at run time.
const CompiledIn = false

// link is never called in a build that loads the libraries.
func link() error { return loadFromDirs() }
