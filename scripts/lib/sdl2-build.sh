#!/usr/bin/env bash
# Prints the prefix of an SDL built from Debian's source, building it once
# into the cache (outside the clone) and reusing it while its version stays
# the same:
#
#   bash scripts/lib/sdl2-build.sh windows   # x86_64-w64-mingw32, shared (SDL2.dll)
#   bash scripts/lib/sdl2-build.sh web       # Emscripten, static, no threads
#   bash scripts/lib/sdl2-build.sh portable x86_64|aarch64
#       the SDL2 the packages carry: Debian 12's source package (pinned),
#       built with SDL2's own defaults, so that X11, Wayland, KMSDRM,
#       EGL/GL and every audio backend are loaded at run time when a
#       program asks for them and the library itself needs glibc alone
#       (aarch64 cross-built with Debian's compiler and arm64 headers)
#   bash scripts/lib/sdl2-build.sh linux PACKAGE VERSION SUITE [CMAKE_ARG...]
#       one pinned source package of another Debian release for this
#       machine, shared, with the offscreen driver, e.g.
#       linux libsdl2 2.0.14+dfsg2-3+deb11u1 bullseye
#
# For the web, configuring runs emcc for every check and takes minutes;
# building takes seconds.
set -euo pipefail
platform=${1:?usage: sdl2-build.sh windows|web|portable ARCH|linux ...}
. "$(dirname "$0")/common.sh"
if [ "$platform" = linux ]; then
  package=${2:?usage: sdl2-build.sh linux PACKAGE VERSION SUITE [CMAKE_ARG...]}
  src=$(bash "$root/scripts/lib/sdl2-source.sh" "$2" "${3:?}" "${4:?}")
  shift 4
  extra=("$@")
  # The source folder is PACKAGE-UPSTREAM, e.g. libsdl3-3.2.10+ds.
  version=$(basename "$src")
  version=${version#"$package"-}
  version=${version%%+*}
elif [ "$platform" = portable ]; then
  arch=${2:?usage: sdl2-build.sh portable x86_64|aarch64}
  src=$(bash "$root/scripts/lib/sdl2-source.sh" libsdl2 2.26.5+dfsg-1 bookworm)
  version=2.26.5
else
  src=$(bash "$root/scripts/lib/sdl2-source.sh")
  version=$(sed -n 's/^set(SDL_MAJOR_VERSION \([0-9]*\)).*/\1/p; s/^set(SDL_MINOR_VERSION \([0-9]*\)).*/\1/p; s/^set(SDL_MICRO_VERSION \([0-9]*\)).*/\1/p' "$src/CMakeLists.txt" | paste -sd.)
fi
case "$platform" in
  linux)
    prefix="$cache/linux-$package-$version"
    built="$prefix/.built"
    # Shared, with the offscreen driver (off by default before 2.26) for GL
    # without a display. PulseAudio is linked, not loaded, as Debian builds
    # it: loaded, it unloads libdbus at SDL_Quit and memcheck then reports
    # SDL's D-Bus connection as lost. Both spellings of each option, since
    # 2.0.14 has no SDL_ prefix; the other is ignored.
    configure=(cmake -DSDL_SHARED=ON -DSDL_STATIC=OFF -DVIDEO_OFFSCREEN=ON -DSDL_OFFSCREEN=ON
      -DPULSEAUDIO_SHARED=OFF -DSDL_PULSEAUDIO_SHARED=OFF -DSDL_TESTS=OFF -Wno-dev "${extra[@]}")
    ;;
  portable)
    prefix="$cache/sdl2-$version-portable-$arch"
    built="$prefix/.built"
    # SDL2's defaults load every display and audio backend with dlopen (its
    # *_SHARED options), which Debian turns off to link them; the offscreen
    # driver gives GL without a display. Built paths are kept out of the
    # library's strings.
    configure=(cmake -DSDL_SHARED=ON -DSDL_STATIC=OFF -DSDL_OFFSCREEN=ON -DSDL_TESTS=OFF -Wno-dev
      "-DCMAKE_C_FLAGS=-ffile-prefix-map=$src=SDL2-$version")
    case "$arch" in
      x86_64) ;;
      aarch64)
        # Debian's arm64 development packages (scripts/setup.sh arm) give the
        # headers and the sonames SDL2 records for dlopen.
        export PKG_CONFIG_LIBDIR=/usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig
        configure+=(-DCMAKE_TOOLCHAIN_FILE="$root/cmake/aarch64-linux-gnu.cmake")
        ;;
      *) echo "no portable SDL2 for $arch" >&2; exit 2 ;;
    esac
    ;;
  windows)
    # SDL2.dll ships in the packages: its source and build folders are
    # named relative to themselves (SDL2's __FILE__s) and its PE header
    # holds no link time, so the same source gives the same DLL anywhere.
    prefix="$cache/sdl2-$version-mingw64-reproducible"
    built="$prefix/bin/SDL2.dll"
    configure=(cmake -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake"
      -DSDL_SHARED=ON -DSDL_STATIC=OFF
      "-DCMAKE_C_FLAGS=-ffile-prefix-map=$src=SDL2 -ffile-prefix-map=$cache/build-sdl2-$version-windows=SDL2-build"
      "-DCMAKE_SHARED_LINKER_FLAGS=-Wl,--no-insert-timestamp")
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
# One build of a prefix at a time: two clones would build into one folder.
lock "$(basename "$prefix")"
if [ -f "$built" ]; then
  echo "$prefix"
  exit 0
fi
echo "building ${package:-SDL2} $version for $platform (once; cached in $prefix)" >&2
build="$cache/build-${package:-sdl2}-$version-$platform${arch:+-$arch}"
"${configure[@]}" -S "$src" -B "$build" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_INSTALL_LIBDIR=lib -DSDL_TEST=OFF >&2
cmake --build "$build" -j "$jobs" >&2
if [ "$platform" = portable ]; then
  cmake --install "$build" --strip >&2
else
  cmake --install "$build" >&2
fi
rm -rf "$build"
case "$platform" in linux | portable) touch "$built" ;; esac
echo "$prefix"
