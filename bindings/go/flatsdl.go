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

// helperError is a raw helper's refusal ("read_pixels: width must be ...")
// as an *Error naming the argument it names, or SDL2's text ("read_pixels:
// Invalid renderer") as its text.
func helperError(op string, err error) error {
	text := strings.TrimPrefix(err.Error(), op+": ")
	if arg, rest, ok := strings.Cut(text, " "); ok && strings.HasPrefix(rest, "must ") {
		return &Error{Op: op, Arg: arg, Text: rest}
	}
	return &Error{Op: op, Text: text}
}

func closed(op, arg string) error {
	return &Error{Op: op, Arg: arg, Text: ErrClosed.Error(), Err: ErrClosed}
}

// zero is the refusal of a handle's zero value (flatsdl.Texture{} and the
// like): it was never made by the package, so it holds no handle at all.
func zero(op, arg, kind string) error {
	return &Error{Op: op, Arg: arg, Text: "is a zero flatsdl." + kind + ", not one the package made"}
}

// refused is the error of a handle that is nil, zero or closed.
func refused(op, arg, kind string, isZero bool) error {
	if isZero {
		return zero(op, arg, kind)
	}
	return closed(op, arg)
}

func status(op string, result int32) error {
	if result < 0 {
		return sdlError(op)
	}
	return nil
}

// cints checks that each value is a C int, and gives an error naming the
// first that is not. The values are read only, so they stay on the
// caller's stack, and the check is inlined: a call that passes costs a
// comparison a value.
func cints(op string, names string, values ...int) error {
	for i, v := range values {
		if v != int(int32(v)) {
			return outOfRange(op, names, i, v)
		}
	}
	return nil
}

// outOfRange is the error of the i-th of names, whose value v is no C int.
func outOfRange(op, names string, i, v int) error {
	return &Error{Op: op, Arg: strings.Fields(names)[i],
		Text: fmt.Sprintf("must be from %d to %d, got %d", math.MinInt32, math.MaxInt32, v)}
}

// noCopy marks a handle as one that is not to be copied: go vet's copylocks
// check reports a copy (c := *w), which would share the handle's state but
// not be the handle. Use the pointers the package gives.
type noCopy struct{}

func (*noCopy) Lock()   {}
func (*noCopy) Unlock() {}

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

// open is the state of the window that is open, if one is.
var open *windowState

// Window is a window from OpenWindow. Its state lives behind the pointer,
// so every copy of a *Window sees it closed once it is.
type Window struct {
	noCopy noCopy
	s      *windowState
}

type windowState struct {
	h         raw.Window
	renderers []*rendererState
	surface   *Surface // the latest of getWinSur's; the earlier ones are closed
}

// OpenWindow opens a window, starting SDL2 if need be. Only one is open at a
// time (ErrWindowOpen).
func OpenWindow(title string, x, y, width, height int, fullscreen bool) (*Window, error) {
	const op = "createWin"
	if err := raw.Load(); err != nil {
		return nil, err
	}
	if strings.IndexByte(title, 0) >= 0 {
		return nil, &Error{Op: op, Arg: "title", Text: "must not hold a NUL byte"}
	}
	if err := cints(op, "x y width height", x, y, width, height); err != nil {
		return nil, err
	}
	if open != nil {
		return nil, &Error{Op: op, Text: ErrWindowOpen.Error(), Err: ErrWindowOpen}
	}
	full := int32(0)
	if fullscreen {
		full = 1
	}
	h := raw.CreateWin(title, int32(x), int32(y), int32(width), int32(height), full)
	if h == 0 {
		return nil, sdlError(op)
	}
	open = &windowState{h: h}
	return &Window{s: open}, nil
}

// live is the window's state, or the error of a nil, zero or closed window.
func (w *Window) live(op string) (*windowState, error) {
	if w != nil && w.s != nil && w.s.h != 0 {
		return w.s, nil
	}
	return nil, w.refuse(op)
}

func (w *Window) refuse(op string) error {
	return refused(op, "window", "Window", w != nil && w.s == nil)
}

