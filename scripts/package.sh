#!/usr/bin/env bash
# Builds what it needs and fills dist/ with the packages users install with
# their own tools, each named with the version the headers give:
#
#   flatsdl-VERSION-linux-x86_64.tar.gz   the install prefix: libraries, headers,
#                                         relocatable pkg-config files, the CMake
#                                         package, the bindings
#   flatsdl-VERSION-linux-aarch64.tar.gz  the same for 64-bit ARM
#   flatsdl-VERSION-windows-x64.zip       the DLLs and SDL2.dll, the headers and
#                                         SDL2's, MinGW (.dll.a) and MSVC (.lib)
#                                         import libraries, the CMake package,
#                                         pkg-config files, a README
#   flatsdl-VERSION.tgz                   the Node package (npm pack), with the
#                                         Linux x64 libraries and SDL2 in
#                                         lib/linux-x64, the arm64 ones in
#                                         lib/linux-arm64 and the Windows x64 DLLs
#                                         and SDL2.dll in lib/win32-x64
#   flatsdl-web-VERSION.tgz               the web package: the binding, its types
#                                         and the module with its WebAssembly inside
#   flatsdl-VERSION-cp310-abi3-manylinux_*.whl   the Python wheel: the binding, its
#                                         fast path, the four libraries and SDL2
#                                         (the portable build), for every CPython from 3.10;
#                                         and the same for aarch64
#   flatsdl-VERSION.tar.gz                its source distribution (the binding)
#   flatsdl-VERSION-1.linux-x86_64.rock   the LuaRocks rock: the LuaJIT binding,
#                                         the four libraries and SDL2
#   go-proxy/                             the Go module as a module proxy folder
#                                         (GOPROXY=file://...), scripts/lib/package/go.sh
#   flatsdl-sys-VERSION.crate, flatsdl-VERSION.crate   the Rust crates (cargo package)
#   flatsdl-jna-VERSION.jar, flatsdl-ffm-VERSION.jar, flatsdl-java-VERSION-maven.tar.gz
#                                         the Java artifacts (scripts/lib/package/java.sh)
#   SHA256SUMS                            of all of them
#
#   bash scripts/package.sh
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib/common.sh
description="Four flat C libraries over SDL2: windows, a 2D renderer, events and a clock"
homepage="https://flatsdl.invalid/"
names=(glasspane brushwork inputwell clockwork)
# Every time inside the packages is the commit's, so that the same commit
# gives the same bytes wherever and whenever it is packaged; the packaging
# tools (wheel, auditwheel) read it too.
SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct 2>/dev/null || date +%s)}
export SOURCE_DATE_EPOCH
# Nor do the packager's umask (the wheel's modes) and locale (sort orders).
umask 022
export LC_ALL=C.UTF-8
# What is packaged: the commit, and whether the tree had changes beside it
# (scripts/reproducible.sh compares only a dist/ made from a commit alone).
packaged="$(git rev-parse HEAD 2>/dev/null || echo none) $(git status --porcelain 2>/dev/null | sha256sum | cut -c1-12)"

# FLATSDL_PACKAGE_CONFIGURE: more arguments for build/'s configure step
# (scripts/reproducible.sh leaves the tests out of its second clone's build).
# shellcheck disable=SC2086
bash scripts/build.sh ${FLATSDL_PACKAGE_CONFIGURE:-}
bash scripts/setup.sh windows
sdl2_windows=$(bash scripts/lib/sdl2-build.sh windows)
FLATSDL_SDL2_PREFIX="$sdl2_windows" cmake --preset windows >/dev/null
cmake --build --preset windows --target glasspane brushwork inputwell clockwork
cp "$sdl2_windows/bin/SDL2.dll" lib/
bash scripts/setup.sh web
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
sdl2_web=$(bash scripts/lib/sdl2-build.sh web)
FLATSDL_SDL2_PREFIX="$sdl2_web" cmake --preset web >/dev/null
cmake --build --preset web
# 64-bit ARM: the libraries cross-built into a folder of their own but
# recording lib/, as the packages lay them out, and both fast paths for them
# (scripts/arm.sh runs the same builds' tests under qemu).
bash scripts/setup.sh arm
cmake --preset aarch64 -B build-aarch64-package -DFLATSDL_TESTS=OFF \
  -DFLATSDL_LIB_FOLDER=lib-aarch64-package -DFLATSDL_LIB_IDENTITY_FOLDER=lib -DFLATSDL_INSTALL=ON >/dev/null
