#!/usr/bin/env bash
# The LuaJIT binding under wine, with a LuaJIT for Windows cross-built from
# Debian's source (scripts/luajit-windows.sh): flatsdl.lua and lib/'s DLLs
# (after scripts/windows.sh has put them there) laid out as each of the
# binding's installs lays them out, then tests/windows/lua_from_package.lua
# run from an empty working folder with no folder of ours on PATH and none
# of our DLLs beside luajit.exe. A binding that loads SDL2.dll or a library
# by its bare name finds nothing there and fails.
#
#   bash tests/windows/lua.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
luajit=$(bash scripts/luajit-windows.sh)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
win() { local p=$1; echo "Z:${p//\//\\}"; }

# Layout name, the folder flatsdl.lua goes in, the folder the DLLs go in:
# the source tree's (lib/ two folders up) and a LuaRocks tree's.
layouts=(
  "tree bindings/lua lib"
  "rock share/lua/5.1 lib/lua/5.1/flatsdl_libs"
)
mkdir -p "$out/elsewhere"
status=0
for layout in "${layouts[@]}"; do
  read -r name binding libraries <<<"$layout"
  mkdir -p "$out/$name/$binding" "$out/$name/$libraries"
  cp bindings/lua/flatsdl.lua "$out/$name/$binding/"
  cp lib/SDL2.dll lib/glasspane.dll lib/brushwork.dll lib/inputwell.dll lib/clockwork.dll "$out/$name/$libraries/"
  # Under load, wine now and then ends a program before it runs, with no
  # output at all: such a run gets one more try. A run that printed
  # anything counts as it is.
  for _ in 1 2; do
    ran=0
    (cd "$out/elsewhere" && SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software FLATSDL_LIB_DIR= \
      FLATSDL_WINE_LIB_PATH=no bash "$root/cmake/wine-run.sh" "$luajit/luajit.exe" \
      "$(win "$root/tests/windows/lua_from_package.lua")" \
      "$(win "$out/$name/$binding")" "$(win "$out/$name/$libraries")" 2>&1 |
      tr -d '\r' >"$out/$name.log") || ran=$?
    [ -s "$out/$name.log" ] && break
  done
  if [ "$ran" -eq 0 ] && grep -qx PASS "$out/$name.log"; then
    echo "lua: the LuaJIT binding loads from its own folder under wine ($name layout)"
  else
    echo "FAIL: the LuaJIT binding under wine, $name layout"
    cat "$out/$name.log"
    status=1
  fi
done
exit "$status"
