// The web build's tests, in the page: the four libraries from JavaScript,
// pixel by pixel on the WebGL renderer, events through the holder, the
// clock, and failures by value. run() gives [{name, ok, detail}]; input()
// gives the two halves of the real-input test, between which run.mjs sends
// a real key press and click through the browser.
import { checkDescribed, lyingPixels, lyingPixelsAnswer, lyingPixelsMatch, randomCalls, runEdgeCase } from '../../../tests/js_checks.mjs';

const W = 160;
const H = 120;

function pixel(rgba, x, y) {
  const i = (y * W + x) * 4;
  return [...rgba.subarray(i, i + 4)];
}

function near(got, want, tolerance = 2) {
  return got.length === want.length && got.every((v, i) => Math.abs(v - want[i]) <= tolerance);
}

class Failure extends Error {}
function check(ok, what) {
  if (!ok) throw new Failure(what);
}
function equal(got, want, what) {
  const same = JSON.stringify(got) === JSON.stringify(want);
  check(same, `${what}: got ${JSON.stringify(got)}, want ${JSON.stringify(want)}`);
}

function rendererName(f, renderer) {
  const info = f.module._malloc(64);
  f.module._SDL_GetRendererInfo(f.address(renderer), info);
  const name = f.module.UTF8ToString(f.module.HEAP32[info >> 2]);
  f.module._free(info);
  return name;
}

