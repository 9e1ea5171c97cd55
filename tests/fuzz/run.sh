#!/usr/bin/env bash
# Builds the libFuzzer harness (the fuzz preset: Clang, AddressSanitizer and
# UBSan, libraries in lib-fuzz/) and runs it from the committed seeds for a
# bounded time: on SDL2's software renderer, then on the GL one (offscreen).
# It runs in libFuzzer's fork mode, JOBS processes at once (default 2, the
# cores CI may have), each a fresh process fuzzing for a while from the
# corpus so far: a fault that one long process would pass by, because of
# what it has already set up, is met by a new one. Any report fails the
# run; the input that caused it is left in build-fuzz/artifacts/ and
# belongs in a test case.
#
#   bash tests/fuzz/run.sh [SECONDS]   (default 60; the GL run gets half)
#   FLATSDL_FUZZ_JOBS=8 bash tests/fuzz/run.sh 1800   (a longer run)
set -euo pipefail
cd "$(dirname "$0")/../.."
. scripts/lib/common.sh
seconds=${1:-60}
jobs=${FLATSDL_FUZZ_JOBS:-2}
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
  # The committed seeds are replayed first, each once in one process:
  # fork mode's opening merge of the corpus passes over an input that
  # crashes, and the seeds hold the faults found so far.
  (cd tests/fuzz && env "$@" UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ../../build-fuzz/tests/fuzz/calls_fuzzer -runs=0 -timeout=20 -max_len=2048 \
    -artifact_prefix="$artifacts/" "$work" &&
    env "$@" UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
      ../../build-fuzz/tests/fuzz/calls_fuzzer -fork="$jobs" -max_total_time="$seconds" \
      -timeout=20 -max_len=2048 -artifact_prefix="$artifacts/" "$work") 2>"$work.log" || {
    tail -60 "$work.log" >&2
    echo "the fuzzer reported a fault; its input is in $artifacts/" >&2
    exit 1
  }
  # The last of fork mode's running totals: inputs run, coverage, jobs.
  grep -E '^#[0-9]+: cov:' "$work.log" | tail -1
}

echo "== fuzzing on SDL2's software renderer for ${seconds} s, ${jobs} processes at once"
fuzz "$seconds" SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software ASAN_OPTIONS=detect_leaks=1 \
  LSAN_OPTIONS=suppressions=$PWD/tests/reliability/lsan.supp:print_suppressions=0
# Mesa's JIT deadlocks under the slow unwinder, and with the fast one its
# allocations lose the frames that the leak suppressions match by library:
# leaks are left to the software run and to the sanitizer suite.
echo "== fuzzing on the GL renderer (offscreen) for $((seconds / 2)) s, ${jobs} processes at once"
fuzz "$((seconds / 2))" -u SDL_RENDER_DRIVER SDL_VIDEODRIVER=offscreen \
  ASAN_OPTIONS=detect_leaks=0:fast_unwind_on_malloc=1
rm -f "$work.log"
