#!/usr/bin/env bash
# The Linux suite (the GCC build in build/, the bindings' tests included)
# against the SDL2 that users have besides this machine's own:
#
#   2.0.14        Debian 11, the oldest SDL2 the libraries support
#   2.32.4        Debian 13
#   sdl2-compat   2.32.54 over SDL3 3.2.10, Debian 13's SDL2 API on SDL3
#
# Each is built once from Debian's source package at a pinned version and
# cached outside the clone (~/.cache/flatsdl/linux-*), then loaded in place
# of the system's through LD_LIBRARY_PATH. Every run starts by saying which
# SDL actually loaded, and fails if it is not the one meant.
#
#   bash scripts/compat.sh
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib/common.sh
bash scripts/setup.sh
[ -f build/CMakeCache.txt ] && [ -x build/tests/loaded_sdl ] || bash scripts/build.sh

sdl2_2014=$(bash scripts/lib/sdl2-build.sh linux libsdl2 2.0.14+dfsg2-3+deb11u1 bullseye \
  -DVIDEO_WAYLAND=OFF) # 2.0.14's Wayland code predates this machine's libwayland
sdl2_2324=$(bash scripts/lib/sdl2-build.sh linux libsdl2 2.32.4+dfsg-1 trixie)
sdl3=$(bash scripts/lib/sdl2-build.sh linux libsdl3 3.2.10+ds-1 trixie)
compat=$(bash scripts/lib/sdl2-build.sh linux sdl2-compat 2.32.54+ds-1 trixie \
  -DCMAKE_PREFIX_PATH="$sdl3" -DSDL2COMPAT_TESTS=OFF)

# The oldest supported SDL2: the libraries build against its own headers
# (as on Debian 11) and call no SDL function that it lacks.
echo "== the libraries against SDL2 2.0.14's headers (libraries in lib-sdl2.0.14/)"
FLATSDL_SDL2_PREFIX="$sdl2_2014" cmake --preset oldest-sdl2 >/dev/null
cmake --build --preset oldest-sdl2
nm -D --defined-only "$sdl2_2014/lib/libSDL2-2.0.so.0" | awk '{print $3}' | sort -u >build-sdl2.0.14/sdl.symbols
for folder in lib lib-sdl2.0.14; do
  missing=$(for name in glasspane brushwork inputwell clockwork; do
    nm -D --undefined-only "$folder/$name.so" | awk '$2 ~ /^SDL_/ {print $2}'
  done | sort -u | comm -23 - build-sdl2.0.14/sdl.symbols)
  if [ -n "$missing" ]; then
    echo "$folder/ calls what SDL2 2.0.14 lacks: $missing" >&2
    exit 1
  fi
done
echo "built; every SDL function that lib/ and lib-sdl2.0.14/ call is in 2.0.14"

# The installed pkg-config files resolve against 2.0.14's own sdl2.pc, as on
# Debian 11: a host builds through them and runs on that SDL2.
echo "== a pkg-config host against SDL2 2.0.14's sdl2.pc"
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install build --prefix "$prefix" >/dev/null
(
  export PKG_CONFIG_PATH="$prefix/lib/pkgconfig:$sdl2_2014/lib/pkgconfig"
  sdl=$(pkg-config --modversion sdl2)
  [ "$sdl" = 2.0.14 ] || { echo "pkg-config found SDL2 $sdl, not 2.0.14's sdl2.pc" >&2; exit 1; }
  mkdir -p "$prefix/hosts/pkg-config"
  # shellcheck disable=SC2046
  cc -std=c11 -Wall -Werror tests/install/host.c -o "$prefix/hosts/pkg-config/host" \
    $(pkg-config --cflags --libs glasspane brushwork inputwell clockwork)
  got=$(cd "$prefix/hosts/pkg-config" && LD_LIBRARY_PATH="$sdl2_2014/lib" SDL_VIDEODRIVER=dummy \
    SDL_RENDER_DRIVER=software ./host)
  case "$got" in "version $(pkg-config --modversion glasspane) pixel ff1e140a clock 1") ;;
  *) echo "the host printed '$got'" >&2; exit 1 ;; esac
  echo "a host builds through the pkg-config files with SDL2 2.0.14's sdl2.pc and runs: $got"
)

run() { # LIBRARY_PATH EXPECTED
  echo "== the Linux suite on SDL $2"
  # The build's own library folders first, SDL's second: sdl2-compat loads
  # libSDL3.so.0 by name, so SDL3's folder must be on the path as well.
  (
    export LD_LIBRARY_PATH="$1${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"
    export FLATSDL_EXPECT_SDL="$2"
    (cd tests/compat && SDL_VIDEODRIVER=dummy ../../build/tests/loaded_sdl)
    ctest --preset default
  )
}
run "$sdl2_2014/lib" 2.0.14
run "$sdl2_2324/lib" 2.32.4
run "$compat/lib:$sdl3/lib" "2.32.54 over SDL3 3.2.10"
