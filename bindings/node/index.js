'use strict';
/*
 * The four flatsdl libraries for Node: glasspane, brushwork, inputwell, clockwork.
 *
 *   const f = require('/path/to/flatsdl/bindings/node');
 *   const win = f.createWin('hello', f.SDL_WINDOWPOS_CENTERED, f.SDL_WINDOWPOS_CENTERED, 640, 480, 0);
 *   const ren = f.createRenderer(win);
 *
 * Every export by its C name, the start-up flag as the function
 * sdl_initialized(), SDL2's constants a host needs and the same helpers as the
 * Python binding (push_key, push_click, read_pixels giving a Buffer,
 * solid_surface, free_surface, drain, get_error). Built on koffi.
 *
 * Handles are opaque objects and NULL is null. mouseEveCode(eve) gives an
 * object whose x, y and button are numbers, read from the holder's record
 * (null for a NULL holder).
 *
 * The libraries are loaded by their full path, found from this file:
 * ../../lib in the source tree, ../../../lib when installed as
 * PREFIX/share/flatsdl/node. They have no "lib" prefix, so loading them by
 * name would not find them. All calls belong on the thread that made the window.
 */
const fs = require('fs');
const path = require('path');
const koffi = require('koffi');

const windows = process.platform === 'win32';
const suffix = windows ? '.dll' : '.so';
const libDirs = [path.resolve(__dirname, '..', '..', 'lib'), path.resolve(__dirname, '..', '..', '..', 'lib')];
const LIB_DIR = libDirs.find((dir) => fs.existsSync(path.join(dir, 'glasspane' + suffix))) || libDirs[0];

function load(name) {
  const file = path.join(LIB_DIR, name + suffix);
  if (!fs.existsSync(file)) {
    throw new Error(`${file} is missing: build the libraries first (bash scripts/build.sh)`);
  }
  return koffi.load(file);
}

koffi.opaque('SDL_Window');
koffi.opaque('SDL_Renderer');
koffi.opaque('SDL_Texture');
koffi.opaque('SDL_Surface');
koffi.alias('Uint32', 'uint32_t');
const EveRecord = koffi.struct('EveRecord', {
  event: 'void *',
  x: 'int',
  y: 'int',
  button: 'int',
});
// The holder's layout is read by the host directly: it must be the one the
// libraries were built with.
if (koffi.sizeof(EveRecord) !== 24 || koffi.offsetof(EveRecord, 'x') !== 8 ||
    koffi.offsetof(EveRecord, 'y') !== 12 || koffi.offsetof(EveRecord, 'button') !== 16) {
  throw new Error('EveRecord must be 24 bytes with x, y, button at 8, 12, 16: the libraries need a 64-bit host');
}

// The C declaration of every export.
const DECLARATIONS = {
  glasspane: [
    'bool sdl_init(void)',
    'SDL_Window *createWin(const char *title, int x, int y, int width, int height, int fullscreen)',
    'void closeWin(SDL_Window *window)',
    'SDL_Surface *getWinSur(SDL_Window *window)',
    'int updateWinSur(SDL_Window *window)',
  ],
  brushwork: [
    'SDL_Renderer *createRenderer(SDL_Window *window)',
    'void freeRender(SDL_Renderer *renderer)',
    'SDL_Texture *createTargetTexture(SDL_Window *window, SDL_Renderer *renderer)',
    'SDL_Texture *createTextureFromSur(SDL_Renderer *renderer, SDL_Surface *surface)',
    'int setRenderTarget(SDL_Renderer *renderer, SDL_Texture *texture)',
    'int resetRenderTarget(SDL_Renderer *renderer)',
    'int renderClear(SDL_Renderer *renderer)',
    'void renderPresent(SDL_Renderer *renderer)',
    'int setRenderDrawColor(SDL_Renderer *renderer, int red, int green, int blue, int alpha)',
    'int renderFillRect(SDL_Renderer *renderer, int x, int y, int width, int height, int red, int green, int blue, int alpha)',
    'int renderDrawRect(SDL_Renderer *renderer, int x, int y, int width, int height, int red, int green, int blue, int alpha)',
    'int renderDrawLine(SDL_Renderer *renderer, int x1, int y1, int x2, int y2, int red, int green, int blue, int alpha)',
    'int renderDrawPoint(SDL_Renderer *renderer, int x, int y, int red, int green, int blue, int alpha)',
    'int renderCopy(SDL_Renderer *renderer, SDL_Texture *texture, int x, int y, int width, int height)',
    'int renderCopyEx(SDL_Renderer *renderer, SDL_Texture *texture, int x, int y, int width, int height, double angle, int centreX, int centreY, int flip)',
    'int renderCopyExWin(SDL_Window *window, SDL_Renderer *renderer, SDL_Texture *texture, double angle, int centreX, int centreY, int flip)',
  ],
  inputwell: [
    'EveRecord *newEve(void)',
    'int eveType(EveRecord *holder)',
    'int keyEveCode(EveRecord *holder)',
    'EveRecord *mouseEveCode(EveRecord *holder)',
    'void freeEve(EveRecord *holder)',
  ],
  clockwork: [
    'void delayWin(Uint32 ms)',
    'Uint32 getTicks(void)',
    'double getSecondsTicks(void)',
  ],
};

