package flatsdl_test

import (
	"errors"
	"image/color"
	"os"
	"os/exec"
	"runtime"
	"strconv"
	"testing"
	"time"

	"flatsdl.invalid/flatsdl"
	"flatsdl.invalid/flatsdl/internal/mainthread"
	"flatsdl.invalid/flatsdl/raw"
)

func TestMain(m *testing.M) { mainthread.Run(m) }

var (
	black = color.RGBA{0, 0, 0, 255}
	coral = color.RGBA{250, 120, 80, 255}
)

func open(t *testing.T) (*flatsdl.Window, *flatsdl.Renderer) {
	t.Helper()
	w, err := flatsdl.OpenWindow("go", 0, 0, 40, 30, false)
	if err != nil {
		t.Fatal(err)
	}
	r, err := w.NewRenderer()
	if err != nil {
		w.Close()
		t.Fatal(err)
	}
	return w, r
}

func TestDrawReadBackAndClose(t *testing.T) {
	mainthread.Do(func() {
		w, r := open(t)
		must := func(err error) {
			t.Helper()
			if err != nil {
				t.Fatal(err)
			}
		}
		must(r.SetDrawColor(black))
		must(r.Clear())
		must(r.FillRect(2, 3, 4, 5, coral))
		sprite, err := flatsdl.NewSurface(2, 2, color.RGBA{0, 0, 255, 255})
		must(err)
		texture, err := r.NewTexture(sprite)
		must(err)
		must(sprite.Close())
		must(r.Copy(texture, 20, 20, 4, 4))
		pixels, err := r.ReadPixels(40, 30)
		must(err)
		for _, c := range []struct {
			x, y int
			want color.RGBA
		}{{2, 3, coral}, {5, 7, coral}, {6, 7, black}, {20, 20, color.RGBA{0, 0, 255, 255}}, {24, 24, black}} {
			i := (c.y*40 + c.x) * 4
			if got := (color.RGBA{pixels[i], pixels[i+1], pixels[i+2], pixels[i+3]}); got != c.want {
				t.Errorf("pixel (%d, %d) is %v, want %v", c.x, c.y, got, c.want)
			}
		}

		if _, err := flatsdl.OpenWindow("second", 0, 0, 10, 10, false); !errors.Is(err, flatsdl.ErrWindowOpen) {
			t.Errorf("a second window: %v, want ErrWindowOpen", err)
		}
		must(w.Close())
		// Everything of the window is closed with it, and says so.
		for what, err := range map[string]error{
			"the window again":     w.Close(),
			"its renderer":         r.Clear(),
			"reading its pixels":   func() error { _, e := r.ReadPixels(1, 1); return e }(),
			"freeing the renderer": r.Close(),
			"the freed surface":    sprite.Close(),
		} {
			if !errors.Is(err, flatsdl.ErrClosed) {
				t.Errorf("%s after Close: %v, want ErrClosed", what, err)
			}
		}
		// One window at a time, but a new one once the last is closed.
		w2, r2 := open(t)
		if err := r2.Copy(texture, 0, 0, 1, 1); !errors.Is(err, flatsdl.ErrClosed) {
			t.Errorf("a texture of the closed window's renderer: %v, want ErrClosed", err)
		}
		must(w2.Close())
	})
}

func TestArgumentsRefusedBeforeTheCall(t *testing.T) {
	mainthread.Do(func() {
		w, r := open(t)
		defer w.Close()
		type refusal struct {
			op, arg string
			err     error
		}
		var wide []refusal
		if strconv.IntSize == 64 { // a Go int wider than a C int
			maxInt := int(^uint(0) >> 1)
			wide = []refusal{
				{"renderFillRect", "width", r.FillRect(0, 0, maxInt, 1, coral)},
				{"renderDrawLine", "y2", r.DrawLine(0, 0, 0, -maxInt-1, coral)},
			}
		}
		for _, c := range append(wide, []refusal{
			{"delayWin", "ms", flatsdl.Delay(-time.Millisecond)},
			{"delayWin", "ms", flatsdl.Delay(50 * 24 * time.Hour)},
			{"read_pixels", "width", func() error { _, e := r.ReadPixels(41, 1); return e }()},
			{"surface_from_rgba", "pixels", func() error { _, e := flatsdl.NewSurfaceFromRGBA(make([]byte, 3), 1, 1); return e }()},
			{"surface_from_rgba", "height", func() error { _, e := flatsdl.NewSurfaceFromRGBA(nil, 1, 0); return e }()},
			{"createWin", "title", func() error { _, e := flatsdl.OpenWindow("a\x00b", 0, 0, 1, 1, false); return e }()},
		}...) {
			var e *flatsdl.Error
			if !errors.As(c.err, &e) || e.Op != c.op || e.Arg != c.arg {
				t.Errorf("%s %s: %v (%#v)", c.op, c.arg, c.err, e)
			}
		}
	})
}

