package raw_test

import (
	"os"
	"testing"

	"flatsdl.invalid/flatsdl/internal/mainthread"
	"flatsdl.invalid/flatsdl/raw"
)

func onMain(fn func()) { mainthread.Do(fn) }

func TestMain(m *testing.M) {
	if err := raw.Load(); err != nil {
		println(err.Error())
		os.Exit(1)
	}
	mainthread.Run(m)
}

// scene is a window of 64x48 with its renderer and a holder, for one test.
type scene struct {
	window   raw.Window
	renderer raw.Renderer
	eve      *raw.EveRecord
}

// withScene opens the scene on the main thread, runs body there, and closes
// it again: renderer first, as closeWin shuts SDL2 down. A failure here is
// t.Error and a return, never t.Fatal: that would end the main goroutine,
// which serves every test's calls, and leave the run waiting for it.
func withScene(t *testing.T, body func(s scene)) {
	t.Helper()
	onMain(func() {
		s := scene{window: raw.CreateWin("go test", 0, 0, 64, 48, 0)}
		if s.window == 0 {
			t.Errorf("createWin: %s", raw.Get_error())
			return
		}
		defer raw.CloseWin(s.window)
		if s.renderer = raw.CreateRenderer(s.window); s.renderer == 0 {
			t.Errorf("createRenderer: %s", raw.Get_error())
			return
		}
		defer raw.FreeRender(s.renderer)
		s.eve = raw.NewEve()
		defer raw.FreeEve(s.eve)
		if err := raw.Drain(s.eve); err != nil {
			t.Error(err)
			return
		}
		body(s)
	})
}
