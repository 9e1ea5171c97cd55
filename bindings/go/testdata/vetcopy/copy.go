// A copy of a handle, which go vet reports (flatsdl_test.go runs it): the
// copy would share the handle's state without being the handle.
package vetcopy

import "flatsdl.invalid/flatsdl"

func Copy(w *flatsdl.Window) *flatsdl.Window {
	c := *w
	return &c
}
