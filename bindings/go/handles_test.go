package flatsdl_test

import (
	"context"
	"errors"
	"image/color"
	"os"
	"os/exec"
	"path/filepath"
	"regexp"
	"runtime"
	"strings"
	"testing"
	"time"

	"flatsdl.invalid/flatsdl"
	"flatsdl.invalid/flatsdl/internal/mainthread"
)

// alone runs body on the main thread in a process of its own (this test
// binary run again for this test only): the faults these cases look for
// crash (a use of freed memory, a nil pointer), which would take every other
// test with them. A child that outlasts 30 s (a fault that loops in freed
// memory) is killed and fails.
func alone(t *testing.T, body func(t *testing.T)) {
	t.Helper()
	if os.Getenv("FLATSDL_GO_ALONE") == t.Name() {
		mainthread.Do(func() { body(t) })
		return
	}
	parts := strings.Split(t.Name(), "/")
	for i, p := range parts {
		parts[i] = "^" + regexp.QuoteMeta(p) + "$"
	}
	ctx, cancel := context.WithTimeout(context.Background(), 30*time.Second)
	defer cancel()
	args := []string{os.Args[0], "-test.run=" + strings.Join(parts, "/"), "-test.count=1", "-test.v"}
	// A test binary of another machine runs under its emulator
	// (FLATSDL_GO_EMULATOR, qemu-arm in scripts/arm.sh), which this one
	// was started by: nothing here runs it for us.
	if emulator := os.Getenv("FLATSDL_GO_EMULATOR"); emulator != "" {
		args = append([]string{emulator}, args...)
	}
	cmd := exec.CommandContext(ctx, args[0], args[1:]...)
	cmd.Env = append(os.Environ(), "FLATSDL_GO_ALONE="+t.Name())
	if out, err := cmd.CombinedOutput(); err != nil {
		t.Errorf("in a process of its own: %v\n%s", err, out)
	}
}

// clone is c := *p, the copy a user might make of a handle: go vet refuses
// it written out (TestVetReportsACopiedHandle), not through a type parameter.
func clone[T any](p *T) *T {
	c := new(T)
	*c = *p
	return c
}

func isClosed(t *testing.T, what string, err error) {
	t.Helper()
	if !errors.Is(err, flatsdl.ErrClosed) {
		t.Errorf("%s: %v, want ErrClosed", what, err)
	}
}

func TestHandlesAfterClose(t *testing.T) {
	blue := color.RGBA{0, 0, 255, 255}
	for _, c := range []struct {
		name string
		body func(t *testing.T)
	}{
		{"every surface of a window closes with it", func(t *testing.T) {
			w, _ := open(t)
			var given []*flatsdl.Surface
			for i := 0; i < 3; i++ {
				s, err := w.Surface()
				if err != nil {
					t.Fatal(err)
				}
				given = append(given, s)
			}
			w.Close()
			w2, r2 := open(t)
			defer w2.Close()
			for i, s := range given {
				_, err := r2.NewTexture(s)
				isClosed(t, "a texture from surface "+string(rune('0'+i))+" of a closed window", err)
				isClosed(t, "closing that surface", s.Close())
			}
		}},
		{"a copy of a window", func(t *testing.T) {
			w, _ := open(t)
			c := clone(w)
			w.Close()
			w2, _ := open(t)
			defer w2.Close()
			_, err := c.NewRenderer()
			isClosed(t, "a renderer of the closed window's copy", err)
			_, err = c.Surface()
			isClosed(t, "the surface of the closed window's copy", err)
			isClosed(t, "closing the copy", c.Close())
		}},
		{"a copy of a renderer and of its texture", func(t *testing.T) {
			w, r := open(t)
			defer w.Close()
			sprite, _ := flatsdl.NewSurface(2, 2, blue)
			defer sprite.Close()
			texture, err := r.NewTexture(sprite)
			if err != nil {
				t.Fatal(err)
			}
			c, tc := clone(r), clone(texture)
			r.Close()
			r2, err := w.NewRenderer()
			if err != nil {
				t.Fatal(err)
			}
			isClosed(t, "clearing through the closed renderer's copy", c.Clear())
			isClosed(t, "closing the copy", c.Close())
			isClosed(t, "a copy of a texture of the closed renderer", r2.Copy(tc, 0, 0, 1, 1))
		}},
		{"a copy of a surface", func(t *testing.T) {
			s, err := flatsdl.NewSurface(4, 4, blue)
			if err != nil {
				t.Fatal(err)
			}
			c := clone(s)
			if err := s.Close(); err != nil {
				t.Fatal(err)
			}
			isClosed(t, "closing the freed surface's copy", c.Close())
		}},
		{"a copy of an event holder", func(t *testing.T) {
			e, err := flatsdl.NewEvents()
			if err != nil {
				t.Fatal(err)
			}
			c := clone(e)
			e.Close()
			if kind, ok := c.Poll(); kind != 0 || ok {
				t.Errorf("polling the freed holder's copy: (%d, %v), want (0, false)", kind, ok)
			}
			isClosed(t, "closing the copy", c.Close())
		}},
	} {
		t.Run(c.name, func(t *testing.T) { alone(t, c.body) })
	}
}

