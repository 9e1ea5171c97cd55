// Package flatsdl is the four flatsdl libraries (glasspane, brushwork,
// inputwell, clockwork) in Go's idiom: typed handles with methods, error
// values carrying SDL2's error text, Close where the libraries free.
//
//	win, err := flatsdl.OpenWindow("hello", flatsdl.Centered, flatsdl.Centered, 640, 480, false)
//	if err != nil { ... }
//	defer win.Close()
//	ren, err := win.NewRenderer()
//
// Every export by its C name, the helpers and the constants are in the
// package flatsdl.invalid/flatsdl/raw, which this one is built on.
//
// One window at a time: closing a window shuts all of SDL2 down (closeWin
// ends with SDL_Quit), which frees every renderer, texture and surface of
// every window. So OpenWindow refuses a second window while one is open,
// Close frees the window's renderers first, and a handle used after its
// window or renderer is closed is ErrClosed, never a call into freed memory.
// SDL2's clock starts again from 0 after a window is closed (on most SDLs:
// SDL2 2.32 goes on counting).
//
// All calls belong on the main goroutine: the package's init ties it to the
// main thread, on which SDL2 wants its video calls.
package flatsdl

import (
	"errors"
	"fmt"
	"image/color"
	"math"
	"strings"
	"time"

	"flatsdl.invalid/flatsdl/raw"
)

// This package is written by hand over raw, which scripts/generate.py writes
// from api/flatsdl.json. A new export arrives in raw by itself; its method is
// added here, on the type that owns its first handle (Window, Renderer,
// Texture, Surface, Events), or as a function when it takes none, returning
// an error with SDL2's text where it can fail.

// Window positions, as in SDL2.
const (
	Centered  = raw.SDL_WINDOWPOS_CENTERED
	Undefined = raw.SDL_WINDOWPOS_UNDEFINED
)

// Flip mirrors a copy: FlipHorizontal, FlipVertical, or both or'ed.
type Flip int

const (
	FlipNone       Flip = raw.SDL_FLIP_NONE
	FlipHorizontal Flip = raw.SDL_FLIP_HORIZONTAL
	FlipVertical   Flip = raw.SDL_FLIP_VERTICAL
)

// ErrClosed is the error of a call on a handle that is closed, or whose
// window or renderer is.
var ErrClosed = errors.New("closed")

// ErrWindowOpen is the error of OpenWindow while another window is open.
var ErrWindowOpen = errors.New("a window is open: closing one shuts SDL2 down, so there is one at a time")

// Error is the failure of one call: the export or helper by its C name, the
// argument refused when one was, and SDL2's error text or the reason.
type Error struct {
	Op, Arg, Text string
	Err           error // ErrClosed, ErrWindowOpen, or nil
}

func (e *Error) Error() string {
	where := e.Op
	if e.Arg != "" {
		where += ": " + e.Arg
	}
	return "flatsdl: " + where + ": " + e.Text
}

func (e *Error) Unwrap() error { return e.Err }

// sdlError is a failure of SDL2, with its text.
func sdlError(op string) error {
	text := raw.Get_error()
	if text == "" {
		text = "failed (SDL2 gave no reason)"
	}
	return &Error{Op: op, Text: text}
}

func closed(op, arg string) error {
	return &Error{Op: op, Arg: arg, Text: ErrClosed.Error(), Err: ErrClosed}
}

func status(op string, result int32) error {
	if result < 0 {
		return sdlError(op)
	}
	return nil
}

// ints gives each value as a C int, or an error naming the first that is
// out of a C int's range.
func ints(op string, names string, values ...int) ([]int32, error) {
	out := make([]int32, len(values))
	for i, v := range values {
		if v < math.MinInt32 || v > math.MaxInt32 {
			return nil, &Error{Op: op, Arg: strings.Fields(names)[i],
				Text: fmt.Sprintf("must be from %d to %d, got %d", math.MinInt32, math.MaxInt32, v)}
		}
		out[i] = int32(v)
	}
	return out, nil
}

// Init starts SDL2's video subsystem (OpenWindow does so too). The error
// says why the libraries could not be loaded or SDL2 could not start.
func Init() error {
	if err := raw.Load(); err != nil {
		return err
	}
	if !raw.Sdl_init() {
		return sdlError("sdl_init")
	}
	return nil
}

