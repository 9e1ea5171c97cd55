'use strict';
// Headless tests of the Node binding: the host's view of the four libraries.
require('./headless');

const assert = require('node:assert/strict');
const { execFileSync, spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { test, before, after } = require('node:test');

const root = path.resolve(__dirname, '..');
const f = require(root);
const W = 160;
const H = 120;
let window;
let renderer;
let eve;

const pixel = (rgba, x, y) => [...rgba.subarray((y * W + x) * 4, (y * W + x) * 4 + 4)];

before(() => {
  window = f.createWin('binding', 0, 0, W, H, 0);
  assert.notEqual(window, null, 'no window');
  renderer = f.createRenderer(window);
  if (renderer === null) {
    // SDL2 2.0.14's offscreen driver has no GL: its software renderer then.
    process.env.SDL_RENDER_DRIVER = 'software';
    renderer = f.createRenderer(window);
  }
  eve = f.newEve();
});

after(() => {
  f.freeEve(eve);
  f.freeRender(renderer);
  f.closeWin(window);
});

test('runs on the path asked for', () => {
  if (process.env.FLATSDL_NODE) assert.equal(f.FAST, process.env.FLATSDL_NODE === 'fast');
});

test('a frame drawn into a target and over the window, read back pixel by pixel', () => {
  const target = f.createTargetTexture(window, renderer);
  assert.equal(f.setRenderTarget(renderer, target), 0);
  f.setRenderDrawColor(renderer, 0, 0, 0, 0);
  f.renderClear(renderer);
  f.renderFillRect(renderer, 10, 10, 20, 20, 300, -1, 0, -1); // narrowed to 44, 255, 0, 255
  f.renderDrawLine(renderer, 0, 50, 159, 50, 255, 255, 255, 255);
  let rgba = f.read_pixels(renderer, W, H);
  assert.ok(Buffer.isBuffer(rgba));
  assert.deepEqual(pixel(rgba, 15, 15), [44, 255, 0, 255]);
  assert.deepEqual(pixel(rgba, 9, 15), [0, 0, 0, 0]);
  assert.deepEqual(pixel(rgba, 159, 50), [255, 255, 255, 255]);

  const surface = f.solid_surface(8, 8, 0xFF0080FF); // opaque orange
  const sprite = f.createTextureFromSur(renderer, surface);
  f.free_surface(surface);
  assert.equal(f.resetRenderTarget(renderer), 0);
  f.setRenderDrawColor(renderer, 0, 0, 0, 255);
  f.renderClear(renderer);
  assert.equal(f.renderCopyExWin(window, renderer, target, 0.0, 0, 0, f.SDL_FLIP_HORIZONTAL), 0);
  assert.equal(f.renderCopy(renderer, sprite, 0, 0, 4, 4), 0);
  rgba = f.read_pixels(renderer, W, H);
  assert.deepEqual(pixel(rgba, 159 - 15, 15), [44, 255, 0, 255], 'mirrored left to right');
  assert.deepEqual(pixel(rgba, 2, 2), [255, 128, 0, 255]);
});

test('a pushed click is read from the record as numbers', () => {
  f.drain(eve);
  f.push_click(window, 33, 44, f.SDL_BUTTON_RIGHT);
  for (let kind, polls = 0; (kind = f.eveType(eve)) !== f.SDL_MOUSEBUTTONDOWN; polls++) {
    assert.notEqual(kind, -1, 'no button event');
    assert.ok(polls < 100000, 'eveType never gave the button event');
  }
  assert.equal(f.keyEveCode(eve), -1);
  assert.deepEqual(f.mouseEveCode(eve), { x: 33, y: 44, button: f.SDL_BUTTON_RIGHT });
});

test('the clock', () => {
  const first = f.getTicks();
  f.delayWin(2);
  assert.ok(f.getTicks() >= first + 2);
  assert.ok(Math.abs(f.getSecondsTicks() - f.getTicks() / 1000) < 0.01);
});

// LD_PRELOAD with the build's refuse_preload.so, which ctest names, after
// what is preloaded already (the sanitizers' runtime must stay first); a skip
// without it, a failure on CI.
function preloadOrSkip(t) {
  const preload = process.env.FLATSDL_TEST_PRELOAD;
  if (!preload) {
    assert.ok(!process.env.CI, 'FLATSDL_TEST_PRELOAD (set by ctest) names no refusal library');
    t.skip('FLATSDL_TEST_PRELOAD (set by ctest) names no refusal library');
    return undefined;
  }
  return [process.env.LD_PRELOAD, preload].filter(Boolean).join(' ');
}

// refuse_preload.so's SDL_GetTicks answers FLATSDL_TEST_TICKS: a process 34.7
// days old, past what a signed 32-bit count holds.
test('the clock reads past 2^31 as unsigned', (t) => {
  const preload = preloadOrSkip(t);
  if (!preload) return;
  const out = execFileSync(process.execPath,
    ['-e', `const f = require(${JSON.stringify(root)}); console.log(f.FAST, f.getTicks(), f.getSecondsTicks());`],
    { encoding: 'utf8', env: { ...process.env, LD_PRELOAD: preload, FLATSDL_TEST_TICKS: '3000000000' } });
  assert.equal(out, `${f.FAST} 3000000000 3000000\n`);
});

// refuse_preload.so's SDL_PollEvent gives an event on every poll when
// FLATSDL_TEST_ENDLESS_QUEUE is set: eveType answers 0 forever.
test('drain stops after 100000 polls when eveType never answers an empty queue', (t) => {
  const preload = preloadOrSkip(t);
  if (!preload) return;
  const script = `const f = require(${JSON.stringify(root)});
    const e = f.newEve();
    try { f.drain(e); console.log('drained'); } catch (error) { console.log(f.eveType(e), error.message); }`;
  const out = execFileSync(process.execPath, ['-e', script], {
    encoding: 'utf8', timeout: 30000, env: { ...process.env, LD_PRELOAD: preload, FLATSDL_TEST_ENDLESS_QUEUE: '1' } });
  assert.equal(out, '0 drain: eveType answered no empty queue in 100000 polls\n');
});

// The build's refuse_preload.so refuses a window titled "refused" on every
// SDL; the other two texts are SDL's own, which differ by version.
test('NULL results are null, and refusals print SDL2\'s text', (t) => {
  const preload = preloadOrSkip(t);
  if (!preload) return;
  const script = `const f = require(${JSON.stringify(root)});
    if (f.createWin(null, 0, 0, 8, 8, 0) === null) throw new Error('a null title is SDL2 affair');
    const w = f.createWin('refused', 0, 0, 200, 100, 0);
    const r = f.createRenderer(null);
    const e1 = f.get_error();
    const t = f.createTargetTexture(null, null);
    const e2 = f.get_error();
    console.log([w, r, t, e1, e2].map(String).join('|'));`;
  const out = execFileSync(process.execPath, ['-e', script], {
    encoding: 'utf8', env: { ...process.env, LD_PRELOAD: preload } });
  const [, e1, e2] = out.match(/null\|null\|null\|([^|]+)\|([^|\n]+)\n$/) || [];
  assert.ok(e1 && e2, out);
  assert.equal(out, `Refused by the test\n${e1}${e2}null|null|null|${e1}|${e2}\n`);
});

test('a missing library names its path and the build command', () => {
  const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'flatsdl-'));
  const copy = path.join(tmp, 'bindings', 'node');
  fs.mkdirSync(copy, { recursive: true });
  fs.copyFileSync(path.join(root, 'index.js'), path.join(copy, 'index.js'));
  fs.symlinkSync(path.join(root, 'node_modules'), path.join(copy, 'node_modules'));
  // Found from the file alone, whatever folder the run names.
  const env = { ...process.env };
  delete env.FLATSDL_LIB_DIR;
  const run = spawnSync(process.execPath, ['-e', `require(${JSON.stringify(copy)})`], { encoding: 'utf8', env });
  fs.rmSync(tmp, { recursive: true });
  assert.notEqual(run.status, 0);
  assert.match(run.stderr, new RegExp(`${path.join(tmp, 'lib', 'glasspane.so').replace(/[.*+?^${}()|[\]\\]/g, '\\$&')} is missing`));
  assert.match(run.stderr, /bash scripts\/build\.sh/);
  assert.match(run.stderr, /FLATSDL_LIB_DIR/);
});

