// Runs one of the benchmarks' loops in headless Chromium (bench/web/index.html)
// and prints its result as the native hosts print theirs; bench/hosts.py
// runs it as two more hosts: the C loop compiled into the WebAssembly module,
// and the same loop through the web binding.
//
//   node bench/web/run.mjs frame c|binding FRAMES
//   node bench/web/run.mjs rects c|binding SIZE FRAMES
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { browser, serve } from '../../tests/web/browser.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..', '..');
const [bench, host, ...rest] = process.argv.slice(2);
const query = bench === 'frame' ? `bench=frame&host=${host}&frames=${rest[0]}`
  : `bench=rects&host=${host}&size=${rest[0]}&frames=${rest[1]}`;
const server = await serve(root);
const chrome = await browser(false);
try {
  const page = await chrome.newPage();
  await page.goto(`http://127.0.0.1:${server.address().port}/bench/web/index.html?${query}`);
  const output = await page.evaluate(() => window.benchOutput, { timeout: 300000 });
  console.log(output);
  if (String(output).startsWith('error')) process.exitCode = 1;
} finally {
  await chrome.close();
  server.close();
}
