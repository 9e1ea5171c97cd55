// The same package through require, with its CommonJS types.
import flatsdl = require('flatsdl');

const window: flatsdl.Window | null = flatsdl.createWin('required', 0, 0, 16, 16, 0);
const renderer: flatsdl.Renderer | null = flatsdl.createRenderer(window);
flatsdl.renderFillRect(renderer, 0, 0, 16, 16, 10, 20, 30, 255);
console.log([...flatsdl.read_pixels(renderer, 16, 16).subarray(0, 4)].join(','), flatsdl.FAST);
flatsdl.freeRender(renderer);
flatsdl.closeWin(window);
