"""Coloured filled rectangles from Python, 1,000 a frame on SDL2's software
renderer; prints nanoseconds a rectangle. Run by bench/hosts.py.

    python3 rects.py fast|ctypes|handwritten|pysdl2|pygame SIZE FRAMES

fast and ctypes are the flatsdl binding's two paths; handwritten is the
fast path's yardstick, the same calls wrapped by hand with the same checks
and handles of its own (py_handwritten.c, in the build's bench/ folder,
which is the working folder); pysdl2 and pygame (its
Renderer: draw_color, then fill_rect) are what a Python user would use
instead, with blending on as flatsdl's renderer has it.
"""
import os
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
mode, size, frames = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
spent = 0
# The same 1,000 places and colours every frame, worked out once, so the
# timed loop is the drawing calls and little else.
POINTS = [(i * 7 % 236, i * 13 % 236, i & 255) for i in range(1000)]

if mode in ("fast", "ctypes", "handwritten"):
    if mode == "handwritten":
        sys.path.insert(0, os.getcwd())  # the build's bench/ folder
        import py_handwritten as f
    else:
        os.environ["FLATSDL_PYTHON"] = mode
        sys.path.insert(0, os.path.join(HERE, "..", "bindings", "python"))
        import flatsdl as f
    window = f.createWin(b"rects", 0, 0, 256, 256, 0)
    renderer = f.createRenderer(window)
    fill = f.renderFillRect
    for frame in range(-5, frames):
        f.setRenderDrawColor(renderer, 0, 0, 0, 255)
        f.renderClear(renderer)
        start = time.perf_counter_ns()
        for x, y, blue in POINTS:
            fill(renderer, x, y, size, size, 200, 100, blue, 128)
        if frame >= 0:
            spent += time.perf_counter_ns() - start
        f.renderPresent(renderer)
elif mode == "pysdl2":
    import sdl2
    sdl2.SDL_Init(sdl2.SDL_INIT_VIDEO)
    window = sdl2.SDL_CreateWindow(b"rects", 0, 0, 256, 256, sdl2.SDL_WINDOW_SHOWN)
    renderer = sdl2.SDL_CreateRenderer(window, -1, sdl2.SDL_RENDERER_ACCELERATED)
    sdl2.SDL_SetRenderDrawBlendMode(renderer, sdl2.SDL_BLENDMODE_BLEND)
    colour, fill, Rect = sdl2.SDL_SetRenderDrawColor, sdl2.SDL_RenderFillRect, sdl2.SDL_Rect
    for frame in range(-5, frames):
        colour(renderer, 0, 0, 0, 255)
        sdl2.SDL_RenderClear(renderer)
        start = time.perf_counter_ns()
        for x, y, blue in POINTS:
            colour(renderer, 200, 100, blue, 128)
            fill(renderer, Rect(x, y, size, size))
        if frame >= 0:
            spent += time.perf_counter_ns() - start
        sdl2.SDL_RenderPresent(renderer)
elif mode == "pygame":
    os.environ["PYGAME_HIDE_SUPPORT_PROMPT"] = "1"
    import pygame
    from pygame._sdl2 import video
    pygame.display.init()
    window = video.Window("rects", size=(256, 256))
    renderer = video.Renderer(window)
    renderer.draw_blend_mode = 1  # SDL_BLENDMODE_BLEND
    for frame in range(-5, frames):
        renderer.draw_color = (0, 0, 0, 255)
        renderer.clear()
        start = time.perf_counter_ns()
        for x, y, blue in POINTS:
            renderer.draw_color = (200, 100, blue, 128)
            renderer.fill_rect((x, y, size, size))
        if frame >= 0:
            spent += time.perf_counter_ns() - start
        renderer.present()
else:
    sys.exit(f"unknown mode {mode}")

print(f"{spent / frames / 1000:.1f}", flush=True)
if mode == "pygame":
    os._exit(0)  # pygame 2.1 crashes in its own shutdown here; the figure is out
