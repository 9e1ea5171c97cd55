#!/usr/bin/env bash
# Counts the instructions that the libraries add over raw SDL2: runs the
# seven-call host loop under callgrind at two loop lengths, through the
# libraries and raw, on SDL2's software renderer, and prints the extra
# instructions per call from the slopes (start-up cancels) and the ratio.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DFLATSDL_BENCH=ON >/dev/null
cmake --build build-bench -j "$(nproc)" --target host_loop calls_bench >/dev/null
cd bench/out
short=2000 long=4000 calls=7
count() { # MODE LOOPS -> instructions
  SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software valgrind --tool=callgrind \
    --callgrind-out-file=/dev/null ./host_loop "$1" "$2" 2>&1 >/dev/null |
    sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
}
ours_short=$(count ours $short); ours_long=$(count ours $long)
raw_short=$(count raw $short); raw_long=$(count raw $long)
awk -v os="$ours_short" -v ol="$ours_long" -v rs="$raw_short" -v rl="$raw_long" \
    -v n=$((long - short)) -v c=$calls 'BEGIN {
  ours = (ol - os) / n; raw = (rl - rs) / n;
  printf "instructions per loop of %d calls: ours %.1f, raw SDL2 %.1f\n", c, ours, raw;
  printf "extra instructions per call: %.2f\n", (ours - raw) / c;
  printf "ratio ours / raw: %.5f\n", ours / raw;
}'