// A handle's zero value was never made by the package: each method refuses
// it as an error naming the export and the argument, never a panic.
func TestZeroHandlesAreRefused(t *testing.T) {
	alone(t, func(t *testing.T) {
		w, r := open(t)
		defer w.Close()
		sprite, _ := flatsdl.NewSurface(2, 2, coral)
		defer sprite.Close()
		texture, _ := r.NewTexture(sprite)
		for _, c := range []struct {
			op, arg string
			err     error
		}{
			{"renderCopy", "texture", r.Copy(&flatsdl.Texture{}, 0, 0, 1, 1)},
			{"renderCopyEx", "texture", r.CopyEx(&flatsdl.Texture{}, 0, 0, 1, 1, 30, 0, 0, flatsdl.FlipNone)},
			{"renderCopyExWin", "texture", r.CopyExWindow(&flatsdl.Texture{}, 30, 0, 0, flatsdl.FlipNone)},
			{"setRenderTarget", "texture", r.SetTarget(&flatsdl.Texture{})},
			{"renderClear", "renderer", (&flatsdl.Renderer{}).Clear()},
			{"renderFillRect", "renderer", (&flatsdl.Renderer{}).FillRect(0, 0, 1, 1, coral)},
			{"renderCopy", "renderer", (&flatsdl.Renderer{}).Copy(texture, 0, 0, 1, 1)},
			{"freeRender", "renderer", (&flatsdl.Renderer{}).Close()},
			{"createTextureFromSur", "surface", func() error { _, e := r.NewTexture(&flatsdl.Surface{}); return e }()},
			{"free_surface", "surface", (&flatsdl.Surface{}).Close()},
			{"closeWin", "window", (&flatsdl.Window{}).Close()},
			{"createRenderer", "window", func() error { _, e := (&flatsdl.Window{}).NewRenderer(); return e }()},
			{"getWinSur", "window", func() error { _, e := (&flatsdl.Window{}).Surface(); return e }()},
			{"push_click", "window", (&flatsdl.Window{}).PushClick(0, 0, 1)},
			{"freeEve", "holder", (&flatsdl.Events{}).Close()},
		} {
			var e *flatsdl.Error
			if !errors.As(c.err, &e) || e.Op != c.op || e.Arg != c.arg || errors.Is(c.err, flatsdl.ErrClosed) ||
				!strings.Contains(e.Error(), "zero") {
				t.Errorf("%s %s of a zero handle: %v, want an error naming both", c.op, c.arg, c.err)
			}
		}
		if kind, ok := (&flatsdl.Events{}).Poll(); kind != 0 || ok {
			t.Errorf("polling a zero holder: (%d, %v), want (0, false)", kind, ok)
		}
		// The real ones still draw.
		if err := r.Copy(texture, 0, 0, 2, 2); err != nil {
			t.Error(err)
		}
	})
}

// A copy of a handle written out is what go vet reports, as it does for a
// copied sync.Mutex: testdata/vetcopy holds one.
func TestVetReportsACopiedHandle(t *testing.T) {
	goTool := filepath.Join(runtime.GOROOT(), "bin", "go")
	if _, err := os.Stat(goTool); err != nil || runtime.GOOS == "windows" {
		t.Skip("no go tool here to run vet")
	}
	out, err := exec.Command(goTool, "vet", "./testdata/vetcopy").CombinedOutput()
	if err == nil || !strings.Contains(string(out), "copies lock value to c: flatsdl.invalid/flatsdl.Window") {
		t.Errorf("go vet on a copied *Window: %v\n%s", err, out)
	}
}
