#!/usr/bin/env bash
# Builds the libraries and the demo, nothing else, and runs the demo from
# its own folder. Without a display it renders headless and prints the path
# of its last frame.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib/common.sh
bash scripts/setup.sh demo
# A build folder that the test command made already is reused as it is.
if [ ! -f build/CMakeCache.txt ]; then
  echo "configuring build/"
  cmake --preset default -DFLATSDL_TESTS=OFF -DFLATSDL_BENCH=OFF >/dev/null
fi
cmake --build --preset default --target demo
# With no display to show it, the driver is chosen as the docs tell users
# to: offscreen, Mesa's GL without a window system (setup.sh demo installs
# it). Left to probe, SDL2 would try Wayland first, whose library prints an
# error for the missing XDG_RUNTIME_DIR, and SDL3 under sdl2-compat would
# find no driver at all.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${SDL_VIDEODRIVER:-}" ]; then
  export SDL_VIDEODRIVER=offscreen
fi
# From its own folder, two below the root, where ../../lib is found.
cd examples/demo
../../build/examples/demo "$@"
