#!/usr/bin/env bash
# The LuaJIT binding under wine, with a LuaJIT for Windows cross-built from
# Debian's source (scripts/lib/luajit-windows.sh): flatsdl.lua and lib/'s DLLs
# (after scripts/windows.sh has put them there) laid out as each of the
# binding's installs lays them out, then tests/windows/lua_from_package.lua
# run from an empty working folder with no folder of ours on PATH and none
# of our DLLs beside luajit.exe. A binding that loads SDL2.dll or a library
# by its bare name finds nothing there and fails.
#
#   bash tests/windows/lua.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
. scripts/lib/common.sh
luajit=$(bash scripts/lib/luajit-windows.sh)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# shellcheck source=wine-host.sh
source tests/windows/wine-host.sh

# Layout name, the folder flatsdl.lua goes in, the folder the DLLs go in:
# the source tree's (lib/ two folders up) and a LuaRocks tree's.
layouts=(
  "tree bindings/lua lib"
  "rock share/lua/5.1 lib/lua/5.1/flatsdl_libs"
)
status=0
for layout in "${layouts[@]}"; do
  read -r name binding libraries <<<"$layout"
  mkdir -p "$out/$name/$binding" "$out/$name/$libraries"
  cp bindings/lua/flatsdl.lua "$out/$name/$binding/"
  cp lib/SDL2.dll lib/glasspane.dll lib/brushwork.dll lib/inputwell.dll lib/clockwork.dll "$out/$name/$libraries/"
  ran=0
  run_until_output "$out/$name.log" pipe env SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software \
    FLATSDL_LIB_DIR= FLATSDL_WINE_LIB_PATH=no bash "$root/cmake/wine-run.sh" "$luajit/luajit.exe" \
    "$(win "$root/tests/windows/lua_from_package.lua")" \
    "$(win "$out/$name/$binding")" "$(win "$out/$name/$libraries")" || ran=$?
  report "lua: the LuaJIT binding" "$name" "$out/$name.log" "$ran" || status=1
done
exit "$status"