var open *Window

// Window is a window from OpenWindow.
type Window struct {
	h         raw.Window
	renderers []*Renderer
	surface   *Surface
}

// OpenWindow opens a window, starting SDL2 if need be. Only one is open at a
// time (ErrWindowOpen).
func OpenWindow(title string, x, y, width, height int, fullscreen bool) (*Window, error) {
	const op = "createWin"
	if err := raw.Load(); err != nil {
		return nil, err
	}
	if strings.IndexByte(title, 0) >= 0 {
		return nil, &Error{Op: op, Arg: "title", Text: "holds a NUL byte"}
	}
	v, err := ints(op, "x y width height", x, y, width, height)
	if err != nil {
		return nil, err
	}
	if open != nil {
		return nil, &Error{Op: op, Text: ErrWindowOpen.Error(), Err: ErrWindowOpen}
	}
	full := int32(0)
	if fullscreen {
		full = 1
	}
	h := raw.CreateWin(title, v[0], v[1], v[2], v[3], full)
	if h == 0 {
		return nil, sdlError(op)
	}
	open = &Window{h: h}
	return open, nil
}

func (w *Window) live(op string) error {
	if w == nil || w.h == 0 {
		return closed(op, "window")
	}
	return nil
}

// Close frees the window's renderers, then the window, and shuts SDL2 down:
// every handle of the window is closed afterwards.
func (w *Window) Close() error {
	if err := w.live("closeWin"); err != nil {
		return err
	}
	for len(w.renderers) > 0 {
		w.renderers[0].Close()
	}
	if w.surface != nil {
		w.surface.h = 0
	}
	raw.CloseWin(w.h)
	w.h = 0
	open = nil
	return nil
}

// Raw is the window's handle for the raw package (0 once closed).
func (w *Window) Raw() raw.Window { return w.h }

// Surface is the window's own surface for software drawing; it belongs to
// the window and goes with it.
func (w *Window) Surface() (*Surface, error) {
	if err := w.live("getWinSur"); err != nil {
		return nil, err
	}
	h := raw.GetWinSur(w.h)
	if h == 0 {
		return nil, sdlError("getWinSur")
	}
	w.surface = &Surface{h: h, window: w}
	return w.surface, nil
}

// UpdateSurface copies the window's surface to the screen.
func (w *Window) UpdateSurface() error {
	if err := w.live("updateWinSur"); err != nil {
		return err
	}
	return status("updateWinSur", raw.UpdateWinSur(w.h))
}

// NewRenderer makes the window's renderer (blend mode: blend).
func (w *Window) NewRenderer() (*Renderer, error) {
	if err := w.live("createRenderer"); err != nil {
		return nil, err
	}
	h := raw.CreateRenderer(w.h)
	if h == 0 {
		return nil, sdlError("createRenderer")
	}
	r := &Renderer{h: h, window: w}
	w.renderers = append(w.renderers, r)
	return r, nil
}

// PushClick moves SDL2's cursor to (x, y) in the window and queues a press
// of the button there (raw.SDL_BUTTON_LEFT ... raw.SDL_BUTTON_X2).
func (w *Window) PushClick(x, y, button int) error {
	const op = "push_click"
	if err := w.live(op); err != nil {
		return err
	}
	v, err := ints(op, "x y button", x, y, button)
	if err != nil {
		return err
	}
	return pushed(op, raw.Push_click(w.h, v[0], v[1], v[2]))
}

// Renderer is a window's renderer.
type Renderer struct {
	h      raw.Renderer
	window *Window
}

func (r *Renderer) live(op string) error {
	if r == nil || r.h == 0 {
		return closed(op, "renderer")
	}
	return nil
}

// Close frees the renderer and every texture it made.
func (r *Renderer) Close() error {
	if err := r.live("freeRender"); err != nil {
		return err
	}
	raw.FreeRender(r.h)
	r.h = 0
	list := r.window.renderers
	for i := range list {
		if list[i] == r {
			r.window.renderers = append(list[:i], list[i+1:]...)
			break
		}
	}
	return nil
}

// Raw is the renderer's handle for the raw package (0 once closed).
func (r *Renderer) Raw() raw.Renderer { return r.h }