// glibc's loader calls a library of another machine missing: here
// brushwork.so marked as built for RISC-V (e_machine 0xf3), which no machine
// these tests run on is.
test('a library of another machine names that machine and the build command', () => {
  const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'flatsdl-'));
  const copy = path.join(tmp, 'bindings', 'node');
  const lib = path.join(tmp, 'lib');
  fs.mkdirSync(copy, { recursive: true });
  fs.mkdirSync(lib);
  for (const file of ['index.js', 'checks.js']) fs.copyFileSync(path.join(root, file), path.join(copy, file));
  fs.symlinkSync(path.join(root, 'node_modules'), path.join(copy, 'node_modules'));
  for (const name of ['glasspane', 'brushwork', 'inputwell', 'clockwork']) {
    fs.copyFileSync(path.join(f.LIB_DIR, `${name}.so`), path.join(lib, `${name}.so`));
  }
  const library = fs.readFileSync(path.join(lib, 'brushwork.so'));
  library[os.endianness() === 'LE' ? 'writeUInt16LE' : 'writeUInt16BE'](0xf3, 18); // this machine's byte order
  fs.writeFileSync(path.join(lib, 'brushwork.so'), library);
  const env = { ...process.env, FLATSDL_NODE: 'koffi' };
  delete env.FLATSDL_LIB_DIR; // the copy's own lib/, not the folder this run was given
  const run = spawnSync(process.execPath, ['-e', `require(${JSON.stringify(copy)})`], { encoding: 'utf8', env });
  fs.rmSync(tmp, { recursive: true });
  assert.notEqual(run.status, 0);
  assert.ok(run.stderr.includes(`${path.join(lib, 'brushwork.so')} is built for riscv, not `), run.stderr);
  assert.ok(run.stderr.includes('build the libraries for this machine (bash scripts/build.sh)'), run.stderr);
  assert.ok(!run.stderr.includes('is not on this system'), run.stderr);
});

