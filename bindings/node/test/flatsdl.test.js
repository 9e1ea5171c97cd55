'use strict';
// Headless tests of the Node binding: the host's view of the four libraries.
process.env.SDL_VIDEODRIVER = 'offscreen';
delete process.env.DISPLAY;
delete process.env.WAYLAND_DISPLAY;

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
  for (let kind; (kind = f.eveType(eve)) !== f.SDL_MOUSEBUTTONDOWN;) assert.notEqual(kind, -1, 'no button event');
  assert.equal(f.keyEveCode(eve), -1);
  assert.deepEqual(f.mouseEveCode(eve), { x: 33, y: 44, button: f.SDL_BUTTON_RIGHT });
});

test('the clock', () => {
  const first = f.getTicks();
  f.delayWin(2);
  assert.ok(f.getTicks() >= first + 2);
  assert.ok(Math.abs(f.getSecondsTicks() - f.getTicks() / 1000) < 0.01);
});

// The build's refuse_preload.so, which ctest names; a skip without it, a
// failure on CI.
function preloadOrSkip(t) {
  const preload = process.env.FLATSDL_TEST_PRELOAD;
  if (!preload) {
    assert.ok(!process.env.CI, 'FLATSDL_TEST_PRELOAD (set by ctest) names no refusal library');
    t.skip('FLATSDL_TEST_PRELOAD (set by ctest) names no refusal library');
  }
  return preload;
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
  const run = spawnSync(process.execPath, ['-e', `require(${JSON.stringify(copy)})`], { encoding: 'utf8' });
  fs.rmSync(tmp, { recursive: true });
  assert.notEqual(run.status, 0);
  assert.match(run.stderr, new RegExp(`${path.join(tmp, 'lib', 'glasspane.so').replace(/[.*+?^${}()|[\]\\]/g, '\\$&')} is missing`));
  assert.match(run.stderr, /bash scripts\/build\.sh/);
  assert.match(run.stderr, /FLATSDL_LIB_DIR/);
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
  for (const edge of readJson('tests', 'edges.json').cases) {
    runEdgeCase(f, own, edge, (handle) => handle !== null && typeof handle === 'object', assertions);
  }
});