// Texture is a renderer's texture; it goes with its renderer.
type Texture struct {
	h        raw.Texture
	renderer *Renderer
}

func (r *Renderer) texture(op string, t *Texture) (raw.Texture, error) {
	if t == nil || t.renderer.h == 0 {
		return 0, closed(op, "texture")
	}
	if t.renderer != r {
		return 0, &Error{Op: op, Arg: "texture", Text: "belongs to another renderer"}
	}
	return t.h, nil
}

// NewTargetTexture makes a texture of the window's size to draw into.
func (r *Renderer) NewTargetTexture() (*Texture, error) {
	if err := r.live("createTargetTexture"); err != nil {
		return nil, err
	}
	h := raw.CreateTargetTexture(r.window.h, r.h)
	if h == 0 {
		return nil, sdlError("createTargetTexture")
	}
	return &Texture{h: h, renderer: r}, nil
}

// NewTexture makes a static texture from a copy of the surface's pixels.
func (r *Renderer) NewTexture(s *Surface) (*Texture, error) {
	const op = "createTextureFromSur"
	if err := r.live(op); err != nil {
		return nil, err
	}
	if s == nil || s.h == 0 {
		return nil, closed(op, "surface")
	}
	h := raw.CreateTextureFromSur(r.h, s.h)
	if h == 0 {
		return nil, sdlError(op)
	}
	return &Texture{h: h, renderer: r}, nil
}

// SetTarget draws into the texture from now on; nil draws into the window.
func (r *Renderer) SetTarget(t *Texture) error {
	const op = "setRenderTarget"
	if err := r.live(op); err != nil {
		return err
	}
	if t == nil {
		return status("resetRenderTarget", raw.ResetRenderTarget(r.h))
	}
	h, err := r.texture(op, t)
	if err != nil {
		return err
	}
	return status(op, raw.SetRenderTarget(r.h, h))
}

// SetDrawColor sets the colour Clear uses.
func (r *Renderer) SetDrawColor(c color.RGBA) error {
	if err := r.live("setRenderDrawColor"); err != nil {
		return err
	}
	return status("setRenderDrawColor", raw.SetRenderDrawColor(r.h, int32(c.R), int32(c.G), int32(c.B), int32(c.A)))
}

// Clear fills the target with the draw colour.
func (r *Renderer) Clear() error {
	if err := r.live("renderClear"); err != nil {
		return err
	}
	return status("renderClear", raw.RenderClear(r.h))
}

// Present shows what was drawn.
func (r *Renderer) Present() error {
	if err := r.live("renderPresent"); err != nil {
		return err
	}
	raw.RenderPresent(r.h)
	return nil
}

// shape draws one of the four primitives that take a colour last.
func (r *Renderer) shape(op, names string, c color.RGBA, values ...int) error {
	if err := r.live(op); err != nil {
		return err
	}
	v, err := ints(op, names, values...)
	if err != nil {
		return err
	}
	red, green, blue, alpha := int32(c.R), int32(c.G), int32(c.B), int32(c.A)
	switch op {
	case "renderFillRect":
		return status(op, raw.RenderFillRect(r.h, v[0], v[1], v[2], v[3], red, green, blue, alpha))
	case "renderDrawRect":
		return status(op, raw.RenderDrawRect(r.h, v[0], v[1], v[2], v[3], red, green, blue, alpha))
	case "renderDrawLine":
		return status(op, raw.RenderDrawLine(r.h, v[0], v[1], v[2], v[3], red, green, blue, alpha))
	}
	return status(op, raw.RenderDrawPoint(r.h, v[0], v[1], red, green, blue, alpha))
}

// FillRect fills the rectangle {x, y, width, height} in the colour.
func (r *Renderer) FillRect(x, y, width, height int, c color.RGBA) error {
	return r.shape("renderFillRect", "x y width height", c, x, y, width, height)
}

// DrawRect draws the rectangle's outline in the colour.
func (r *Renderer) DrawRect(x, y, width, height int, c color.RGBA) error {
	return r.shape("renderDrawRect", "x y width height", c, x, y, width, height)
}

