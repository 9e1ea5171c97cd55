#!/usr/bin/env bash
# Every package in dist/ installed into a new, empty place, as its users
# install it, and a small host run against it from outside the tree:
#   the Linux tarball unpacked, a pkg-config host two levels below it;
#   the Windows zip unpacked, a MinGW host linked through its .dll.a files
#     and one linked through its .lib files with auto-import off (as MSVC
#     links), both run under wine with the zip's DLLs beside them, as the
#     zip's README says, and the project's lib/ left off wine's path;
#   the Node package into a fresh npm project;
#   the web package into a fresh npm project whose page is served to
#     headless Chromium;
#   the Python wheel into a fresh venv (the fast path and its own SDL2 in
#     use), the sdist into another with the libraries named by
#     FLATSDL_LIB_DIR;
#   the rock into a fresh LuaRocks tree;
#   for aarch64, under qemu with Debian's arm64 Python and Node: the
#     tarball's libraries checked and its Python binding run on them, the
#     wheel unpacked by pip into a fresh folder, the Node package's
#     lib/linux-arm64 from the fresh npm project (fast paths in use).
# Also: SHA256SUMS holds for every package.
#
#   bash tests/packages/check_packages.sh     (after bash scripts/package.sh)
set -u
cd "$(dirname "$0")/../.."
root=$PWD
dist=$root/dist
version=$(sed -n 's/^#define GLASSPANE_VERSION_\(MAJOR\|MINOR\|PATCH\) \([0-9]*\)$/\2/p' glasspane/glasspane.h | paste -sd.)
status=0
fail() { echo "FAIL: $*"; status=1; }
place=$(mktemp -d)
trap 'rm -rf "$place"' EXIT
export SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software
unset DISPLAY WAYLAND_DISPLAY

(cd "$dist" && sha256sum --quiet -c SHA256SUMS) || fail "SHA256SUMS does not hold"

# The Linux tarball
tar -xzf "$dist/flatsdl-$version-linux-x86_64.tar.gz" -C "$place"
prefix="$place/flatsdl-$version-linux-x86_64"
mkdir -p "$prefix/hosts/mine"
# shellcheck disable=SC2046
cc -std=c11 -Wall -Werror tests/install/host.c -o "$prefix/hosts/mine/host" \
  $(PKG_CONFIG_PATH="$prefix/lib/pkgconfig" pkg-config --cflags --libs glasspane brushwork inputwell clockwork) ||
  fail "no host builds against the tarball"
got=$(cd "$prefix/hosts/mine" && ./host) || fail "the tarball's host failed"
[ "$got" = "version $version pixel ff1e140a clock 1" ] || fail "the tarball's host printed '$got'"
echo "tarball: a pkg-config host runs from two levels below it"

