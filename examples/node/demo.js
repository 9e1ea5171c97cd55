'use strict';
/*
 * The C demo (examples/demo/demo.c), ported to Node: the same scene, the same
 * frame loop, the same scripted input.
 *
 * Arrows move the square, a click drops a marker, m mirrors the frame, t
 * turns it, Escape or closing the window quits. With no display it runs on
 * SDL2's offscreen driver for a fixed number of frames with scripted input,
 * saves the last frame as a PNG file (the path given, or last-frame.png
 * beside this file) and prints its path. With FLATSDL_DEMO_TICKS set, the
 * animation reads that clock instead of getTicks(), so the last frame is the
 * C demo's, pixel for pixel.
 *
 *   node demo.js [frames] [png-path]
 */
const path = require('path');

const headless = !process.env.DISPLAY && !process.env.WAYLAND_DISPLAY;
if (headless && !process.env.SDL_VIDEODRIVER) process.env.SDL_VIDEODRIVER = 'offscreen';

const f = require('../../bindings/node');
const { writePng } = require('./write_png');

const WIDTH = 640;
const HEIGHT = 400;
const MARKERS = 16;
const FRAME_MS = 16;
const frames = Number(process.argv[2] || 90);
const pngPath = path.resolve(process.argv[3] || path.join(__dirname, 'last-frame.png'));
const fixed = process.env.FLATSDL_DEMO_TICKS;
const KEYS = new Map([[f.SDLK_LEFT, [-8, 0]], [f.SDLK_RIGHT, [8, 0]], [f.SDLK_UP, [0, -8]], [f.SDLK_DOWN, [0, 8]]]);

/** A 64x64 ring on a gradient, as RGBA bytes. */
function spritePixels() {
  const pixels = Buffer.alloc(64 * 64 * 4);
  for (let y = 0; y < 64; y++) {
    for (let x = 0; x < 64; x++) {
      const d = (x - 32) ** 2 + (y - 32) ** 2;
      const alpha = d < 30 * 30 ? 255 : 0;
      const ring = d > 18 * 18 && d < 28 * 28;
      pixels.set(ring ? [255, 220, 60, alpha] : [(x * 4) & 255, 80, (y * 4) & 255, alpha], (y * 64 + x) * 4);
    }
  }
  return pixels;
}

function script(window, frame) {
  if (frame >= 10 && frame < 30) f.push_key(frame < 22 ? f.SDLK_RIGHT : f.SDLK_DOWN);
  else if (frame === 40 || frame === 50) f.push_click(window, frame === 40 ? 420 : 90, frame === 40 ? 340 : 350);
  else if (frame === 60) f.push_key(f.SDLK('m'));
}

function drawFrame(r, sprite, scene, ticks) {
  f.setRenderDrawColor(r, 16, 18, 32, 255);
  f.renderClear(r);
  for (let x = 0; x < WIDTH; x += 40) f.renderDrawLine(r, x, 0, x, HEIGHT - 1, 60, 70, 110, 255);
  for (let y = 0; y < HEIGHT; y += 40) f.renderDrawLine(r, 0, y, WIDTH - 1, y, 60, 70, 110, 255);
  for (let i = 0; i < 200; i++) { // a fixed starfield
    f.renderDrawPoint(r, (i * 7919) % WIDTH, (i * 104729) % HEIGHT, 230, 230, 255, 255);
  }
  // Three overlapping translucent panels show the blending.
  f.renderFillRect(r, 60, 60, 220, 150, 230, 40, 60, 160);
  f.renderFillRect(r, 160, 110, 220, 150, 40, 200, 90, 160);
  f.renderFillRect(r, 110, 170, 220, 150, 50, 90, 240, 160);
  f.renderDrawRect(r, 56, 56, 330, 268, 255, 255, 255, 200);
  f.renderDrawLine(r, 56, 56, 385, 323, 255, 255, 255, 120);

  f.renderFillRect(r, scene.x, scene.y, 40, 40, 255, 200, 0, 220); // the square
  f.renderDrawRect(r, scene.x - 3, scene.y - 3, 46, 46, 255, 255, 255, 255);
  for (const [mx, my] of scene.markers) {
    f.renderDrawLine(r, mx - 8, my, mx + 8, my, 255, 90, 90, 255);
    f.renderDrawLine(r, mx, my - 8, mx, my + 8, 255, 90, 90, 255);
    f.renderDrawRect(r, mx - 5, my - 5, 11, 11, 255, 90, 90, 255);
  }
  f.renderCopy(r, sprite, 440, 40, 64, 64); // as it is
  f.renderCopy(r, sprite, 520, 40, 96, 48); // stretched
  // spinning
  f.renderCopyEx(r, sprite, 470, 180, 96, 96, (ticks % 3600) / 10.0, 48, 48, 0);
  f.renderCopyEx(r, sprite, 450, 300, 64, 64, 0.0, 32, 32, f.SDL_FLIP_VERTICAL);
}

// Polls one frame may make before the queue is taken to be stuck: far more
// events than any input brings in a frame, so only an eveType that never
// answers -1 reaches it, and the demo then stops with a message instead of
// freezing.
const POLLS_PER_FRAME = 100000;

function handleEvents(eve, scene) {
  for (let polls = 1, kind; (kind = f.eveType(eve)) !== -1; polls++) {
    if (polls === POLLS_PER_FRAME) throw new Error(`demo: eveType answered no empty queue in ${POLLS_PER_FRAME} polls`);
    if (kind === f.SDL_QUIT) {
      scene.quit = true;
    } else if (kind === f.SDL_KEYDOWN) {
      const key = f.keyEveCode(eve);
      const [dx, dy] = KEYS.get(key) || [0, 0];
      scene.x += dx;
      scene.y += dy;
      if (key === f.SDLK_ESCAPE) scene.quit = true;
      if (key === f.SDLK('t')) scene.turned = !scene.turned;
      if (key === f.SDLK('m')) scene.mirrored = !scene.mirrored;
    } else if (kind === f.SDL_MOUSEBUTTONDOWN) {
      const held = f.mouseEveCode(eve);
      if (held.button === f.SDL_BUTTON_LEFT && scene.markers.length < MARKERS) scene.markers.push([held.x, held.y]);
    }
  }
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
  const surface = f.surface_from_rgba(spritePixels(), 64, 64);
  const sprite = f.createTextureFromSur(renderer, surface);
  f.free_surface(surface); // the texture has its own copy
  const eve = f.newEve();

  const scene = { x: 300, y: 60, markers: [], turned: false, mirrored: false, quit: false };
  for (let n = 0; !scene.quit;) {
    const start = f.getTicks();
    if (headless) script(window, n);
    handleEvents(eve, scene);

    f.setRenderTarget(renderer, frameTexture);
    drawFrame(renderer, sprite, scene, fixed ? Number(fixed) : start);
    f.resetRenderTarget(renderer);
    f.setRenderDrawColor(renderer, 0, 0, 0, 255);
    f.renderClear(renderer);
    f.renderCopyExWin(window, renderer, frameTexture, scene.turned ? 180.0 : 0.0, WIDTH / 2, HEIGHT / 2,
      scene.mirrored ? f.SDL_FLIP_HORIZONTAL : f.SDL_FLIP_NONE);
    n++;
    if (headless && n === frames) {
      writePng(pngPath, f.read_pixels(renderer, WIDTH, HEIGHT), WIDTH, HEIGHT);
      console.log(`last frame: ${pngPath}`);
      scene.quit = true;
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
