// The C demo (examples/demo/demo.c), ported to Go: the same scene, the same
// frame loop, the same scripted input.
//
// Arrows move the square, a click drops a marker, m mirrors the frame, t
// turns it, Escape or closing the window quits. With no display it runs on
// SDL2's offscreen driver for a fixed number of frames with scripted input,
// saves the last frame as a PNG file (the path given, or last-frame.png)
// and prints its path. With FLATSDL_DEMO_TICKS set, the animation reads that
// clock instead of getTicks(), so the last frame is the C demo's, pixel for
// pixel.
//
//	go run ./cmd/demo [frames] [png-path]
package main

import (
	"fmt"
	"os"
	"path/filepath"
	"strconv"

	f "flatsdl.invalid/flatsdl/raw"
)

const width, height, markers, frameMS = 640, 400, 16, 16

type scene struct {
	x, y                   int32
	markers                [][2]int32
	turned, mirrored, quit bool
}

// spritePixels is a 64x64 ring on a gradient, as RGBA bytes.
func spritePixels() []byte {
	pixels := make([]byte, 0, 64*64*4)
	for y := 0; y < 64; y++ {
		for x := 0; x < 64; x++ {
			d := (x-32)*(x-32) + (y-32)*(y-32)
			alpha := byte(0)
			if d < 30*30 {
				alpha = 255
			}
			if d > 18*18 && d < 28*28 {
				pixels = append(pixels, 255, 220, 60, alpha)
			} else {
				pixels = append(pixels, byte(x*4), 80, byte(y*4), alpha)
			}
		}
	}
	return pixels
}

func script(window f.Window, frame int) {
	switch {
	case frame >= 10 && frame < 30:
		key := int32(f.SDLK_RIGHT)
		if frame >= 22 {
			key = f.SDLK_DOWN
		}
		f.Push_key(key)
	case frame == 40:
		f.Push_click(window, 420, 340)
	case frame == 50:
		f.Push_click(window, 90, 350)
	case frame == 60:
		f.Push_key(f.SDLK('m'))
	}
}

// pollsPerFrame is how many polls one frame may make before the queue is
// taken to be stuck: far more events than any input brings in a frame, so
// only an eveType that never answers -1 reaches it, and the demo then stops
// with a message instead of freezing.
const pollsPerFrame = 100000

func handleEvents(eve *f.EveRecord, sc *scene) error {
	for polls, kind := 1, f.EveType(eve); kind != -1; polls, kind = polls+1, f.EveType(eve) {
		if polls == pollsPerFrame {
			return fmt.Errorf("demo: eveType answered no empty queue in %d polls", pollsPerFrame)
		}
		switch kind {
		case f.SDL_QUIT:
			sc.quit = true
		case f.SDL_KEYDOWN:
			switch f.KeyEveCode(eve) {
			case f.SDLK_ESCAPE:
				sc.quit = true
			case f.SDLK_LEFT:
				sc.x -= 8
			case f.SDLK_RIGHT:
				sc.x += 8
			case f.SDLK_UP:
				sc.y -= 8
			case f.SDLK_DOWN:
				sc.y += 8
			case f.SDLK('t'):
				sc.turned = !sc.turned
			case f.SDLK('m'):
				sc.mirrored = !sc.mirrored
			}
		case f.SDL_MOUSEBUTTONDOWN:
			m := f.MouseEveCode(eve)
			if m.Button == f.SDL_BUTTON_LEFT && len(sc.markers) < markers {
				sc.markers = append(sc.markers, [2]int32{m.X, m.Y})
			}
		}
	}
	return nil
}

