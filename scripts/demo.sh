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
# From its own folder, two below the root, where ../../lib is found.
cd examples/demo
../../build/examples/demo "$@"
