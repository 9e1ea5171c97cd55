'use strict';
// The Node binding's own table of cases that once crashed the process: each
// runs in a fresh node of its own, so that a crash fails its row and not the
// runner. A row's script ends by printing a JSON value, compared with the
// row's; a signal, a non-zero exit or another value fails it.
require('./headless');

const assert = require('node:assert/strict');
const { spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { test } = require('node:test');

const root = path.resolve(__dirname, '..');
const f = require(root);

// What every row's script starts with: the binding as f, refused(call) giving
// a refusal as "Kind: message", start() a window and its renderer (software
// where SDL2 2.0.14's offscreen driver has no GL), and pixel(r, x, y) one
// pixel of the target read back.
const preamble = (binding) => `'use strict';
const f = require(${JSON.stringify(binding)});
const refused = (call) => { try { call(); return 'went through'; } catch (e) { return e.constructor.name + ': ' + e.message; } };
const start = (w = 16, h = 16) => {
  const win = f.createWin('case', 0, 0, w, h, 0);
  let ren = f.createRenderer(win);
  if (ren === null) { process.env.SDL_RENDER_DRIVER = 'software'; ren = f.createRenderer(win); }
  return [win, ren];
};
const pixel = (r, x, y) => [...f.read_pixels(r, x + 1, y + 1).subarray((y * (x + 1) + x) * 4, (y * (x + 1) + x) * 4 + 4)];
const done = (value) => console.log('\\n' + JSON.stringify(value));
`;

function run(script, { binding = root, env = {}, cwd = root } = {}) {
  const child = spawnSync(process.execPath, ['-e', preamble(binding) + script],
    { encoding: 'utf8', cwd, env: { ...process.env, ...env }, timeout: 50000 });
  assert.equal(child.signal, null, `killed by ${child.signal}: ${child.stderr}`);
  assert.equal(child.status, 0, child.stderr);
  return JSON.parse(child.stdout.trim().split('\n').pop());
}

// surface_from_rgba believes no length a value claims: the shared table of
// such pixels (tests/js_checks.mjs, which the web runs too), each row in a
// process of its own.
const jsChecks = path.resolve(root, '..', '..', 'tests', 'js_checks.mjs');
test('surface_from_rgba: pixels that are not what they say', async (t) => {
  const { lyingPixels, lyingPixelsMatch } = await import(jsChecks);
  for (const [row, { what, want }] of lyingPixels.entries()) {
    await t.test(what, () => {
      const got = run(`import(${JSON.stringify(jsChecks)}).then(({ lyingPixels, lyingPixelsAnswer }) => {
          const [w, r] = start();
          const answer = lyingPixelsAnswer(f, r, lyingPixels[${row}]);
          f.freeRender(r); f.closeWin(w);
          done(answer);
        });`);
      assert.ok(lyingPixelsMatch(got, want), `${JSON.stringify(got)} is not ${JSON.stringify(want)}`);
    });
  }
});

// What released a handle, told after later shutdowns as on the day: the
// call that freed a renderer or a surface, closeWin for what a shutdown took
// live and for every texture from before it (the shutdown frees all), as
// the koffi path, Python and LuaJIT tell it.
test('released handles name what released them, after later shutdowns too', () => {
  const got = run(`const [w, r] = start();
    const freed = f.createTargetTexture(w, r);
    f.freeRender(r);
    const r2 = f.createRenderer(w);
    const kept = f.createTargetTexture(w, r2);
    const s = f.solid_surface(2, 2, 0xFFFFFFFF);
    const leftLive = f.solid_surface(2, 2, 0xFFFFFFFF);
    f.free_surface(s);
    const e = f.newEve();
    f.closeWin(w);
    const [w3, r3] = start();
    const out = [
      refused(() => f.renderClear(r)), refused(() => f.renderCopy(r3, freed, 0, 0, 1, 1)),
      refused(() => f.renderClear(r2)), refused(() => f.renderCopy(r3, kept, 0, 0, 1, 1)),
      refused(() => f.createTextureFromSur(r3, s)), refused(() => f.createTextureFromSur(r3, leftLive)),
      refused(() => f.createRenderer(w)), f.keyEveCode(e),
    ];
    f.freeEve(e); f.freeRender(r3); f.closeWin(w3);
    done(out);`);
  assert.deepEqual(got, [
    'Error: renderClear: renderer is a Renderer that freeRender has freed',
    'Error: renderCopy: texture is a Texture that closeWin has freed',
    'Error: renderClear: renderer is a Renderer that closeWin has freed',
    'Error: renderCopy: texture is a Texture that closeWin has freed',
    'Error: createTextureFromSur: surface is a Surface that free_surface has freed',
    'Error: createTextureFromSur: surface is a Surface that closeWin has freed',
    'Error: createRenderer: window is a Window that closeWin has freed',
    -1,
  ]);
});

// Worker threads: the exports the headers allow on any thread, on three
// workers and the main thread at once, each refusing its own released
// holder and showing a refused value as the main thread does.
test('holders made and freed on workers and the main thread at once', () => {
  const got = run(`const { Worker } = require('node:worker_threads');
    const body = ${JSON.stringify(`const f = require(${JSON.stringify(root)});
      const { parentPort } = require('node:worker_threads');
      let last = '';
      for (let i = 0; i < 40000; i++) {
        const e = f.newEve();
        if (f.keyEveCode(e) !== -1 || f.getTicks() < 0) throw new Error('answers');
        f.freeEve(e);
        try { f.freeEve(e); } catch (error) { last = error.message; }
      }
      try { f.eveType(12345); } catch (error) { last += ' / ' + error.message; }
      parentPort.postMessage(last);`)};
    const workers = [0, 1, 2].map(() => new Worker(body, { eval: true }));
    const answers = workers.map((w) => new Promise((resolve, reject) => { w.on('message', resolve); w.on('error', reject); }));
    let last = '';
    for (let i = 0; i < 40000; i++) {
      const e = f.newEve();
      f.freeEve(e);
      last = refused(() => f.freeEve(e));
    }
    last += ' / ' + refused(() => f.eveType(12345));
    Promise.all(answers).then((all) => done([last, ...all]));`);
  const want = 'freeEve: holder is an Eve that freeEve has freed / eveType: holder must be an Eve or null, got 12345';
  assert.deepEqual(got, [`Error: ${want.replace(' / ', ' / TypeError: ')}`, want, want, want]);
});

// Two copies of the binding (two node_modules folders) in one process: the
// second refuses to load, naming where the first is, in the same realm and
// from a worker; the first draws on. The same copy evaluated again gives the
// binding already loaded.
const fastFile = [path.join(root, 'lib', `${process.platform}-${process.arch}`, 'flatsdl.node'),
  path.join(root, 'flatsdl.node'),
  path.resolve(process.env.FLATSDL_BUILD_DIR || path.join(root, '..', '..', 'build'), 'bindings', 'node', 'flatsdl.node')]
  .find((file) => fs.existsSync(file));
function copies(t) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'flatsdl-copies-'));
  t.after(() => fs.rmSync(dir, { recursive: true, force: true }));
  const suffix = process.platform === 'win32' ? '.dll' : '.so';
  return ['a', 'b'].map((name) => {
    const copy = path.join(dir, name, 'node_modules', 'flatsdl');
    const libs = path.join(copy, 'lib', `${process.platform}-${process.arch}`);
    fs.mkdirSync(libs, { recursive: true });
    for (const file of ['index.js', 'checks.js', 'package.json']) fs.copyFileSync(path.join(root, file), path.join(copy, file));
    fs.symlinkSync(path.join(root, 'node_modules'), path.join(copy, 'node_modules'));
    for (const lib of ['glasspane', 'brushwork', 'inputwell', 'clockwork']) {
      fs.copyFileSync(path.join(f.LIB_DIR, lib + suffix), path.join(libs, lib + suffix));
    }
    if (f.FAST) fs.copyFileSync(fastFile, path.join(libs, 'flatsdl.node'));
    return copy;
  });
}
const secondCopy = (copy, libs) => `flatsdl: a second copy of the binding cannot load (this one is ${copy}, with its libraries in ${libs})`;

