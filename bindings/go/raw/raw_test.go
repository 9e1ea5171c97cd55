package raw_test

import (
	"bytes"
	"os"
	"strconv"
	"testing"

	"flatsdl.invalid/flatsdl/raw"
)

func pixelAt(t *testing.T, pixels []byte, width, x, y int) [4]byte {
	t.Helper()
	i := (y*width + x) * 4
	return [4]byte{pixels[i], pixels[i+1], pixels[i+2], pixels[i+3]}
}

func TestDrawAndReadBack(t *testing.T) {
	withScene(t, func(s scene) {
		if !raw.Sdl_initialized() || !raw.Sdl_init() {
			t.Fatal("SDL2 is not started after createWin")
		}
		r := s.renderer
		raw.SetRenderDrawColor(r, 0, 0, 0, 255)
		raw.RenderClear(r)
		if got := raw.RenderFillRect(r, 4, 4, 8, 6, 200, 100, 50, 255); got != 0 {
			t.Fatalf("renderFillRect: %d %s", got, raw.Get_error())
		}
		raw.RenderDrawPoint(r, 30, 20, 1, 2, 3, 255)
		raw.RenderDrawLine(r, 40, 0, 40, 47, 9, 8, 7, 255)
		// Colours keep their low 8 bits: 256+10 is 10.
		raw.RenderDrawRect(r, 50, 30, 5, 5, 266, 20, 30, 255)
		pixels, err := raw.Read_pixels(r, 64, 48)
		if err != nil {
			t.Fatal(err)
		}
		for _, c := range []struct {
			x, y int
			want [4]byte
		}{
			{4, 4, [4]byte{200, 100, 50, 255}}, {11, 9, [4]byte{200, 100, 50, 255}},
			{12, 9, [4]byte{0, 0, 0, 255}}, {11, 10, [4]byte{0, 0, 0, 255}},
			{30, 20, [4]byte{1, 2, 3, 255}}, {40, 47, [4]byte{9, 8, 7, 255}},
			{50, 30, [4]byte{10, 20, 30, 255}}, {52, 32, [4]byte{0, 0, 0, 255}},
		} {
			if got := pixelAt(t, pixels, 64, c.x, c.y); got != c.want {
				t.Errorf("pixel (%d, %d) is %v, want %v", c.x, c.y, got, c.want)
			}
		}
	})
}

func TestTexturesFromSurfacesAndTargets(t *testing.T) {
	withScene(t, func(s scene) {
		r := s.renderer
		// A 2x1 sprite, red then half-transparent blue, copied stretched.
		surface, err := raw.Surface_from_rgba([]byte{255, 0, 0, 255, 0, 0, 255, 255}, 2, 1)
		if err != nil || surface == 0 {
			t.Fatalf("surface_from_rgba: %v %s", err, raw.Get_error())
		}
		sprite := raw.CreateTextureFromSur(r, surface)
		raw.Free_surface(surface)
		solid := raw.Solid_surface(4, 4, 0xff00ff00) // green, as 0xAABBGGRR
		green := raw.CreateTextureFromSur(r, solid)
		raw.Free_surface(solid)
		target := raw.CreateTargetTexture(s.window, r)
		if sprite == 0 || green == 0 || target == 0 {
			t.Fatalf("textures: %s", raw.Get_error())
		}
		if raw.SetRenderTarget(r, target) != 0 {
			t.Fatalf("setRenderTarget: %s", raw.Get_error())
		}
		raw.SetRenderDrawColor(r, 0, 0, 0, 255)
		raw.RenderClear(r)
		raw.RenderCopy(r, sprite, 0, 0, 20, 10)
		raw.RenderCopyEx(r, green, 30, 0, 4, 4, 0, 2, 2, raw.SDL_FLIP_NONE)
		// The sprite mirrored: blue left, red right.
		raw.RenderCopyEx(r, sprite, 0, 20, 20, 10, 0, 10, 5, raw.SDL_FLIP_HORIZONTAL)
		inTarget, err := raw.Read_pixels(r, 64, 48)
		if err != nil {
			t.Fatal(err)
		}
		raw.ResetRenderTarget(r)
		raw.RenderClear(r)
		// The target turned half a turn over the whole window.
		raw.RenderCopyExWin(s.window, r, target, 180, 32, 24, raw.SDL_FLIP_NONE)
		onWindow, err := raw.Read_pixels(r, 64, 48)
		if err != nil {
			t.Fatal(err)
		}
		for _, c := range []struct {
			what   string
			pixels []byte
			x, y   int
			want   [4]byte
		}{
			{"the sprite's left half", inTarget, 2, 5, [4]byte{255, 0, 0, 255}},
			{"the sprite's right half", inTarget, 17, 5, [4]byte{0, 0, 255, 255}},
			{"the solid copy", inTarget, 31, 1, [4]byte{0, 255, 0, 255}},
			{"the mirrored sprite's left half", inTarget, 2, 25, [4]byte{0, 0, 255, 255}},
			{"the turned frame's corner", onWindow, 61, 42, [4]byte{255, 0, 0, 255}},
		} {
			if got := pixelAt(t, c.pixels, 64, c.x, c.y); got != c.want {
				t.Errorf("%s at (%d, %d) is %v, want %v", c.what, c.x, c.y, got, c.want)
			}
		}
	})
}

