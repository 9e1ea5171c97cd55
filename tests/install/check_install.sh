#!/usr/bin/env bash
# Installs the build into a fresh prefix P and uses it as a host would: a C
# program built with pkg-config, another with find_package(flatsdl), each
# run from the folder it was built in, outside P, and every binding (Python
# with its types, LuaJIT, Node) from P/share/flatsdl loading P/lib.
#
#   check_install.sh BUILD_DIR
set -euo pipefail
build=$(cd "${1:?usage: check_install.sh BUILD_DIR}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
prefix=$(mktemp -d)
work=$(mktemp -d)
trap 'rm -rf "$prefix" "$work"' EXIT
status=0
fail() { echo "FAIL: $*"; status=1; }

cmake --install "$build" --prefix "$prefix" >/dev/null
names="glasspane brushwork inputwell clockwork"
for name in $names; do
  for f in "lib/$name.so" "include/flatsdl/$name.h" "lib/pkgconfig/$name.pc"; do
    [ -f "$prefix/$f" ] || fail "$f is not installed"
  done
  soname=$(readelf -d "$prefix/lib/$name.so" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p')
  # Installed, a library's identity is its plain name, found through the
  # RUNPATH that pkg-config and the CMake package give a program.
  [ "$soname" = "$name.so" ] || fail "installed $name records itself as '$soname'"
done
[ -f "$prefix/lib/cmake/flatsdl/flatsdlConfig.cmake" ] || fail "no CMake package"
for f in include/flatsdl/flatsdl_api.h share/flatsdl/python/flatsdl.py share/flatsdl/python/flatsdl.pyi \
  share/flatsdl/python/py.typed share/flatsdl/lua/flatsdl.lua share/flatsdl/node/index.js share/flatsdl/node/checks.js \
  share/flatsdl/node/index.d.ts share/flatsdl/node/package.json; do
  [ -f "$prefix/$f" ] || fail "$f is not installed"
done

export PKG_CONFIG_PATH="$prefix/lib/pkgconfig"
export SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software
version=$(pkg-config --modversion glasspane)
[ "$(pkg-config --variable=library brushwork)" = "$prefix/lib/pkgconfig/../../lib/brushwork.so" ] ||
  fail "library variable is $(pkg-config --variable=library brushwork)"
want="version $version pixel ff1e140a clock 1"

# runs NAME PROGRAM: PROGRAM prints what the host should, run from its own
# folder and from another one, with no library path set.
runs() {
  local got
  for from in "$(dirname "$2")" /; do
    got=$(cd "$from" && env -u LD_LIBRARY_PATH "$2") || { fail "$1 host failed from $from"; continue; }
    [ "$got" = "$want" ] || fail "$1 host printed '$got' from $from, not '$want'"
  done
}

# pkg-config
mkdir -p "$work/pkg-config"
# shellcheck disable=SC2046,SC2086
cc -std=c11 -Wall -Werror "$here/host.c" -o "$work/pkg-config/host" $(pkg-config --cflags --libs $names)
runs pkg-config "$work/pkg-config/host"

# find_package, as its users build: cmake -B build && cmake --build build && ./build/host
cmake -S "$here/consumer" -B "$work/consumer-build" -DCMAKE_PREFIX_PATH="$prefix" \
  -DHOST_SOURCE="$here/host.c" >/dev/null
cmake --build "$work/consumer-build" >/dev/null
runs find_package "$work/consumer-build/host"

# The Python binding, installed beside the libraries
# The fast path the build made is installed beside it, and used from there.
fast=no
ls "$build"/bindings/python/_flatsdl*.so >/dev/null 2>&1 && fast=yes
got=$(cd / && python3 - "$prefix" "$fast" <<'PY'
import os, sys
prefix = sys.argv[1]
sys.path.insert(0, os.path.join(prefix, "share", "flatsdl", "python"))
import flatsdl as f
assert os.path.samefile(f.LIB_DIR, os.path.join(prefix, "lib")), f.LIB_DIR
assert f.FAST == (sys.argv[2] == "yes"), f"FAST is {f.FAST}"
window = f.createWin(b"installed", 0, 0, 16, 16, 0)
renderer = f.createRenderer(window)
f.renderFillRect(renderer, 0, 0, 16, 16, 10, 20, 30, 255)
print(tuple(f.read_pixels(renderer, 16, 16)[:4]))
f.freeRender(renderer)
f.closeWin(window)
PY
) || fail "Python binding failed"
[ "$got" = "(10, 20, 30, 255)" ] || fail "Python binding read '$got'"

# The LuaJIT binding
if command -v luajit >/dev/null; then
  got=$(cd / && luajit -e "package.path = '$prefix/share/flatsdl/lua/?.lua;' .. package.path
    local f = require('flatsdl')
    assert(f.LIB_DIR == '$prefix/lib', f.LIB_DIR)
    local window = f.createWin('installed', 0, 0, 16, 16, 0)
    local renderer = f.createRenderer(window)
    f.renderFillRect(renderer, 0, 0, 16, 16, 10, 20, 30, 255)
    print(table.concat({ f.read_pixels(renderer, 16, 16):byte(1, 4) }, ','))
    f.freeRender(renderer)
    f.closeWin(window)") || fail "LuaJIT binding failed"
  [ "$got" = "10,20,30,255" ] || fail "LuaJIT binding read '$got'"
elif [ -n "${CI:-}" ]; then
  fail "luajit is missing"
fi

# The Node binding, with koffi from the source tree's own pinned install
if command -v node >/dev/null; then
  got=$(cd / && NODE_PATH="$here/../../bindings/node/node_modules" node -e "
    const f = require('$prefix/share/flatsdl/node');
    const path = require('path');
    if (path.resolve(f.LIB_DIR) !== path.resolve('$prefix/lib')) throw new Error(f.LIB_DIR);
    if (f.FAST !== require('fs').existsSync('$build/bindings/node/flatsdl.node')) throw new Error('FAST is ' + f.FAST);
    const window = f.createWin('installed', 0, 0, 16, 16, 0);
    const renderer = f.createRenderer(window);
    f.renderFillRect(renderer, 0, 0, 16, 16, 10, 20, 30, 255);
    console.log([...f.read_pixels(renderer, 16, 16).subarray(0, 4)].join(','));
    f.freeRender(renderer);
    f.closeWin(window);") || fail "Node binding failed"
  [ "$got" = "10,20,30,255" ] || fail "Node binding read '$got'"
elif [ -n "${CI:-}" ]; then
  fail "node is missing"
fi

[ $status = 0 ] && echo "install: layout, pkg-config, find_package, Python, LuaJIT and Node hosts all hold"
exit $status
