'use strict';
/*
 * The C demo's frame loop, ported to Node over the binding.
 *
 * Arrows move the square, a click drops a marker, m mirrors the frame, t
 * turns it, Escape or closing the window quits. With no display it runs on
 * SDL2's offscreen driver for a fixed number of frames with scripted input,
 * saves the last frame as a PNG file and prints its path.
 *
 *   node demo.js [frames] [png-path]
 */
const path = require('path');

const headless = !process.env.DISPLAY && !process.env.WAYLAND_DISPLAY;
if (headless) process.env.SDL_VIDEODRIVER = 'offscreen';

const f = require('.');
const { writePng } = require('./png');

const WIDTH = 640;
const HEIGHT = 400;
const FRAME_MS = 16;
const frames = Number(process.argv[2] || 90);
const pngPath = path.resolve(process.argv[3] || 'last-frame-node.png');
const KEYS = new Map([[f.SDLK_LEFT, [-8, 0]], [f.SDLK_RIGHT, [8, 0]], [f.SDLK_UP, [0, -8]], [f.SDLK_DOWN, [0, 8]]]);

function script(window, frame) {
  if (frame >= 10 && frame < 30) f.push_key(frame < 22 ? f.SDLK_RIGHT : f.SDLK_DOWN);
  else if (frame === 40 || frame === 50) f.push_click(window, frame === 40 ? 420 : 90, frame === 40 ? 340 : 350);
  else if (frame === 60) f.push_key(f.SDLK('m'));
}

function main() {
  const window = f.createWin('demo (Node)', f.SDL_WINDOWPOS_CENTERED, f.SDL_WINDOWPOS_CENTERED, WIDTH, HEIGHT, 0);
  if (window === null) return 1;
  let renderer = f.createRenderer(window);
  if (renderer === null && headless) {
    // An SDL2 whose offscreen driver has no GL (2.0.14): SDL2's software
    // renderer draws the same frame. createRenderer printed the reason.
    process.env.SDL_RENDER_DRIVER = 'software';
    renderer = f.createRenderer(window);
  }
  const frameTexture = f.createTargetTexture(window, renderer);
  const surface = f.solid_surface(48, 48, 0xC0F0B040); // translucent teal
  const sprite = f.createTextureFromSur(renderer, surface);
  f.free_surface(surface);
  const eve = f.newEve();

  let x = 300;
  let y = 60;
  let mirrored = false;
  let turned = false;
  let quit = false;
  const markers = [];
  for (let n = 0; !quit;) {
    const start = f.getTicks();
    if (headless) script(window, n);
    for (let kind; (kind = f.eveType(eve)) !== -1;) {
      if (kind === f.SDL_QUIT) {
        quit = true;
      } else if (kind === f.SDL_KEYDOWN) {
        const key = f.keyEveCode(eve);
        const [dx, dy] = KEYS.get(key) || [0, 0];
        x += dx;
        y += dy;
        if (key === f.SDLK_ESCAPE) quit = true;
        if (key === f.SDLK('m')) mirrored = !mirrored;
        if (key === f.SDLK('t')) turned = !turned;
      } else if (kind === f.SDL_MOUSEBUTTONDOWN) {
        const m = f.mouseEveCode(eve);
        markers.push([m.x, m.y]);
      }
    }

    f.setRenderTarget(renderer, frameTexture);
    f.setRenderDrawColor(renderer, 16, 18, 32, 255);
    f.renderClear(renderer);
    for (let gx = 0; gx < WIDTH; gx += 40) f.renderDrawLine(renderer, gx, 0, gx, HEIGHT - 1, 60, 70, 110, 255);
    for (let i = 0; i < 200; i++) {
      f.renderDrawPoint(renderer, (i * 7919) % WIDTH, (i * 104729) % HEIGHT, 230, 230, 255, 255);
    }
    f.renderFillRect(renderer, 60, 60, 220, 150, 230, 40, 60, 160);
    f.renderFillRect(renderer, 160, 110, 220, 150, 40, 200, 90, 160);
    f.renderDrawRect(renderer, 56, 56, 330, 210, 255, 255, 255, 200);
    f.renderFillRect(renderer, x, y, 40, 40, 255, 200, 0, 220);
    for (const [mx, my] of markers) f.renderDrawRect(renderer, mx - 5, my - 5, 11, 11, 255, 90, 90, 255);
    f.renderCopy(renderer, sprite, 460, 40, 96, 96);
    f.renderCopyEx(renderer, sprite, 470, 200, 96, 96, (start % 3600) / 10.0, 48, 48, 0);

    f.resetRenderTarget(renderer);
    f.setRenderDrawColor(renderer, 0, 0, 0, 255);
    f.renderClear(renderer);
    f.renderCopyExWin(window, renderer, frameTexture, turned ? 180.0 : 0.0, WIDTH / 2, HEIGHT / 2,
      mirrored ? f.SDL_FLIP_HORIZONTAL : f.SDL_FLIP_NONE);
    n++;
    if (headless && n === frames) {
      writePng(pngPath, f.read_pixels(renderer, WIDTH, HEIGHT), WIDTH, HEIGHT);
      console.log(`last frame: ${pngPath}`);
      quit = true;
    }
    f.renderPresent(renderer);
    const spent = f.getTicks() - start; // read once: a second reading could pass FRAME_MS
    if (spent < FRAME_MS) f.delayWin(FRAME_MS - spent);
  }

  f.freeEve(eve);
  f.freeRender(renderer);
  f.closeWin(window);
  return 0;
}

process.exitCode = main();
