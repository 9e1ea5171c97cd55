// The web build's tests in headless Chromium: serves the project from
// 127.0.0.1, runs bindings/web/test/index.html (the libraries from JavaScript on the
// WebGL renderer), sends a real key press and click through the browser and
// checks that they reach the holder with the click's position, opens a page
// in a browser without WebGL, and runs the web demo headless, saving its
// last frame as a PNG screenshot of the canvas.
//
//   node bindings/web/test/run.mjs [demo-png-path]
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import zlib from 'node:zlib';
import { browser, serve } from '../../../tests/web/browser.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..', '..', '..');
const demoPng = path.resolve(process.argv[2] || path.join(root, 'build-web', 'demo-last-frame.png'));

// The C demo's last frame on SDL2's software renderer with the clock fixed,
// as RGBA bytes, from the PNG it writes (filter 0 on every row).
function cDemoFrame(demo) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'flatsdl-demo-'));
  const file = path.join(dir, 'c.png');
  const env = { ...process.env, SDL_VIDEODRIVER: 'dummy', SDL_RENDER_DRIVER: 'software', FLATSDL_DEMO_TICKS: '1234' };
  delete env.DISPLAY;
  delete env.WAYLAND_DISPLAY;
  execFileSync(demo, [file], { cwd: path.join(root, 'examples', 'demo'), env });
  const png = fs.readFileSync(file);
  fs.rmSync(dir, { recursive: true });
  const chunks = [];
  let width = 0;
  for (let pos = 8; pos < png.length;) {
    const length = png.readUInt32BE(pos);
    const kind = png.toString('latin1', pos + 4, pos + 8);
    if (kind === 'IHDR') width = png.readUInt32BE(pos + 8);
    if (kind === 'IDAT') chunks.push(png.subarray(pos + 8, pos + 8 + length));
    pos += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(chunks));
  const stride = width * 4 + 1;
  const rows = [];
  for (let y = 0; y * stride < raw.length; y++) rows.push(raw.subarray(y * stride + 1, (y + 1) * stride));
  return Buffer.concat(rows);
}

let passed = 0;
let failed = 0;
function report(name, ok, detail) {
  if (ok) passed++;
  else failed++;
  console.log(`${ok ? 'ok     ' : 'FAILED '} ${name}${ok || !detail ? '' : `\n        ${detail}`}`);
}

const server = await serve(root);
const base = `http://127.0.0.1:${server.address().port}`;
const withWebgl = await browser(true);
try {
  const page = await withWebgl.newPage();
  page.on('pageerror', (error) => report('no error in the test page', false, error.message));
  await page.goto(`${base}/bindings/web/test/index.html`);
  const results = await page.evaluate(() => window.flatsdlTests);
  for (const r of results) report(r.name, r.ok, r.detail);

  // Real input: a key press and a click sent by the browser driver.
  await page.evaluate(() => window.flatsdlInput.prepare());
  const canvas = await page.$('#canvas');
  const box = await canvas.boundingBox();
  await page.keyboard.press('KeyA');
  await page.mouse.click(box.x + 30, box.y + 40, { button: 'left' });
  const seen = await page.evaluate(() => window.flatsdlInput.read());
  report('a real key press reaches the holder as SDLK_a', seen.keys.includes(97), JSON.stringify(seen));
  const click = seen.clicks[0];
  report('a real click reaches the holder with its position and button',
    click && click.x === 30 && click.y === 40 && click.button === 1, JSON.stringify(seen));

  // The demo port, headless: its last frame as a screenshot of the canvas.
  const demo = await withWebgl.newPage();
  demo.on('pageerror', (error) => report('no error in the demo', false, error.message));
  await demo.goto(`${base}/examples/web/index.html?frames=90`);
  await demo.waitForFunction(() => window.demoDone === true, { timeout: 30000 });
  fs.mkdirSync(path.dirname(demoPng), { recursive: true });
  await (await demo.$('canvas')).screenshot({ path: demoPng });
  const head = fs.readFileSync(demoPng).subarray(0, 24);
  report('the demo runs headless and leaves its last frame as a PNG',
    head.subarray(1, 4).toString() === 'PNG' && head.readUInt32BE(16) === 640, demoPng);
  console.log(`last frame: ${demoPng}`);

  // The same port on SDL2's software renderer with the clock fixed draws
  // the C demo's last frame, pixel for pixel. The driver moves the real
  // pointer where each scripted click goes: the page cannot.
  const cDemo = path.join(root, 'build', 'examples', 'demo');
  if (!fs.existsSync(cDemo)) {
    report('the web port draws the C demo\'s frame', !process.env.CI, `${cDemo} is not built (bash scripts/build.sh)`);
  } else {
    const same = await withWebgl.newPage();
    same.on('pageerror', (error) => report('no error in the demo on the software renderer', false, error.message));
    await same.exposeFunction('demoMovePointer', async (x, y) => {
      const box = await (await same.$('canvas')).boundingBox();
      await same.mouse.move(box.x + x, box.y + y);
    });
    await same.goto(`${base}/examples/web/index.html?frames=90&ticks=1234&software`);
    await same.waitForFunction(() => window.demoDone === true, { timeout: 60000 });
    const web = Buffer.from(await same.evaluate(() => window.demoPixels), 'base64');
    const c = cDemoFrame(cDemo);
    let differ = 0;
    let first = -1;
    for (let i = 0; i < c.length; i += 4) {
      if (c.readUInt32LE(i) !== (i + 4 <= web.length ? web.readUInt32LE(i) : -1)) {
        differ++;
        if (first < 0) first = i / 4;
      }
    }
    report('the web port draws the C demo\'s frame, pixel for pixel', web.length === c.length && differ === 0,
      `${differ} pixels differ, first at (${first % 640}, ${Math.floor(first / 640)})`);
  }

  const any = await withWebgl.newPage();
  await any.goto(`${base}/bindings/web/test/any-canvas.html`);
  const onAny = await any.evaluate(() => window.flatsdlAnyCanvas);
  report('a canvas of any id: window, renderer, drawing and events',
    onAny.window && onAny.renderer && onAny.pixel.join() === '10,200,30,255' &&
      onAny.size.join() === '48,32' && onAny.type === onAny.keyDown,
    JSON.stringify(onAny));

  const fullHd = await withWebgl.newPage();
  const aborted = [];
  fullHd.on('pageerror', (error) => aborted.push(error.message));
  fullHd.on('console', (message) => /Aborted/.test(message.text()) && aborted.push(message.text()));
  await fullHd.goto(`${base}/tests/web/full-hd.html`);
  const onFullHd = await fullHd.evaluate(() => window.flatsdlFullHd);
  report('two full-HD read-backs in one page: the module\'s memory grows',
    aborted.length === 0 && JSON.stringify(onFullHd.corners) ===
      JSON.stringify(['10,200,30,255', '10,200,30,255', '200,30,10,255', '200,30,10,255']),
    JSON.stringify({ ...onFullHd, aborted }));
} finally {
  await withWebgl.close();
}

const withoutWebgl = await browser(false);
try {
  const page = await withoutWebgl.newPage();
  await page.goto(`${base}/bindings/web/test/no-webgl.html`);
  const result = await page.evaluate(() => window.flatsdlNoWebgl);
  report('without WebGL, createRenderer gives NULL and the page goes on',
    result.window && result.renderer === null && result.error !== '' &&
      typeof result.after.eveType === 'number' && result.after.ticks === 'number',
    JSON.stringify(result));
} finally {
  await withoutWebgl.close();
  server.close();
}

console.log(`${passed} passed, ${failed} failed`);
process.exitCode = failed === 0 ? 0 : 1;