func TestEvents(t *testing.T) {
	withScene(t, func(s scene) {
		if got := raw.Push_key(raw.SDLK('A')); got != 1 {
			t.Fatalf("push_key: %d %s", got, raw.Get_error())
		}
		raw.Push_key(raw.SDLK_ESCAPE, raw.SDL_KEYUP)
		raw.Push_click(s.window, 12, 34, raw.SDL_BUTTON_RIGHT)
		var seen []int32
		for kind, polls := raw.EveType(s.eve), 0; kind != -1; kind, polls = raw.EveType(s.eve), polls+1 {
			if polls > 100000 {
				t.Fatal("eveType never answered -1")
			}
			switch kind {
			case raw.SDL_KEYDOWN, raw.SDL_KEYUP:
				seen = append(seen, kind, raw.KeyEveCode(s.eve))
			case raw.SDL_MOUSEBUTTONDOWN:
				m := raw.MouseEveCode(s.eve)
				if m != s.eve {
					t.Error("mouseEveCode did not give back its holder")
				}
				seen = append(seen, kind, m.X, m.Y, m.Button)
			}
		}
		want := []int32{raw.SDL_KEYDOWN, 97, raw.SDL_KEYUP, raw.SDLK_ESCAPE, raw.SDL_MOUSEBUTTONDOWN, 12, 34, 3}
		if len(seen) != len(want) {
			t.Fatalf("events %v, want %v", seen, want)
		}
		for i := range want {
			if seen[i] != want[i] {
				t.Fatalf("events %v, want %v", seen, want)
			}
		}
	})
}

func TestClock(t *testing.T) {
	onMain(func() {
		before := raw.GetTicks()
		raw.DelayWin(20)
		after := raw.GetTicks()
		if after-before < 20 {
			t.Errorf("getTicks moved %d ms over delayWin(20)", after-before)
		}
		if seconds := raw.GetSecondsTicks(); seconds < float64(after)/1000 {
			t.Errorf("getSecondsTicks %v is behind getTicks %d", seconds, after)
		}
	})
}

func TestSurfaceFromRGBARefusesAWrongLength(t *testing.T) {
	for _, c := range []struct {
		pixels        []byte
		width, height int32
	}{{make([]byte, 15), 2, 2}, {make([]byte, 17), 2, 2}} {
		surface, err := raw.Surface_from_rgba(c.pixels, c.width, c.height)
		if err == nil || surface != 0 || !bytes.Contains([]byte(err.Error()), []byte("surface_from_rgba: pixels")) {
			t.Errorf("%d bytes for %dx%d: %v %v", len(c.pixels), c.width, c.height, surface, err)
		}
	}
}

// A row of 2^29 pixels is 2^31 bytes, past SDL2's C int pitch: with as many
// bytes as the size wants, the width is refused before SDL2 sees it (width*4
// in int32 would be -2^31). The slice is 2 GiB of untouched zero pages, so
// only where an int holds its length.
func TestSurfaceFromRGBARefusesARowPastACInt(t *testing.T) {
	if strconv.IntSize < 64 {
		t.Skip("2^31 bytes pass a 32-bit int")
	}
	size := int64(1) << 31 // a constant would not compile where an int is 32 bits
	wide := make([]byte, size)
	_, err := raw.Surface_from_rgba(wide, 1<<29, 1)
	want := "surface_from_rgba: width must be at most 536870911 (a row of width x 4 bytes is a C int), got 536870912"
	if err == nil || err.Error() != want {
		t.Errorf("2^31 bytes for 2^29 x 1: %v, want %q", err, want)
	}
}

// The build tags pick the FFI: cgo when cgo is on, purego when it is off
// or asked for; and with cgo the libraries compiled in unless the
// flatsdl_loaded tag asks for them loaded (FLATSDL_EXPECT_FFI and
// FLATSDL_EXPECT_COMPILED_IN, set by the suite for each build).
func TestTheFFIThatTheBuildAskedFor(t *testing.T) {
	if want := os.Getenv("FLATSDL_EXPECT_FFI"); want != "" && raw.FFI != want {
		t.Errorf("built with %s, want %s", raw.FFI, want)
	}
	if want := os.Getenv("FLATSDL_EXPECT_COMPILED_IN"); want != "" && (want == "1") != raw.CompiledIn {
		t.Errorf("libraries compiled in: %v, want %s", raw.CompiledIn, want)
	}
	if raw.CompiledIn != (raw.LibDir == "") {
		t.Errorf("compiled in %v, yet loaded from %q", raw.CompiledIn, raw.LibDir)
	}
}