// DrawLine draws a line from (x1, y1) to (x2, y2), both ends included.
func (r *Renderer) DrawLine(x1, y1, x2, y2 int, c color.RGBA) error {
	return r.shape("renderDrawLine", "x1 y1 x2 y2", c, x1, y1, x2, y2)
}

// DrawPoint draws the point (x, y).
func (r *Renderer) DrawPoint(x, y int, c color.RGBA) error {
	return r.shape("renderDrawPoint", "x y", c, x, y)
}

// Copy copies the whole texture into {x, y, width, height}.
func (r *Renderer) Copy(t *Texture, x, y, width, height int) error {
	const op = "renderCopy"
	h, err := r.copyArgs(op, t)
	if err != nil {
		return err
	}
	v, err := ints(op, "x y width height", x, y, width, height)
	if err != nil {
		return err
	}
	return status(op, raw.RenderCopy(r.h, h, v[0], v[1], v[2], v[3]))
}

// CopyEx copies the whole texture into {x, y, width, height}, turned by
// angle degrees clockwise about (centreX, centreY) of the destination and
// mirrored.
func (r *Renderer) CopyEx(t *Texture, x, y, width, height int, angle float64, centreX, centreY int, flip Flip) error {
	const op = "renderCopyEx"
	h, err := r.copyArgs(op, t)
	if err != nil {
		return err
	}
	v, err := ints(op, "x y width height centreX centreY flip", x, y, width, height, centreX, centreY, int(flip))
	if err != nil {
		return err
	}
	return status(op, raw.RenderCopyEx(r.h, h, v[0], v[1], v[2], v[3], angle, v[4], v[5], v[6]))
}

// CopyExWindow copies the whole texture over the whole window, turned and
// mirrored as in CopyEx.
func (r *Renderer) CopyExWindow(t *Texture, angle float64, centreX, centreY int, flip Flip) error {
	const op = "renderCopyExWin"
	h, err := r.copyArgs(op, t)
	if err != nil {
		return err
	}
	v, err := ints(op, "centreX centreY flip", centreX, centreY, int(flip))
	if err != nil {
		return err
	}
	return status(op, raw.RenderCopyExWin(r.window.h, r.h, h, angle, v[0], v[1], v[2]))
}

func (r *Renderer) copyArgs(op string, t *Texture) (raw.Texture, error) {
	if err := r.live(op); err != nil {
		return 0, err
	}
	return r.texture(op, t)
}

// ReadPixels gives the top-left width x height pixels of the current
// target, RGBA, rows top to bottom.
func (r *Renderer) ReadPixels(width, height int) ([]byte, error) {
	const op = "read_pixels"
	if err := r.live(op); err != nil {
		return nil, err
	}
	v, err := ints(op, "width height", width, height)
	if err != nil {
		return nil, err
	}
	pixels, err := raw.Read_pixels(r.h, v[0], v[1])
	if err != nil {
		return nil, &Error{Op: op, Text: strings.TrimPrefix(err.Error(), op+": ")}
	}
	return pixels, nil
}

// Surface is a software surface: one of NewSurface's or NewSurfaceFromRGBA's,
// which Close frees, or a window's own, which goes with its window.
type Surface struct {
	h      raw.Surface
	window *Window
}

// NewSurface makes an RGBA surface filled with one colour.
func NewSurface(width, height int, c color.RGBA) (*Surface, error) {
	const op = "solid_surface"
	if err := raw.Load(); err != nil {
		return nil, err
	}
	v, err := ints(op, "width height", width, height)
	if err != nil {
		return nil, err
	}
	abgr := uint32(c.A)<<24 | uint32(c.B)<<16 | uint32(c.G)<<8 | uint32(c.R)
	h := raw.Solid_surface(v[0], v[1], abgr)
	if h == 0 {
		return nil, sdlError(op)
	}
	return &Surface{h: h}, nil
}

// NewSurfaceFromRGBA makes an RGBA surface holding a copy of width x height
// pixels given as RGBA bytes, rows top to bottom.
func NewSurfaceFromRGBA(pixels []byte, width, height int) (*Surface, error) {
	const op = "surface_from_rgba"
	if err := raw.Load(); err != nil {
		return nil, err
	}
	v, err := ints(op, "width height", width, height)
	if err != nil {
		return nil, err
	}
	h, err := raw.Surface_from_rgba(pixels, v[0], v[1])
	if err != nil {
		return nil, &Error{Op: op, Arg: "pixels", Text: strings.TrimPrefix(err.Error(), op+": pixels ")}
	}
	if h == 0 {
		return nil, sdlError(op)
	}
	return &Surface{h: h}, nil
}

