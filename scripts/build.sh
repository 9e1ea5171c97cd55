#!/usr/bin/env bash
# Configures and builds everything into build/ (libraries into lib/): the
# libraries, the tests, the demo and the benchmarks (built, never timed
# here). Extra arguments go to cmake's configure step.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib/common.sh
bash scripts/setup.sh
# The Python fast path is built with the headers of the python3 first on
# PATH; being for the stable ABI, it serves every CPython from 3.10 on.
python=$(python3 -c 'import sys; print(sys.executable)')
cmake --preset default -DPython3_EXECUTABLE="$python" "$@" >/dev/null
cmake --build --preset default
# The Node binding's one dependency, koffi, at the version its lockfile pins.
bash scripts/lib/npm-deps.sh bindings/node
