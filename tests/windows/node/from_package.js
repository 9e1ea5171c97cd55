// The Node binding on Windows over koffi, installed in one of the layouts it
// knows, run by a node.exe with none of our DLLs beside it, from a working
// folder that holds none, with no folder of ours on PATH: the binding must
// find SDL2.dll and the four libraries from its own folder, load each from
// there, and draw.
//
//   node.exe from_package.js BINDING_FOLDER LIBRARY_FOLDER
//
// BINDING_FOLDER holds index.js; LIBRARY_FOLDER is where its package put
// the DLLs. Prints "PASS" and exits 0, or names what failed and exits 1.
'use strict';
const path = require('path');
const [binding, libraries] = process.argv.slice(2);
if (!binding || !libraries) throw new Error('usage: from_package.js BINDING_FOLDER LIBRARY_FOLDER');

let failures = 0;
function check(cond, message) {
  if (!cond) {
    failures += 1;
    console.error(`FAILED: ${message}`);
  }
  return cond;
}
const samePath = (a, b) => path.win32.resolve(a).toLowerCase() === path.win32.resolve(b).toLowerCase();

let f;
try {
  f = require(binding);
} catch (error) {
  check(false, `require the binding: ${error.message}`);
  process.exit(1);
}
check(!f.FAST, 'the koffi path is in use');
check(samePath(f.LIB_DIR, libraries), `LIB_DIR is ${f.LIB_DIR}, not ${libraries}`);

// Each DLL in the process is the one in the package, not another found on
// the way (a stray SDL2.dll in the system folders would be loaded by a bare
// name and pass the drawing below).
const koffi = require(require.resolve('koffi', { paths: [binding] }));
const kernel32 = koffi.load('kernel32.dll');
const GetModuleHandleA = kernel32.func('void *GetModuleHandleA(const char *name)');
const GetModuleFileNameA = kernel32.func('uint32_t GetModuleFileNameA(void *module, _Out_ uint8_t *path, uint32_t size)');
for (const name of ['SDL2.dll', 'glasspane.dll', 'brushwork.dll', 'inputwell.dll', 'clockwork.dll']) {
  const module = GetModuleHandleA(name);
  if (check(module !== null, `${name} is not loaded`)) {
    const buffer = Buffer.alloc(1024);
    const loaded = buffer.toString('latin1', 0, GetModuleFileNameA(module, buffer, buffer.length));
    check(samePath(loaded, path.win32.join(libraries, name)), `${name} was loaded from ${loaded}`);
  }
}

// Drawing through the loaded libraries, read back pixel by pixel.
const W = 64;
const H = 48;
const window = f.createWin('from its package', 0, 0, W, H, 0);
if (!check(window !== null, 'createWin')) process.exit(1);
const renderer = f.createRenderer(window);
if (!check(renderer !== null, 'createRenderer')) process.exit(1);
f.setRenderDrawColor(renderer, 0, 0, 0, 255);
check(f.renderClear(renderer) === 0, 'renderClear');
check(f.renderFillRect(renderer, 8, 6, 20, 10, 200, 40, 10, 255) === 0, 'renderFillRect');
const rgba = f.read_pixels(renderer, W, H);
check(rgba.length === W * H * 4, `read_pixels gave ${rgba.length} bytes`);
const pixel = (x, y) => [...rgba.subarray((y * W + x) * 4, (y * W + x) * 4 + 4)].join(',');
for (const [x, y, want, what] of [
  [8, 6, '200,40,10,255', "the rectangle's first pixel"],
  [27, 15, '200,40,10,255', 'its last'],
  [28, 15, '0,0,0,255', 'right of it'],
  [8, 16, '0,0,0,255', 'below it'],
  [7, 6, '0,0,0,255', 'left of it'],
]) {
  const got = pixel(x, y);
  check(got === want, `${what} at ${x},${y} is ${got}, not ${want}`);
}
f.closeWin(window);

if (failures > 0) process.exit(1);
console.log('PASS');