// Close frees a surface of NewSurface or NewSurfaceFromRGBA; a window's own
// surface is not the caller's to free.
func (s *Surface) Close() error {
	const op = "free_surface"
	if s == nil || s.h == 0 {
		return closed(op, "surface")
	}
	if s.window != nil {
		return &Error{Op: op, Arg: "surface", Text: "belongs to its window"}
	}
	raw.Free_surface(s.h)
	s.h = 0
	return nil
}

// Events is an event holder: Poll takes the next event off SDL2's queue.
type Events struct{ h *raw.EveRecord }

// NewEvents makes an event holder.
func NewEvents() (*Events, error) {
	if err := raw.Load(); err != nil {
		return nil, err
	}
	h := raw.NewEve()
	if h == nil || h.Event == 0 {
		if h != nil {
			raw.FreeEve(h)
		}
		return nil, &Error{Op: "newEve", Text: "out of memory"}
	}
	return &Events{h: h}, nil
}

// Poll takes the next event, without waiting: its type (raw.SDL_KEYDOWN,
// ...) and true, or 0 and false when none is pending or the holder is closed.
func (e *Events) Poll() (int, bool) {
	if e == nil || e.h == nil {
		return 0, false
	}
	kind := raw.EveType(e.h)
	return int(kind), kind != -1
}

// Key is the key code of the polled event, and whether it is a key event.
func (e *Events) Key() (int, bool) {
	if e == nil || e.h == nil {
		return 0, false
	}
	code := raw.KeyEveCode(e.h)
	return int(code), code != -1
}

// Mouse is the cursor's place in the window with the mouse focus and the
// polled event's button (for button events).
func (e *Events) Mouse() (x, y, button int) {
	if e == nil || e.h == nil {
		return 0, 0, 0
	}
	m := raw.MouseEveCode(e.h)
	return int(m.X), int(m.Y), int(m.Button)
}

// Drain empties SDL2's queue.
func (e *Events) Drain() {
	if e != nil && e.h != nil {
		raw.Drain(e.h)
	}
}

// Close frees the holder.
func (e *Events) Close() error {
	if e == nil || e.h == nil {
		return closed("freeEve", "holder")
	}
	raw.FreeEve(e.h)
	e.h = nil
	return nil
}

func pushed(op string, result int32) error {
	if result == 0 {
		return &Error{Op: op, Text: "filtered out by SDL2's event filter"}
	}
	return status(op, result)
}

// PushKey queues a key event: raw.SDL_KEYDOWN unless a kind is given.
func PushKey(keycode int, kind ...int) error {
	const op = "push_key"
	if err := raw.Load(); err != nil {
		return err
	}
	t := raw.SDL_KEYDOWN
	if len(kind) > 0 {
		t = kind[0]
	}
	v, err := ints(op, "keycode type", keycode, t)
	if err != nil {
		return err
	}
	return pushed(op, raw.Push_key(v[0], v[1]))
}

// Key is the key code of a letter or digit key: Key('a') is 97.
func Key(char rune) int { return int(raw.SDLK(char)) }

// Ticks is SDL2's clock in milliseconds; it starts again from 0 after a
// window is closed (SDL2 shuts down with it), on most SDLs: SDL2 2.32 goes on
// counting.
func Ticks() uint32 { return raw.GetTicks() }

// Seconds is SDL2's clock in seconds.
func Seconds() float64 { return raw.GetSecondsTicks() }

// Delay blocks for at least d, in whole milliseconds rounded up.
func Delay(d time.Duration) error {
	ms := (d + time.Millisecond - 1) / time.Millisecond
	if d < 0 || ms > math.MaxUint32 {
		return &Error{Op: "delayWin", Arg: "ms", Text: fmt.Sprintf("must be from 0 to %d ms, got %v", uint32(math.MaxUint32), d)}
	}
	raw.DelayWin(uint32(ms))
	return nil
}

// Error is SDL2's error text now.
func SDLError() string { return raw.Get_error() }
