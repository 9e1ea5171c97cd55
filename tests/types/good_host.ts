// A Node host that uses the binding as its types say: tsc --strict accepts
// it. Every export and helper is called with the arguments it really takes
// and its result kept as the type it really gives (check_types.sh sees that
// none is left out), so a declaration that says otherwise fails here.
import f = require('../../bindings/node');

const started: boolean = f.sdl_init();
const untitled: f.Window | null = f.createWin(null, 0, 0, 8, 8, 0); // the C export takes a NULL title
const window: f.Window | null = f.createWin('typed', f.SDL_WINDOWPOS_CENTERED, 0, 64, 48, 0);
const own: f.Surface | null = f.getWinSur(untitled);
const updated: number = f.updateWinSur(untitled);
const renderer: f.Renderer | null = f.createRenderer(window);
const target: f.Texture | null = f.createTargetTexture(window, renderer);
const retargeted: number = f.setRenderTarget(renderer, target) + f.resetRenderTarget(renderer);
const status: number = f.setRenderDrawColor(renderer, 0, 0, 0, 255) + f.renderClear(renderer) +
  f.renderFillRect(renderer, 0, 0, 8, 8, 255, 0, 0, 255) + f.renderDrawRect(renderer, 1, 1, 6, 6, 0, 255, 0, 255) +
  f.renderDrawLine(renderer, 0, 0, 7, 7, 0, 0, 255, 255) + f.renderDrawPoint(renderer, 3, 3, 9, 9, 9, 255);
const solid: f.Surface | null = f.solid_surface(4, 4, 0xFF0000FF);
const rgba: f.Surface | null = f.surface_from_rgba(new Uint8Array(4 * 4 * 4), 4, 4);
const fromBuffer: f.Surface | null = f.surface_from_rgba(Uint8Array.from([255, 0, 0, 255]), 1, 1);
const sprite: f.Texture | null = f.createTextureFromSur(renderer, solid);
f.free_surface(solid);
f.free_surface(rgba);
f.free_surface(fromBuffer);
const copied: number = f.renderCopy(renderer, sprite, 0, 0, 4, 4) +
  f.renderCopyEx(renderer, null, 0, 0, 4, 4, 45.5, 2, 2, f.SDL_FLIP_HORIZONTAL) +
  f.renderCopyExWin(window, renderer, target, 90, 0, 0, f.SDL_FLIP_NONE);
const pixels: Uint8Array = f.read_pixels(renderer, 64, 48);
f.renderPresent(renderer);
const pushed: number = f.push_key(f.SDLK('a')) + f.push_key(f.SDLK_ESCAPE, f.SDL_KEYUP) +
  f.push_click(window, 3, 4) + f.push_click(window, 5, 6, f.SDL_BUTTON_RIGHT);
const eve: f.Eve | null = f.newEve();
for (let kind: number; (kind = f.eveType(eve)) !== -1;) {
  const key: number = f.keyEveCode(eve);
  const held: f.Mouse | null = f.mouseEveCode(eve);
  if (held !== null) console.log(kind, key, held.x + held.y + held.button);
}
f.drain(eve);
f.delayWin(1);
const ticks: number = f.getTicks() + f.getSecondsTicks();
const fast: boolean = f.FAST;
const flag: boolean = f.sdl_initialized();
const error: string = f.get_error();
const about: string = f.VERSION + f.LIB_DIR + f.EXPORTS.join();
console.log(started, own, updated, retargeted, status, copied, pixels.length, pushed, ticks, fast, flag, error, about);
f.freeEve(eve);
f.freeRender(renderer);
f.closeWin(window);
f.closeWin(untitled);
