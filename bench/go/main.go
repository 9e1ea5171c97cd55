// Coloured filled rectangles, 1,000 a frame, and the realistic frame
// (bench/frame.c's scene), from Go through the raw binding: with cgo (the
// default) or, built with cgo off, purego. Run by bench/hosts.py.
//
//	go-bench rects SIZE FRAMES   prints nanoseconds a rectangle
//	go-bench frame FRAMES        prints the last frame's hash, then frames a second
//	go-bench calls ROUNDS        the ways of calling, side by side in one process (calls.go)
package main

import (
	"fmt"
	"os"
	"strconv"
	"time"

	f "flatsdl.invalid/flatsdl/raw"
)

func main() {
	if err := f.Load(); err != nil {
		fmt.Fprintln(os.Stderr, err)
		os.Exit(1)
	}
	if len(os.Args) < 3 {
		fmt.Fprintln(os.Stderr, "usage: go-bench rects SIZE FRAMES | frame FRAMES | calls ROUNDS")
		os.Exit(2)
	}
	number := func(i int) int32 {
		n, err := strconv.Atoi(os.Args[i])
		if err != nil {
			fmt.Fprintln(os.Stderr, err)
			os.Exit(2)
		}
		return int32(n)
	}
	if os.Args[1] == "rects" {
		rects(number(2), number(3))
	} else if os.Args[1] == "calls" {
		calls(number(2))
	} else {
		frame(number(2))
	}
}

func rects(size, frames int32) {
	window := f.CreateWin("rects", 0, 0, 256, 256, 0)
	renderer := f.CreateRenderer(window)
	var spent time.Duration
	for frame := int32(-5); frame < frames; frame++ {
		f.SetRenderDrawColor(renderer, 0, 0, 0, 255)
		f.RenderClear(renderer)
		start := time.Now()
		for i := int32(0); i < 1000; i++ {
			f.RenderFillRect(renderer, i*7%236, i*13%236, size, size, 200, 100, i%256, 128)
		}
		if frame >= 0 {
			spent += time.Since(start)
		}
		f.RenderPresent(renderer)
	}
	fmt.Printf("%.1f\n", float64(spent.Nanoseconds())/float64(frames)/1000)
	f.FreeRender(renderer)
	f.CloseWin(window)
}

func frame(frames int32) {
	const w, h, fills, copies, size = 320, 240, 2000, 200, 32
	window := f.CreateWin("frame", 0, 0, w, h, 0)
	renderer := f.CreateRenderer(window)
	pixels := make([]byte, 0, size*size*4)
	for y := 0; y < size; y++ {
		for x := 0; x < size; x++ {
			pixels = append(pixels, byte(x*8), byte(y*8), 200, byte(255-(x+y)*3))
		}
	}
	surface, _ := f.Surface_from_rgba(pixels, size, size)
	sprite := f.CreateTextureFromSur(renderer, surface)
	f.Free_surface(surface)
	var spent time.Duration
	for n := int32(-5); n < frames; n++ {
		start := time.Now()
		f.SetRenderDrawColor(renderer, 0, 0, 0, 255)
		f.RenderClear(renderer)
		for i := int32(0); i < fills; i++ {
			f.RenderFillRect(renderer, (i*37+n*3)%(w-8), (i*91+n*5)%(h-8), 8, 8, i*7&255, i*13&255, i*29&255, 160)
		}
		for j := int32(0); j < copies; j++ {
			f.RenderCopyEx(renderer, sprite, (j*53+n*7)%(w-size), (j*97)%(h-size), size, size,
				float64((j*15+n*2)%360), 16, 16, j%4)
		}
		drawn := time.Since(start)
		if n == frames-1 { // the read-back is not timed
			last, err := f.Read_pixels(renderer, w, h)
			if err != nil {
				fmt.Fprintln(os.Stderr, err)
				os.Exit(1)
			}
			hash := uint32(2166136261)
			for _, b := range last {
				hash = (hash ^ uint32(b)) * 16777619
			}
			fmt.Printf("hash %08x\n", hash)
		}
		present := time.Now()
		f.RenderPresent(renderer)
		if n >= 0 {
			spent += drawn + time.Since(present)
		}
	}
	fmt.Printf("%.1f\n", float64(frames)/spent.Seconds())
	f.FreeRender(renderer)
	f.CloseWin(window)
}