// Close frees the window's renderers, then the window, and shuts SDL2 down:
// every handle of the window is closed afterwards, each surface it gave
// among them.
func (w *Window) Close() error {
	s, err := w.live("closeWin")
	if err != nil {
		return err
	}
	for len(s.renderers) > 0 {
		s.renderers[0].close()
	}
	if s.surface != nil {
		s.surface.s.h = 0
	}
	raw.CloseWin(s.h)
	s.h = 0
	open = nil
	return nil
}

// Raw is the window's handle for the raw package (0 once closed).
func (w *Window) Raw() raw.Window {
	if w == nil || w.s == nil {
		return 0
	}
	return w.s.h
}

// Surface is the window's own surface for software drawing; it belongs to
// the window and goes with it. While SDL2 keeps the same surface, each call
// gives the same *Surface; once SDL2 makes a new one (after a resize), the
// ones it gave before are closed, as SDL2 has freed them.
func (w *Window) Surface() (*Surface, error) {
	const op = "getWinSur"
	s, err := w.live(op)
	if err != nil {
		return nil, err
	}
	h := raw.GetWinSur(s.h)
	if h == 0 {
		return nil, sdlError(op)
	}
	if s.surface != nil {
		if s.surface.s.h == h {
			return s.surface, nil
		}
		s.surface.s.h = 0
	}
	s.surface = &Surface{s: &surfaceState{h: h, window: s}}
	return s.surface, nil
}

// UpdateSurface copies the window's surface to the screen.
func (w *Window) UpdateSurface() error {
	const op = "updateWinSur"
	s, err := w.live(op)
	if err != nil {
		return err
	}
	return status(op, raw.UpdateWinSur(s.h))
}

// NewRenderer makes the window's renderer (blend mode: blend).
func (w *Window) NewRenderer() (*Renderer, error) {
	const op = "createRenderer"
	s, err := w.live(op)
	if err != nil {
		return nil, err
	}
	h := raw.CreateRenderer(s.h)
	if h == 0 {
		return nil, sdlError(op)
	}
	r := &rendererState{h: h, window: s}
	s.renderers = append(s.renderers, r)
	return &Renderer{s: r}, nil
}

// PushClick moves SDL2's cursor to (x, y) in the window and queues a press
// of the button there (raw.SDL_BUTTON_LEFT ... raw.SDL_BUTTON_X2).
func (w *Window) PushClick(x, y, button int) error {
	const op = "push_click"
	s, err := w.live(op)
	if err != nil {
		return err
	}
	if err := cints(op, "x y button", x, y, button); err != nil {
		return err
	}
	return pushed(op, raw.Push_click(s.h, int32(x), int32(y), int32(button)))
}

// Renderer is a window's renderer. Its state lives behind the pointer, as a
// window's does.
type Renderer struct {
	noCopy noCopy
	s      *rendererState
}

type rendererState struct {
	h      raw.Renderer
	window *windowState
}

// state is the renderer's state, or nil for a nil, zero or closed renderer
// (whose error refuse gives). Small enough to be inlined: it is on every
// drawing call's path.
func (r *Renderer) state() *rendererState {
	if r == nil || r.s == nil || r.s.h == 0 {
		return nil
	}
	return r.s
}

func (r *Renderer) refuse(op string) error {
	return refused(op, "renderer", "Renderer", r != nil && r.s == nil)
}

// Close frees the renderer and every texture it made.
func (r *Renderer) Close() error {
	s := r.state()
	if s == nil {
		return r.refuse("freeRender")
	}
	s.close()
	return nil
}

func (s *rendererState) close() {
	raw.FreeRender(s.h)
	s.h = 0
	list := s.window.renderers
	for i := range list {
		if list[i] == s {
			s.window.renderers = append(list[:i], list[i+1:]...)
			break
		}
	}
}

// Raw is the renderer's handle for the raw package (0 once closed).
func (r *Renderer) Raw() raw.Renderer {
	if r == nil || r.s == nil {
		return 0
	}
	return r.s.h
}

// Texture is a renderer's texture; it goes with its renderer.
type Texture struct {
	noCopy noCopy
	s      *textureState
}

