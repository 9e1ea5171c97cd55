package raw

import (
	"fmt"
	"math"
	"runtime"
	"unicode"
	"unsafe"
)

// The helpers every binding offers beside the exports, over a few raw SDL2
// calls: scripted input, software surfaces for textures, reading pixels back.

// Sdl_initialized reads the start-up flag afresh: true once glasspane has
// started SDL2 (never cleared).
func Sdl_initialized() bool {
	if fn_sdl_initialized == 0 {
		panic(missing("sdl_initialized"))
	}
	return **(**byte)(unsafe.Pointer(&fn_sdl_initialized)) != 0
}

// SDLK is the key code of a letter or digit key: SDLK('a') is 97.
func SDLK(char rune) int32 { return int32(unicode.ToLower(char)) }

// SDL_PushEvent copies the event; the buffer is a package variable so that
// what C reads is never on a goroutine's stack.
var event [event_size]byte

func eventPut32(offset uintptr, value uint32) { *(*uint32)(unsafe.Pointer(&event[offset])) = value }

func pushEvent() int32 { return c_SDL_PushEvent(unsafe.Pointer(&event[0])) }

// Push_key puts a key event onto SDL2's queue: 1 when queued, 0 when
// filtered, negative on failure. The type is SDL_KEYDOWN unless given.
func Push_key(keycode int32, type_ ...int32) int32 {
	kind := int32(SDL_KEYDOWN)
	if len(type_) > 0 {
		kind = type_[0]
	}
	event = [event_size]byte{}
	eventPut32(event_type, uint32(kind))
	eventPut32(event_key_sym, uint32(keycode))
	return pushEvent()
}

// Push_click moves SDL2's cursor to (x, y) in the window, then queues a
// press of the button (SDL_BUTTON_LEFT unless given) there.
func Push_click(window Window, x, y int32, button ...int32) int32 {
	pressed := int32(SDL_BUTTON_LEFT)
	if len(button) > 0 {
		pressed = button[0]
	}
	c_SDL_WarpMouseInWindow(window, x, y)
	event = [event_size]byte{}
	eventPut32(event_type, SDL_MOUSEBUTTONDOWN)
	event[event_button_button] = byte(pressed)
	event[event_button_state] = 1
	eventPut32(event_button_x, uint32(x))
	eventPut32(event_button_y, uint32(y))
	return pushEvent()
}

// rowPitch is a row's bytes, width x 4, which SDL2 takes as a C int: a
// wider row is refused rather than wrapped (2^29 pixels would be -2^31).
func rowPitch(helper string, width int32) (int32, error) {
	if width > math.MaxInt32/4 {
		return 0, fmt.Errorf("%s: width must be at most %d (a row of width x 4 bytes is a C int), got %d",
			helper, math.MaxInt32/4, width)
	}
	return width * 4, nil
}

// targetSize is the width and height of the renderer's current target.
func targetSize(renderer Renderer) (int32, int32, error) {
	size := new([2]int32)
	var status int32
	if target := c_SDL_GetRenderTarget(renderer); target != 0 {
		status = c_SDL_QueryTexture(target, nil, nil, unsafe.Pointer(&size[0]), unsafe.Pointer(&size[1]))
	} else {
		status = c_SDL_GetRendererOutputSize(renderer, unsafe.Pointer(&size[0]), unsafe.Pointer(&size[1]))
	}
	if status != 0 {
		return 0, 0, fmt.Errorf("read_pixels: %s", Get_error())
	}
	return size[0], size[1], nil
}

