// The Node package as an ES module: named imports, its types and its
// default export, checked by tsc --strict --module nodenext and then run.
import { createWin, createRenderer, renderFillRect, read_pixels, freeRender, closeWin, FAST } from 'flatsdl';
import type { Window, Renderer } from 'flatsdl';
import flatsdl from 'flatsdl';

const window: Window | null = createWin('module', flatsdl.SDL_WINDOWPOS_CENTERED, 0, 16, 16, 0);
const renderer: Renderer | null = createRenderer(window);
renderFillRect(renderer, 0, 0, 16, 16, 10, 20, 30, 255);
console.log([...read_pixels(renderer, 16, 16).subarray(0, 4)].join(','), FAST === flatsdl.FAST);
freeRender(renderer);
closeWin(window);
