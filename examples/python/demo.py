"""The C demo (examples/demo/demo.c), ported to Python: the same scene, the
same frame loop, the same scripted input.

Arrows move the square, a click drops a marker, m mirrors the frame, t
turns it, Escape or closing the window quits. With no display it runs on
SDL2's offscreen driver for a fixed number of frames with scripted input,
saves the last frame as a PNG file (the path given, or last-frame.png
beside this file) and prints its path. With FLATSDL_DEMO_TICKS set, the
animation reads that clock instead of getTicks(), so the last frame is the
C demo's, pixel for pixel.

    python3 demo.py [frames] [png-path]
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
# The binding from the source tree.
sys.path.insert(0, os.path.join(HERE, "..", "..", "bindings", "python"))

import flatsdl as f  # noqa: E402
from write_png import write_png  # noqa: E402

WIDTH, HEIGHT, MARKERS, FRAME_MS = 640, 400, 16, 16
KEYS = {f.SDLK_LEFT: (-8, 0), f.SDLK_RIGHT: (8, 0), f.SDLK_UP: (0, -8), f.SDLK_DOWN: (0, 8)}


def sprite_pixels():
    """A 64x64 ring on a gradient, as RGBA bytes."""
    pixels = bytearray()
    for y in range(64):
        for x in range(64):
            d = (x - 32) ** 2 + (y - 32) ** 2
            alpha = 255 if d < 30 * 30 else 0
            if 18 * 18 < d < 28 * 28:
                pixels += bytes((255, 220, 60, alpha))
            else:
                pixels += bytes(((x * 4) & 255, 80, (y * 4) & 255, alpha))
    return bytes(pixels)


def script(window, frame):
    if 10 <= frame < 30:
        f.push_key(f.SDLK_RIGHT if frame < 22 else f.SDLK_DOWN)
    elif frame in (40, 50):
        f.push_click(window, 420 if frame == 40 else 90, 340 if frame == 40 else 350)
    elif frame == 60:
        f.push_key(f.SDLK('m'))


def draw_frame(r, sprite, scene, ticks):
    f.setRenderDrawColor(r, 16, 18, 32, 255)
    f.renderClear(r)
    for x in range(0, WIDTH, 40):
        f.renderDrawLine(r, x, 0, x, HEIGHT - 1, 60, 70, 110, 255)
    for y in range(0, HEIGHT, 40):
        f.renderDrawLine(r, 0, y, WIDTH - 1, y, 60, 70, 110, 255)
    for i in range(200):  # a fixed starfield
        f.renderDrawPoint(r, (i * 7919) % WIDTH, (i * 104729) % HEIGHT, 230, 230, 255, 255)
    # Three overlapping translucent panels show the blending.
    f.renderFillRect(r, 60, 60, 220, 150, 230, 40, 60, 160)
    f.renderFillRect(r, 160, 110, 220, 150, 40, 200, 90, 160)
    f.renderFillRect(r, 110, 170, 220, 150, 50, 90, 240, 160)
    f.renderDrawRect(r, 56, 56, 330, 268, 255, 255, 255, 200)
    f.renderDrawLine(r, 56, 56, 385, 323, 255, 255, 255, 120)

    x, y = scene["x"], scene["y"]
    f.renderFillRect(r, x, y, 40, 40, 255, 200, 0, 220)  # the square
    f.renderDrawRect(r, x - 3, y - 3, 46, 46, 255, 255, 255, 255)
    for mx, my in scene["markers"]:
        f.renderDrawLine(r, mx - 8, my, mx + 8, my, 255, 90, 90, 255)
        f.renderDrawLine(r, mx, my - 8, mx, my + 8, 255, 90, 90, 255)
        f.renderDrawRect(r, mx - 5, my - 5, 11, 11, 255, 90, 90, 255)
    f.renderCopy(r, sprite, 440, 40, 64, 64)  # as it is
    f.renderCopy(r, sprite, 520, 40, 96, 48)  # stretched
    # spinning
    f.renderCopyEx(r, sprite, 470, 180, 96, 96, (ticks % 3600) / 10.0, 48, 48, 0)
    f.renderCopyEx(r, sprite, 450, 300, 64, 64, 0.0, 32, 32, f.SDL_FLIP_VERTICAL)


# Polls one frame may make before the queue is taken to be stuck: far more
# events than any input brings in a frame, so only an eveType that never
# answers -1 reaches it, and the demo then stops with a message instead of
# freezing.
POLLS_PER_FRAME = 100000


def handle_events(eve, scene):
    polls = 0
    while (kind := f.eveType(eve)) != -1:
        polls += 1
        if polls == POLLS_PER_FRAME:
            raise RuntimeError(f"demo: eveType answered no empty queue in {POLLS_PER_FRAME} polls")
        if kind == f.SDL_QUIT:
            scene["quit"] = True
        elif kind == f.SDL_KEYDOWN:
            key = f.keyEveCode(eve)
            dx, dy = KEYS.get(key, (0, 0))
            scene["x"] += dx
            scene["y"] += dy
            scene["quit"] |= key == f.SDLK_ESCAPE
            scene["turned"] ^= key == f.SDLK('t')
            scene["mirrored"] ^= key == f.SDLK('m')
        elif kind == f.SDL_MOUSEBUTTONDOWN:
            held = f.mouseEveCode(eve)
            if held.button == f.SDL_BUTTON_LEFT and len(scene["markers"]) < MARKERS:
                scene["markers"].append((held.x, held.y))


def main():
    headless = not os.environ.get("DISPLAY") and not os.environ.get("WAYLAND_DISPLAY")
    frames = int(sys.argv[1]) if len(sys.argv) > 1 else 90
    png_path = sys.argv[2] if len(sys.argv) > 2 else os.path.join(HERE, "last-frame.png")
    if headless and not os.environ.get("SDL_VIDEODRIVER"):
        os.environ["SDL_VIDEODRIVER"] = "offscreen"
    fixed = os.environ.get("FLATSDL_DEMO_TICKS")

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
    surface = f.surface_from_rgba(sprite_pixels(), 64, 64)
    sprite = f.createTextureFromSur(renderer, surface)
    f.free_surface(surface)  # the texture has its own copy
    eve = f.newEve()

    scene = {"x": 300, "y": 60, "markers": [], "turned": False, "mirrored": False, "quit": False}
    n = 0
    while not scene["quit"]:
        start = f.getTicks()
        if headless:
            script(window, n)
        handle_events(eve, scene)

        f.setRenderTarget(renderer, frame_texture)
        draw_frame(renderer, sprite, scene, int(fixed) if fixed else start)
        f.resetRenderTarget(renderer)
        f.setRenderDrawColor(renderer, 0, 0, 0, 255)
        f.renderClear(renderer)
        f.renderCopyExWin(window, renderer, frame_texture, 180.0 if scene["turned"] else 0.0,
                          WIDTH // 2, HEIGHT // 2,
                          f.SDL_FLIP_HORIZONTAL if scene["mirrored"] else f.SDL_FLIP_NONE)
        n += 1
        if headless and n == frames:
            write_png(png_path, f.read_pixels(renderer, WIDTH, HEIGHT), WIDTH, HEIGHT)
            print("last frame:", os.path.abspath(png_path))
            scene["quit"] = True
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
