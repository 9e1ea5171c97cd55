"""The C demo's frame loop, ported to Python over the ctypes binding.

Arrows move the square, a click drops a marker, m mirrors the frame, t
turns it, Escape or closing the window quits. With no display it runs on
SDL2's offscreen driver for a fixed number of frames with scripted input,
saves the last frame as a PNG file and prints its path.

    python3 demo.py [frames] [png-path]
"""
import os
import sys

import flatsdl as f
from png import write_png

WIDTH, HEIGHT, FRAME_MS = 640, 400, 16
KEYS = {f.SDLK_LEFT: (-8, 0), f.SDLK_RIGHT: (8, 0), f.SDLK_UP: (0, -8), f.SDLK_DOWN: (0, 8)}


def script(window, frame):
    if 10 <= frame < 30:
        f.push_key(f.SDLK_RIGHT if frame < 22 else f.SDLK_DOWN)
    elif frame in (40, 50):
        f.push_click(window, 420 if frame == 40 else 90, 340 if frame == 40 else 350)
    elif frame == 60:
        f.push_key(f.SDLK('m'))


def main():
    headless = not os.environ.get("DISPLAY") and not os.environ.get("WAYLAND_DISPLAY")
    frames = int(sys.argv[1]) if len(sys.argv) > 1 else 90
    png_path = sys.argv[2] if len(sys.argv) > 2 else "last-frame-python.png"
    if headless:
        os.environ["SDL_VIDEODRIVER"] = "offscreen"

    window = f.createWin(b"demo (Python)", f.SDL_WINDOWPOS_CENTERED, f.SDL_WINDOWPOS_CENTERED,
                         WIDTH, HEIGHT, 0)
    if not window:
        return 1
    renderer = f.createRenderer(window)
    if not renderer and headless:
        # An SDL2 whose offscreen driver has no GL (2.0.14): SDL2's software
        # renderer draws the same frame. createRenderer printed the reason.
        os.environ["SDL_RENDER_DRIVER"] = "software"
        renderer = f.createRenderer(window)
    frame_texture = f.createTargetTexture(window, renderer)
    surface = f.solid_surface(48, 48, 0xC0F0B040)  # translucent teal
    sprite = f.createTextureFromSur(renderer, surface)
    f.free_surface(surface)
    eve = f.newEve()

    x, y, markers, mirrored, turned, quit_ = 300, 60, [], False, False, False
    n = 0
    while not quit_:
        start = f.getTicks()
        if headless:
            script(window, n)
        while True:
            kind = f.eveType(eve)
            if kind == -1:
                break
            if kind == f.SDL_QUIT:
                quit_ = True
            elif kind == f.SDL_KEYDOWN:
                key = f.keyEveCode(eve)
                dx, dy = KEYS.get(key, (0, 0))
                x, y = x + dx, y + dy
                quit_ |= key == f.SDLK_ESCAPE
                mirrored ^= key == f.SDLK('m')
                turned ^= key == f.SDLK('t')
            elif kind == f.SDL_MOUSEBUTTONDOWN:
                m = f.mouseEveCode(eve).contents
                markers.append((m.x, m.y))

        f.setRenderTarget(renderer, frame_texture)
        f.setRenderDrawColor(renderer, 16, 18, 32, 255)
        f.renderClear(renderer)
        for gx in range(0, WIDTH, 40):
            f.renderDrawLine(renderer, gx, 0, gx, HEIGHT - 1, 60, 70, 110, 255)
        for i in range(200):
            f.renderDrawPoint(renderer, (i * 7919) % WIDTH, (i * 104729) % HEIGHT, 230, 230, 255, 255)
        f.renderFillRect(renderer, 60, 60, 220, 150, 230, 40, 60, 160)
        f.renderFillRect(renderer, 160, 110, 220, 150, 40, 200, 90, 160)
        f.renderDrawRect(renderer, 56, 56, 330, 210, 255, 255, 255, 200)
        f.renderFillRect(renderer, x, y, 40, 40, 255, 200, 0, 220)
        for mx, my in markers:
            f.renderDrawRect(renderer, mx - 5, my - 5, 11, 11, 255, 90, 90, 255)
        f.renderCopy(renderer, sprite, 460, 40, 96, 96)
        f.renderCopyEx(renderer, sprite, 470, 200, 96, 96, (start % 3600) / 10.0, 48, 48, 0)

        f.resetRenderTarget(renderer)
        f.setRenderDrawColor(renderer, 0, 0, 0, 255)
        f.renderClear(renderer)
        f.renderCopyExWin(window, renderer, frame_texture, 180.0 if turned else 0.0,
                          WIDTH // 2, HEIGHT // 2,
                          f.SDL_FLIP_HORIZONTAL if mirrored else f.SDL_FLIP_NONE)
        n += 1
        if headless and n == frames:
            write_png(png_path, f.read_pixels(renderer, WIDTH, HEIGHT), WIDTH, HEIGHT)
            print("last frame:", os.path.abspath(png_path))
            quit_ = True
        f.renderPresent(renderer)
        spent = f.getTicks() - start
        if spent < FRAME_MS:
            f.delayWin(FRAME_MS - spent)

    f.freeEve(eve)
    f.freeRender(renderer)
    f.closeWin(window)
    return 0


if __name__ == "__main__":
    sys.exit(main())
