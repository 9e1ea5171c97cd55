#!/usr/bin/env bash
# The four libraries for the web: installs what is missing (emscripten,
# chromium, and puppeteer-core at the version tests/web's lockfile pins),
# builds SDL2 for Emscripten once (cached outside the clone), builds the four
# libraries with the project's CMake and links them with SDL2 into one
# WebAssembly module (lib/flatsdl-web.mjs, the .wasm inside), then runs the browser
# tests and the web demo in headless Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib/common.sh
bash scripts/setup.sh web
# Debian's emcc runs on this node only with Debian's node modules in reach.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
sdl2=$(bash scripts/lib/sdl2-build.sh web)
FLATSDL_SDL2_PREFIX="$sdl2" cmake --preset web >/dev/null
cmake --build --preset web
# The browser driver, puppeteer-core, at the version its lockfile pins.
bash scripts/lib/npm-deps.sh tests/web
node bindings/web/test/run.mjs build-web/demo-last-frame.png