func drawFrame(r f.Renderer, sprite f.Texture, sc *scene, ticks uint32) {
	f.SetRenderDrawColor(r, 16, 18, 32, 255)
	f.RenderClear(r)
	for x := int32(0); x < width; x += 40 {
		f.RenderDrawLine(r, x, 0, x, height-1, 60, 70, 110, 255)
	}
	for y := int32(0); y < height; y += 40 {
		f.RenderDrawLine(r, 0, y, width-1, y, 60, 70, 110, 255)
	}
	for i := int32(0); i < 200; i++ { // a fixed starfield
		f.RenderDrawPoint(r, (i*7919)%width, (i*104729)%height, 230, 230, 255, 255)
	}
	// Three overlapping translucent panels show the blending.
	f.RenderFillRect(r, 60, 60, 220, 150, 230, 40, 60, 160)
	f.RenderFillRect(r, 160, 110, 220, 150, 40, 200, 90, 160)
	f.RenderFillRect(r, 110, 170, 220, 150, 50, 90, 240, 160)
	f.RenderDrawRect(r, 56, 56, 330, 268, 255, 255, 255, 200)
	f.RenderDrawLine(r, 56, 56, 385, 323, 255, 255, 255, 120)

	f.RenderFillRect(r, sc.x, sc.y, 40, 40, 255, 200, 0, 220) // the square
	f.RenderDrawRect(r, sc.x-3, sc.y-3, 46, 46, 255, 255, 255, 255)
	for _, m := range sc.markers {
		f.RenderDrawLine(r, m[0]-8, m[1], m[0]+8, m[1], 255, 90, 90, 255)
		f.RenderDrawLine(r, m[0], m[1]-8, m[0], m[1]+8, 255, 90, 90, 255)
		f.RenderDrawRect(r, m[0]-5, m[1]-5, 11, 11, 255, 90, 90, 255)
	}
	f.RenderCopy(r, sprite, 440, 40, 64, 64) // as it is
	f.RenderCopy(r, sprite, 520, 40, 96, 48) // stretched
	// spinning
	f.RenderCopyEx(r, sprite, 470, 180, 96, 96, float64(ticks%3600)/10.0, 48, 48, 0)
	f.RenderCopyEx(r, sprite, 450, 300, 64, 64, 0.0, 32, 32, f.SDL_FLIP_VERTICAL)
}

func main() { os.Exit(run()) }

func run() int {
	if err := f.Load(); err != nil {
		fmt.Println(err)
		return 1
	}
	headless := os.Getenv("DISPLAY") == "" && os.Getenv("WAYLAND_DISPLAY") == ""
	frames := 90
	if len(os.Args) > 1 {
		frames, _ = strconv.Atoi(os.Args[1])
	}
	pngPath := "last-frame.png"
	if len(os.Args) > 2 {
		pngPath = os.Args[2]
	}
	if headless && os.Getenv("SDL_VIDEODRIVER") == "" {
		os.Setenv("SDL_VIDEODRIVER", "offscreen")
	}
	fixed, fixedErr := strconv.ParseUint(os.Getenv("FLATSDL_DEMO_TICKS"), 10, 32)

	window := f.CreateWin("demo (Go)", f.SDL_WINDOWPOS_CENTERED, f.SDL_WINDOWPOS_CENTERED, width, height, 0)
	if window == 0 {
		return 1
	}
	renderer := f.CreateRenderer(window)
	if renderer == 0 && headless {
		// An SDL2 whose offscreen driver has no GL (2.0.14): SDL2's software
		// renderer draws the same frame. createRenderer printed the reason.
		os.Setenv("SDL_RENDER_DRIVER", "software")
		renderer = f.CreateRenderer(window)
	}
	frameTexture := f.CreateTargetTexture(window, renderer)
	surface, _ := f.Surface_from_rgba(spritePixels(), 64, 64)
	sprite := f.CreateTextureFromSur(renderer, surface)
	f.Free_surface(surface) // the texture has its own copy
	eve := f.NewEve()

	sc := scene{x: 300, y: 60}
	status := 0
	for n := 0; !sc.quit; {
		start := f.GetTicks()
		if headless {
			script(window, n)
		}
		if err := handleEvents(eve, &sc); err != nil {
			fmt.Println(err)
			status = 1
			break
		}

		ticks := start
		if fixedErr == nil {
			ticks = uint32(fixed)
		}
		f.SetRenderTarget(renderer, frameTexture)
		drawFrame(renderer, sprite, &sc, ticks)
		f.ResetRenderTarget(renderer)
		f.SetRenderDrawColor(renderer, 0, 0, 0, 255)
		f.RenderClear(renderer)
		angle, flip := 0.0, int32(f.SDL_FLIP_NONE)
		if sc.turned {
			angle = 180
		}
		if sc.mirrored {
			flip = f.SDL_FLIP_HORIZONTAL
		}
		f.RenderCopyExWin(window, renderer, frameTexture, angle, width/2, height/2, flip)
		n++
		if headless && n == frames {
			pixels, err := f.Read_pixels(renderer, width, height)
			if err == nil {
				err = writePNG(pngPath, pixels, width, height)
			}
			if err != nil {
				fmt.Println("could not save", pngPath+":", err)
				status = 1
			} else {
				full, _ := filepath.Abs(pngPath)
				fmt.Println("last frame:", full)
			}
			sc.quit = true
		}
		f.RenderPresent(renderer)
		if spent := f.GetTicks() - start; spent < frameMS {
			f.DelayWin(frameMS - spent)
		}
	}

	f.FreeEve(eve)
	f.FreeRender(renderer)
	f.CloseWin(window)
	return status
}
