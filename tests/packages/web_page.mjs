// The web package as a page's author uses it: installed into a fresh npm
// project, imported by its bare name (an import map names the file, as a
// page without a bundler needs) by a page that the project serves, run in
// headless Chromium: a frame drawn and read back, a key through the holder.
//
//   node web_page.mjs PROJECT     (PROJECT has flatsdl-web in node_modules)
import fs from 'node:fs';
import path from 'node:path';
import { browser, serve } from '../web/browser.mjs';
import { drew, html } from './page.mjs';

const project = path.resolve(process.argv[2]);
fs.writeFileSync(path.join(project, 'index.html'), html(`<script type="importmap">
{ "imports": { "flatsdl-web": "./node_modules/flatsdl-web/bindings/web/flatsdl.js" } }
</script>`));
const server = await serve(project);
const chrome = await browser(true);
try {
  const page = await chrome.newPage();
  await page.goto(`http://127.0.0.1:${server.address().port}/index.html`);
  const result = await page.evaluate(() => window.result);
  const ok = drew(result);
  console.log(`${ok ? 'ok' : 'FAIL'} the web package from node_modules: ${JSON.stringify(result)}`);
  process.exitCode = ok ? 0 : 1;
} finally {
  await chrome.close();
  server.close();
}
