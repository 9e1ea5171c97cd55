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

# koffi (its prebuilt ARM builds among the others), at the locked version.
bash scripts/npm-deps.sh bindings/node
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
  mkdir -p "$stage/bindings/node"
  cp -r bindings/node/index.js bindings/node/png.js bindings/node/demo.js bindings/node/package.json \
    bindings/node/test "$stage/bindings/node/"
  ln -s "$PWD/bindings/node/node_modules" "$stage/bindings/node/node_modules"
  cp tests/edges.json "$stage/tests/"
  echo "$stage"
}

# emulated ROOT TRIPLE QEMU PROGRAM WRAPPER: WRAPPER (a path below ROOT) runs
# ROOT/usr/bin/PROGRAM under qemu, seeing ROOT laid over / and its
# libraries on the loader's path. qemu's -0 gives the program WRAPPER's path
# as its argv[0], so an interpreter that runs itself again (Python's
# sys.executable) goes through qemu again.
emulated() {
  mkdir -p "$(dirname "$1/$5")"
  cat >"$1/$5" <<SH
#!/bin/sh
exec $3 -L "$1" -0 "\$0" -E LD_LIBRARY_PATH="$1/usr/lib/$2" "$1/usr/bin/$4" "\$@"
SH
  chmod +x "$1/$5"
}

# The Python binding under qemu-aarch64 on its two paths: Debian's arm64
# Python unpacked, the fast path cross-built against its headers.
echo "== the Python binding on aarch64, under qemu, on both paths"
py=$(bash scripts/multiarch-root.sh arm64 python3.11-minimal libpython3.11-stdlib libpython3.11-dev)
emulated "$py" aarch64-linux-gnu qemu-aarch64 python3.11 usr/bin/python3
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

# A 32-bit host: Debian's armhf LuaJIT, Python and Node unpacked, each
# binding's tests under qemu-arm (Python and Node without their fast paths).
echo "== the LuaJIT, Python and Node bindings on armhf, under qemu"
root=$(bash scripts/multiarch-root.sh armhf python3.11-minimal libpython3.11-stdlib luajit nodejs)
emulated "$root" arm-linux-gnueabihf qemu-arm python3.11 usr/bin/python3
emulated "$root" arm-linux-gnueabihf qemu-arm luajit qemu-bin/luajit
emulated "$root" arm-linux-gnueabihf qemu-arm node qemu-bin/node
stage=$(hosts armhf)
preload="$PWD/build-armhf/tests/refuse_preload.so"
(cd "$stage/bindings/lua" && PATH="$root/qemu-bin:$PATH" FLATSDL_TEST_PRELOAD="$preload" luajit test_flatsdl.lua)
(cd "$stage/bindings/python" && FLATSDL_PYTHON=ctypes PYTHONDONTWRITEBYTECODE=1 FLATSDL_TEST_PRELOAD="$preload" \
  "$root/usr/bin/python3" -m unittest test_flatsdl)
# Node's process.execPath is the emulated binary, which this machine cannot
# start: once koffi has read it (to tell armhf from armel), the tests' own
# node processes start through the wrapper instead. The test file runs
# directly, since node --test would start it through execPath.
cat >"$root/qemu-bin/exec-path.js" <<'JS'
require(require.resolve('koffi', { paths: [process.cwd()] }));
process.execPath = require('path').join(__dirname, 'node');
JS
log="$PWD/$stage/node.log"
(cd "$stage/bindings/node" && PATH="$root/qemu-bin:$PATH" FLATSDL_NODE=koffi FLATSDL_TEST_PRELOAD="$preload" \
  node -r "$root/qemu-bin/exec-path.js" test/flatsdl.test.js >"$log" 2>&1) || { cat "$log"; exit 1; }
grep '^# \(pass\|fail\|skipped\)' "$log"