cmake --build build-aarch64-package -j "$jobs"
arm64=$(bash scripts/lib/emulated-hosts.sh arm64)
bash scripts/lib/cross-extensions.sh aarch64-linux-gnu lib-aarch64-package "$arm64" build-aarch64-package/extensions
# The aarch64 tarball's libraries are installed copies, each recording its
# plain file name, as cmake --install lays them out in the x86_64 one, so a
# program linked against them runs from any folder; its fast paths are
# linked against those.
bash scripts/lib/cross-extensions.sh aarch64-linux-gnu build-aarch64-package/installed-lib "$arm64" \
  build-aarch64-package/installed-extensions
# The SDL2 that the wheels, the npm package, the rock and the jars carry
# beside the four libraries (scripts/lib/sdl2-build.sh portable): it needs glibc
# alone and loads X11, Wayland, KMSDRM, EGL/GL and the audio backends when a
# program uses them, so nothing of this machine's tree goes with it.
sdl2_x64="$(bash scripts/lib/sdl2-build.sh portable x86_64)/lib/libSDL2-2.0.so.0"
sdl2_arm64="$(bash scripts/lib/sdl2-build.sh portable aarch64)/lib/libSDL2-2.0.so.0"

rm -rf dist
mkdir -p dist
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT

# The Linux tarball: what cmake --install lays out. The pkg-config files
# find their prefix from their own folder, so it unpacks anywhere.
linux="flatsdl-$version-linux-x86_64"
cmake --install build --prefix "$stage/$linux" >/dev/null
cp LICENSE "$stage/$linux/"
python3 scripts/lib/archive.py tar "dist/$linux.tar.gz" "$stage" "$linux"
# The aarch64 tarball: the same prefix with aarch64's libraries and fast paths.
linux_arm="flatsdl-$version-linux-aarch64"
cp -r "$stage/$linux" "$stage/$linux_arm"
rm "$stage/$linux_arm"/share/flatsdl/python/_flatsdl*.so
cp build-aarch64-package/installed-extensions/_flatsdl*.so "$stage/$linux_arm/share/flatsdl/python/"
cp build-aarch64-package/installed-extensions/flatsdl.node "$stage/$linux_arm/share/flatsdl/node/"
for name in "${names[@]}"; do cp "build-aarch64-package/installed-lib/$name.so" "$stage/$linux_arm/lib/"; done
python3 scripts/lib/archive.py tar "dist/$linux_arm.tar.gz" "$stage" "$linux_arm"

# The Windows zip.
windows="flatsdl-$version-windows-x64"
w="$stage/$windows"
mkdir -p "$w/bin" "$w/include/flatsdl" "$w/include/SDL2" "$w/lib/mingw" "$w/lib/msvc"
for name in "${names[@]}"; do
  cp "lib/$name.dll" "$w/bin/"
  cp "$name/$name.h" "$w/include/flatsdl/"
  cp "lib/$name.dll.a" "$w/lib/mingw/"
  llvm-dlltool -m i386:x86-64 -d "cmake/exports/$name.def" -l "$w/lib/msvc/$name.lib" -D "$name.dll"
