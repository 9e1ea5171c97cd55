// A Node host that uses the binding as its types say: tsc --strict accepts it.
import f = require('../../bindings/node');

const untitled: f.Window | null = f.createWin(null, 0, 0, 8, 8, 0); // the C export takes a NULL title
const window = f.createWin('typed', f.SDL_WINDOWPOS_CENTERED, 0, 64, 48, 0);
const renderer = f.createRenderer(window);
const status: number = f.renderFillRect(renderer, 0, 0, 8, 8, 255, 0, 0, 255);
f.renderCopyEx(renderer, null, 0, 0, 4, 4, 45.0, 2, 2, f.SDL_FLIP_HORIZONTAL);
const eve = f.newEve();
while (f.eveType(eve) !== -1) {
  const held = f.mouseEveCode(eve);
  if (held !== null) console.log(held.x + held.y + held.button, status);
}
const pixels: Uint8Array = f.read_pixels(renderer, 64, 48);
f.push_key(f.SDLK('a'));
f.push_key(f.SDLK_ESCAPE, f.SDL_KEYUP);
const fast: boolean = f.FAST;
console.log(pixels.length, fast, f.getTicks() + f.getSecondsTicks(), f.sdl_initialized(), f.get_error());
f.freeEve(eve);
f.freeRender(renderer);
f.closeWin(window);
f.closeWin(untitled);
