package raw

import (
	"errors"
	"fmt"
	"os"
	"path/filepath"
	"runtime"
	"strings"
)

// SDL2 wants its video calls on the thread that started it: the package's
// users call from the main goroutine, which init ties to the main thread.
func init() {
	runtime.LockOSThread()
	loadErr = load()
}

var loadErr error

// Load reports whether the four libraries and every symbol the binding calls
// were found: nil, or an error naming the missing file or symbol. A call to an
// export that was not found panics with the same text.
func Load() error { return loadErr }

// LibDir is the folder the libraries were looked for in, or loaded from
// (empty when they are compiled in).
var LibDir string

// LibDirs are the folders looked in, in order: FLATSDL_LIB_DIR when it is
// set, else lib/ beside the program, ../lib from the program's folder (a
// program in PREFIX/bin) and the source tree's lib/, two folders above this
// module (when the module is built where it was checked out).
func LibDirs() []string {
	if dir := os.Getenv("FLATSDL_LIB_DIR"); dir != "" {
		return []string{dir}
	}
	var dirs []string
	if exe, err := os.Executable(); err == nil {
		if real, err := filepath.EvalSymlinks(exe); err == nil {
			exe = real
		}
		dirs = append(dirs, filepath.Join(filepath.Dir(exe), "lib"), filepath.Join(filepath.Dir(exe), "..", "lib"))
	}
	if _, file, _, ok := runtime.Caller(0); ok && filepath.IsAbs(file) {
		dirs = append(dirs, filepath.Join(filepath.Dir(file), "..", "..", "..", "lib"))
	}
	return dirs
}

func suffix() string {
	if runtime.GOOS == "windows" {
		return ".dll"
	}
	return ".so"
}

// load binds every export: to the libraries compiled in, or else to the
// ones found in LibDirs.
func load() error {
	if CompiledIn {
		return link()
	}
	return loadFromDirs()
}

// inTree says whether this module is built where it was checked out, beside
// the libraries' sources (and scripts/build.sh).
func inTree() bool {
	_, file, _, ok := runtime.Caller(0)
	if !ok || !filepath.IsAbs(file) {
		return false
	}
	_, err := os.Stat(filepath.Join(filepath.Dir(file), "..", "..", "..", "scripts", "build.sh"))
	return err == nil
}

// howToGet is what to do about missing libraries, for the way this program
// was built and installed.
func howToGet() string {
	if inTree() {
		return "build the libraries first (bash scripts/build.sh), or set FLATSDL_LIB_DIR to the folder that holds them"
	}
	if runtime.GOOS == "windows" {
		return "put the DLLs of the flatsdl Windows zip's bin/ (SDL2.dll among them) in lib/ beside the program, " +
			"or set FLATSDL_LIB_DIR to the folder that holds them"
	}
	return "put the lib/ folder of the flatsdl release tarball for this system beside the program " +
		"(or in ../lib from its folder), or set FLATSDL_LIB_DIR to the folder that holds them; " +
		"or build with cgo (CGO_ENABLED=1, a C++ compiler and libsdl2-dev) and without the " +
		"flatsdl_purego and flatsdl_loaded tags, which compiles the libraries into the program"
}

func loadFromDirs() error {
	dirs := LibDirs()
	LibDir = ""
	for _, dir := range dirs {
		if _, err := os.Stat(filepath.Join(dir, "glasspane"+suffix())); err == nil {
			LibDir = dir
			break
		}
	}
	if LibDir == "" {
		if len(dirs) == 0 {
			return errors.New("flatsdl: no folder to look for the libraries in: " + howToGet())
		}
		return fmt.Errorf("flatsdl: %s is missing (looked in %s): this build loads the libraries at run time (%s): %s",
			filepath.Join(dirs[0], "glasspane"+suffix()), strings.Join(dirs, " and "), FFI, howToGet())
	}
	// On Windows the libraries find SDL2.dll beside them only once it is
	// loaded by its path; its own functions are looked up in it, as a DLL's
	// lookup does not search the DLLs it uses.
	var sdl uintptr
	if runtime.GOOS == "windows" {
		path := filepath.Join(LibDir, "SDL2.dll")
		h, err := dlopen(path)
		if err != nil {
			return fmt.Errorf("flatsdl: cannot load %s: %v", path, err)
		}
		sdl = h
	}
	var handles [len(libraries)]uintptr
	for i, name := range libraries {
		path := filepath.Join(LibDir, name+suffix())
		h, err := dlopen(path)
		if err != nil {
			return fmt.Errorf("flatsdl: cannot load %s: %v", path, err)
		}
		handles[i] = h
	}
	for _, s := range symbols {
		addr, err := dlsym(handles[s.library], s.name)
		if err != nil {
			return fmt.Errorf("flatsdl: %s has no %s: %v", libraries[s.library], s.name, err)
		}
		*s.addr = addr
	}
	// Elsewhere glasspane's handle finds SDL2's own functions: a lookup
	// through a library searches its dependencies.
	if sdl == 0 {
		sdl = handles[0]
	}
	for _, s := range sdlSymbols {
		addr, err := dlsym(sdl, s.name)
		if err != nil {
			return fmt.Errorf("flatsdl: SDL2 has no %s: %v", s.name, err)
		}
		*s.addr = addr
	}
	bind()
	return nil
}

func missing(name string) string {
	if loadErr != nil {
		return fmt.Sprintf("flatsdl: %s cannot be called: %v", name, loadErr)
	}
	return "flatsdl: " + name + " was not loaded"
}

// noNUL panics when a string for a C string holds a NUL byte, which would
// end it there ("a\x00b" would reach the libraries as "a"). A panic, as the
// standard library's syscall.StringByteSlice panics on one: raw's exports
// return C's results alone, and every other wrong argument is refused by
// the compiler. The flatsdl package returns it as an error instead.
func noNUL(export, arg, s string) {
	if strings.IndexByte(s, 0) >= 0 {
		panic(fmt.Errorf("%s: %s must not hold a NUL byte, got %q", export, arg, s))
	}
}

func boolArg(b bool) uintptr {
	if b {
		return 1
	}
	return 0
}