test('a copied binding finds the libraries through FLATSDL_LIB_DIR', () => {
  const project = fs.mkdtempSync(path.join(os.tmpdir(), 'flatsdl-'));
  for (const file of ['index.js', 'checks.js']) fs.copyFileSync(path.join(root, file), path.join(project, file));
  fs.symlinkSync(path.join(root, 'node_modules'), path.join(project, 'node_modules'));
  const run = spawnSync(process.execPath, ['-e', `console.log(require(${JSON.stringify(project)}).LIB_DIR)`],
    { encoding: 'utf8', env: { ...process.env, FLATSDL_LIB_DIR: f.LIB_DIR, FLATSDL_NODE: 'koffi' } });
  fs.rmSync(project, { recursive: true });
  assert.equal(run.status, 0, run.stderr);
  assert.equal(run.stdout.trim(), f.LIB_DIR);
});

test('the demo port runs headless and saves its last frame', () => {
  const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'flatsdl-')), 'frame.png');
  const out = execFileSync(process.execPath, [path.resolve(root, '..', '..', 'examples', 'node', 'demo.js'), '20', file], { encoding: 'utf8' });
  assert.match(out, new RegExp(`last frame: ${file}`));
  const head = fs.readFileSync(file).subarray(0, 24);
  assert.deepEqual([...head.subarray(0, 8)], [0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A]);
  assert.equal(head.readUInt32BE(16), 640);
  fs.rmSync(path.dirname(file), { recursive: true });
});

