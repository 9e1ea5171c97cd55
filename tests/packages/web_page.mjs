// The web package as a page's author uses it: installed into a fresh npm
// project, imported by its bare name (an import map names the file, as a
// page without a bundler needs) by a page that the project serves, run in
// headless Chromium: a frame drawn and read back, a key through the holder.
//
//   node web_page.mjs PROJECT     (PROJECT has flatsdl-web in node_modules)
import fs from 'node:fs';
import path from 'node:path';
import { browser, serve } from '../web/browser.mjs';

const project = path.resolve(process.argv[2]);
fs.writeFileSync(path.join(project, 'index.html'), `<!doctype html>
<html><head><script type="importmap">
{ "imports": { "flatsdl-web": "./node_modules/flatsdl-web/bindings/web/flatsdl.js" } }
</script></head><body><canvas id="screen" width="32" height="32"></canvas>
<script type="module">
import flatsdl from 'flatsdl-web';
window.result = (async () => {
  const f = await flatsdl({ canvas: document.getElementById('screen') });
  const window_ = f.createWin('packaged', 0, 0, 32, 32, 0);
  const renderer = f.createRenderer(window_);
  f.renderFillRect(renderer, 0, 0, 32, 32, 10, 20, 30, 255);
  const pixel = [...f.read_pixels(renderer, 32, 32).subarray(0, 4)];
  const eve = f.newEve();
  f.drain(eve);
  f.push_key(f.SDLK('a'));
  const key = f.eveType(eve) === f.SDL_KEYDOWN ? f.keyEveCode(eve) : -1;
  return { pixel, key };
})();
</script></body></html>
`);
const server = await serve(project);
const chrome = await browser(true);
try {
  const page = await chrome.newPage();
  await page.goto(`http://127.0.0.1:${server.address().port}/index.html`);
  const result = await page.evaluate(() => window.result);
  const ok = result.pixel.join() === '10,20,30,255' && result.key === 97;
  console.log(`${ok ? 'ok' : 'FAIL'} the web package from node_modules: ${JSON.stringify(result)}`);
  process.exitCode = ok ? 0 : 1;
} finally {
  await chrome.close();
  server.close();
}
