#!/usr/bin/env bash
# Builds everything and runs every test headless: the GCC build, the same
# build on the other SDLs users have (scripts/compat.sh), the Linux suite on
# Debian testing in a chroot (scripts/forky.sh), the suite built with Clang,
# then built with AddressSanitizer and UBSan, then fuzzed for a bounded time
# (tests/fuzz/run.sh), then cross-built for Windows and run under wine, then
# for 64-bit and 32-bit ARM and run under qemu, then built for the web and
# run in headless Chromium, then packaged (dist/) and each package installed
# and used from a clean place, the wheel on Debian testing's Python too, and
# every package on bare Debian 12 and testing roots (scripts/bare.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
bash scripts/build.sh
ctest --test-dir build --output-on-failure -j "$jobs"
# The README's first command, as a user without a display runs it.
bash tests/demo_headless.sh

echo "== the same suite on SDL2 2.0.14, 2.32.4 and sdl2-compat over SDL3"
bash scripts/compat.sh

echo "== the Linux suite on Debian testing's compilers, hosts and SDL, in a chroot"
bash scripts/forky.sh

echo "== the suite built with Clang (libraries in lib-clang/)"
cmake --preset clang >/dev/null
cmake --build build-clang -j "$jobs"
ctest --test-dir build-clang --output-on-failure -j "$jobs"

echo "== the suite built with AddressSanitizer and UBSan (libraries in lib-sanitize/)"
cmake --preset sanitize >/dev/null
cmake --build build-asan -j "$jobs"
# Full stacks, so that leaks inside SDL2 and the GL driver match their
# suppressions by library name; every UBSan report fails its test.
(
  export ASAN_OPTIONS=detect_leaks=1:fast_unwind_on_malloc=0
  export LSAN_OPTIONS=suppressions=$PWD/tests/reliability/lsan.supp:print_suppressions=0
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  export FLATSDL_TESTS_SOFTWARE_ONLY=1
  ctest --test-dir build-asan --output-on-failure -j "$jobs"
)

echo "== the libFuzzer harness, built with Clang, ASan and UBSan (libraries in lib-fuzz/), for 60 s on the software renderer and 30 s on GL"
bash tests/fuzz/run.sh 60

echo "== the libraries and their tests for Windows, under wine (libraries in lib/*.dll)"
bash scripts/windows.sh

echo "== the libraries cross-built for aarch64 and armhf, their tests under qemu"
bash scripts/arm.sh

echo "== the libraries for the web, tested in headless Chromium (lib/flatsdl-web.mjs)"
bash scripts/web.sh

echo "== the packages in dist/, each installed into a clean place and used by a host"
bash scripts/package.sh
bash tests/packages/check_packages.sh

echo "== the packages made again from the same commit in a second clone at another path: the same bytes"
bash scripts/reproducible.sh

echo "== the wheel on Debian testing's Python, in the chroot"
bash scripts/forky.sh --only bash tests/packages/check_wheel.sh dist/flatsdl-*-cp310-abi3-*x86_64.whl

echo "== the packages on bare Debian 12 and Debian testing roots (interpreters alone; then Mesa, offscreen)"
bash scripts/bare.sh
