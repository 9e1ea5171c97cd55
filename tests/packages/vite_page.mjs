// The web package as a page built with vite uses it, with no configuration
// at all: a page that imports the bare 'flatsdl-web' is served by vite's dev
// server (which moves dependencies into node_modules/.vite/deps/), then
// built and served by vite's preview server, and each time run in headless
// Chromium: a frame drawn and read back, a key through the holder.
//
//   node vite_page.mjs PROJECT     (PROJECT has flatsdl-web in node_modules)
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { browser } from '../web/browser.mjs';
import { drew, html } from './page.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const vite = await import(pathToFileURL(path.join(here, 'vite', 'node_modules', 'vite', 'dist', 'node', 'index.js')));
const root = path.resolve(process.argv[2]);
fs.writeFileSync(path.join(root, 'index.html'), html());

const quiet = { root, logLevel: 'error', configFile: false, server: { host: '127.0.0.1', port: 0 } };
const chrome = await browser(true);
let failures = 0;
async function check(what, url) {
  const page = await chrome.newPage();
  try {
    await page.goto(url);
    const result = await page.evaluate(() => window.result);
    const ok = drew(result);
    console.log(`${ok ? 'ok' : 'FAIL'} the web package in ${what}: ${JSON.stringify(result)}`);
    failures += ok ? 0 : 1;
  } catch (error) {
    console.log(`FAIL the web package in ${what}: ${error.message}`);
    failures += 1;
  } finally {
    await page.close();
  }
}
try {
  const dev = await vite.createServer(quiet);
  await dev.listen();
  await check("vite's dev server", dev.resolvedUrls.local[0]);
  await dev.close();
  await vite.build({ root, logLevel: 'error', configFile: false });
  const preview = await vite.preview({ ...quiet, preview: { host: '127.0.0.1', port: 0 } });
  await check("vite's build", preview.resolvedUrls.local[0]);
  await new Promise((resolve) => preview.httpServer.close(resolve));
} finally {
  await chrome.close();
}
process.exitCode = failures === 0 ? 0 : 1;
