#!/usr/bin/env bash
# Configures and builds everything into build/ (libraries into lib/),
# benchmarks included (built, never timed here).
# Extra arguments go to cmake's configure step.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFLATSDL_BENCH=ON "$@" >/dev/null
cmake --build build -j "$(nproc)"
