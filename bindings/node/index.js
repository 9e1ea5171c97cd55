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
 * Every export checks its arguments first (an integral number within its C
 * type's range, a handle or null, a string or null) and throws a TypeError
 * or RangeError naming the export and the argument for anything else.
 * Handles are values of their kind (Window, Renderer, Texture, Surface, Eve)
 * and NULL is null; another kind, or a handle that was released, is refused
 * (docs/handles.md). mouseEveCode(eve) gives an
 * object whose x, y and button are numbers, read from the holder's record
 * (null for a NULL holder).
 *
 * The libraries are loaded by their full path: from FLATSDL_LIB_DIR when it
 * is set, else found from this file: ../../lib in the source tree,
 * ../../../lib when installed as PREFIX/share/flatsdl/node. They have no "lib" prefix, so loading them by
 * name would not find them. Calls belong on the thread that made the window,
 * but for those the headers allow on any thread (newEve, freeEve,
 * keyEveCode and the clock), which workers may make too (docs/node.md).
 */
const fs = require('fs');
const path = require('path');
const koffi = require('koffi');

const windows = process.platform === 'win32';
const suffix = windows ? '.dll' : '.so';
// FLATSDL_LIB_DIR names the libraries' folder; otherwise they are looked for
// from this file: lib/PLATFORM-ARCH in the npm package, ../../lib in the
// source tree, ../../../lib when installed.
const libDirs = process.env.FLATSDL_LIB_DIR ? [path.resolve(process.env.FLATSDL_LIB_DIR)]
  : [path.join(__dirname, 'lib', `${process.platform}-${process.arch}`),
    path.resolve(__dirname, '..', '..', 'lib'), path.resolve(__dirname, '..', '..', '..', 'lib')];
// The npm package's folder for this platform is the one, when it has it,
// even with a file gone from it: the error then names that file.
const packaged = !process.env.FLATSDL_LIB_DIR && fs.existsSync(libDirs[0]);
const LIB_DIR = packaged ? libDirs[0] : libDirs.find((dir) => fs.existsSync(path.join(dir, 'glasspane' + suffix))) ||
  libDirs[libDirs.length > 1 ? 1 : 0];

// How the npm package is put right when a file in it is wrong or gone.
const reinstall = 'reinstall it (rm -rf node_modules/flatsdl, then npm install in your project)';

// What to do when a library is missing or does not load, for the way this
// binding was installed: an npm package ships lib/PLATFORM-ARCH folders, the
// source tree and an installed prefix have the libraries built.
function remedy() {
  const shipped = path.join(__dirname, 'lib');
  if (packaged) {
    return `the package's lib/${process.platform}-${process.arch} is incomplete: ${reinstall}`;
  }
  if (!process.env.FLATSDL_LIB_DIR && fs.existsSync(shipped)) {
    return `this package ships libraries for ${fs.readdirSync(shipped).join(', ')}, not for ` +
      `${process.platform}-${process.arch}: set FLATSDL_LIB_DIR to a folder that holds them ` +
      "(the Linux tarball's lib/, or a build's)";
  }
  return 'build the libraries first (bash scripts/build.sh), or set FLATSDL_LIB_DIR to the folder that holds them';
}

// The machines an ELF file's e_machine names, as the messages call them.
const MACHINES = { 0x03: 'x86', 0x28: 'arm', 0x3e: 'x86-64', 0xb7: 'aarch64', 0xf3: 'riscv' };

// The machine the ELF file at FILE is built for, or null: no such file, or
// not ELF.
function machine(file) {
  const head = Buffer.alloc(20);
  try {
    const fd = fs.openSync(file, 'r');
    try {
      if (fs.readSync(fd, head, 0, 20, 0) < 20) return null;
    } finally {
      fs.closeSync(fd);
    }
  } catch (error) {
    return null;
  }
  if (head.readUInt32BE(0) !== 0x7f454c46) return null;
  // e_machine, in the byte order e_ident[EI_DATA] gives (1: little-endian).
  const number = head[5] === 1 ? head.readUInt16LE(18) : head.readUInt16BE(18);
  return MACHINES[number] || `ELF machine ${number}`;
}

// What to say of FILE when it is built for another machine than this
// process's, else null. glibc's loader calls such a file missing, which
// would send the user to install a file that is there.
function foreign(file) {
  if (!file.includes('/')) return null; // a name the loader searches for, not a file
  const built = machine(file);
  const own = machine('/proc/self/exe');
  if (built === null || own === null || built === own) return null;
  let what;
  if (packaged && file.startsWith(libDirs[0] + path.sep)) {
    what = `the package's lib/${process.platform}-${process.arch} holds another platform's file; ${reinstall}`;
  } else if (!process.env.FLATSDL_LIB_DIR && !packaged &&
    file.startsWith(path.resolve(__dirname, '..', '..') + path.sep)) {
    what = 'build the libraries for this machine (bash scripts/build.sh)';
  } else {
    what = `put the ${own} build of it in its place`;
  }
  return `${file} is built for ${built}, not ${own}: ${what}`;
}

// The library at FILE (or found by that name), or an error with the
// loader's own text, which names the file it could not find, and what to do
// about that file.
function open(file) {
  try {
    return koffi.load(file);
  } catch (error) {
    // koffi's text leaves out the file that the loader could not find: the
    // loader's own (dlerror's), through Node's dlopen, names it.
    let text = error.message;
    try {
      process.dlopen({ exports: {} }, file);
    } catch (probe) {
      if (/cannot open shared object file/.test(probe.message)) text = probe.message;
    }
    const missing = (/([^\s:'"]+): cannot open shared object file/.exec(text) || [])[1];
    let what;
    const chosen = process.env.FLATSDL_SDL2 || '';
    const other = foreign(missing || file);
    if (other) {
      what = other;
    } else if (missing && missing.includes('libSDL2') && chosen && chosen !== 'system') {
      what = `FLATSDL_SDL2=${chosen} names no SDL2 that loads: name one that does, or unset FLATSDL_SDL2 ` +
        'to use the SDL2 the npm package carries';
    } else if (missing && missing.includes('libSDL2')) {
      what = 'SDL2 is not installed on this system: install it (Debian and Ubuntu: apt-get install libsdl2-2.0-0)' +
        (chosen ? ', or unset FLATSDL_SDL2 to use the SDL2 the npm package carries'
          : ', or install the npm package, which carries SDL2');
    } else if (missing) {
      what = `${missing} is not on this system: install the package that provides it`;
    } else {
      what = remedy();
    }
    throw new Error(`${file} does not load (${text}): ${what}`);
  }
}

function load(name) {
  const file = path.join(LIB_DIR, name + suffix);
  if (!fs.existsSync(file)) {
    throw new Error(`${file} is missing (looked in ${libDirs.join(' and ')}): ${remedy()}`);
  }
  return open(file);
}

// The npm package carries SDL2 beside the four (libSDL2-2.0.so.0, a build
// that needs glibc alone; SDL2.dll on Windows), loaded first by its path so
// that each library's need of SDL2 is met by it. FLATSDL_SDL2=system takes
// the system's SDL2 by its name instead, FLATSDL_SDL2=FILE that file;
// without either, a folder with no SDL2 beside the four leaves it to the
// loader's search (the system's).
function loadSdl2() {
  const file = windows ? 'SDL2.dll' : 'libSDL2-2.0.so.0';
  const chosen = process.env.FLATSDL_SDL2 || '';
  if (chosen) return open(chosen === 'system' ? file : path.resolve(chosen));
  const beside = path.join(LIB_DIR, file);
  if (fs.existsSync(beside)) return open(beside);
  if (windows) throw new Error(`${beside} is missing: ${remedy()}`);
  if (packaged) {
    // The package's own is gone: the system's serves, if it has one.
    try {
      return koffi.load(file);
    } catch (error) {
      throw new Error(`${beside} is missing, and the system has no SDL2 either: ${remedy()}`);
    }
  }
  return null;
}

// generated by scripts/generate.py (declarations): do not edit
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
// EveRecord's layouts by pointer size.
const RECORD_LAYOUTS = {
  8: { size: 24, offsets: { event: 0, x: 8, y: 12, button: 16 } },
  4: { size: 16, offsets: { event: 0, x: 4, y: 8, button: 12 } },
};
// The holder's fields a host reads.
const RECORD_VALUES = ['x', 'y', 'button'];
// The kinds of handle, each a class of its own.
const KINDS = ['Eve', 'Renderer', 'Surface', 'Texture', 'Window'];
// Its fields as koffi declares them.
const RECORD_FIELDS = { event: 'void *', x: 'int', y: 'int', button: 'int' };
// end of generated declarations

// One copy of the binding in a process. Two copies (two node_modules
// folders) would share the process's one SDL2 but keep handle rules of their
// own, so that one copy's closeWin, which shuts SDL2 down, would leave the
// other's handles live to it, and its next call would hand SDL2 freed
// memory. Sharing the rules would make every version of the binding keep
// one state in one form forever, across copies that cannot see each other;
// and npm makes one copy of a package that every dependent can share
// (npm dedupe), which is what a host needs here anyway: one SDL2, one
// window loop. So the second copy refuses to load, naming where the first
// was loaded from. Within the first copy, a worker thread loads it again
// (its own environment, the same files), which is allowed; so is this file
// evaluated again in one realm (a test runner's fresh registry), which gives
// the binding already loaded rather than a second one with rules of its own.
const LOADED = Symbol.for('flatsdl: the binding loaded in this realm');
const loaded = globalThis[LOADED];
if (loaded !== undefined) {
  if (loaded.dir === __dirname && loaded.libDir === LIB_DIR) {
    module.exports = loaded.exports;
    return;
  }
  throw new Error(`flatsdl: a second copy of the binding cannot load (this one is ${__dirname}, with ` +
    `its libraries in ${LIB_DIR}): the copy in ${loaded.dir}, with its libraries in ${loaded.libDir}, ` +
    'is loaded in this process already, and a closeWin in either would free what the other holds. ' +
    'Keep one copy (npm dedupe; npm ls flatsdl shows where they are)');
}
// Another realm's or worker's copy shows in the libraries the process has
// loaded: a glasspane from another folder.
const sameFile = (a, b) => (windows ? a.toLowerCase() === b.toLowerCase() : a === b);
function loadedLibraries() {
  try {
    return fs.readFileSync('/proc/self/maps', 'utf8').split('\n')
      .map((line) => line.slice(line.indexOf('/')).replace(/ \(deleted\)$/, ''));
  } catch (error) {
    try {
      return process.report.getReport().sharedObjects; // where there is no /proc (Windows)
    } catch (noReport) {
      return [];
    }
  }
}
{
  const ours = path.join(LIB_DIR, 'glasspane' + suffix);
  const real = fs.existsSync(ours) ? fs.realpathSync(ours) : ours;
  const other = loadedLibraries().find((file) => sameFile(path.basename(file), 'glasspane' + suffix) &&
    !sameFile(file, real) && !sameFile(file, ours));
  if (other !== undefined) {
    throw new Error(`flatsdl: a second copy of the binding cannot load (this one is ${__dirname}, with ` +
      `its libraries in ${LIB_DIR}): the copy with its libraries in ${path.dirname(other)} is loaded in ` +
      'this process already, and a closeWin in either would free what the other holds. ' +
      'Keep one copy (npm dedupe; npm ls flatsdl shows where they are)');
  }
}

koffi.opaque('SDL_Window');
koffi.opaque('SDL_Renderer');
koffi.opaque('SDL_Texture');
koffi.opaque('SDL_Surface');
koffi.alias('Uint32', 'uint32_t');
const EveRecord = koffi.struct('EveRecord', RECORD_FIELDS);
// The holder's layout is read by the host directly: it must be the one the
// libraries lay out for this host's pointer size.
const pointerSize = koffi.sizeof('void *');
const record = RECORD_LAYOUTS[pointerSize];
if (!record || koffi.sizeof(EveRecord) !== record.size ||
    Object.entries(record.offsets).some(([field, offset]) => koffi.offsetof(EveRecord, field) !== offset)) {
  throw new Error(`EveRecord on this ${8 * pointerSize}-bit host is ${koffi.sizeof(EveRecord)} bytes, ` +
    `not one of the layouts the libraries have (${JSON.stringify(RECORD_LAYOUTS)})`);
}

// SDL2 first (loadSdl2), so that each library's need of it is met by the
// one already loaded.
const sdl2library = loadSdl2();
const sdl2dll = windows ? sdl2library : null;
const libraries = {};
const raw = {};
const f = { LIB_DIR, DECLARATIONS, EXPORTS: [] };
for (const [name, declarations] of Object.entries(DECLARATIONS)) {
  const lib = (libraries[name] = load(name));
  for (const declaration of declarations) {
    const exportName = declaration.match(/(\w+)\(/)[1];
    raw[exportName] = lib.func(declaration);
    f.EXPORTS.push(exportName);
  }
}

// The argument checks the wrappers call: a handle is an object of its kind
// holding koffi's pointer, or null.
const checks = require('./checks.js')(null, KINDS, require('util').inspect);
const { int, uint32, number, text, make, release, shutDown } = checks;
let { handle } = checks;

// generated by scripts/generate.py (wrappers): do not edit
// Each export checks its arguments (naming itself and the argument) and
// gives a handle of its kind, or null for NULL; a released handle is refused.
f.sdl_init = () => raw.sdl_init();
f.createWin = (title, x, y, width, height, fullscreen) => make('Window', raw.createWin(text(title, 'createWin', 'title'), int(x, 'createWin', 'x'), int(y, 'createWin', 'y'), int(width, 'createWin', 'width'), int(height, 'createWin', 'height'), int(fullscreen, 'createWin', 'fullscreen')), null);
f.closeWin = (window) => { raw.closeWin(handle(window, 'Window', 'closeWin', 'window')); release(window, 'closeWin'); shutDown(); };
f.getWinSur = (window) => make('Surface', raw.getWinSur(handle(window, 'Window', 'getWinSur', 'window')), window);
f.updateWinSur = (window) => raw.updateWinSur(handle(window, 'Window', 'updateWinSur', 'window'));
f.createRenderer = (window) => make('Renderer', raw.createRenderer(handle(window, 'Window', 'createRenderer', 'window')), window);
f.freeRender = (renderer) => { raw.freeRender(handle(renderer, 'Renderer', 'freeRender', 'renderer')); release(renderer, 'freeRender'); };
f.createTargetTexture = (window, renderer) => make('Texture', raw.createTargetTexture(handle(window, 'Window', 'createTargetTexture', 'window'), handle(renderer, 'Renderer', 'createTargetTexture', 'renderer')), renderer);
f.createTextureFromSur = (renderer, surface) => make('Texture', raw.createTextureFromSur(handle(renderer, 'Renderer', 'createTextureFromSur', 'renderer'), handle(surface, 'Surface', 'createTextureFromSur', 'surface')), renderer);
f.setRenderTarget = (renderer, texture) => raw.setRenderTarget(handle(renderer, 'Renderer', 'setRenderTarget', 'renderer'), handle(texture, 'Texture', 'setRenderTarget', 'texture'));
f.resetRenderTarget = (renderer) => raw.resetRenderTarget(handle(renderer, 'Renderer', 'resetRenderTarget', 'renderer'));
f.renderClear = (renderer) => raw.renderClear(handle(renderer, 'Renderer', 'renderClear', 'renderer'));
f.renderPresent = (renderer) => raw.renderPresent(handle(renderer, 'Renderer', 'renderPresent', 'renderer'));
f.setRenderDrawColor = (renderer, red, green, blue, alpha) => raw.setRenderDrawColor(handle(renderer, 'Renderer', 'setRenderDrawColor', 'renderer'), int(red, 'setRenderDrawColor', 'red'), int(green, 'setRenderDrawColor', 'green'), int(blue, 'setRenderDrawColor', 'blue'), int(alpha, 'setRenderDrawColor', 'alpha'));
f.renderFillRect = (renderer, x, y, width, height, red, green, blue, alpha) => raw.renderFillRect(handle(renderer, 'Renderer', 'renderFillRect', 'renderer'), int(x, 'renderFillRect', 'x'), int(y, 'renderFillRect', 'y'), int(width, 'renderFillRect', 'width'), int(height, 'renderFillRect', 'height'), int(red, 'renderFillRect', 'red'), int(green, 'renderFillRect', 'green'), int(blue, 'renderFillRect', 'blue'), int(alpha, 'renderFillRect', 'alpha'));
f.renderDrawRect = (renderer, x, y, width, height, red, green, blue, alpha) => raw.renderDrawRect(handle(renderer, 'Renderer', 'renderDrawRect', 'renderer'), int(x, 'renderDrawRect', 'x'), int(y, 'renderDrawRect', 'y'), int(width, 'renderDrawRect', 'width'), int(height, 'renderDrawRect', 'height'), int(red, 'renderDrawRect', 'red'), int(green, 'renderDrawRect', 'green'), int(blue, 'renderDrawRect', 'blue'), int(alpha, 'renderDrawRect', 'alpha'));
f.renderDrawLine = (renderer, x1, y1, x2, y2, red, green, blue, alpha) => raw.renderDrawLine(handle(renderer, 'Renderer', 'renderDrawLine', 'renderer'), int(x1, 'renderDrawLine', 'x1'), int(y1, 'renderDrawLine', 'y1'), int(x2, 'renderDrawLine', 'x2'), int(y2, 'renderDrawLine', 'y2'), int(red, 'renderDrawLine', 'red'), int(green, 'renderDrawLine', 'green'), int(blue, 'renderDrawLine', 'blue'), int(alpha, 'renderDrawLine', 'alpha'));
f.renderDrawPoint = (renderer, x, y, red, green, blue, alpha) => raw.renderDrawPoint(handle(renderer, 'Renderer', 'renderDrawPoint', 'renderer'), int(x, 'renderDrawPoint', 'x'), int(y, 'renderDrawPoint', 'y'), int(red, 'renderDrawPoint', 'red'), int(green, 'renderDrawPoint', 'green'), int(blue, 'renderDrawPoint', 'blue'), int(alpha, 'renderDrawPoint', 'alpha'));
f.renderCopy = (renderer, texture, x, y, width, height) => raw.renderCopy(handle(renderer, 'Renderer', 'renderCopy', 'renderer'), handle(texture, 'Texture', 'renderCopy', 'texture'), int(x, 'renderCopy', 'x'), int(y, 'renderCopy', 'y'), int(width, 'renderCopy', 'width'), int(height, 'renderCopy', 'height'));
f.renderCopyEx = (renderer, texture, x, y, width, height, angle, centreX, centreY, flip) => raw.renderCopyEx(handle(renderer, 'Renderer', 'renderCopyEx', 'renderer'), handle(texture, 'Texture', 'renderCopyEx', 'texture'), int(x, 'renderCopyEx', 'x'), int(y, 'renderCopyEx', 'y'), int(width, 'renderCopyEx', 'width'), int(height, 'renderCopyEx', 'height'), number(angle, 'renderCopyEx', 'angle'), int(centreX, 'renderCopyEx', 'centreX'), int(centreY, 'renderCopyEx', 'centreY'), int(flip, 'renderCopyEx', 'flip'));
f.renderCopyExWin = (window, renderer, texture, angle, centreX, centreY, flip) => raw.renderCopyExWin(handle(window, 'Window', 'renderCopyExWin', 'window'), handle(renderer, 'Renderer', 'renderCopyExWin', 'renderer'), handle(texture, 'Texture', 'renderCopyExWin', 'texture'), number(angle, 'renderCopyExWin', 'angle'), int(centreX, 'renderCopyExWin', 'centreX'), int(centreY, 'renderCopyExWin', 'centreY'), int(flip, 'renderCopyExWin', 'flip'));
f.newEve = () => make('Eve', raw.newEve(), null);
f.eveType = (holder) => raw.eveType(handle(holder, 'Eve', 'eveType', 'holder'));
f.keyEveCode = (holder) => raw.keyEveCode(handle(holder, 'Eve', 'keyEveCode', 'holder'));
f.mouseEveCode = (holder) => raw.mouseEveCode(handle(holder, 'Eve', 'mouseEveCode', 'holder'));
f.freeEve = (holder) => { raw.freeEve(handle(holder, 'Eve', 'freeEve', 'holder')); release(holder, 'freeEve'); };
f.delayWin = (ms) => raw.delayWin(uint32(ms, 'delayWin', 'ms'));
f.getTicks = () => raw.getTicks();
f.getSecondsTicks = () => raw.getSecondsTicks();
// end of generated wrappers

// The holder's fields as numbers; the record itself stays the library's.
const rawMouseEveCode = f.mouseEveCode;
f.mouseEveCode = function mouseEveCode(eve) {
  const holder = rawMouseEveCode(eve);
  if (holder === null) return null;
  const record = koffi.decode(holder, EveRecord);
  return Object.fromEntries(RECORD_VALUES.map((field) => [field, record[field]]));
};

const flag = libraries.glasspane.symbol('sdl_initialized', 'bool');
f.sdl_initialized = () => koffi.decode(flag, 'bool');

// The fast path: the same exports through Node-API (flatsdl.node, built by
// scripts/build.sh): in the npm package's lib/PLATFORM-ARCH, beside this file
// when installed, or in the build folder from the source tree (build/, or the
// one FLATSDL_BUILD_DIR names). FLATSDL_NODE=koffi forces koffi, FLATSDL_NODE=fast
// insists on the fast path; FAST tells which is in use. It is loaded after
// the libraries, whose identity ../../lib/NAME.so it needs.
const fastFiles = [path.join(__dirname, 'lib', `${process.platform}-${process.arch}`, 'flatsdl.node'),
  path.join(__dirname, 'flatsdl.node'),
  path.resolve(process.env.FLATSDL_BUILD_DIR || path.join(__dirname, '..', '..', 'build'), 'bindings', 'node',
    'flatsdl.node')];
const choice = process.env.FLATSDL_NODE || '';
const fastFile = choice === 'koffi' ? undefined : fastFiles.find((file) => fs.existsSync(file));
if (choice === 'fast' && fastFile === undefined) {
  throw new Error(`FLATSDL_NODE=fast, but there is no flatsdl.node in ${fastFiles.join(' or ')}: ` +
    'build it with bash scripts/build.sh');
}
f.FAST = fastFile !== undefined;
let makeHandle = make;
let releaseHandle = release;
if (f.FAST) {
  let fast;
  try {
    fast = require(fastFile);
  } catch (error) {
    const other = foreign(fastFile);
    if (other) throw new Error(`${fastFile} does not load (${error.message}): ${other}`);
    throw error;
  }
  // A Node-API function has no declared parameters (its length is 0): each
  // keeps the count of the function it replaces, as a host reading it sees.
  for (const name of [...f.EXPORTS, 'sdl_initialized']) {
    f[name] = Object.defineProperty(fast[name], 'length', { value: f[name].length });
  }
  // The fast path's handles are its own, which the helpers below take and
  // give through it: a handle's pointer as a plain External for SDL2's own
  // functions, SDL2's pointer as a handle of its kind.
  fast.handle_show(require('util').inspect);
  handle = fast.handle_pointer;
  makeHandle = fast.handle_make;
  releaseHandle = fast.handle_release;
}

// -- SDL2 constants ---------------------------------------------------------------
// generated by scripts/generate.py (constants): do not edit
f.VERSION = '0.1.0';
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
// SDL_Event's size and the offsets the helpers write, from SDL2's headers.
const EVENT = { size: 56, type: 0, key_sym: 20, button_button: 16, button_state: 17, button_x: 20, button_y: 24 };
// end of generated constants

f.SDLK = checks.keyCode;

// -- Helpers over a few raw SDL2 calls -------------------------------------------------
// The SDL2 the libraries use, which the npm package carries beside them: on
// Linux glasspane's own handle, since a lookup through it searches the
// libraries it needs too; on Windows SDL2.dll itself.
const sdl2 = sdl2dll || libraries.glasspane;
// (what each does is in index.d.ts, from the one table every binding's types share)
// generated by scripts/generate.py (sdl): do not edit
// SDL2's own functions that the helpers call; every pointer argument is
// void *, which takes both paths' handles (koffi's and the fast path's).
const SDL_PushEvent = sdl2.func('int SDL_PushEvent(void *event)');
const SDL_WarpMouseInWindow = sdl2.func('void SDL_WarpMouseInWindow(void *window, int x, int y)');
const SDL_RenderReadPixels = sdl2.func('int SDL_RenderReadPixels(void *renderer, void *rect, Uint32 format, void *pixels, int pitch)');
const SDL_CreateRGBSurfaceWithFormat = sdl2.func('SDL_Surface *SDL_CreateRGBSurfaceWithFormat(Uint32 flags, int width, int height, int depth, Uint32 format)');
const SDL_CreateRGBSurfaceWithFormatFrom = sdl2.func('SDL_Surface *SDL_CreateRGBSurfaceWithFormatFrom(void *pixels, int width, int height, int depth, int pitch, Uint32 format)');
const SDL_DuplicateSurface = sdl2.func('SDL_Surface *SDL_DuplicateSurface(void *surface)');
const SDL_FillRect = sdl2.func('int SDL_FillRect(void *surface, void *rect, Uint32 color)');
const SDL_FreeSurface = sdl2.func('void SDL_FreeSurface(void *surface)');
const SDL_GetError = sdl2.func('const char *SDL_GetError(void)');
const SDL_GetRenderTarget = sdl2.func('SDL_Texture *SDL_GetRenderTarget(void *renderer)');
const SDL_QueryTexture = sdl2.func('int SDL_QueryTexture(void *texture, _Out_ Uint32 *format, _Out_ int *access, _Out_ int *w, _Out_ int *h)');
const SDL_GetRendererOutputSize = sdl2.func('int SDL_GetRendererOutputSize(void *renderer, _Out_ int *w, _Out_ int *h)');
// end of generated sdl
f.sdl2 = sdl2;

f.push_key = (keycode, event_type = f.SDL_KEYDOWN) => {
  const event = Buffer.alloc(EVENT.size);
  event.writeUInt32LE(uint32(event_type, 'push_key', 'event_type'), EVENT.type);
  event.writeInt32LE(int(keycode, 'push_key', 'keycode'), EVENT.key_sym);
  return SDL_PushEvent(event);
};

// The button keeps its low 8 bits, as SDL_Event's field does.
f.push_click = (window, x, y, button = f.SDL_BUTTON_LEFT) => {
  const at = handle(window, 'Window', 'push_click', 'window');
  const event = Buffer.alloc(EVENT.size);
  event.writeInt32LE(int(x, 'push_click', 'x'), EVENT.button_x);
  event.writeInt32LE(int(y, 'push_click', 'y'), EVENT.button_y);
  event.writeUInt8(int(button, 'push_click', 'button') & 0xFF, EVENT.button_button);
  event.writeUInt32LE(f.SDL_MOUSEBUTTONDOWN, EVENT.type);
  event.writeUInt8(1, EVENT.button_state); // pressed
  SDL_WarpMouseInWindow(at, x, y);
  return SDL_PushEvent(event);
};

f.get_error = () => SDL_GetError();

// The pixels as a Buffer. A size beyond the target throws a RangeError
// (rather than giving zeros); SDL2's refusal throws its text. A null
// renderer is refused: SDL2 2.0.14's SDL_GetRenderTarget reads through it.
f.read_pixels = (renderer, width, height) => {
  const at = handle(renderer, 'Renderer', 'read_pixels', 'renderer');
  if (at === null) throw new TypeError('read_pixels: renderer must be a Renderer, got null');
  const w = [0];
  const h = [0];
  const target = SDL_GetRenderTarget(at);
  const status = target !== null ? SDL_QueryTexture(target, null, null, w, h)
    : SDL_GetRendererOutputSize(at, w, h);
  if (status !== 0) throw new Error(`read_pixels: ${f.get_error()}`);
  for (const [arg, value, limit] of [['width', width, w[0]], ['height', height, h[0]]]) {
    if (!Number.isInteger(value) || value < 1 || value > limit) {
      throw new RangeError(`read_pixels: ${arg} must be from 1 to the target's ${limit}, got ${checks.show(value)}`);
    }
  }
  const rect = Buffer.alloc(16);
  rect.writeInt32LE(width, 8);
  rect.writeInt32LE(height, 12);
  const pitch = checks.rowPitch(width, 'read_pixels');
  const pixels = Buffer.alloc(pitch * height);
  if (SDL_RenderReadPixels(at, rect, f.SDL_PIXELFORMAT_ABGR8888, pixels, pitch) !== 0) {
    throw new Error(`read_pixels: ${f.get_error()}`);
  }
  return pixels;
};

f.solid_surface = (width, height, abgr) => {
  const surface = SDL_CreateRGBSurfaceWithFormat(0, int(width, 'solid_surface', 'width'),
    int(height, 'solid_surface', 'height'), 32, f.SDL_PIXELFORMAT_ABGR8888);
  const colour = uint32(abgr, 'solid_surface', 'abgr');
  if (surface !== null) SDL_FillRect(surface, null, colour); // else SDL2's reason stays in get_error()
  return makeHandle('Surface', surface, null);
};

// The pixels come as a Buffer or a Uint8Array; a size below 1 is refused
// (SDL2 would give no view to copy). Their real length, not the one the
// array says it has, must be width x height x 4: SDL2 reads that many.
f.surface_from_rgba = (pixels, width, height) => {
  const view = checks.bytes(pixels, 'surface_from_rgba', 'pixels', 'a Buffer or a Uint8Array');
  for (const [arg, value] of [['width', width], ['height', height]]) {
    if (int(value, 'surface_from_rgba', arg) < 1) {
      throw new RangeError(`surface_from_rgba: ${arg} must be 1 or more, got ${value}`);
    }
  }
  const pitch = checks.rgbaSize(view.length, width, height, 'surface_from_rgba');
  const from = SDL_CreateRGBSurfaceWithFormatFrom(view, width, height, 32, pitch, f.SDL_PIXELFORMAT_ABGR8888);
  const surface = from === null ? null : SDL_DuplicateSurface(from); // its own pixels: the view goes now
  SDL_FreeSurface(from);
  return makeHandle('Surface', surface, null);
};

f.free_surface = (surface) => {
  SDL_FreeSurface(handle(surface, 'Surface', 'free_surface', 'surface'));
  releaseHandle(surface, 'free_surface');
};

// A real queue never holds this many events, so no host waits on more polls
// than these; past them eveType is not answering an empty queue at all (a
// fault below the binding), and drain fails rather than hang.
const DRAIN_POLLS = 100000;

f.drain = (eve) => {
  handle(eve, 'Eve', 'drain', 'holder');
  for (let polls = 0, empty = 0; empty < 2; polls++) {
    if (polls === DRAIN_POLLS) throw new Error(`drain: eveType answered no empty queue in ${DRAIN_POLLS} polls`);
    empty = f.eveType(eve) === -1 ? empty + 1 : 0;
  }
};

module.exports = f;
Object.defineProperty(globalThis, LOADED, { value: { dir: __dirname, libDir: LIB_DIR, exports: f } });
