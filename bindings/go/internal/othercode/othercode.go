// Package othercode is other C code in the same program as the libraries
// compiled in, using some of their C names for its own functions, as any
// C code of a program may: raw's tests link it in beside them.
package othercode

/*
int createWin(void) { return 7; }
int renderClear(void) { return 8; }
int sdl_initialized = 9;
*/
import "C"

// Answers is what the program's own createWin, renderClear and
// sdl_initialized give.
func Answers() [3]int {
	return [3]int{int(C.createWin()), int(C.renderClear()), int(C.sdl_initialized)}
}
