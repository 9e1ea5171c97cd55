#!/usr/bin/env bash
# Prints the prefix of SDL2 built from Debian's source for another platform,
# building it once into the cache (outside the clone) and reusing it while
# SDL2's version stays the same:
#
#   bash scripts/sdl2-build.sh windows   # x86_64-w64-mingw32, shared (SDL2.dll)
#   bash scripts/sdl2-build.sh web       # Emscripten, static, no threads
#
# For the web, configuring runs emcc for every check and takes minutes;
# building takes seconds.
set -euo pipefail
platform=${1:?usage: sdl2-build.sh windows|web}
root=$(cd "$(dirname "$0")/.." && pwd)
cache=${FLATSDL_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/flatsdl}
src=$(bash "$root/scripts/sdl2-source.sh")
version=$(sed -n 's/^set(SDL_MAJOR_VERSION \([0-9]*\)).*/\1/p; s/^set(SDL_MINOR_VERSION \([0-9]*\)).*/\1/p; s/^set(SDL_MICRO_VERSION \([0-9]*\)).*/\1/p' "$src/CMakeLists.txt" | paste -sd.)
case "$platform" in
  windows)
    prefix="$cache/sdl2-$version-mingw64"
    built="$prefix/bin/SDL2.dll"
    configure=(cmake -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake"
      -DSDL_SHARED=ON -DSDL_STATIC=OFF)
    ;;
  web)
    prefix="$cache/sdl2-$version-emscripten"
    built="$prefix/lib/libSDL2.a"
    # Debian's emcc runs on this node only with Debian's node modules in reach.
    export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
    configure=(emcmake cmake -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_THREADS=OFF)
    ;;
  *) echo "no platform $platform" >&2; exit 2 ;;
esac
if [ -f "$built" ]; then
  echo "$prefix"
  exit 0
fi
echo "building SDL2 $version for $platform (once; cached in $prefix)" >&2
build="$cache/build-sdl2-$version-$platform"
"${configure[@]}" -S "$src" -B "$build" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$prefix" -DSDL_TEST=OFF >&2
cmake --build "$build" -j "$(nproc)" >&2
cmake --install "$build" >&2
rm -rf "$build"
echo "$prefix"
