'use strict';
// The seeded random-argument loop (tests/js_checks.mjs) through this path:
// the process must go on, and every refusal must be one of the expected
// errors naming the call. FLATSDL_RANDOM_SEED picks another sequence.
require('./headless');

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { test } = require('node:test');

const root = path.resolve(__dirname, '..');
const f = require(root);
const api = JSON.parse(fs.readFileSync(path.join(root, '..', '..', 'api', 'flatsdl.json'), 'utf8'));
const seed = Number(process.env.FLATSDL_RANDOM_SEED || 20261224);

test(`random arguments through every export and helper (seed ${seed})`, async () => {
  const { randomCalls } = await import('../../../tests/js_checks.mjs');
  const start = () => {
    const window = f.createWin('random', 0, 0, 32, 32, 0);
    let renderer = f.createRenderer(window);
    if (renderer === null) {
      // SDL2 2.0.14's offscreen driver has no GL: its software renderer then.
      process.env.SDL_RENDER_DRIVER = 'software';
      renderer = f.createRenderer(window);
    }
    return [window, renderer];
  };
  const through = randomCalls(f, api, seed, start, { ok: assert.ok });
  assert.ok(through > 0, 'some calls went through');
});
