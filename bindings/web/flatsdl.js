/*
 * The four flatsdl libraries for a web page: glasspane, brushwork, inputwell,
 * clockwork, built with SDL2 into one WebAssembly module (bash scripts/web.sh).
 *
 *   import flatsdl from './bindings/web/flatsdl.js';
 *   const f = await flatsdl({ canvas: document.querySelector('canvas') });
 *   // any canvas element will do, whatever its id
 *   const win = f.createWin('game', 0, 0, 640, 400, 0);
 *   const ren = f.createRenderer(win);
 *
 * The same surface as the Node binding: every export by its C name, the
 * start-up flag as the function sdl_initialized(), the same constants and the
 * helpers push_key, push_click, read_pixels (a Uint8Array, RGBA, top row
 * first), solid_surface, free_surface, drain and get_error. Handles are
 * numbers (addresses in the module's memory) and NULL is null.
 * mouseEveCode(eve) gives an object whose x, y and button are numbers.
 *
 * What a browser asks of a host:
 * - Frames are driven by requestAnimationFrame, never by delayWin: SDL_Delay
 *   blocks the page, and nothing is drawn while it waits.
 * - Read pixels back before renderPresent: after it the WebGL canvas may
 *   already be cleared.
 * - The libraries' error prints have no newline, so they stay in the
 *   module's output buffer; get_error() gives SDL2's text instead.
 * - There is no process exit, so nothing is shut down at exit: call
 *   freeRender and closeWin when the page is done.
 * - SDL2 cannot move the mouse in a browser: push_click queues a button
 *   press with its button, but mouseEveCode reports where the real pointer
 *   last was, not the x and y given to push_click.
 *
 * The module is found from this file's own URL: ../../lib/flatsdl-web.mjs.
 */

// The WebAssembly signature of every export: result, then arguments. A
// pointer is an i32 address; 'string' is a C string made from a JS string.
const SIGNATURES = {
  glasspane: {
    sdl_init: ['i32', []],
    createWin: ['pointer', ['string', 'i32', 'i32', 'i32', 'i32', 'i32']],
    closeWin: ['void', ['pointer']],
    getWinSur: ['pointer', ['pointer']],
    updateWinSur: ['i32', ['pointer']],
  },
  brushwork: {
    createRenderer: ['pointer', ['pointer']],
    freeRender: ['void', ['pointer']],
    createTargetTexture: ['pointer', ['pointer', 'pointer']],
    createTextureFromSur: ['pointer', ['pointer', 'pointer']],
    setRenderTarget: ['i32', ['pointer', 'pointer']],
    resetRenderTarget: ['i32', ['pointer']],
    renderClear: ['i32', ['pointer']],
    renderPresent: ['void', ['pointer']],
    setRenderDrawColor: ['i32', ['pointer', 'i32', 'i32', 'i32', 'i32']],
    renderFillRect: ['i32', ['pointer', 'i32', 'i32', 'i32', 'i32', 'i32', 'i32', 'i32', 'i32']],
    renderDrawRect: ['i32', ['pointer', 'i32', 'i32', 'i32', 'i32', 'i32', 'i32', 'i32', 'i32']],
    renderDrawLine: ['i32', ['pointer', 'i32', 'i32', 'i32', 'i32', 'i32', 'i32', 'i32', 'i32']],
    renderDrawPoint: ['i32', ['pointer', 'i32', 'i32', 'i32', 'i32', 'i32', 'i32']],
    renderCopy: ['i32', ['pointer', 'pointer', 'i32', 'i32', 'i32', 'i32']],
    renderCopyEx: ['i32', ['pointer', 'pointer', 'i32', 'i32', 'i32', 'i32', 'f64', 'i32', 'i32', 'i32']],
    renderCopyExWin: ['i32', ['pointer', 'pointer', 'pointer', 'f64', 'i32', 'i32', 'i32']],
  },
  inputwell: {
    newEve: ['pointer', []],
    eveType: ['i32', ['pointer']],
    keyEveCode: ['i32', ['pointer']],
    mouseEveCode: ['pointer', ['pointer']],
    freeEve: ['void', ['pointer']],
  },
  clockwork: {
    delayWin: ['void', ['i32']],
    getTicks: ['i32', []],
    getSecondsTicks: ['f64', []],
  },
};

// The holder's layout on wasm32: byte offset and type of each field.
const EVE_RECORD = { event: [0, 'i32'], x: [4, 'i32'], y: [8, 'i32'], button: [12, 'i32'] };

// What each export gives back in JS: booleans for bool, unsigned for Uint32.
const RESULTS = { sdl_init: (v) => v !== 0, getTicks: (v) => v >>> 0 };

const cType = (t) => (t === 'string' ? 'string' : t === 'void' ? null : 'number');