// Handles are values of their kind on both paths: another kind, a plain
// object, a Buffer, a number or a boolean is a TypeError before the call,
// and a released handle an Error; a freshly started process for the
// shutdown, so that the suite's own window stays.
test('a handle of another kind or a foreign value is refused before the call', () => {
  const texture = f.createTargetTexture(window, renderer);
  const cases = [
    ['createRenderer', [renderer], 'window'], ['eveType', [renderer], 'holder'], ['freeEve', [{}], 'holder'],
    ['createRenderer', [Buffer.alloc(64)], 'window'], ['renderClear', [12345], 'renderer'],
    ['renderClear', [true], 'renderer'], ['setRenderTarget', [renderer, renderer], 'texture'],
    ['renderCopy', [renderer, eve, 0, 0, 1, 1], 'texture'], ['createTextureFromSur', [renderer, texture], 'surface'],
    ['free_surface', [texture], 'surface'], ['read_pixels', [window, 1, 1], 'renderer'],
    ['push_click', [renderer, 1, 1], 'window'],
  ];
  for (const [fn, args, arg] of cases) {
    assert.throws(() => f[fn](...args), (error) => error instanceof TypeError &&
      error.message.startsWith(`${fn}: ${arg} must be a`), `${fn}, ${arg}`);
  }
  assert.equal(f.eveType(eve), -1, 'the holder is untouched');
});

test('values that cannot be shown or converted are refused naming the export', () => {
  const unshowable = { toString() { throw new Error('no'); }, [Symbol.toPrimitive]() { throw new Error('no'); } };
  const cases = [
    [() => f.renderClear(Symbol('s')), TypeError, /^renderClear: renderer must be a Renderer or null, got Symbol\(s\)/],
    [() => f.renderFillRect(renderer, unshowable, 0, 1, 1, 0, 0, 0, 0), TypeError, /^renderFillRect: x must be a number/],
    [() => f.createWin(Buffer.from('x'), 0, 0, 8, 8, 0), TypeError, /title must be a string or null, got <Buffer 78>/],
    [() => f.renderFillRect(renderer, '320', 0, 1, 1, 0, 0, 0, 0), TypeError, /x must be a number, got '320'/],
    [() => f.renderCopyEx(renderer, null, 0, 0, 4, 4, 5n, 0, 0, 0), TypeError, /^renderCopyEx: angle must be a number, got 5n/],
    [() => f.push_click(window, 1.5, 2), RangeError, /^push_click: x must be an integer/],
    [() => f.SDLK(97), TypeError, /^SDLK: char must be a string/],
    [() => f.SDLK(''), RangeError, /^SDLK: char must be one character/],
    [() => f.SDLK('ab'), RangeError, /^SDLK: char must be one character/],
    [() => f.surface_from_rgba('abcd', 1, 1), TypeError, /^surface_from_rgba: pixels must be/],
  ];
  for (const [call, Kind, message] of cases) assert.throws(call, (e) => e instanceof Kind && message.test(e.message));
  assert.equal(f.SDLK('Q'), 113);
});

// 2^29 pixels make a row of 2^31 bytes, past SDL2's C int pitch (koffi
// would pass -2^31): refused with as many bytes as the size wants, 2 GiB of
// zero pages never touched.
test('a row of width x 4 bytes past a C int is refused naming width', { skip: process.arch.endsWith('64') ? false : '2^31 bytes take half a 32-bit address space' }, () => {
  const wide = Buffer.alloc(2 ** 31);
  assert.throws(() => f.surface_from_rgba(wide, 2 ** 29, 1), (e) => e instanceof RangeError &&
    e.message === 'surface_from_rgba: width must be at most 536870911 (a row of width x 4 bytes is a C int), got 536870912');
});

