package raw_test

import (
	"strings"
	"testing"
	"unsafe"

	"flatsdl.invalid/flatsdl/raw"
	"github.com/ebitengine/purego"
)

// The title each FFI passes is the one SDL2 keeps: read back with SDL2's own
// SDL_GetWindowTitle (found in the process, called through purego on either
// path), so a title freed before createWin reads it, or cut, shows.
func TestTitleReachesSDL2(t *testing.T) {
	getTitle, err := sdlFunction("SDL_GetWindowTitle")
	if err != nil {
		t.Fatal(err)
	}
	onMain(func() {
		for _, title := range []string{"go test", "", "héllo ✓ wörld", strings.Repeat("a long title ", 40)} {
			window := raw.CreateWin(title, 0, 0, 16, 16, 0)
			if window == 0 {
				t.Fatalf("createWin(%q): %s", title, raw.Get_error())
			}
			p, _, _ := purego.SyscallN(getTitle, uintptr(window))
			got := cString(p)
			raw.CloseWin(window)
			if got != title {
				t.Errorf("createWin(%q): SDL2 has the title %q", title, got)
			}
		}
	})
}

// cString copies the NUL-terminated string at p, SDL2's memory.
func cString(p uintptr) string {
	if p == 0 {
		return "<NULL>"
	}
	base := *(*unsafe.Pointer)(unsafe.Pointer(&p)) // C's memory, never Go's
	var b []byte
	for i := 0; ; i++ {
		c := *(*byte)(unsafe.Add(base, i))
		if c == 0 {
			return string(b)
		}
		b = append(b, c)
	}
}
