// Package mainthread runs a test binary's tests while SDL2's calls stay on
// the main thread: go test runs each test in a goroutine of its own, and
// SDL2 wants its video calls on the thread that started it.
package mainthread

import (
	"os"
	"runtime"
	"testing"
)

type call struct {
	fn       func()
	returned chan bool
}

var calls = make(chan call)

// Do runs fn on the main goroutine, which the binding's init tied to the
// main thread, and returns when it is done. When fn ends the test instead
// (t.Fatal or t.FailNow inside it), the test's own goroutine ends too, as
// t.FailNow would have ended it there.
func Do(fn func()) {
	c := call{fn, make(chan bool)}
	calls <- c
	if !<-c.returned {
		runtime.Goexit()
	}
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
	serve(result)
}

func serve(result chan int) {
	for {
		select {
		case c := <-calls:
			run(c, result)
		case code := <-result:
			os.Exit(code)
		}
	}
}

// run calls one Do's function. t.Fatal inside it calls runtime.Goexit on
// the main goroutine, which would end it with nothing left to serve the
// other tests or to exit: the binary would then hang until go test's
// timeout, and the failure's text would be lost with it. The deferred call
// runs before the goroutine ends, so it goes on serving from there, still
// on the main thread; a panic goes on as a panic.
func run(c call, result chan int) {
	returned := false
	defer func() {
		if returned {
			return
		}
		if p := recover(); p != nil {
			panic(p)
		}
		c.returned <- false
		serve(result)
	}()
	c.fn()
	returned = true
	c.returned <- true
}
