package main

import (
	"fmt"
	"image/color"
	"math/rand"
	"os"
	"path/filepath"
	"sort"
	"time"

	"flatsdl.invalid/flatsdl"
	f "flatsdl.invalid/flatsdl/raw"
	"github.com/ebitengine/purego"
)

// calls times the ways of making renderFillRect's call from Go side by side
// in one process: the raw package's RenderFillRect (cgo or purego, as the
// build has it), the idiomatic package's FillRect over it (its checks: the
// renderer live, each int a C int, the status an error), purego's SyscallN
// on the same symbol with nothing around it, and the same loop in C
// (bench/c_fills.c, called once a frame). A difference of a few
// nanoseconds between processes drowns in a shared machine's noise; within
// one process, in rounds of a few frames in a new order each round, it
// shows. Prints each way's median and spread, in nanoseconds a 1x1 fill,
// and its ratios to C's and to the raw package's. Run by bench/hosts.py
// after its tables, or by hand from the build's bench folder:
//
//	cd build/bench && SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software \
//	  taskset -c CORE ./go-bench-purego calls ROUNDS    (or ./go-bench-cgo)
//
// Nothing here is a test.
func calls(rounds int32) {
	window, err := flatsdl.OpenWindow("calls", 0, 0, 256, 256, false)
	if err != nil {
		fmt.Fprintln(os.Stderr, err)
		os.Exit(1)
	}
	ren, err := window.NewRenderer()
	if err != nil {
		fmt.Fprintln(os.Stderr, err)
		os.Exit(1)
	}
	renderer := ren.Raw()
	symbol := func(path, name string) uintptr {
		lib, err := purego.Dlopen(path, purego.RTLD_NOW|purego.RTLD_GLOBAL)
		if err == nil {
			var sym uintptr
			if sym, err = purego.Dlsym(lib, name); err == nil {
				return sym
			}
		}
		fmt.Fprintln(os.Stderr, err)
		os.Exit(1)
		return 0
	}
	cFills := symbol("./c_fills.so", "c_fills")
	// The build's lib/, which c_fills.so records as ../../lib/ (the
	// libraries compiled into a cgo build have no file to open).
	dir := f.LibDir
	if dir == "" {
		dir = filepath.Join("..", "..", "lib")
	}
	fill := symbol(filepath.Join(dir, "brushwork.so"), "renderFillRect")
	r := uintptr(renderer)
	ways := []struct {
		name  string
		frame func()
	}{
		{"C, the same loop (c_fills)", func() { purego.SyscallN(cFills, r, 1) }},
		{"Go, the raw package (" + f.FFI + ")", func() {
			for i := int32(0); i < 1000; i++ {
				f.RenderFillRect(renderer, i*7%236, i*13%236, 1, 1, 200, 100, i%256, 128)
			}
		}},
		{"Go, the idiomatic package (" + f.FFI + ")", func() {
			for i := 0; i < 1000; i++ {
				if err := ren.FillRect(i*7%236, i*13%236, 1, 1, color.RGBA{200, 100, uint8(i % 256), 128}); err != nil {
					panic(err)
				}
			}
		}},
		{"Go, purego.SyscallN alone", func() {
			for i := int32(0); i < 1000; i++ {
				purego.SyscallN(fill, r, uintptr(i*7%236), uintptr(i*13%236), 1, 1, 200, 100,
					uintptr(i%256), 128)
			}
		}},
	}
	const framesARound = 20
	spent := make([][]float64, len(ways))
	order := rand.New(rand.NewSource(1))
	for round := int32(-3); round < rounds; round++ {
		for _, w := range order.Perm(len(ways)) {
			// As bench/hosts.py's hosts draw: each frame's fills timed, on a
			// cleared target, presented after.
			var frames time.Duration
			for n := 0; n < framesARound; n++ {
				f.SetRenderDrawColor(renderer, 0, 0, 0, 255)
				f.RenderClear(renderer)
				start := time.Now()
				ways[w].frame()
				frames += time.Since(start)
				f.RenderPresent(renderer)
			}
			if round >= 0 {
				spent[w] = append(spent[w], float64(frames.Nanoseconds())/framesARound/1000)
			}
		}
	}
	median := func(v []float64) float64 {
		sort.Float64s(v)
		return v[len(v)/2]
	}
	base, raw := median(spent[0]), median(spent[1])
	for w, way := range ways {
		m := median(spent[w])
		fmt.Printf("%-38s %7.1f ns  spread %4.0f %%  ratio %.2f  to raw %.2f\n", way.name, m,
			100*(spent[w][len(spent[w])-1]-spent[w][0])/m, m/base, m/raw)
	}
	window.Close()
}
