// A page that uses the web binding as its types say: tsc --strict accepts
// it. Every export and helper is called with the arguments it really takes
// and its result kept as the type it really gives (check_types.sh sees that
// none is left out), so a declaration that says otherwise fails here.
import flatsdl, { Eve, Mouse, Renderer, Surface, Texture, Window } from '../../bindings/web/flatsdl.js';

export async function run(canvas: HTMLCanvasElement): Promise<number> {
  const f = await flatsdl({ canvas });
  const started: boolean = f.sdl_init();
  const untitled: Window | null = f.createWin(null, 0, 0, 8, 8, 0); // the C export takes a NULL title
  const window: Window | null = f.createWin('typed', f.SDL_WINDOWPOS_CENTERED, 0, 64, 48, 0);
  const own: Surface | null = f.getWinSur(untitled);
  const updated: number = f.updateWinSur(untitled);
  const renderer: Renderer | null = f.createRenderer(window);
  const target: Texture | null = f.createTargetTexture(window, renderer);
  const retargeted: number = f.setRenderTarget(renderer, target) + f.resetRenderTarget(renderer);
  const status: number = f.setRenderDrawColor(renderer, 0, 0, 0, 255) + f.renderClear(renderer) +
    f.renderFillRect(renderer, 0, 0, 8, 8, 255, 0, 0, 255) + f.renderDrawRect(renderer, 1, 1, 6, 6, 0, 255, 0, 255) +
    f.renderDrawLine(renderer, 0, 0, 7, 7, 0, 0, 255, 255) + f.renderDrawPoint(renderer, 3, 3, 9, 9, 9, 255);
  const solid: Surface | null = f.solid_surface(4, 4, 0xFF0000FF);
  const rgba: Surface | null = f.surface_from_rgba(new Uint8Array(4 * 4 * 4), 4, 4);
  const sprite: Texture | null = f.createTextureFromSur(renderer, solid);
  f.free_surface(solid);
  f.free_surface(rgba);
  const copied: number = f.renderCopy(renderer, sprite, 0, 0, 4, 4) +
    f.renderCopyEx(renderer, null, 0, 0, 4, 4, 45.5, 2, 2, f.SDL_FLIP_HORIZONTAL) +
    f.renderCopyExWin(window, renderer, target, 90, 0, 0, f.SDL_FLIP_NONE);
  const pixels: Uint8Array = f.read_pixels(renderer, 64, 48);
  f.renderPresent(renderer);
  const pushed: number = f.push_key(f.SDLK('a')) + f.push_key(f.SDLK_ESCAPE, f.SDL_KEYUP) +
    f.push_click(window, 3, 4) + f.push_click(window, 5, 6, f.SDL_BUTTON_RIGHT);
  const eve: Eve | null = f.newEve();
  let seen = 0;
  for (let kind: number; (kind = f.eveType(eve)) !== -1;) {
    const key: number = f.keyEveCode(eve);
    const held: Mouse | null = f.mouseEveCode(eve);
    seen += kind + key + (held === null ? 0 : held.x + held.y + held.button);
  }
  f.drain(eve);
  f.delayWin(0);
  const ticks: number = f.getTicks() + f.getSecondsTicks();
  const flag: boolean = f.sdl_initialized();
  const error: string = f.get_error();
  const address: number = renderer === null ? 0 : f.address(renderer);
  const about: string = f.VERSION + f.EXPORTS.join() + error;
  f.freeEve(eve);
  f.freeRender(renderer);
  f.closeWin(window);
  f.closeWin(untitled);
  return Number(started) + (own === null ? 0 : 1) + updated + retargeted + status + copied + pixels.length + pushed +
    seen + ticks + Number(flag) + address + about.length;
}
