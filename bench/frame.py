"""The realistic frame from Python (bench/frame.c's scene): 2,000 coloured
8x8 fills and 200 turned 32x32 copies a frame on SDL2's software renderer,
through the binding's fast path or its ctypes fallback, or through
pygame's Renderer. Prints frames per second over the timed frames and the
FNV-1a hash of the last frame's pixels. Run by bench/hosts.py.

    python3 frame.py fast|ctypes|pygame FRAMES
"""
import os
import sys
import time

W, H, FILLS, COPIES, SPRITE = 320, 240, 2000, 200, 32
mode, frames = sys.argv[1], int(sys.argv[2])


def sprite_pixels():
    return bytes(v for y in range(SPRITE) for x in range(SPRITE)
                 for v in ((x * 8) & 255, (y * 8) & 255, 200, (255 - (x + y) * 3) & 255))


def fnv1a(data):
    value = 2166136261
    for byte in data:
        value = ((value ^ byte) * 16777619) & 0xFFFFFFFF
    return value


if mode in ("fast", "ctypes"):
    os.environ["FLATSDL_PYTHON"] = mode
    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "bindings", "python"))
    import flatsdl as f

    window = f.createWin(b"frame", 0, 0, W, H, 0)
    renderer = f.createRenderer(window)
    surface = f.surface_from_rgba(sprite_pixels(), SPRITE, SPRITE)
    sprite = f.createTextureFromSur(renderer, surface)
    f.free_surface(surface)
    colour, clear, fill, copy = f.setRenderDrawColor, f.renderClear, f.renderFillRect, f.renderCopyEx
    spent, last = 0.0, None
    for frame in range(-5, frames):
        start = time.perf_counter()
        colour(renderer, 0, 0, 0, 255)
        clear(renderer)
        for i in range(FILLS):
            fill(renderer, (i * 37 + frame * 3) % (W - 8), (i * 91 + frame * 5) % (H - 8), 8, 8,
                 i * 7 & 255, i * 13 & 255, i * 29 & 255, 160)
        for j in range(COPIES):
            copy(renderer, sprite, (j * 53 + frame * 7) % (W - SPRITE), (j * 97) % (H - SPRITE),
                 SPRITE, SPRITE, float((j * 15 + frame * 2) % 360), 16, 16, j % 4)
        drawn = time.perf_counter() - start
        if frame == frames - 1:
            last = f.read_pixels(renderer, W, H)
        present = time.perf_counter()
        f.renderPresent(renderer)
        if frame >= 0:
            spent += drawn + time.perf_counter() - present
elif mode == "pygame":
    os.environ["PYGAME_HIDE_SUPPORT_PROMPT"] = "1"
    import pygame
    from pygame._sdl2 import video

    pygame.display.init()
    window = video.Window("frame", size=(W, H))
    renderer = video.Renderer(window)
    renderer.draw_blend_mode = 1  # SDL_BLENDMODE_BLEND, as createRenderer sets it
    sprite = video.Texture.from_surface(renderer, pygame.image.frombuffer(sprite_pixels(), (SPRITE, SPRITE), "RGBA"))
    spent, last = 0.0, None
    for frame in range(-5, frames):
        start = time.perf_counter()
        renderer.draw_color = (0, 0, 0, 255)
        renderer.clear()
        for i in range(FILLS):
            renderer.draw_color = (i * 7 & 255, i * 13 & 255, i * 29 & 255, 160)
            renderer.fill_rect(((i * 37 + frame * 3) % (W - 8), (i * 91 + frame * 5) % (H - 8), 8, 8))
        for j in range(COPIES):
            sprite.draw(dstrect=((j * 53 + frame * 7) % (W - SPRITE), (j * 97) % (H - SPRITE), SPRITE, SPRITE),
                        angle=(j * 15 + frame * 2) % 360, origin=(16, 16), flipX=bool(j & 1), flipY=bool(j & 2))
        drawn = time.perf_counter() - start
        if frame == frames - 1:
            last = pygame.image.tostring(renderer.to_surface(), "RGBA")
        present = time.perf_counter()
        renderer.present()
        if frame >= 0:
            spent += drawn + time.perf_counter() - present
else:
    sys.exit(f"unknown mode {mode}")

print(f"hash {fnv1a(last):08x}")
print(f"{frames / spent:.1f}")
