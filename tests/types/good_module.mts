// A Node host that takes the binding as an ES module, by name, as its types
// say: tsc --strict accepts it, with named constants, exports and types.
import flatsdl, { createWin, createRenderer, renderFillRect, read_pixels, SDLK, freeRender, closeWin,
  SDL_QUIT, SDL_WINDOWPOS_CENTERED, SDL_FLIP_NONE, FAST, type Renderer, type Window } from '../../bindings/node/index.mjs';

const window: Window | null = createWin('module', SDL_WINDOWPOS_CENTERED, 0, 8, 8, 0);
const renderer: Renderer | null = createRenderer(window);
const status: number = renderFillRect(renderer, 0, 0, 8, 8, 255, 0, 0, 255) + SDL_FLIP_NONE;
const pixels: Uint8Array = read_pixels(renderer, 8, 8);
const key: number = SDLK('a') + SDL_QUIT;
const fast: boolean = FAST && flatsdl.FAST;
console.log(status, pixels.length, key, fast);
freeRender(renderer);
closeWin(window);
