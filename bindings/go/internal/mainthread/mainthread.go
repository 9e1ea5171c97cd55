// Package mainthread runs a test binary's tests while SDL2's calls stay on
// the main thread: go test runs each test in a goroutine of its own, and
// SDL2 wants its video calls on the thread that started it.
package mainthread

import (
	"os"
	"testing"
)

var calls = make(chan func())

// Do runs fn on the main goroutine, which the binding's init tied to the
// main thread, and returns when it is done.
func Do(fn func()) {
	done := make(chan struct{})
	calls <- func() { defer close(done); fn() }
	<-done
}

// Run is a TestMain's body: headless SDL2 (SDL's dummy video driver and
// software renderer unless SDL_VIDEODRIVER says otherwise), the tests in a
// goroutine, and every Do served here until they end.
func Run(m *testing.M) {
	if os.Getenv("SDL_VIDEODRIVER") == "" {
		os.Setenv("SDL_VIDEODRIVER", "dummy")
		os.Setenv("SDL_RENDER_DRIVER", "software")
	}
	result := make(chan int)
	go func() { result <- m.Run() }()
	for {
		select {
		case fn := <-calls:
			fn()
		case code := <-result:
			os.Exit(code)
		}
	}
}