func TestFailuresCarrySDLText(t *testing.T) {
	mainthread.Do(func() {
		w, _ := open(t)
		defer w.Close()
		// SDL2 gives a window one renderer.
		_, err := w.NewRenderer()
		text := raw.Get_error()
		var e *flatsdl.Error
		if !errors.As(err, &e) || e.Op != "createRenderer" || e.Text == "" || e.Text != text {
			t.Errorf("a second renderer: %v, want SDL2's text %q", err, text)
		}
	})
}

func TestEventsAndClock(t *testing.T) {
	mainthread.Do(func() {
		w, _ := open(t)
		defer w.Close()
		events, err := flatsdl.NewEvents()
		if err != nil {
			t.Fatal(err)
		}
		defer events.Close()
		if err := events.Drain(); err != nil {
			t.Fatal(err)
		}
		// The queue is empty now: Poll says so as its docs do, and again
		// for a closed holder.
		if kind, ok := events.Poll(); kind != 0 || ok {
			t.Errorf("Poll on an empty queue: (%d, %v), want (0, false)", kind, ok)
		}
		if err := flatsdl.PushKey(flatsdl.Key('Q')); err != nil {
			t.Fatal(err)
		}
		if err := w.PushClick(7, 9, raw.SDL_BUTTON_LEFT); err != nil {
			t.Fatal(err)
		}
		var keys []int
		var click [3]int
		polls := 0
		for kind, ok := events.Poll(); ok; kind, ok = events.Poll() {
			if polls++; polls > 100000 {
				t.Fatal("Events.Poll (eveType) never answered false")
			}
			switch kind {
			case raw.SDL_KEYDOWN:
				code, _ := events.Key()
				keys = append(keys, code)
			case raw.SDL_MOUSEBUTTONDOWN:
				click[0], click[1], click[2] = events.Mouse()
			}
		}
		if len(keys) != 1 || keys[0] != 'q' || click != [3]int{7, 9, 1} {
			t.Errorf("polled keys %v and click %v, want [113] and [7 9 1]", keys, click)
		}
		if kind, ok := events.Poll(); kind != 0 || ok {
			t.Errorf("Poll after the last event: (%d, %v), want (0, false)", kind, ok)
		}
		before := flatsdl.Ticks()
		if err := flatsdl.Delay(15 * time.Millisecond); err != nil {
			t.Fatal(err)
		}
		if spent := flatsdl.Ticks() - before; spent < 15 {
			t.Errorf("the clock moved %d ms over a delay of 15", spent)
		}
		if flatsdl.Seconds() < float64(before)/1000 {
			t.Error("Seconds is behind Ticks")
		}
	})
}

// refuse_preload.so's SDL_PollEvent gives an event on every poll when
// FLATSDL_TEST_ENDLESS_QUEUE is set: eveType answers 0 forever, and Drain
// stops at its bound. This test again with the library preloaded.
func TestDrainStopsAfter100000PollsOfAQueueThatNeverEmpties(t *testing.T) {
	if os.Getenv("FLATSDL_TEST_ENDLESS_QUEUE") != "" {
		events, err := flatsdl.NewEvents()
		if err != nil {
			t.Fatal(err)
		}
		defer events.Close()
		kind, _ := events.Poll()
		var failure *flatsdl.Error
		if err := events.Drain(); !errors.As(err, &failure) || failure.Op != "drain" {
			t.Fatalf("Drain: %v, want a *flatsdl.Error of drain", err)
		}
		os.Stdout.WriteString(strconv.Itoa(kind) + " " + failure.Error() + "\n")
		return
	}
	// The endless queue is made by a preloaded library, which Windows has
	// no way to put in front of SDL2.
	if runtime.GOOS == "windows" {
		t.Skip("no LD_PRELOAD on Windows")
	}
	// Under an emulator (scripts/arm.sh) the preload would be the emulator's
	// too; the native run covers the bound.
	if os.Getenv("FLATSDL_GO_EMULATOR") != "" {
		t.Skip("the endless queue's preload is not set up under an emulator")
	}
	preload := os.Getenv("FLATSDL_TEST_PRELOAD")
	if preload == "" {
		if os.Getenv("CI") != "" {
			t.Fatal("FLATSDL_TEST_PRELOAD (set by ctest) names no refusal library")
		}
		t.Skip("FLATSDL_TEST_PRELOAD (set by ctest) names no refusal library")
	}
	child := exec.Command(os.Args[0], "-test.run=^TestDrainStopsAfter100000PollsOfAQueueThatNeverEmpties$", "-test.count=1")
	child.Env = append(os.Environ(), "LD_PRELOAD="+preload, "FLATSDL_TEST_ENDLESS_QUEUE=1")
	out, err := child.Output()
	if err != nil {
		t.Fatalf("%v: %s", err, out)
	}
	want := "0 flatsdl: drain: eveType answered no empty queue in 100000 polls\nPASS\n"
	if string(out) != want {
		t.Errorf("got %q, want %q", out, want)
	}
}