test('released handles are refused: freeRender with its textures, freeEve, free_surface, closeWin', () => {
  const script = `const f = require(${JSON.stringify(root)});
    const refused = (call) => { try { call(); return 'went through'; } catch (e) { return e.constructor.name + ': ' + e.message; } };
    const w = f.createWin('freed', 0, 0, 32, 32, 0);
    let r = f.createRenderer(w);
    if (r === null) { process.env.SDL_RENDER_DRIVER = 'software'; r = f.createRenderer(w); }
    const t = f.createTargetTexture(w, r);
    const s = f.solid_surface(2, 2, 0xFFFFFFFF);
    const e = f.newEve();
    const out = [];
    f.free_surface(s);
    out.push(refused(() => f.createTextureFromSur(r, s)));
    f.freeRender(r);
    out.push(refused(() => f.renderClear(r)), refused(() => f.setRenderTarget(null, t)));
    f.freeEve(e);
    out.push(refused(() => f.freeEve(e)));
    const e2 = f.newEve();
    f.closeWin(w);
    // Until a new window exists, a closed one is NULL, with the headers' answers;
    // a createWin that fails restarts SDL2's video without making one (2.26.5
    // refuses this width; 2.32.4 makes the window, closed again here).
    const wide = f.createWin('too wide', 0, 0, 2147483647, 8, 0);
    if (wide !== null) f.closeWin(wide);
    out.push(String(f.createTargetTexture(w, null)));
    out.push(String(f.getWinSur(w)), String(f.createRenderer(w)), String(f.eveType(e2)));
    const w2 = f.createWin('again', 0, 0, 8, 8, 0);
    out.push(refused(() => f.createRenderer(w)));
    f.freeEve(e2);
    f.closeWin(w2);
    console.log('\\n' + JSON.stringify(out));`; // after what the libraries print without a newline
  const out = JSON.parse(execFileSync(process.execPath, ['-e', script], { encoding: 'utf8' }).trim().split('\n').pop());
  assert.deepEqual(out, [
    'Error: createTextureFromSur: surface is a Surface that free_surface has freed',
    'Error: renderClear: renderer is a Renderer that freeRender has freed',
    'Error: setRenderTarget: texture is a Texture that freeRender has freed',
    'Error: freeEve: holder is an Eve that freeEve has freed',
    'null', 'null', 'null', '-1',
    'Error: createRenderer: window is a Window that closeWin has freed',
  ]);
});

// The loaded module against the description, api/flatsdl.json, and the
// bindings' shared table of edge cases, tests/edges.json, as the web's tests
// run them.
const shared = import('../../../tests/js_checks.mjs');
const assertions = { ok: assert.ok, equal: assert.deepEqual };
const readJson = (...parts) => JSON.parse(fs.readFileSync(path.join(root, '..', '..', ...parts), 'utf8'));

test('every export, helper, constant and the holder\'s layout as described', async () => {
  const { checkDescribed } = await shared;
  const api = readJson('api', 'flatsdl.json');
  // The binding's own declaration of the record, read through koffi on both paths.
  const koffi = require(require.resolve('koffi', { paths: [root] }));
  const layout = api.EveRecord[koffi.sizeof('void *') === 8 ? '64-bit' : '32-bit'];
  assert.equal(koffi.sizeof('EveRecord'), layout.size);
  checkDescribed(f, api, layout, (field) => koffi.offsetof('EveRecord', field), assertions);
});

test('the shared table of edge cases', async () => {
  const { runEdgeCase } = await shared;
  const own = { '@renderer': renderer, '@window': window, '@eve': eve };
  // A case marked alone, where a fault would take this process with it,
  // runs in a process of its own on SDL2's software renderer: this test
  // again, that case only.
  const only = process.env.FLATSDL_EDGE_CASE;
  readJson('tests', 'edges.json').cases.forEach((edge, number) => {
    if (only !== undefined && number !== Number(only)) return;
    if (edge.alone && only === undefined) {
      const child = spawnSync(process.execPath, ['--test-name-pattern=^the shared table of edge cases$', __filename], {
        encoding: 'utf8', timeout: 60000,
        env: { ...process.env, FLATSDL_EDGE_CASE: String(number), SDL_RENDER_DRIVER: 'software' },
      });
      assert.equal(child.status, 0, `${edge.what}: ${child.signal ?? ''} ${child.stdout.slice(-3000)} ${child.stderr.slice(-2000)}`);
      return;
    }
    runEdgeCase(f, own, edge, (handle) => handle !== null && typeof handle === 'object', assertions);
  });
});
