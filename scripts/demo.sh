#!/usr/bin/env bash
# Builds the libraries and the demo, and runs the demo from its own folder.
# Without a display it renders headless and prints the path of its last frame.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
cd examples/demo
./demo "$@"
