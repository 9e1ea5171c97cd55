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

cache=${FLATSDL_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/flatsdl}
cython="$cache/cython-$(sed -n 's/^cython==\([^ ]*\) .*/\1/p' scripts/build-requirements.txt)"

# hosts PRESET: a copy of the bindings and the edge table in
# build-PRESET/hosts/, its lib/ the preset's libraries, where a host run under
# qemu finds what it would find in the source tree.
hosts() {
  local stage="build-$1/hosts"
  rm -rf "$stage"
  mkdir -p "$stage/bindings" "$stage/tests"
  ln -s "$PWD/lib-$1" "$stage/lib"
  cp -r bindings/python bindings/lua "$stage/bindings/"
  find "$stage" -name '__pycache__' -prune -exec rm -rf {} + -o -name '_flatsdl*.so' -exec rm -f {} +
  cp tests/edges.json "$stage/tests/"
  echo "$stage"
}

# emulated ROOT TRIPLE QEMU NAME PROGRAM: ROOT/usr/bin/NAME runs PROGRAM
# (a path below ROOT/usr/bin) under qemu with the unpacked libraries on the
# loader's path. qemu's -0 gives the program NAME's path as its argv[0], so
# an interpreter that re-runs itself (sys.executable) goes through qemu again.
emulated() {
  cat >"$1/usr/bin/$4" <<SH
#!/bin/sh
here=\$(dirname "\$0")
exec $3 -L / -0 "\$0" -E LD_LIBRARY_PATH="\$here/../lib/$2" "\$here/$5" "\$@"
SH
  chmod +x "$1/usr/bin/$4"
}

# The Python binding under qemu-aarch64 on its two paths: Debian's arm64
# Python unpacked, the fast path cross-built against its headers.
echo "== the Python binding on aarch64, under qemu, on both paths"
py=$(bash scripts/multiarch-root.sh arm64 python3.11-minimal libpython3.11-stdlib libpython3.11-dev)
emulated "$py" aarch64-linux-gnu qemu-aarch64 python3 python3.11
stage=$(hosts aarch64)
PYTHONPATH="$cython" python3 -m cython -3 -o "build-aarch64/_flatsdl.c" bindings/python/_flatsdl.pyx
aarch64-linux-gnu-gcc -shared -fPIC -O2 -w -D_REENTRANT -I/usr/include/SDL2 \
  -I"$py/usr/include/python3.11" -I"$py/usr/include" \
  -Iglasspane -Ibrushwork -Iinputwell -Iclockwork -Icommon "build-aarch64/_flatsdl.c" \
  lib-aarch64/glasspane.so lib-aarch64/brushwork.so lib-aarch64/inputwell.so lib-aarch64/clockwork.so \
  -o "$stage/bindings/python/_flatsdl.cpython-311-aarch64-linux-gnu.so"
for path in ctypes fast; do
  (cd "$stage/bindings/python" && FLATSDL_PYTHON=$path PYTHONDONTWRITEBYTECODE=1 \
    FLATSDL_TEST_PRELOAD="$PWD/../../../tests/refuse_preload.so" "$py/usr/bin/python3" -m unittest test_flatsdl)
done
