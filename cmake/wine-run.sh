#!/usr/bin/env bash
# Runs a Windows program under wine64 for the cross-built tests: a private
# prefix (FLATSDL_WINEPREFIX, made on first use), the project's lib/ (the
# four DLLs and SDL2.dll) and the folders of the mingw runtime DLLs that
# test programs need (libstdc++, libgcc, winpthread) on WINEPATH, and no
# wine chatter.
set -euo pipefail
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
# One prefix per clone: wine's server is per prefix, and two clones' runs in
# one prefix reset each other's connections.
. "$(dirname "$0")/../scripts/lib/common.sh"
export WINEPREFIX=${FLATSDL_WINEPREFIX:-$cache/wineprefix-$clone_key}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
gcc_dir=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")
lib_dir=$(cd "$(dirname "$0")/../lib" && pwd)
export WINEPATH="$gcc_dir;/usr/x86_64-w64-mingw32/lib"
# FLATSDL_WINE_LIB_PATH=no leaves lib/ off the path, for a host that must
# find the DLLs by their path alone.
[ "${FLATSDL_WINE_LIB_PATH:-}" = "no" ] || WINEPATH="Z:${lib_dir//\//\\};$WINEPATH"
# FLATSDL_WINE_EXTRA_PATH puts one more folder first, e.g. a package's bin/.
[ -z "${FLATSDL_WINE_EXTRA_PATH:-}" ] || WINEPATH="Z:${FLATSDL_WINE_EXTRA_PATH//\//\\};$WINEPATH"
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  mkdir -p "$WINEPREFIX"
  "$wine" wineboot -i >/dev/null 2>&1 || true
fi
exec "$wine" "$@"
