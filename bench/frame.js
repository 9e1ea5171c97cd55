'use strict';
// The realistic frame from Node (bench/frame.c's scene), through the
// binding, on the path FLATSDL_NODE names (fast or koffi): prints frames per
// second over the timed frames and the FNV-1a hash of the last frame's
// pixels. Run by bench/hosts.py.
//
//   node frame.js FRAMES
const f = require('../bindings/node');

const [W, H, FILLS, COPIES, SPRITE] = [320, 240, 2000, 200, 32];
const frames = Number(process.argv[2]);
const pixels = Buffer.alloc(SPRITE * SPRITE * 4);
for (let y = 0; y < SPRITE; y++) {
  for (let x = 0; x < SPRITE; x++) pixels.set([(x * 8) & 255, (y * 8) & 255, 200, (255 - (x + y) * 3) & 255], (y * SPRITE + x) * 4);
}
const window = f.createWin('frame', 0, 0, W, H, 0);
const renderer = f.createRenderer(window);
const surface = f.surface_from_rgba(pixels, SPRITE, SPRITE);
const sprite = f.createTextureFromSur(renderer, surface);
f.free_surface(surface);
const { setRenderDrawColor: colour, renderClear: clear, renderFillRect: fill, renderCopyEx: copy } = f;

let spent = 0n;
let last = null;
for (let frame = -5; frame < frames; frame++) {
  const start = process.hrtime.bigint();
  colour(renderer, 0, 0, 0, 255);
  clear(renderer);
  for (let i = 0; i < FILLS; i++) {
    fill(renderer, (i * 37 + frame * 3) % (W - 8), (i * 91 + frame * 5) % (H - 8), 8, 8,
      (i * 7) & 255, (i * 13) & 255, (i * 29) & 255, 160);
  }
  for (let j = 0; j < COPIES; j++) {
    copy(renderer, sprite, (j * 53 + frame * 7) % (W - SPRITE), (j * 97) % (H - SPRITE), SPRITE, SPRITE,
      (j * 15 + frame * 2) % 360, 16, 16, j % 4);
  }
  const drawn = process.hrtime.bigint() - start;
  if (frame === frames - 1) last = f.read_pixels(renderer, W, H);
  const present = process.hrtime.bigint();
  f.renderPresent(renderer);
  if (frame >= 0) spent += drawn + (process.hrtime.bigint() - present);
}
let hash = 2166136261;
for (const byte of last) hash = Math.imul(hash ^ byte, 16777619) >>> 0;
console.log(`hash ${hash.toString(16).padStart(8, '0')}`);
console.log((frames / (Number(spent) / 1e9)).toFixed(1));
f.freeRender(renderer);
f.closeWin(window);