// Read_pixels gives the top-left width x height pixels of the current
// target as bytes of the caller's own, RGBA, rows top to bottom. A size
// beyond the target is refused rather than read as zeros; SDL2's refusal is
// an error with its text.
func Read_pixels(renderer Renderer, width, height int32) ([]byte, error) {
	// SDL2 2.0.14's SDL_GetRenderTarget reads through a NULL renderer.
	if renderer == 0 {
		return nil, fmt.Errorf("read_pixels: renderer must be a renderer, got nil")
	}
	w, h, err := targetSize(renderer)
	if err != nil {
		return nil, err
	}
	for _, c := range []struct {
		arg          string
		value, limit int32
	}{{"width", width, w}, {"height", height, h}} {
		if c.value < 1 || c.value > c.limit {
			return nil, fmt.Errorf("read_pixels: %s must be from 1 to the target's %d, got %d", c.arg, c.limit, c.value)
		}
	}
	pitch, err := rowPitch("read_pixels", width)
	if err != nil {
		return nil, err
	}
	// An int is 32 bits on a 32-bit host, where a large target's bytes pass it.
	size := int64(pitch) * int64(height)
	if size > int64(^uint(0)>>1) {
		return nil, fmt.Errorf("read_pixels: height must leave width x height x 4 bytes within a Go int, "+
			"got %d x %d", width, height)
	}
	rect := &[4]int32{0, 0, width, height}
	pixels := make([]byte, size)
	status := c_SDL_RenderReadPixels(renderer, unsafe.Pointer(rect), SDL_PIXELFORMAT_ABGR8888,
		unsafe.Pointer(&pixels[0]), pitch)
	runtime.KeepAlive(rect)
	runtime.KeepAlive(pixels)
	if status != 0 {
		return nil, fmt.Errorf("read_pixels: %s", Get_error())
	}
	return pixels, nil
}

// Solid_surface makes a new RGBA surface filled with one colour given as
// 0xAABBGGRR (0 when SDL2 refuses); release it with Free_surface.
func Solid_surface(width, height int32, abgr uint32) Surface {
	surface := c_SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888)
	if surface != 0 {
		c_SDL_FillRect(surface, nil, abgr)
	}
	return surface
}

// Surface_from_rgba makes a new RGBA surface holding a copy of width x
// height pixels given as RGBA bytes, rows top to bottom (0 when SDL2
// refuses); release it with Free_surface. Pixels of another length are an
// error.
func Surface_from_rgba(pixels []byte, width, height int32) (Surface, error) {
	// SDL2 duplicates a NULL view it refused, and crashes, for a size below 1.
	for _, c := range []struct {
		arg   string
		value int32
	}{{"width", width}, {"height", height}} {
		if c.value < 1 {
			return 0, fmt.Errorf("surface_from_rgba: %s must be at least 1, got %d", c.arg, c.value)
		}
	}
	// In 64 bits unsigned, which width x height x 4 never passes (it passes
	// int64 for the largest ints), so the refusal tells the size wanted.
	if want := uint64(width) * uint64(height) * 4; uint64(len(pixels)) != want {
		return 0, fmt.Errorf("surface_from_rgba: pixels must be width x height x 4 = %d bytes, got %d", want, len(pixels))
	}
	pitch, err := rowPitch("surface_from_rgba", width)
	if err != nil {
		return 0, err
	}
	view := c_SDL_CreateRGBSurfaceWithFormatFrom(unsafe.Pointer(&pixels[0]), width, height, 32, pitch,
		SDL_PIXELFORMAT_ABGR8888)
	if view == 0 {
		return 0, nil
	}
	surface := c_SDL_DuplicateSurface(view) // its own pixels: the slice may go now
	c_SDL_FreeSurface(view)
	runtime.KeepAlive(pixels)
	return surface, nil
}

// Free_surface releases a surface from Solid_surface or Surface_from_rgba.
func Free_surface(surface Surface) { c_SDL_FreeSurface(surface) }

// Get_error is SDL2's error text (SDL_GetError()).
func Get_error() string { return c_SDL_GetError() }

// Drain polls until SDL2's queue is empty: SDL2 ends each poll cycle with
// one empty answer, so the queue is empty after two in a row.
func Drain(holder *EveRecord) {
	for empty := 0; empty < 2; {
		if EveType(holder) == -1 {
			empty++
		} else {
			empty = 0
		}
	}
}