type textureState struct {
	h        raw.Texture
	renderer *rendererState
}

// texture is the texture's handle, or the error of a nil or zero texture,
// one whose renderer is closed, or one of another renderer.
func (s *rendererState) texture(op string, t *Texture) (raw.Texture, error) {
	if t == nil || t.s == nil || t.s.renderer.h == 0 {
		return 0, refused(op, "texture", "Texture", t != nil && t.s == nil)
	}
	if t.s.renderer != s {
		return 0, &Error{Op: op, Arg: "texture", Text: "belongs to another renderer"}
	}
	return t.s.h, nil
}

func (s *rendererState) newTexture(op string, h raw.Texture) (*Texture, error) {
	if h == 0 {
		return nil, sdlError(op)
	}
	return &Texture{s: &textureState{h: h, renderer: s}}, nil
}

// NewTargetTexture makes a texture of the window's size to draw into.
func (r *Renderer) NewTargetTexture() (*Texture, error) {
	const op = "createTargetTexture"
	s := r.state()
	if s == nil {
		return nil, r.refuse(op)
	}
	return s.newTexture(op, raw.CreateTargetTexture(s.window.h, s.h))
}

// NewTexture makes a static texture from a copy of the surface's pixels.
func (r *Renderer) NewTexture(surface *Surface) (*Texture, error) {
	const op = "createTextureFromSur"
	s := r.state()
	if s == nil {
		return nil, r.refuse(op)
	}
	from, err := surface.live(op)
	if err != nil {
		return nil, err
	}
	return s.newTexture(op, raw.CreateTextureFromSur(s.h, from.h))
}

// SetTarget draws into the texture from now on; nil draws into the window.
func (r *Renderer) SetTarget(t *Texture) error {
	const op = "setRenderTarget"
	s := r.state()
	if s == nil {
		return r.refuse(op)
	}
	if t == nil {
		return status("resetRenderTarget", raw.ResetRenderTarget(s.h))
	}
	h, err := s.texture(op, t)
	if err != nil {
		return err
	}
	return status(op, raw.SetRenderTarget(s.h, h))
}

// SetDrawColor sets the colour Clear uses.
func (r *Renderer) SetDrawColor(c color.RGBA) error {
	const op = "setRenderDrawColor"
	s := r.state()
	if s == nil {
		return r.refuse(op)
	}
	return status(op, raw.SetRenderDrawColor(s.h, int32(c.R), int32(c.G), int32(c.B), int32(c.A)))
}

// Clear fills the target with the draw colour.
func (r *Renderer) Clear() error {
	const op = "renderClear"
	s := r.state()
	if s == nil {
		return r.refuse(op)
	}
	return status(op, raw.RenderClear(s.h))
}

// Present shows what was drawn.
func (r *Renderer) Present() error {
	s := r.state()
	if s == nil {
		return r.refuse("renderPresent")
	}
	raw.RenderPresent(s.h)
	return nil
}

// FillRect fills the rectangle {x, y, width, height} in the colour.
func (r *Renderer) FillRect(x, y, width, height int, c color.RGBA) error {
	const op = "renderFillRect"
	s := r.state()
	if s == nil {
		return r.refuse(op)
	}
	if err := cints(op, "x y width height", x, y, width, height); err != nil {
		return err
	}
	return status(op, raw.RenderFillRect(s.h, int32(x), int32(y), int32(width), int32(height),
		int32(c.R), int32(c.G), int32(c.B), int32(c.A)))
}

// DrawRect draws the rectangle's outline in the colour.
func (r *Renderer) DrawRect(x, y, width, height int, c color.RGBA) error {
	const op = "renderDrawRect"
	s := r.state()
	if s == nil {
		return r.refuse(op)
	}
	if err := cints(op, "x y width height", x, y, width, height); err != nil {
		return err
	}
	return status(op, raw.RenderDrawRect(s.h, int32(x), int32(y), int32(width), int32(height),
		int32(c.R), int32(c.G), int32(c.B), int32(c.A)))
}

