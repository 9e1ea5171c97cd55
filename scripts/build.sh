#!/usr/bin/env bash
# Configures and builds everything into build/ (libraries into lib/): the
# libraries, the tests, the demo and the benchmarks (built, never timed
# here). Extra arguments go to cmake's configure step.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
# The Python fast path is built for the python3 first on PATH, with the
# Cython that build-requirements.txt pins, installed once outside the clone.
python=$(python3 -c 'import sys; print(sys.executable)')
cache=${FLATSDL_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/flatsdl}
cython="$cache/cython-$(sed -n 's/^cython==\([^ ]*\) .*/\1/p' scripts/build-requirements.txt)"
if [ ! -f "$cython/Cython/__init__.py" ]; then
  rm -rf "$cython"
  "$python" -m pip install --quiet --disable-pip-version-check --root-user-action=ignore --require-hashes --no-deps \
    --only-binary=:all: --implementation py --platform any --target "$cython" -r scripts/build-requirements.txt
fi
cmake --preset default -DPython3_EXECUTABLE="$python" -DFLATSDL_CYTHON_PATH="$cython" "$@" >/dev/null
cmake --build build -j "$(nproc)"
# The Node binding's one dependency, koffi, at the version its lockfile pins.
bash scripts/npm-deps.sh bindings/node
