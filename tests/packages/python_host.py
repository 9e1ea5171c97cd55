"""What the package tests run on an installed Python package: a fill read
back, and which SDL2 is loaded. Prints FAST, the first pixel and the folders
that the loaded SDL2 libraries are in."""
import os

import flatsdl as f

window = f.createWin(b"packaged", 0, 0, 16, 16, 0)
renderer = f.createRenderer(window)
f.renderFillRect(renderer, 0, 0, 16, 16, 10, 20, 30, 255)
sdl = sorted({line.split()[-1] for line in open("/proc/self/maps") if "libSDL2" in line})
print(f.FAST, tuple(f.read_pixels(renderer, 16, 16)[:4]), [os.path.basename(os.path.dirname(p)) for p in sdl])
f.freeRender(renderer)
f.closeWin(window)