// DrawLine draws a line from (x1, y1) to (x2, y2), both ends included.
func (r *Renderer) DrawLine(x1, y1, x2, y2 int, c color.RGBA) error {
	const op = "renderDrawLine"
	s := r.state()
	if s == nil {
		return r.refuse(op)
	}
	if err := cints(op, "x1 y1 x2 y2", x1, y1, x2, y2); err != nil {
		return err
	}
	return status(op, raw.RenderDrawLine(s.h, int32(x1), int32(y1), int32(x2), int32(y2),
		int32(c.R), int32(c.G), int32(c.B), int32(c.A)))
}

// DrawPoint draws the point (x, y).
func (r *Renderer) DrawPoint(x, y int, c color.RGBA) error {
	const op = "renderDrawPoint"
	s := r.state()
	if s == nil {
		return r.refuse(op)
	}
	if err := cints(op, "x y", x, y); err != nil {
		return err
	}
	return status(op, raw.RenderDrawPoint(s.h, int32(x), int32(y), int32(c.R), int32(c.G), int32(c.B), int32(c.A)))
}

// Copy copies the whole texture into {x, y, width, height}.
func (r *Renderer) Copy(t *Texture, x, y, width, height int) error {
	const op = "renderCopy"
	s, h, err := r.copyArgs(op, t)
	if err != nil {
		return err
	}
	if err := cints(op, "x y width height", x, y, width, height); err != nil {
		return err
	}
	return status(op, raw.RenderCopy(s.h, h, int32(x), int32(y), int32(width), int32(height)))
}

// CopyEx copies the whole texture into {x, y, width, height}, turned by
// angle degrees clockwise about (centreX, centreY) of the destination and
// mirrored.
func (r *Renderer) CopyEx(t *Texture, x, y, width, height int, angle float64, centreX, centreY int, flip Flip) error {
	const op = "renderCopyEx"
	s, h, err := r.copyArgs(op, t)
	if err != nil {
		return err
	}
	if err := cints(op, "x y width height centreX centreY flip", x, y, width, height, centreX, centreY, int(flip)); err != nil {
		return err
	}
	return status(op, raw.RenderCopyEx(s.h, h, int32(x), int32(y), int32(width), int32(height), angle,
		int32(centreX), int32(centreY), int32(flip)))
}

// CopyExWindow copies the whole texture over the whole window, turned and
// mirrored as in CopyEx.
func (r *Renderer) CopyExWindow(t *Texture, angle float64, centreX, centreY int, flip Flip) error {
	const op = "renderCopyExWin"
	s, h, err := r.copyArgs(op, t)
	if err != nil {
		return err
	}
	if err := cints(op, "centreX centreY flip", centreX, centreY, int(flip)); err != nil {
		return err
	}
	return status(op, raw.RenderCopyExWin(s.window.h, s.h, h, angle, int32(centreX), int32(centreY), int32(flip)))
}

func (r *Renderer) copyArgs(op string, t *Texture) (*rendererState, raw.Texture, error) {
	s := r.state()
	if s == nil {
		return nil, 0, r.refuse(op)
	}
	h, err := s.texture(op, t)
	return s, h, err
}

// ReadPixels gives the top-left width x height pixels of the current
// target, RGBA, rows top to bottom.
func (r *Renderer) ReadPixels(width, height int) ([]byte, error) {
	const op = "read_pixels"
	s := r.state()
	if s == nil {
		return nil, r.refuse(op)
	}
	if err := cints(op, "width height", width, height); err != nil {
		return nil, err
	}
	pixels, err := raw.Read_pixels(s.h, int32(width), int32(height))
	if err != nil {
		return nil, helperError(op, err)
	}
	return pixels, nil
}

// Surface is a software surface: one of NewSurface's or NewSurfaceFromRGBA's,
// which Close frees, or a window's own, which goes with its window.
type Surface struct {
	noCopy noCopy
	s      *surfaceState
}

type surfaceState struct {
	h      raw.Surface
	window *windowState
}

// live is the surface's state, or the error of a nil, zero or closed
// surface.
func (s *Surface) live(op string) (*surfaceState, error) {
	if s != nil && s.s != nil && s.s.h != 0 {
		return s.s, nil
	}
	return nil, s.refuse(op)
}