done
cp common/flatsdl_api.h "$w/include/flatsdl/"
cp lib/SDL2.dll "$w/bin/"
cp "$sdl2_windows"/include/SDL2/*.h "$w/include/SDL2/"
cp "$sdl2_windows/lib/libSDL2.dll.a" "$w/lib/mingw/"
# SDL2's MSVC import library, from the exports SDL2.dll itself lists.
{
  echo "LIBRARY SDL2.dll"
  echo "EXPORTS"
  x86_64-w64-mingw32-objdump -p lib/SDL2.dll | sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/p' |
    sed -n 's/^[[:space:]]*\[ *[0-9]*\] \(.*\)$/    \1/p'
} >"$stage/SDL2.def"
llvm-dlltool -m i386:x86-64 -d "$stage/SDL2.def" -l "$w/lib/msvc/SDL2.lib" -D SDL2.dll
cp LICENSE "$w/"
sed "s/@VERSION@/$version/g" scripts/lib/package/windows/README.txt >"$w/README.txt"
# A CMake package and pkg-config files, so that a MinGW or MSVC project
# finds the zip as it finds the Linux tarball.
mkdir -p "$w/lib/cmake/flatsdl" "$w/lib/pkgconfig"
cp scripts/lib/package/windows/flatsdlConfig.cmake "$w/lib/cmake/flatsdl/"
sed "s/@VERSION@/$version/g" scripts/lib/package/windows/flatsdlConfigVersion.cmake >"$w/lib/cmake/flatsdl/flatsdlConfigVersion.cmake"
for name in "${names[@]}"; do
  sed -e "s/@VERSION@/$version/g" -e "s/@NAME@/$name/g" scripts/lib/package/windows/flatsdl.pc.in >"$w/lib/pkgconfig/$name.pc"
done
python3 scripts/lib/archive.py zip "dist/$windows.zip" "$stage" "$windows"

# The packaging tools (build, setuptools, auditwheel) at the versions and
# hashes that package-requirements.txt pins, in a venv of their own outside
# the clone: for the wheel and sdist.
venv="$cache/venv-package-$(python3 -c 'import sys; print("%d.%d" % sys.version_info[:2])')"
# Made or refreshed by one clone at a time (the lock held while it is made).
(
  lock "$(basename "$venv")"
  if [ ! -x "$venv/bin/auditwheel" ] || [ scripts/lib/package/requirements.txt -nt "$venv/bin/auditwheel" ]; then
    python3 -m venv "$venv"
    "$venv/bin/pip" install --quiet --require-hashes -r scripts/lib/package/requirements.txt
    touch "$venv/bin/auditwheel"
  fi
)
# The Node package: the binding, its types and, for Linux x64 and arm64,
# the four libraries, the fast path and the SDL2 made to travel
# (libSDL2-2.0.so.0, which the binding loads first by its path).
node="$stage/node"
mkdir -p "$node/lib/linux-x64" "$node/lib/linux-arm64" "$node/lib/win32-x64"
cp bindings/node/index.js bindings/node/checks.js bindings/node/index.d.ts bindings/node/index.mjs \
  bindings/node/index.d.mts LICENSE "$node/"
for name in "${names[@]}"; do
  cp "lib/$name.so" "$node/lib/linux-x64/"
  cp "lib-aarch64-package/$name.so" "$node/lib/linux-arm64/"
  cp "lib/$name.dll" "$node/lib/win32-x64/"
done
cp build/bindings/node/flatsdl.node "$node/lib/linux-x64/" # the Node-API fast path
cp build-aarch64-package/extensions/flatsdl.node "$node/lib/linux-arm64/"
cp "$sdl2_x64" "$node/lib/linux-x64/libSDL2-2.0.so.0"
cp "$sdl2_arm64" "$node/lib/linux-arm64/libSDL2-2.0.so.0"
cp lib/SDL2.dll "$node/lib/win32-x64/"
python3 - "$node/package.json" "$version" "$description" "$homepage" <<'PY'
import json, sys
path, version, description, homepage = sys.argv[1:]
source = json.load(open("bindings/node/package.json"))
package = {
    "name": "flatsdl", "version": version, "description": description, "homepage": homepage,
    "license": "Zlib", "main": "index.js", "types": "index.d.ts", "exports": source["exports"],
    "files": ["index.js", "checks.js", "index.d.ts", "index.mjs", "index.d.mts", "lib/", "LICENSE"],
    "os": ["linux", "win32"], "cpu": ["x64", "arm64"],
    "dependencies": source["dependencies"], "engines": source["engines"],
}
json.dump(package, open(path, "w"), indent=2)
PY
(cd "$node" && npm pack --pack-destination "$root/dist" --loglevel=error >/dev/null)

# The web package: the binding imports the module from ../../lib/, so the
# package keeps that layout.
web="$stage/web"
mkdir -p "$web/bindings/web" "$web/lib"
cp bindings/web/flatsdl.js bindings/web/flatsdl.d.ts "$web/bindings/web/"
cp lib/flatsdl-web.mjs "$web/lib/"
cp LICENSE "$web/"
python3 - "$web/package.json" "$version" "$description" "$homepage" <<'PY'
import json, sys
path, version, description, homepage = sys.argv[1:]
package = {
    "name": "flatsdl-web", "version": version, "description": description + ", for the web",
    "homepage": homepage, "license": "Zlib", "type": "module",
    "exports": {".": {"types": "./bindings/web/flatsdl.d.ts", "default": "./bindings/web/flatsdl.js"}},
    "types": "bindings/web/flatsdl.d.ts",
    "files": ["bindings/", "lib/", "LICENSE"],
}
json.dump(package, open(path, "w"), indent=2)
PY
(cd "$web" && npm pack --pack-destination "$root/dist" --loglevel=error >/dev/null)

python="$stage/python"
mkdir -p "$python/flatsdl"
for file in pyproject.toml setup.py README.md; do
  sed -e "s|@VERSION@|$version|g" -e "s|@DESCRIPTION@|$description|g" -e "s|@HOMEPAGE@|$homepage|g" \
    "scripts/lib/package/python/$file" >"$python/$file"
done
cp LICENSE "$python/"
cp bindings/python/flatsdl.py "$python/flatsdl/__init__.py"
cp bindings/python/flatsdl.pyi "$python/flatsdl/__init__.pyi"
cp bindings/python/py.typed "$python/flatsdl/"
# The sdist first, with the binding alone; then the wheel, with what it runs on.
(cd "$python" && "$venv/bin/python" -m build --sdist --no-isolation -o "$root/dist" . >/dev/null)
# setuptools dates the sdist's members by the staged files' times and its
# gzip header by the clock: rewritten with the commit's date, as the
# tarballs are.
python3 scripts/lib/archive.py retar "dist/flatsdl-$version.tar.gz"
cp build/bindings/python/_flatsdl.abi3.so "$python/flatsdl/"
mkdir -p "$python/flatsdl/lib"
for name in "${names[@]}"; do cp "lib/$name.so" "$python/flatsdl/lib/"; done
cp "$sdl2_x64" "$python/flatsdl/lib/libSDL2-2.0.so.0"
(cd "$python" && "$venv/bin/python" -m build --wheel --no-isolation -o "$stage/wheel" . >/dev/null)
# Everything the wheel needs beyond glibc is in it already: the four
# libraries (the fast path's needs, by their identity ../../lib/NAME.so)
# and SDL2 beside them, which the binding loads first by its path; so
# auditwheel grafts nothing and gives the wheel the oldest manylinux tag
# that the glibc symbol versions of its contents allow.
excludes=(--exclude libSDL2-2.0.so.0)
for name in "${names[@]}"; do excludes+=(--exclude "../../lib/$name.so"); done
PATH="$venv/bin:$PATH" "$venv/bin/auditwheel" repair "${excludes[@]}" -w dist "$stage"/wheel/*.whl >/dev/null 2>&1
# The aarch64 wheel: the same staging with aarch64's fast path, libraries
# and SDL2, tagged for aarch64.
python_arm="$stage/python-aarch64"
cp -r "$python" "$python_arm"
rm -rf "$python_arm/build" "$python_arm"/flatsdl/_flatsdl*.so "$python_arm"/flatsdl/lib/*.so*
cp build-aarch64-package/extensions/_flatsdl*.so "$python_arm/flatsdl/"
for name in "${names[@]}"; do cp "lib-aarch64-package/$name.so" "$python_arm/flatsdl/lib/"; done
cp "$sdl2_arm64" "$python_arm/flatsdl/lib/libSDL2-2.0.so.0"
(cd "$python_arm" && "$venv/bin/python" -m build --wheel --no-isolation -C--build-option=--plat-name=linux_aarch64 \
  -o "$stage/wheel-aarch64" . >/dev/null)
PATH="$venv/bin:$PATH" "$venv/bin/auditwheel" repair "${excludes[@]}" -w dist "$stage"/wheel-aarch64/*.whl >/dev/null 2>&1

# The rock, made by LuaRocks from the staged binding, the libraries and SDL2
# (installed as flatsdl_libs/SDL2.so: LuaRocks names a library by a module
# name; the binding loads it by its path, whatever the file's name).
bash scripts/setup.sh lua-package
rock="$stage/rock"
mkdir -p "$rock/lib"
cp bindings/lua/flatsdl.lua LICENSE "$rock/"
for name in "${names[@]}"; do cp "lib/$name.so" "$rock/lib/"; done
cp "$sdl2_x64" "$rock/lib/SDL2.so"
sed -e "s|@VERSION@|$version|g" -e "s|@DESCRIPTION@|$description|g" -e "s|@HOMEPAGE@|$homepage|g" \
  scripts/lib/package/lua/rock.in >"$rock/flatsdl-$version-1.rockspec"
(cd "$rock" && luarocks --lua-version 5.1 make --pack-binary-rock --deps-mode none --tree "$stage/rocktree" \
  "flatsdl-$version-1.rockspec" >/dev/null && cp ./*.rock "$root/dist/")
# LuaRocks dates the rock's entries by the files' times: rewritten in sorted
# order with the commit's date, as the other zips are.
python3 scripts/lib/archive.py rezip dist/flatsdl-"$version"-1.*.rock

# The Go module, as a module proxy folder: dist/go-proxy/.
bash scripts/lib/package/go.sh >/dev/null

# The Rust crates, packaged and verified by cargo.
bash scripts/lib/package/rust.sh >/dev/null

# The Java artifacts (their jars carry the libraries and SDL2 for
# linux-x86-64, linux-aarch64 and windows-x86-64).
FLATSDL_JAVA_NATIVES_AARCH64=lib-aarch64-package bash scripts/lib/package/java.sh >/dev/null

(cd dist && find . -type f ! -name SHA256SUMS -printf '%P\n' | sort | xargs -d '\n' sha256sum -- >SHA256SUMS)
echo "$packaged" >build/packaged-from
echo "dist/:"
ls -1 dist