// On Windows SDL2.dll is loaded first, by its full path, so that each
// library's import of it is met by the one already loaded.
const sdl2 = koffi.load(windows ? path.join(LIB_DIR, 'SDL2.dll') : 'libSDL2-2.0.so.0');
const libraries = {};
const f = { LIB_DIR, DECLARATIONS, EXPORTS: [] };
for (const [name, declarations] of Object.entries(DECLARATIONS)) {
  const lib = (libraries[name] = load(name));
  for (const declaration of declarations) {
    const fn = lib.func(declaration);
    const exportName = declaration.match(/(\w+)\(/)[1];
    f[exportName] = fn;
    f.EXPORTS.push(exportName);
  }
}

// The holder's fields as numbers; the record itself stays the library's.
const rawMouseEveCode = f.mouseEveCode;
f.mouseEveCode = function mouseEveCode(eve) {
  const holder = rawMouseEveCode(eve);
  if (holder === null) return null;
  const record = koffi.decode(holder, EveRecord);
  return { x: record.x, y: record.y, button: record.button };
};

const flag = libraries.glasspane.symbol('sdl_initialized', 'bool');
/** The start-up flag, read afresh: true once glasspane has started SDL2 (never cleared). */
f.sdl_initialized = () => koffi.decode(flag, 'bool');

// -- SDL2 constants ---------------------------------------------------------------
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

// -- Helpers over a few raw SDL2 calls -------------------------------------------------
const SDL_PushEvent = sdl2.func('int SDL_PushEvent(void *event)');
const SDL_WarpMouseInWindow = sdl2.func('void SDL_WarpMouseInWindow(SDL_Window *window, int x, int y)');
const SDL_RenderReadPixels = sdl2.func(
  'int SDL_RenderReadPixels(SDL_Renderer *renderer, void *rect, Uint32 format, void *pixels, int pitch)');
const SDL_CreateRGBSurfaceWithFormat = sdl2.func(
  'SDL_Surface *SDL_CreateRGBSurfaceWithFormat(Uint32 flags, int width, int height, int depth, Uint32 format)');
const SDL_FreeSurface = sdl2.func('void SDL_FreeSurface(SDL_Surface *surface)');
const SDL_FillRect = sdl2.func('int SDL_FillRect(SDL_Surface *surface, void *rect, Uint32 colour)');
const SDL_GetError = sdl2.func('const char *SDL_GetError(void)');
f.sdl2 = sdl2;

const EVENT_SIZE = 56;

/** Put a key event onto SDL2's queue (key code at byte 20); 1 when queued. */
f.push_key = (keycode, type = f.SDL_KEYDOWN) => {
  const event = Buffer.alloc(EVENT_SIZE);
  event.writeUInt32LE(type, 0);
  event.writeInt32LE(keycode, 20);
  return SDL_PushEvent(event);
};

/** Move SDL2's cursor to (x, y) in the window, then queue a button press there. */
f.push_click = (window, x, y, button = f.SDL_BUTTON_LEFT) => {
  SDL_WarpMouseInWindow(window, x, y);
  const event = Buffer.alloc(EVENT_SIZE);
  event.writeUInt32LE(f.SDL_MOUSEBUTTONDOWN, 0);
  event.writeUInt8(button, 16);
  event.writeUInt8(1, 17); // pressed
  event.writeInt32LE(x, 20);
  event.writeInt32LE(y, 24);
  return SDL_PushEvent(event);
};

/** SDL2's error text (SDL_GetError()), as a string. */
f.get_error = () => SDL_GetError();

/** The current target's pixels as a Buffer, RGBA, rows top to bottom. */
f.read_pixels = (renderer, width, height) => {
  const pixels = Buffer.alloc(width * height * 4);
  if (SDL_RenderReadPixels(renderer, null, f.SDL_PIXELFORMAT_ABGR8888, pixels, width * 4) !== 0) {
    throw new Error(f.get_error());
  }
  return pixels;
};

/** A new RGBA surface filled with one colour given as 0xAABBGGRR; release it with free_surface. */
f.solid_surface = (width, height, abgr) => {
  const surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, f.SDL_PIXELFORMAT_ABGR8888);
  SDL_FillRect(surface, null, abgr >>> 0);
  return surface;
};

/** Release a surface from solid_surface. */
f.free_surface = (surface) => SDL_FreeSurface(surface);

/** Empty SDL2's queue: SDL2 ends each poll cycle with one empty answer. */
f.drain = (eve) => {
  for (let empty = 0; empty < 2;) {
    empty = f.eveType(eve) === -1 ? empty + 1 : 0;
  }
};

module.exports = f;
