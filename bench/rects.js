'use strict';
// Coloured filled rectangles from Node, 1,000 a frame on SDL2's software
// renderer, through the binding; prints nanoseconds a rectangle. Run by
// bench/hosts.py.
//
//   node rects.js SIZE FRAMES
const f = require('../bindings/node');

const size = Number(process.argv[2]);
const frames = Number(process.argv[3]);
const window = f.createWin('rects', 0, 0, 256, 256, 0);
const renderer = f.createRenderer(window);
const fill = f.renderFillRect;
let spent = 0n;
for (let frame = -5; frame < frames; frame++) {
  f.setRenderDrawColor(renderer, 0, 0, 0, 255);
  f.renderClear(renderer);
  const start = process.hrtime.bigint();
  for (let i = 0; i < 1000; i++) fill(renderer, (i * 7) % 236, (i * 13) % 236, size, size, 200, 100, i & 255, 128);
  if (frame >= 0) spent += process.hrtime.bigint() - start;
  f.renderPresent(renderer);
}
console.log((Number(spent) / frames / 1000).toFixed(1));
f.freeRender(renderer);
f.closeWin(window);
