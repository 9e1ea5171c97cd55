// A Go program of a user of the flatsdl module: a window, a fill read
// back, a pushed key polled and the clock read. Prints one line that
// tests/packages/check_go.sh compares.
package main

import (
	"fmt"
	"image/color"
	"os"

	"flatsdl.invalid/flatsdl"
	"flatsdl.invalid/flatsdl/raw"
)

func main() {
	if err := run(); err != nil {
		fmt.Println(err)
		os.Exit(1)
	}
}

func run() error {
	w, err := flatsdl.OpenWindow("package", 0, 0, 32, 32, false)
	if err != nil {
		return err
	}
	defer w.Close()
	r, err := w.NewRenderer()
	if err != nil {
		return err
	}
	if err := r.FillRect(0, 0, 8, 8, color.RGBA{255, 30, 20, 255}); err != nil {
		return err
	}
	pixels, err := r.ReadPixels(1, 1)
	if err != nil {
		return err
	}
	events, err := flatsdl.NewEvents()
	if err != nil {
		return err
	}
	defer events.Close()
	if err := events.Drain(); err != nil {
		return err
	}
	if err := flatsdl.PushKey(flatsdl.Key('a')); err != nil {
		return err
	}
	key := -1
	for kind, ok := events.Poll(); ok; kind, ok = events.Poll() {
		if kind == raw.SDL_KEYDOWN {
			key, _ = events.Key()
		}
	}
	before := flatsdl.Ticks()
	flatsdl.Delay(2e6)
	moved := 0
	if flatsdl.Ticks() > before {
		moved = 1
	}
	fmt.Printf("ffi %s pixel %x key %d clock %d\n", raw.FFI, pixels, key, moved)
	return nil
}
