//go:build cgo && !flatsdl_purego && !windows

package flatsdl_test

import (
	"testing"

	"flatsdl.invalid/flatsdl/internal/othercode"
)

// The libraries compiled into a program keep their C names to themselves:
// C code of the program's own with the same names links beside them (a
// clash would fail the link), and each side gets its own.
func TestOtherCCodeWithTheLibrariesNames(t *testing.T) {
	if got := othercode.Answers(); got != [3]int{7, 8, 9} {
		t.Errorf("the program's own createWin, renderClear, sdl_initialized gave %v", got)
	}
	alone(t, func(t *testing.T) {
		w, r := open(t)
		defer w.Close()
		if err := r.Clear(); err != nil {
			t.Error(err)
		}
	})
}