export default async function flatsdl({ canvas } = {}) {
  const { default: createModule } = await import(new URL('../../lib/flatsdl-web.mjs', import.meta.url));
  const printed = [];
  const module = await createModule({
    canvas,
    print: (text) => printed.push(text),
    printErr: (text) => console.warn(text),
    locateFile: (file) => new URL(`../../lib/${file}`, import.meta.url).href,
  });

  const f = { SIGNATURES, EVE_RECORD, EXPORTS: [], module, printed };
  for (const functions of Object.values(SIGNATURES)) {
    for (const [name, [result, params]] of Object.entries(functions)) {
      const call = module.cwrap(name, cType(result), params.map(cType));
      const convert = RESULTS[name] || (result === 'pointer' ? (v) => (v === 0 ? null : v) : (v) => v);
      const nulls = params.map((p) => p === 'pointer');
      f[name] = (...args) => convert(call(...args.map((a, i) => (nulls[i] && a === null ? 0 : a))));
      f.EXPORTS.push(name);
    }
  }
  // The holder's fields as numbers; the record itself stays the library's.
  const rawMouseEveCode = f.mouseEveCode;
  f.mouseEveCode = (eve) => {
    const holder = rawMouseEveCode(eve);
    if (holder === null) return null;
    const field = (name) => module.HEAP32[(holder + EVE_RECORD[name][0]) >> 2];
    return { x: field('x'), y: field('y'), button: field('button') };
  };

  const flag = module._sdl_initialized;
  /** The start-up flag, read afresh: true once glasspane has started SDL2 (never cleared). */
  f.sdl_initialized = () => module.HEAPU8[typeof flag === 'number' ? flag : flag.value] !== 0;

  Object.assign(f, {
    SDL_WINDOWPOS_UNDEFINED: 0x1FFF0000,
    SDL_WINDOWPOS_CENTERED: 0x2FFF0000,

    SDL_QUIT: 0x100,
    SDL_WINDOWEVENT: 0x200,
    SDL_KEYDOWN: 0x300,
    SDL_KEYUP: 0x301,
    SDL_TEXTEDITING: 0x302,
    SDL_TEXTINPUT: 0x303,
    SDL_KEYMAPCHANGED: 0x304,
    SDL_MOUSEMOTION: 0x400,
    SDL_MOUSEBUTTONDOWN: 0x401,
    SDL_MOUSEBUTTONUP: 0x402,
    SDL_MOUSEWHEEL: 0x403,

    SDLK_RETURN: 13,
    SDLK_ESCAPE: 27,
    SDLK_SPACE: 32,
    SDLK_RIGHT: 0x4000004F,
    SDLK_LEFT: 0x40000050,
    SDLK_DOWN: 0x40000051,
    SDLK_UP: 0x40000052,

    SDL_BUTTON_LEFT: 1,
    SDL_BUTTON_MIDDLE: 2,
    SDL_BUTTON_RIGHT: 3,
    SDL_BUTTON_X1: 4,
    SDL_BUTTON_X2: 5,

    SDL_FLIP_NONE: 0,
    SDL_FLIP_HORIZONTAL: 1,
    SDL_FLIP_VERTICAL: 2,

    SDL_PIXELFORMAT_ABGR8888: 0x16762004,
  });

  /** Key code of a letter or digit key: SDLK('a') === 97. */
  f.SDLK = (char) => char.toLowerCase().charCodeAt(0);

  const EVENT_SIZE = 56;
  const pushEvent = (fill) => {
    const event = module._malloc(EVENT_SIZE);
    module.HEAPU8.fill(0, event, event + EVENT_SIZE);
    fill(event);
    const queued = module._SDL_PushEvent(event);
    module._free(event);
    return queued;
  };

  /** Put a key event onto SDL2's queue (key code at byte 20); 1 when queued. */
  f.push_key = (keycode, type = f.SDL_KEYDOWN) => pushEvent((event) => {
    module.HEAP32[event >> 2] = type;
    module.HEAP32[(event + 20) >> 2] = keycode;
  });

  /**
   * Queue a button press in the window. The browser does not let SDL2 move
   * the pointer, so x and y go into the event only: mouseEveCode reports the
   * real pointer's last position.
   */
  f.push_click = (window, x, y, button = f.SDL_BUTTON_LEFT) => {
    module._SDL_WarpMouseInWindow(window === null ? 0 : window, x, y);
    return pushEvent((event) => {
      module.HEAP32[event >> 2] = f.SDL_MOUSEBUTTONDOWN;
      module.HEAPU8[event + 16] = button;
      module.HEAPU8[event + 17] = 1; // pressed
      module.HEAP32[(event + 20) >> 2] = x;
      module.HEAP32[(event + 24) >> 2] = y;
    });
  };

  /** SDL2's error text (SDL_GetError()), as a string. */
  f.get_error = () => module.UTF8ToString(module._SDL_GetError());

  /** The current target's pixels as a Uint8Array, RGBA, rows top to bottom. */
  f.read_pixels = (renderer, width, height) => {
    const size = width * height * 4;
    const pixels = module._malloc(size);
    const status = module._SDL_RenderReadPixels(renderer, 0, f.SDL_PIXELFORMAT_ABGR8888, pixels, width * 4);
    const copy = module.HEAPU8.slice(pixels, pixels + size);
    module._free(pixels);
    if (status !== 0) throw new Error(f.get_error());
    return copy;
  };

  /** A new RGBA surface filled with one colour given as 0xAABBGGRR; release it with free_surface. */
  f.solid_surface = (width, height, abgr) => {
    const surface = module._SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, f.SDL_PIXELFORMAT_ABGR8888);
    module._SDL_FillRect(surface, 0, abgr | 0);
    return surface === 0 ? null : surface;
  };

  /** Release a surface from solid_surface. */
  f.free_surface = (surface) => module._SDL_FreeSurface(surface === null ? 0 : surface);

  /** Empty SDL2's queue: SDL2 ends each poll cycle with one empty answer. */
  f.drain = (eve) => {
    for (let empty = 0; empty < 2;) {
      empty = f.eveType(eve) === -1 ? empty + 1 : 0;
    }
  };

  return f;
}