export async function run(f) {
  const results = [];
  const test = (name, body) => {
    try {
      body();
      results.push({ name, ok: true });
    } catch (error) {
      results.push({ name, ok: false, detail: String(error && error.stack || error) });
    }
  };
  let window = null;
  let renderer = null;
  let eve = null;

  test('start-up flag: 0 before, 1 after sdl_init, read afresh', () => {
    equal(f.sdl_initialized(), false, 'before');
    equal(f.sdl_init(), true, 'sdl_init');
    equal(f.sdl_initialized(), true, 'after');
  });

  test('a window and its accelerated renderer on WebGL', () => {
    window = f.createWin('tests', 0, 0, W, H, 0);
    check(window !== null && typeof window === 'object', `createWin gave ${window}: ${f.get_error()}`);
    renderer = f.createRenderer(window);
    check(renderer !== null, `createRenderer: ${f.get_error()}`);
    equal(rendererName(f, renderer), 'opengles2', 'renderer');
  });

  test('primitives read back pixel by pixel, colours narrowed, blending on', () => {
    f.setRenderDrawColor(renderer, 0, 0, 200, 255);
    equal(f.renderClear(renderer), 0, 'renderClear');
    equal(f.renderFillRect(renderer, 10, 10, 20, 20, 300, -1, 0, -1), 0, 'renderFillRect'); // 44, 255, 0, 255
    equal(f.renderFillRect(renderer, 40, 10, 10, 10, 255, 0, 0, 128), 0, 'half red');
    equal(f.renderFillRect(renderer, 60, 10, 10, 10, 255, 0, 0, 0), 0, 'invisible');
    equal(f.renderDrawLine(renderer, 0, 50, 159, 50, 255, 255, 255, 255), 0, 'renderDrawLine');
    equal(f.renderDrawPoint(renderer, 100, 100, 255, 255, 0, 255), 0, 'renderDrawPoint');
    equal(f.renderDrawRect(renderer, 120, 60, 20, 20, 0, 255, 255, 255), 0, 'renderDrawRect');
    const rgba = f.read_pixels(renderer, W, H);
    check(rgba instanceof Uint8Array && rgba.length === W * H * 4, 'read_pixels gives RGBA bytes');
    equal(pixel(rgba, 15, 15), [44, 255, 0, 255], 'filled rectangle');
    equal(pixel(rgba, 9, 15), [0, 0, 200, 255], 'beside it');
    check(near(pixel(rgba, 45, 15), [128, 0, 100, 255]), `half red over blue: ${pixel(rgba, 45, 15)}`);
    equal(pixel(rgba, 65, 15), [0, 0, 200, 255], 'alpha 0 leaves the target');
    equal(pixel(rgba, 0, 50), [255, 255, 255, 255], 'line start');
    equal(pixel(rgba, 159, 50), [255, 255, 255, 255], 'line end');
    equal(pixel(rgba, 80, 51), [0, 0, 200, 255], 'below the line');
    equal(pixel(rgba, 100, 100), [255, 255, 0, 255], 'point');
    equal(pixel(rgba, 120, 70), [0, 255, 255, 255], 'outline');
    equal(pixel(rgba, 130, 70), [0, 0, 200, 255], 'inside the outline');
    equal(rgba.subarray(0, 4).length, 4, 'top row first');
    f.renderPresent(renderer);
  });

  test('a frame built in a target texture, put back mirrored, and a texture from a surface', () => {
    const target = f.createTargetTexture(window, renderer);
    check(target !== null, `createTargetTexture: ${f.get_error()}`);
    equal(f.setRenderTarget(renderer, target), 0, 'setRenderTarget');
    f.setRenderDrawColor(renderer, 0, 0, 0, 0);
    f.renderClear(renderer);
    f.renderFillRect(renderer, 0, 0, 40, H, 255, 0, 0, 255); // left quarter red
    f.renderFillRect(renderer, 40, 0, 40, H, 255, 255, 255, 128); // half white over transparency
    const inside = f.read_pixels(renderer, W, H);
    equal(pixel(inside, 5, 5), [255, 0, 0, 255], 'in the texture');
    check(near(pixel(inside, 50, 5), [128, 128, 128, 128]), `alpha kept in the texture: ${pixel(inside, 50, 5)}`);
    equal(f.resetRenderTarget(renderer), 0, 'resetRenderTarget');
    f.setRenderDrawColor(renderer, 0, 0, 200, 255);
    f.renderClear(renderer);
    equal(f.renderCopyExWin(window, renderer, target, 0.0, 0, 0, f.SDL_FLIP_HORIZONTAL), 0, 'renderCopyExWin');
    const surface = f.solid_surface(8, 8, 0xFF0080FF); // opaque orange
    const sprite = f.createTextureFromSur(renderer, surface);
    f.free_surface(surface);
    check(sprite !== null, 'createTextureFromSur');
    equal(f.renderCopy(renderer, sprite, 0, 0, 4, 4), 0, 'renderCopy');
    equal(f.renderCopyEx(renderer, sprite, 70, 60, 8, 8, 45.0, 4, 4, 0), 0, 'renderCopyEx');
    const rgba = f.read_pixels(renderer, W, H);
    equal(pixel(rgba, W - 5, 5), [255, 0, 0, 255], 'mirrored: red on the right');
    equal(pixel(rgba, 5, 60), [0, 0, 200, 255], 'transparent part shows the window');
    equal(pixel(rgba, 2, 2), [255, 128, 0, 255], 'the sprite');
    equal(pixel(rgba, 74, 64), [255, 128, 0, 255], 'the turned sprite');
    f.renderPresent(renderer);
  });

  test('an event holder', () => {
    eve = f.newEve();
    check(eve !== null, 'newEve');
  });

  test('a pushed click gives its button; the position is the real pointer\'s', () => {
    f.drain(eve);
    f.push_click(window, 33, 44, f.SDL_BUTTON_RIGHT);
    for (let kind, polls = 0; (kind = f.eveType(eve)) !== f.SDL_MOUSEBUTTONDOWN; polls++) {
      check(kind !== -1, 'no button event');
      check(polls < 100000, 'eveType never gave the button event');
    }
    equal(f.keyEveCode(eve), -1, 'no key code');
    const m = f.mouseEveCode(eve);
    equal(m.button, f.SDL_BUTTON_RIGHT, 'button');
    check(typeof m.x === 'number' && typeof m.y === 'number', 'x and y are numbers');
  });

  test('the clock', () => {
    const first = f.getTicks();
    check(typeof first === 'number' && first >= 0, 'getTicks');
    f.delayWin(0);
    const seconds = f.getSecondsTicks();
    check(Math.abs(seconds - f.getTicks() / 1000) < 0.05, `seconds ${seconds}`);
    check(f.getTicks() >= first, 'ticks go forward');
  });

  test('delayWin blocks the page: no animation frame runs while it waits', () => {
    let frames = 0;
    requestAnimationFrame(() => frames++);
    const start = performance.now();
    f.delayWin(100);
    const waited = performance.now() - start;
    check(waited >= 99, `waited ${waited} ms`);
    equal(frames, 0, 'animation frames during the wait');
  });

  test('refused creations by value, with SDL2\'s text from get_error', () => {
    equal(f.createWin('wide', 0, 0, 20000, 10, 0), null, 'a window too wide');
    equal(f.get_error(), 'Window is too large.', 'its reason');
    equal(f.createTargetTexture(null, renderer), null, 'createTargetTexture without a window');
    equal(f.get_error(), 'Invalid window', 'its reason');
  });

  test('getTicks past 2^31 stays positive: the i32 from WebAssembly is read as unsigned', () => {
    const real = f.module._getTicks;
    f.module._getTicks = () => -1; // what a count of 2^32 - 1 looks like as an i32
    try {
      equal(f.getTicks(), 4294967295, 'getTicks');
    } finally {
      f.module._getTicks = real;
    }
  });

  // The loaded module against the description, api/flatsdl.json (wasm32's
  // pointers are 4 bytes, so the holder has the 32-bit layout), and the
  // bindings' shared table of edge cases, tests/edges.json, as the Node
  // binding's tests run them.
  const json = async (file) => (await fetch(new URL(file, import.meta.url))).json();
  const api = await json('../../../api/flatsdl.json');
  const assertions = { ok: check, equal };
  test('every export, helper, constant and the holder\'s layout as described', () => {
    checkDescribed(f, api, api.EveRecord['32-bit'], (field) => f.EVE_RECORD[field][0], assertions);
  });
  const own = { '@renderer': renderer, '@window': window, '@eve': eve };
  // A case marked alone runs in a process of its own on SDL2's software
  // renderer; a page has neither, so those are the other hosts' to run.
  for (const edge of (await json('../../../tests/edges.json')).cases.filter((e) => !e.alone)) {
    test(`edge: ${edge.what}`, () => {
      runEdgeCase(f, own, edge, (handle) => handle !== null && typeof handle === 'object', assertions);
    });
  }

  // Pixels that are not what they say (the Node binding's table too).
  for (const row of lyingPixels) {
    test(`surface_from_rgba: ${row.what}`, () => {
      const answer = lyingPixelsAnswer(f, renderer, row);
      check(lyingPixelsMatch(answer, row.want), `${JSON.stringify(answer)} is not ${JSON.stringify(row.want)}`);
    });
  }

  // On the page's own window and renderer, which stay (the real-input test
  // needs them; a browser has one canvas for one window), without a delay,
  // which would stop the page, and without the window's surface: SDL2's
  // browser port updates it through the canvas's 2D context, which a canvas
  // that WebGL draws has not (a TypeError from inside the module). Every
  // other call, for a second.
  test('random arguments through every export and helper', () => {
    const without = ['closeWin', 'createWin', 'createRenderer', 'freeRender', 'delayWin', 'getWinSur', 'updateWinSur'];
    const through = randomCalls(f, api, 20261224, () => [window, renderer], assertions, { ms: 1000, without });
    check(through > 0, 'some calls went through');
    f.drain(eve);
  });

  return results;
}

// The real-input test: prepare() drains the queue; after run.mjs has pressed
// a key and clicked at (x, y) in the canvas, read() reports what reached the
// holder.
export function input(f) {
  let eve = null;
  return {
    prepare() {
      eve = f.newEve();
      f.drain(eve);
    },
    read() {
      const seen = { keys: [], clicks: [] };
      for (let empty = 0, polls = 0; empty < 2; polls++) {
        check(polls < 100000, 'eveType never answered -1 twice in a row');
        const kind = f.eveType(eve);
        empty = kind === -1 ? empty + 1 : 0;
        if (kind === f.SDL_KEYDOWN) seen.keys.push(f.keyEveCode(eve));
        if (kind === f.SDL_MOUSEBUTTONDOWN) seen.clicks.push(f.mouseEveCode(eve));
      }
      f.freeEve(eve);
      return seen;
    },
  };
}