test('a second copy of the binding in one realm refuses to load, naming the first', (t) => {
  const [a, b] = copies(t);
  const libs = (copy) => path.join(copy, 'lib', `${process.platform}-${process.arch}`);
  const got = run(`const [w, r] = start();
    const g = refused(() => require(${JSON.stringify(b)}));
    f.setRenderDrawColor(r, 0, 0, 255, 255);
    f.renderClear(r);
    f.renderFillRect(r, 0, 0, 4, 4, 255, 0, 0, 255);
    const seen = pixel(r, 1, 1);
    f.freeRender(r); f.closeWin(w);
    done([g, seen]);`, { binding: a, env: { FLATSDL_LIB_DIR: '' } });
  assert.ok(got[0].startsWith(`Error: ${secondCopy(b, libs(b))}: the copy in ${a}, with its libraries in ${libs(a)}, ` +
    'is loaded in this process already'), got[0]);
  assert.match(got[0], /npm dedupe/);
  assert.deepEqual(got[1], [255, 0, 0, 255]);
});

test('a second copy of the binding on a worker refuses to load, naming the first\'s libraries', (t) => {
  const [a, b] = copies(t);
  const libs = (copy) => path.join(copy, 'lib', `${process.platform}-${process.arch}`);
  const got = run(`const { Worker } = require('node:worker_threads');
    const w = new Worker(${JSON.stringify(`require(${JSON.stringify(b)})`)}, { eval: true });
    w.on('error', (e) => done(e.message));
    w.on('exit', (code) => { if (code === 0) done('loaded'); });`, { binding: a, env: { FLATSDL_LIB_DIR: '' } });
  assert.ok(got.startsWith(`${secondCopy(b, libs(b))}: the copy with its libraries in ${libs(a)} is loaded`), got);
});

