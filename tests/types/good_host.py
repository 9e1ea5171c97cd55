"""A host that uses the binding as its types say: mypy accepts it."""
import flatsdl as f

window = f.createWin(b"typed", f.SDL_WINDOWPOS_CENTERED, 0, 64, 48, 0)
renderer = f.createRenderer(window)
status: int = f.renderFillRect(renderer, 0, 0, 8, 8, 255, 0, 0, 255)
f.renderCopyEx(renderer, None, 0, 0, 4, 4, 45.0, 2, 2, f.SDL_FLIP_HORIZONTAL)
eve = f.newEve()
while f.eveType(eve) != -1:
    held = f.mouseEveCode(eve)
    if held is not None:
        print(held.x + held.y + held.button)
pixels: bytes = f.read_pixels(renderer, 64, 48)
f.push_key(f.SDLK("a"))
f.push_key(f.SDLK_ESCAPE, f.SDL_KEYUP)
seconds: float = f.getSecondsTicks()
ticks: int = f.getTicks()
started: bool = f.sdl_initialized()
text: str = f.get_error()
surface: f.Surface | None = f.solid_surface(4, 4, 0xFF0000FF)
texture: f.Texture | None = f.createTextureFromSur(renderer, surface)
f.free_surface(surface)
f.freeEve(eve)
f.freeRender(renderer)
f.closeWin(window)