func (s *Surface) refuse(op string) error {
	return refused(op, "surface", "Surface", s != nil && s.s == nil)
}

// NewSurface makes an RGBA surface filled with one colour.
func NewSurface(width, height int, c color.RGBA) (*Surface, error) {
	const op = "solid_surface"
	if err := raw.Load(); err != nil {
		return nil, err
	}
	if err := cints(op, "width height", width, height); err != nil {
		return nil, err
	}
	abgr := uint32(c.A)<<24 | uint32(c.B)<<16 | uint32(c.G)<<8 | uint32(c.R)
	h := raw.Solid_surface(int32(width), int32(height), abgr)
	if h == 0 {
		return nil, sdlError(op)
	}
	return &Surface{s: &surfaceState{h: h}}, nil
}

// NewSurfaceFromRGBA makes an RGBA surface holding a copy of width x height
// pixels given as RGBA bytes, rows top to bottom.
func NewSurfaceFromRGBA(pixels []byte, width, height int) (*Surface, error) {
	const op = "surface_from_rgba"
	if err := raw.Load(); err != nil {
		return nil, err
	}
	if err := cints(op, "width height", width, height); err != nil {
		return nil, err
	}
	h, err := raw.Surface_from_rgba(pixels, int32(width), int32(height))
	if err != nil {
		return nil, helperError(op, err)
	}
	if h == 0 {
		return nil, sdlError(op)
	}
	return &Surface{s: &surfaceState{h: h}}, nil
}

// Close frees a surface of NewSurface or NewSurfaceFromRGBA; a window's own
// surface is not the caller's to free.
func (s *Surface) Close() error {
	const op = "free_surface"
	state, err := s.live(op)
	if err != nil {
		return err
	}
	if state.window != nil {
		return &Error{Op: op, Arg: "surface", Text: "belongs to its window"}
	}
	raw.Free_surface(state.h)
	state.h = 0
	return nil
}

// Events is an event holder: Poll takes the next event off SDL2's queue.
// Its state lives behind the pointer, as a window's does.
type Events struct {
	noCopy noCopy
	s      *eventsState
}

type eventsState struct{ h *raw.EveRecord }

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
	return &Events{s: &eventsState{h: h}}, nil
}

// holder is the holder's record, or nil for a nil, zero or closed holder.
func (e *Events) holder() *raw.EveRecord {
	if e == nil || e.s == nil {
		return nil
	}
	return e.s.h
}

// Poll takes the next event, without waiting: its type (raw.SDL_KEYDOWN,
// ...) and true, or 0 and false when none is pending or the holder is nil,
// zero or closed.
func (e *Events) Poll() (int, bool) {
	h := e.holder()
	if h == nil {
		return 0, false
	}
	kind := raw.EveType(h)
	if kind == -1 {
		return 0, false
	}
	return int(kind), true
}

// Key is the key code of the polled event, and whether it is a key event.
func (e *Events) Key() (int, bool) {
	h := e.holder()
	if h == nil {
		return 0, false
	}
	code := raw.KeyEveCode(h)
	return int(code), code != -1
}

// Mouse is the cursor's place in the window with the mouse focus and the
// polled event's button (for button events).
func (e *Events) Mouse() (x, y, button int) {
	h := e.holder()
	if h == nil {
		return 0, 0, 0
	}
	m := raw.MouseEveCode(h)
	return int(m.X), int(m.Y), int(m.Button)
}

// Drain empties SDL2's queue.
func (e *Events) Drain() {
	if h := e.holder(); h != nil {
		raw.Drain(h)
	}
}

// Close frees the holder.
func (e *Events) Close() error {
	h := e.holder()
	if h == nil {
		return refused("freeEve", "holder", "Events", e != nil && e.s == nil)
	}
	raw.FreeEve(h)
	e.s.h = nil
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
	if err := cints(op, "keycode type", keycode, t); err != nil {
		return err
	}
	return pushed(op, raw.Push_key(int32(keycode), int32(t)))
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
