#!/usr/bin/env bash
# Cross-builds the libraries and their C and C++ tests for 64-bit ARM
# (aarch64, libraries in lib-aarch64/) and 32-bit ARM (armhf, lib-armhf/)
# with Debian's cross compilers, and runs the tests under qemu's user-mode
# emulation: the same suite as the native build, each test binary and every
# fresh process it starts running emulated.
#
#   bash scripts/arm.sh
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
bash scripts/setup.sh arm
for preset in aarch64 armhf; do
  echo "== the C and C++ suite for $preset, under qemu (libraries in lib-$preset/)"
  cmake --preset "$preset" >/dev/null
  cmake --build "build-$preset" -j "$jobs"
  ctest --test-dir "build-$preset" --output-on-failure -j "$jobs"
done
