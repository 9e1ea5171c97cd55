#!/usr/bin/env bash
# Builds the libFuzzer harness (the fuzz preset: Clang, AddressSanitizer and
# UBSan, libraries in lib-fuzz/) and runs it from the committed seeds for a
# bounded time: on SDL2's software renderer, then on the GL one (offscreen).
# Any report fails the run; the input that caused it is left in
# build-fuzz/artifacts/ and belongs in a test case.
#
#   bash tests/fuzz/run.sh [SECONDS]   (default 60; the GL run gets half)
set -euo pipefail
cd "$(dirname "$0")/../.."
. scripts/lib/common.sh
seconds=${1:-60}
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target calls_fuzzer
artifacts=$PWD/build-fuzz/artifacts
mkdir -p "$artifacts"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp tests/fuzz/seeds/* "$work/"

fuzz() { # SECONDS [env arguments: -u NAME, NAME=VALUE]...
  local seconds=$1
  shift
  # From tests/fuzz, two below the root, where the libraries' recorded
  # identity ../../lib-fuzz/NAME.so points to. The corpus grows in $work
  # only: the committed seeds stay as they are.
  (cd tests/fuzz && env "$@" UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ../../build-fuzz/tests/fuzz/calls_fuzzer -max_total_time="$seconds" -timeout=20 \
    -max_len=2048 -artifact_prefix="$artifacts/" "$work") 2>"$work.log" || {
    tail -60 "$work.log" >&2
    echo "the fuzzer reported a fault; its input is in $artifacts/" >&2
    exit 1
  }
  grep -E '^Done [0-9]+ runs' "$work.log"
}

echo "== fuzzing on SDL2's software renderer for ${seconds} s"
fuzz "$seconds" SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software ASAN_OPTIONS=detect_leaks=1 \
  LSAN_OPTIONS=suppressions=$PWD/tests/reliability/lsan.supp:print_suppressions=0
# Mesa's JIT deadlocks under the slow unwinder, and with the fast one its
# allocations lose the frames that the leak suppressions match by library:
# leaks are left to the software run and to the sanitizer suite.
echo "== fuzzing on the GL renderer (offscreen) for $((seconds / 2)) s"
fuzz "$((seconds / 2))" -u SDL_RENDER_DRIVER SDL_VIDEODRIVER=offscreen \
  ASAN_OPTIONS=detect_leaks=0:fast_unwind_on_malloc=1
rm -f "$work.log"
