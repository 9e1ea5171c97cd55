#!/usr/bin/env bash
# Builds everything and runs every test headless: first the normal build,
# then the same tests built with AddressSanitizer and UBSan.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
ctest --test-dir build --output-on-failure -j "$(nproc)"

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFLATSDL_SANITIZE=ON >/dev/null
cmake --build build-asan -j "$(nproc)"
# Full stacks, so that leaks inside SDL2 and the GL driver match their
# suppressions by library name; every UBSan report fails its test.
export ASAN_OPTIONS=detect_leaks=1:fast_unwind_on_malloc=0
export LSAN_OPTIONS=suppressions=$PWD/tests/reliability/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export FLATSDL_TESTS_SOFTWARE_ONLY=1
ctest --test-dir build-asan --output-on-failure -j "$(nproc)"
