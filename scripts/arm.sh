#!/usr/bin/env bash
# Cross-builds the libraries and their C and C++ tests for 64-bit ARM
# (aarch64, libraries in lib-aarch64/) and 32-bit ARM (armhf, lib-armhf/)
# with Debian's cross compilers, and runs the tests under qemu's user-mode
# emulation: the same suite as the native build, each test binary and every
# fresh process it starts running emulated. Then each binding's own tests on
# Debian's interpreters for both, under qemu too (docs/arm.md). Needs the
# native build's Cython (scripts/build.sh installs it).
#
#   bash scripts/arm.sh
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib/common.sh
bash scripts/setup.sh arm
for preset in aarch64 armhf; do
  echo "== the C and C++ suite for $preset, under qemu (libraries in lib-$preset/; ${SECONDS} s so far)"
  cmake --workflow --preset "$preset"
done

# koffi (its prebuilt ARM builds among the others), at the locked version.
bash scripts/lib/npm-deps.sh bindings/node

# hosts PRESET: a copy of the bindings and the edge table in
# build-PRESET/hosts/, its lib/ the preset's libraries, where a host run under
# qemu finds what it would find in the source tree.
hosts() {
  local stage="build-$1/hosts"
  rm -rf "$stage"
  mkdir -p "$stage/bindings" "$stage/tests" "$stage/api"
  ln -s "$PWD/lib-$1" "$stage/lib"
  cp -r bindings/python bindings/lua "$stage/bindings/"
  find "$stage" -name '__pycache__' -prune -exec rm -rf {} + -o -name '_flatsdl*.so' -exec rm -f {} +
  mkdir -p "$stage/bindings/node"
  cp -r bindings/node/index.js bindings/node/checks.js bindings/node/package.json \
    bindings/node/test "$stage/bindings/node/"
  ln -s "$PWD/bindings/node/node_modules" "$stage/bindings/node/node_modules"
  cp tests/edges.json tests/js_checks.mjs "$stage/tests/"
  cp api/flatsdl.json "$stage/api/"
  mkdir -p "$stage/examples"
  cp -r examples/python examples/lua examples/node "$stage/examples/"
  echo "$stage"
}

# python_tests ROOT STAGE PATH, node_tests ROOT STAGE PATH, lua_tests ROOT
# STAGE: a binding's whole test file, on the path named, under qemu, with the
# cross-built refusal library. Node's test file runs directly: node --test
# would start it through execPath.
python_tests() {
  (cd "$2/bindings/python/test" && FLATSDL_PYTHON=$3 PYTHONDONTWRITEBYTECODE=1 \
    FLATSDL_TEST_PRELOAD="$PWD/../../../../tests/refuse_preload.so" "$1/usr/bin/python3" -m unittest test_flatsdl)
}
node_tests() {
  local log="$PWD/$2/node-$3.log"
  (cd "$2/bindings/node" && PATH="$1/qemu-bin:$PATH" FLATSDL_NODE=$3 \
    FLATSDL_TEST_PRELOAD="$PWD/../../../tests/refuse_preload.so" \
    node -r "$1/qemu-bin/exec-path.js" test/flatsdl.test.js >"$log" 2>&1) || { cat "$log"; return 1; }
  echo "node ($3): $(grep -c '^ok' "$log") passed, $(grep -c '^not ok' "$log") failed"
}
lua_tests() {
  (cd "$2/bindings/lua/test" && PATH="$1/qemu-bin:$PATH" \
    FLATSDL_TEST_PRELOAD="$PWD/../../../../tests/refuse_preload.so" luajit test_flatsdl.lua)
}

# 64-bit: the LuaJIT binding, the Python binding on both its paths and the
# Node binding on its fast path (koffi is the armhf run's), the fast paths
# cross-built against the unpacked headers.
echo "== the LuaJIT, Python and Node bindings on aarch64, under qemu (${SECONDS} s so far)"
emulated=$(bash scripts/lib/emulated-hosts.sh arm64)
stage=$(hosts aarch64)
bash scripts/lib/cross-extensions.sh aarch64-linux-gnu lib-aarch64 "$emulated" build-aarch64/extensions
cp build-aarch64/extensions/_flatsdl.*.so "$stage/bindings/python/"
# The fast path where the source tree keeps it: a lib/linux-arm64 folder
# would be the npm package's layout, which must hold the libraries too.
mkdir -p "$stage/build/bindings/node"
cp build-aarch64/extensions/flatsdl.node "$stage/build/bindings/node/"
lua_tests "$emulated" "$stage"
python_tests "$emulated" "$stage" ctypes
python_tests "$emulated" "$stage" fast
node_tests "$emulated" "$stage" fast

# A 32-bit host: each binding's tests, Python on both its paths, Node on
# koffi (its own 32-bit ARM calls); the Node-API fast path needs 64-bit
# pointers and is not built for armhf.
echo "== the LuaJIT, Python and Node bindings on armhf, under qemu (${SECONDS} s so far)"
emulated=$(bash scripts/lib/emulated-hosts.sh armhf)
stage=$(hosts armhf)
bash scripts/lib/cross-extensions.sh arm-linux-gnueabihf lib-armhf "$emulated" build-armhf/extensions
cp build-armhf/extensions/_flatsdl.*.so "$stage/bindings/python/"
lua_tests "$emulated" "$stage"
python_tests "$emulated" "$stage" ctypes
python_tests "$emulated" "$stage" fast
node_tests "$emulated" "$stage" koffi
# The Go binding on armhf, its event record laid out for 32 bits: cgo
# cross-compiles the libraries into the test binaries against armhf's SDL2,
# and they run under qemu (children too, through FLATSDL_GO_EMULATOR).
echo "== the Go binding on armhf, under qemu (${SECONDS} s so far)"
if command -v go >/dev/null || [ -x /usr/local/go/bin/go ]; then
  for package in . raw; do
    out="$PWD/build-armhf/go-$(basename "$(cd "bindings/go/$package" && pwd)").test"
    (cd bindings/go && CGO_ENABLED=1 GOARCH=arm GOARM=7 CC=arm-linux-gnueabihf-gcc CXX=arm-linux-gnueabihf-g++ \
      PKG_CONFIG_LIBDIR=/usr/lib/arm-linux-gnueabihf/pkgconfig:/usr/share/pkgconfig \
      bash "$PWD/../../scripts/go.sh" test -c -o "$out" "./$package")
    (cd "bindings/go/$package" && QEMU_LD_PREFIX=/ FLATSDL_GO_EMULATOR=qemu-arm SDL_VIDEODRIVER=dummy \
      SDL_RENDER_DRIVER=software qemu-arm "$out" -test.count=1)
  done
else
  echo "no go here: the Go binding is not run on armhf"
fi
echo "ARM: all passed in ${SECONDS} s"