# The Windows zip
(cd "$place" && python3 -m zipfile -e "$dist/flatsdl-$version-windows-x64.zip" .)
zip="$place/flatsdl-$version-windows-x64"
mkdir -p "$place/win"
x86_64-w64-mingw32-gcc -DSDL_MAIN_HANDLED -I"$zip/include/flatsdl" -I"$zip/include/SDL2" \
  tests/windows/msvc_style_host.c "$zip"/lib/mingw/*.dll.a -o "$place/win/mingw.exe" ||
  fail "no MinGW host links against the zip's .dll.a files"
x86_64-w64-mingw32-gcc -DSDL_MAIN_HANDLED -I"$zip/include/flatsdl" -I"$zip/include/SDL2" \
  tests/windows/msvc_style_host.c "$zip"/lib/msvc/*.lib -Wl,--disable-auto-import -o "$place/win/msvc.exe" ||
  fail "no host links against the zip's .lib files without auto-import"
cp "$zip"/bin/*.dll "$place/win/"
for host in mingw msvc; do
  got=$(cd "$place/win" && FLATSDL_WINE_LIB_PATH=no bash "$root/cmake/wine-run.sh" "$place/win/$host.exe" 2>&1 | tr -d '\r')
  printf '%s\n' "$got" | grep -qx "all hold" || fail "the zip's $host host: $got"
done
for name in glasspane brushwork inputwell clockwork; do
  names=$(x86_64-w64-mingw32-nm "$zip/lib/msvc/$name.lib" | sed -n 's/^.* I __imp_//p' | wc -l)
  [ "$names" -gt 0 ] || fail "$name.lib names no export"
done
echo "zip: a MinGW host and an MSVC-style host link and run under wine"

# The Node package
mkdir -p "$place/node-project"
(
  cd "$place/node-project" && npm init -y >/dev/null &&
    npm install --no-audit --no-fund --loglevel=error "$dist/flatsdl-$version.tgz" >/dev/null
) || fail "the Node package does not install"
node_host="
  const f = require('flatsdl');
  const window = f.createWin('packaged', 0, 0, 16, 16, 0);
  const renderer = f.createRenderer(window);
  f.renderFillRect(renderer, 0, 0, 16, 16, 10, 20, 30, 255);
  console.log([...f.read_pixels(renderer, 16, 16).subarray(0, 4)].join(','), f.LIB_DIR.includes('node_modules'), f.FAST);
  f.freeRender(renderer);
  f.closeWin(window);"
got=$(cd "$place/node-project" && node -e "$node_host") || fail "the Node package's host failed"
[ "$got" = "10,20,30,255 true true" ] || fail "the Node package's host printed '$got'"
echo "node: the package runs from a fresh npm project, on its own libraries and fast path"

# The web package
mkdir -p "$place/web-project"
(
  cd "$place/web-project" && npm init -y >/dev/null &&
    npm install --no-audit --no-fund --loglevel=error "$dist/flatsdl-web-$version.tgz" >/dev/null
) || fail "the web package does not install"
node tests/packages/web_page.mjs "$place/web-project" || fail "the web package's page failed"

# The Python wheel, and the sdist
python_host='
import os, sys, flatsdl as f
window = f.createWin(b"packaged", 0, 0, 16, 16, 0)
renderer = f.createRenderer(window)
f.renderFillRect(renderer, 0, 0, 16, 16, 10, 20, 30, 255)
sdl = sorted({line.split()[-1] for line in open("/proc/self/maps") if "libSDL2" in line})
print(f.FAST, tuple(f.read_pixels(renderer, 16, 16)[:4]), [os.path.basename(os.path.dirname(p)) for p in sdl])
f.freeRender(renderer)
f.closeWin(window)'
python3 -m venv "$place/wheel-venv"
"$place/wheel-venv/bin/pip" install --quiet --no-deps "$dist"/flatsdl-"$version"-*x86_64.whl || fail "the wheel does not install"
got=$(cd / && "$place/wheel-venv/bin/python" -c "$python_host") || fail "the wheel's host failed"
[ "$got" = "True (10, 20, 30, 255) ['flatsdl.libs']" ] || fail "the wheel's host printed '$got'"
echo "wheel: installs into a fresh venv; its fast path and its own SDL2 are in use"
python3 -m venv "$place/sdist-venv"
"$place/sdist-venv/bin/pip" install --quiet "$dist/flatsdl-$version.tar.gz" || fail "the sdist does not install"
got=$(cd / && FLATSDL_LIB_DIR="$prefix/lib" "$place/sdist-venv/bin/python" -c "$python_host") ||
  fail "the sdist's host failed"
case "$got" in "False (10, 20, 30, 255) "*) ;; *) fail "the sdist's host printed '$got'" ;; esac
echo "sdist: installs into a fresh venv and runs on the libraries FLATSDL_LIB_DIR names"

# The rock
luarocks --lua-version 5.1 install --tree "$place/rocks" "$dist"/flatsdl-"$version"-1.*.rock >/dev/null 2>&1 ||
  fail "the rock does not install"
got=$(cd / && eval "$(luarocks --lua-version 5.1 path --tree "$place/rocks")" && luajit -e "
  local f = require('flatsdl')
  local window = f.createWin('packaged', 0, 0, 16, 16, 0)
  local renderer = f.createRenderer(window)
  f.renderFillRect(renderer, 0, 0, 16, 16, 10, 20, 30, 255)
  print(table.concat({ f.read_pixels(renderer, 16, 16):byte(1, 4) }, ',') .. ' ' .. tostring(f.LIB_DIR:find('$place/rocks', 1, true) == 1))
  f.freeRender(renderer)
  f.closeWin(window)") || fail "the rock's host failed"
[ "$got" = "10,20,30,255 true" ] || fail "the rock's host printed '$got'"
echo "rock: installs into a fresh LuaRocks tree and runs on its own libraries"

# aarch64, under qemu: the same hosts on Debian's arm64 interpreters.
arm64=$(bash scripts/emulated-hosts.sh arm64)
tar -xzf "$dist/flatsdl-$version-linux-aarch64.tar.gz" -C "$place"
prefix_arm="$place/flatsdl-$version-linux-aarch64"
bash tests/check_libraries.sh "$prefix_arm/lib" >/dev/null || fail "the aarch64 tarball's libraries: $(bash tests/check_libraries.sh "$prefix_arm/lib")"
got=$(cd / && PYTHONPATH="$prefix_arm/share/flatsdl/python" "$arm64/usr/bin/python3" -c "$python_host") ||
  fail "the aarch64 tarball's Python host failed"
[ "$got" = "True (10, 20, 30, 255) ['aarch64-linux-gnu']" ] || fail "the aarch64 tarball's Python host printed '$got'"
echo "tarball (aarch64): its libraries hold; its Python binding runs on them under qemu, fast path in use"
# pip here installs for the emulated Python: its version, and the platform
# tags its glibc accepts (2.17 to 2.36, Debian 12's).
arm64_python=$("$arm64/usr/bin/python3" -c 'import sys; print("%d%d" % sys.version_info[:2])')
platforms=()
for minor in $(seq 17 36); do platforms+=(--platform "manylinux_2_${minor}_aarch64"); done
python3 -m pip install --quiet --no-deps --disable-pip-version-check --root-user-action=ignore --target "$place/wheel-aarch64" \
  "${platforms[@]}" --python-version "$arm64_python" --implementation cp --only-binary=:all: \
  "$dist"/flatsdl-"$version"-*aarch64.whl ||
  fail "the aarch64 wheel does not install"
got=$(cd / && PYTHONPATH="$place/wheel-aarch64" "$arm64/usr/bin/python3" -c "$python_host") ||
  fail "the aarch64 wheel's host failed"
[ "$got" = "True (10, 20, 30, 255) ['flatsdl.libs']" ] || fail "the aarch64 wheel's host printed '$got'"
echo "wheel (aarch64): installs; under qemu its fast path and its own SDL2 are in use"
got=$(cd "$place/node-project" && "$arm64/qemu-bin/node" -e "$node_host") || fail "the Node package's aarch64 host failed"
[ "$got" = "10,20,30,255 true true" ] || fail "the Node package's aarch64 host printed '$got'"
echo "node (aarch64): the package runs under qemu on its lib/linux-arm64 libraries and fast path"

[ $status = 0 ] && echo "packages: every one installs and runs a host from a clean place"
exit $status