test('the same copy evaluated again gives the binding already loaded', () => {
  const got = run(`delete require.cache[require.resolve(${JSON.stringify(root)})];
    done(require(${JSON.stringify(root)}) === f);`);
  assert.equal(got, true);
});

// A loop that never yields: 50,000 frames of make, draw and free, whose RSS
// may grow by less than 16 MB after the first 10,000 (a handle's memory goes
// when the call that frees it returns, not when a finalizer runs, which
// here is never). On the dummy driver and the software renderer: fast.
// Under AddressSanitizer (the sanitizer build preloads it) freed blocks wait
// in its quarantine, up to 256 MB, before they are used again: RSS grows
// whether or not anything leaks. A quarantine of 4 MB still catches a block
// used soon after it is freed, and keeps the bound meaningful.
const smallQuarantine = () => (process.env.ASAN_OPTIONS === undefined ? {}
  : { ASAN_OPTIONS: `${process.env.ASAN_OPTIONS}:quarantine_size_mb=4` });
test('memory stays flat in a loop of make, draw and free that never yields', () => {
  const got = run(`const win = f.createWin('soak', 0, 0, 64, 64, 0);
    const eve = f.newEve();
    let base = 0;
    for (let i = 0; i < 50000; i++) {
      if (i === 10000) base = process.memoryUsage().rss;
      const r = f.createRenderer(win);
      const s = f.solid_surface(8, 8, 0xFF0000FF);
      const sprite = f.createTextureFromSur(r, s);
      f.free_surface(s);
      const target = f.createTargetTexture(win, r);
      f.setRenderTarget(r, target);
      f.renderClear(r);
      f.renderFillRect(r, 1, 1, 4, 4, 255, 0, 0, 255);
      f.renderDrawLine(r, 0, 0, 10, 10, 0, 255, 0, 255);
      f.renderDrawPoint(r, 3, 3, 0, 0, 255, 255);
      f.renderCopy(r, sprite, 0, 0, 8, 8);
      f.resetRenderTarget(r);
      f.renderCopyEx(r, target, 0, 0, 16, 16, 30, 0, 0, 0);
      f.renderPresent(r);
      f.drain(eve);
      f.freeRender(r);
    }
    const grew = process.memoryUsage().rss - base;
    f.freeEve(eve); f.closeWin(win);
    done(grew);`, { env: { SDL_VIDEODRIVER: 'dummy', SDL_RENDER_DRIVER: 'software', ...smallQuarantine() } });
  assert.ok(got < 16 * 1024 * 1024, `RSS grew by ${(got / 1048576).toFixed(1)} MB after the first 10,000 frames`);
});

// The ES module as a host takes it, from the package's name: every export,
// helper and constant of the description by name (a name lost from
// index.mjs fails the import itself), each the default export's own.
test('the ES module gives every export, helper and constant by name', (t) => {
  const app = fs.mkdtempSync(path.join(os.tmpdir(), 'flatsdl-esm-'));
  t.after(() => fs.rmSync(app, { recursive: true, force: true }));
  fs.mkdirSync(path.join(app, 'node_modules'));
  fs.symlinkSync(root, path.join(app, 'node_modules', 'flatsdl'));
  const api = path.resolve(root, '..', '..', 'api', 'flatsdl.json');
  fs.writeFileSync(path.join(app, 'app.mjs'), `import flatsdl, * as named from 'flatsdl';
import { SDL_QUIT, SDLK_ESCAPE, SDL_PIXELFORMAT_ABGR8888, createWin, surface_from_rgba, SDLK, FAST } from 'flatsdl';
import { readFileSync } from 'node:fs';
const api = JSON.parse(readFileSync(${JSON.stringify(api)}, 'utf8'));
const names = [...api.exports, ...api.helpers, ...api.constants].map((item) => item.name);
const lost = names.filter((name) => !(name in named) || named[name] !== flatsdl[name]);
console.log(JSON.stringify([lost, SDL_QUIT, SDLK_ESCAPE, SDL_PIXELFORMAT_ABGR8888, SDLK('a'), FAST === flatsdl.FAST,
  [createWin, surface_from_rgba].every((fn) => typeof fn === 'function')]));
`);
  const child = spawnSync(process.execPath, [path.join(app, 'app.mjs')], { encoding: 'utf8', cwd: app });
  assert.equal(child.status, 0, child.stderr);
  assert.deepEqual(JSON.parse(child.stdout.trim().split('\n').pop()), [[], 0x100, 27, 0x16762004, 97, true, true]);
});
