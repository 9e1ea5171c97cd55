#!/usr/bin/env bash
# Every package in dist/ installed into a new, empty place, as its users
# install it, and a small host run against it from outside the tree:
#   the Linux tarball unpacked, a pkg-config host and a find_package host
#     each run from its own build folder;
#   the Windows zip unpacked, a MinGW host linked through its .dll.a files
#     and one linked through its .lib files with auto-import off (as MSVC
#     links), both run under wine with the zip's DLLs beside them, as the
#     zip's README says, and the project's lib/ left off wine's path; a
#     find_package host and a pkg-config host of its CMake package and .pc
#     files, with only its bin/ on wine's path;
#   the Node package into a fresh npm project;
#   the web package into a fresh npm project whose page is served to
#     headless Chromium, as it is, by vite's dev server and as vite builds it;
#   the Python wheel into a fresh venv (the fast path and its own SDL2 in
#     use), the sdist into another with the libraries named by
#     FLATSDL_LIB_DIR;
#   the rock into a fresh LuaRocks tree;
#   the Go module into a new Go module (tests/packages/check_go.sh);
#   each Java artifact into a new Maven project (tests/packages/check_java.sh).
#   for aarch64, under qemu with Debian's arm64 Python and Node: the
#     tarball's libraries checked and its Python binding run on them, the
#     wheel unpacked by pip into a fresh folder, the Node package's
#     lib/linux-arm64 from the fresh npm project (fast paths in use).
# Also: SHA256SUMS holds for every package and names each file of dist/; the
# Node package carries its Windows DLLs; both npm packages their types.
#
#   bash tests/packages/check_packages.sh     (after bash scripts/package.sh)
set -u
cd "$(dirname "$0")/../.."
. scripts/lib/common.sh
dist=$root/dist
# The version as the description gives it (read from the headers by scripts/generate.py).
status=0
fail() { echo "FAIL: $*"; status=1; }
place=$(mktemp -d)
trap 'rm -rf "$place"' EXIT
export SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software
unset DISPLAY WAYLAND_DISPLAY

(cd "$dist" && sha256sum --quiet -c SHA256SUMS) || fail "SHA256SUMS does not hold"
# ... and names every other file of dist/, written after all of them: a
# package made after the sums would pass the check above unlisted.
listed=$(sed 's/^[0-9a-f]\{64\}  //' "$dist/SHA256SUMS" | sort)
present=$(cd "$dist" && find . -type f ! -name SHA256SUMS -printf '%P\n' | sort)
[ "$listed" = "$present" ] || fail "SHA256SUMS names [$(echo $listed)], dist/ holds [$(echo $present)]"
newer=$(find "$dist" -maxdepth 1 -type f -newer "$dist/SHA256SUMS" -printf '%f ')
[ -z "$newer" ] || fail "written after SHA256SUMS: $newer"

# What the two npm packages hold: the Windows libraries beside the Linux
# ones (SDL2.dll and the four, each a PE file), and the type declarations
# that package.json names.
for package in "flatsdl-$version" "flatsdl-web-$version"; do
  mkdir -p "$place/contents/$package"
  tar -xzf "$dist/$package.tgz" -C "$place/contents/$package"
done
for name in SDL2 glasspane brushwork inputwell clockwork; do
  dll="$place/contents/flatsdl-$version/package/lib/win32-x64/$name.dll"
  [ "$(head -c 2 "$dll" 2>/dev/null)" = MZ ] || fail "the Node package has no Windows $name.dll in lib/win32-x64/"
done
for package in "flatsdl-$version" "flatsdl-web-$version"; do
  declared=$(python3 -c '
import json, sys
p = json.load(open(sys.argv[1]))
print(p["types"]); print(p.get("exports", {}).get(".", {}).get("types", p["types"]))' \
    "$place/contents/$package/package/package.json") || fail "$package's package.json names no types"
  for types in $declared; do
    grep -q 'renderFillRect' "$place/contents/$package/package/${types#./}" 2>/dev/null ||
      fail "$package has no declarations at $types"
  done
done
echo "contents: SHA256SUMS covers every file, the Node package has its Windows DLLs, both their types"
# What every file of every package records and holds (no search path or
# build path of this machine), and the docs' table of packages against dist/.
bash tests/packages/check_contents.sh "$dist" || fail "the packages carry something of the machine that made them"
python3 tests/packages/check_listing.py "$dist" docs/packages.md "$version" ||
  fail "docs/packages.md's table does not list what dist/ holds"

# The SDL2 every Linux package carries is the one build per architecture
# that needs glibc alone (scripts/lib/sdl2-build.sh portable): each copy the
# same file, recording libSDL2-2.0.so.0 and no search path, needing only
# glibc's libraries and loading the rest itself, beside the four and the fast path and nothing else of
# the build machine's tree; the wheel's tag no older than the glibc its
# symbols need.
mkdir -p "$place/carried"
(cd "$place/carried" && mkdir wheel wheel-arm rock jna && python3 -m zipfile -e "$dist"/flatsdl-"$version"-*x86_64.whl wheel &&
  python3 -m zipfile -e "$dist"/flatsdl-"$version"-*aarch64.whl wheel-arm &&
  python3 -m zipfile -e "$dist"/flatsdl-"$version"-1.*.rock rock && python3 -m zipfile -e "$dist/flatsdl-jna-$version.jar" jna) ||
  fail "a package does not unpack"
npm_dir="$place/contents/flatsdl-$version/package/lib"
declare -A carried=(
  [wheel:x86_64]="$place/carried/wheel/flatsdl/lib/libSDL2-2.0.so.0"
  [wheel:aarch64]="$place/carried/wheel-arm/flatsdl/lib/libSDL2-2.0.so.0"
  [npm:x86_64]="$npm_dir/linux-x64/libSDL2-2.0.so.0"
  [npm:aarch64]="$npm_dir/linux-arm64/libSDL2-2.0.so.0"
  [rock:x86_64]="$place/carried/rock/lib/flatsdl_libs/SDL2.so"
  [jar:x86_64]="$place/carried/jna/dev/flatsdl/linux-x86-64/libSDL2-2.0.so.0"
  [jar:aarch64]="$place/carried/jna/dev/flatsdl/linux-aarch64/libSDL2-2.0.so.0"
)
declare -A first=()
glibc_needed=""
for key in $(printf '%s\n' "${!carried[@]}" | sort); do
  file=${carried[$key]} arch=${key#*:}
  [ -f "$file" ] || { fail "the $key package carries no SDL2 ($file)"; continue; }
  readelf -h "$file" | grep -q "Machine:.*$([ "$arch" = x86_64 ] && echo X86-64 || echo AArch64)" ||
    fail "the $key package's SDL2 is not for $arch"
  sum=$(sha256sum "$file" | cut -d' ' -f1)
  [ -n "${first[$arch]:-}" ] || first[$arch]=$sum
  [ "$sum" = "${first[$arch]}" ] || fail "the $key package's SDL2 is another build than the others for $arch"
  dynamic=$(readelf -d "$file")
  grep -q '(SONAME).*\[libSDL2-2.0.so.0\]' <<<"$dynamic" || fail "the $key package's SDL2 records no soname libSDL2-2.0.so.0"
  ! grep -q -E '\((RPATH|RUNPATH)\)' <<<"$dynamic" || fail "the $key package's SDL2 records a search path"
  for entry in $(sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' <<<"$dynamic"); do
    case "$entry" in
      libc.so.6 | libm.so.6 | libdl.so.2 | libpthread.so.0 | librt.so.1) ;;
      *) fail "the $key package's SDL2 needs $entry, which is not glibc's" ;;
    esac
  done
  # ... and loads the display, GL and audio libraries by these names when a
  # program uses them (a build without their headers would drop the backend).
  loaded=$(strings -a "$file" | sort -u)
  for soname in libX11.so.6 libXext.so.6 libwayland-client.so.0 libdecor-0.so.0 libdrm.so.2 libgbm.so.1 \
    libEGL.so.1 libasound.so.2 libpulse-simple.so.0; do
    grep -qx "$soname" <<<"$loaded" || fail "the $key package's SDL2 never loads $soname"
  done
  newest=$(readelf -W --dyn-syms "$file" | grep -o 'GLIBC_[0-9.]*' | sort -uV | tail -n 1)
  glibc_needed="$glibc_needed $key:${newest#GLIBC_}"
done
# Beside SDL2, only the four libraries and the fast path.
for folder in "$npm_dir/linux-x64" "$npm_dir/linux-arm64" "$place/carried/wheel/flatsdl/lib" "$place/carried/wheel-arm/flatsdl/lib"; do
  got=$(cd "$folder" && ls | sort | tr '\n' ' ')
  case "$got" in
    "brushwork.so clockwork.so flatsdl.node glasspane.so inputwell.so libSDL2-2.0.so.0 " | \
      "brushwork.so clockwork.so glasspane.so inputwell.so libSDL2-2.0.so.0 ") ;;
    *) fail "${folder#"$place"/} holds $got" ;;
  esac
done
for wheel_dir in wheel wheel-arm; do
  [ ! -e "$place/carried/$wheel_dir/flatsdl.libs" ] || fail "the $wheel_dir package has a flatsdl.libs folder: $(ls "$place/carried/$wheel_dir/flatsdl.libs")"
done
# The wheel's manylinux tag promises at least the glibc every ELF file in it needs.
for whl in "$dist"/flatsdl-"$version"-*.whl; do
  tag=$(basename "$whl" | sed -n 's/.*manylinux_\([0-9]*\)_\([0-9]*\)_.*/\1.\2/p')
  dir=$place/carried/wheel; case "$whl" in *aarch64*) dir=$place/carried/wheel-arm ;; esac
  wanted=$(find "$dir" -name '*.so*' -exec readelf -W --dyn-syms {} + | grep -o 'GLIBC_[0-9.]*' | sort -uV | tail -n 1)
  [ "$(printf '%s\n' "${wanted#GLIBC_}" "$tag" | sort -V | tail -n 1)" = "$tag" ] ||
    fail "$(basename "$whl") promises glibc $tag, its files need ${wanted#GLIBC_}"
done
echo "SDL2: every Linux package carries the build that needs glibc alone, beside the four and the fast path only; newest glibc symbol version it needs:$glibc_needed"

# The Linux tarball: a pkg-config host and a find_package host, each run
# from the folder it was built in (and from /), outside the unpacked prefix.
tar -xzf "$dist/flatsdl-$version-linux-x86_64.tar.gz" -C "$place"
prefix="$place/flatsdl-$version-linux-x86_64"
want="version $version pixel ff1e140a clock 1"
mkdir -p "$place/linux-pkg-config"
# shellcheck disable=SC2046
cc -std=c11 -Wall -Werror tests/install/host.c -o "$place/linux-pkg-config/host" \
  $(PKG_CONFIG_PATH="$prefix/lib/pkgconfig" pkg-config --cflags --libs glasspane brushwork inputwell clockwork) ||
  fail "no pkg-config host builds against the tarball"
cmake -S tests/install/consumer -B "$place/linux-cmake" -DCMAKE_PREFIX_PATH="$prefix" \
  -DHOST_SOURCE="$root/tests/install/host.c" >/dev/null && cmake --build "$place/linux-cmake" >/dev/null ||
  fail "no find_package host builds against the tarball"
for host in linux-pkg-config linux-cmake; do
  for from in "$place/$host" /; do
    got=$(cd "$from" && env -u LD_LIBRARY_PATH "$place/$host/host") || fail "the tarball's $host host failed from $from"
    [ "$got" = "$want" ] || fail "the tarball's $host host printed '$got' from $from"
  done
done
echo "tarball: a pkg-config host and a find_package host run from their build folders"

# Every library and fast path in a tarball records and needs plain file
# names: an identity with a folder in it (the build's ../../lib/NAME.so)
# would tie a program linked against it to one folder.
plain_identities() { # PREFIX
  local file entry
  bash tests/check_libraries.sh "$1/lib" - >/dev/null || fail "$1's libraries: $(bash tests/check_libraries.sh "$1/lib" -)"
  while IFS= read -r file; do
    for entry in $(readelf -d "$file" | sed -n 's/.*(\(NEEDED\|SONAME\)).*\[\(.*\)\]/\2/p'); do
      case "$entry" in */*) fail "$file records '$entry'" ;; esac
    done
  done < <(find "$1" -name '*.so' -o -name '*.node')
}
plain_identities "$prefix"
echo "tarball: its libraries and fast paths record plain file names"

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
# The zip's CMake package and pkg-config files, as a MinGW project uses
# them; each host runs under wine with only the zip's bin/ on its path.
cmake -S tests/install/consumer -B "$place/win-cmake" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_PREFIX_PATH="$zip" -DHOST_SOURCE="$root/tests/install/host.c" >/dev/null &&
  cmake --build "$place/win-cmake" >/dev/null || fail "no MinGW find_package host builds against the zip"
mkdir -p "$place/win-pkg-config"
# shellcheck disable=SC2046
x86_64-w64-mingw32-gcc tests/install/host.c -o "$place/win-pkg-config/host.exe" \
  $(PKG_CONFIG_LIBDIR="$zip/lib/pkgconfig" pkg-config --cflags --libs glasspane brushwork inputwell clockwork) ||
  fail "no MinGW pkg-config host builds against the zip"
for exe in "$place/win-cmake/host.exe" "$place/win-pkg-config/host.exe"; do
  got=$(cd "$(dirname "$exe")" && FLATSDL_WINE_LIB_PATH=no FLATSDL_WINE_EXTRA_PATH="$zip/bin" \
    bash "$root/cmake/wine-run.sh" "$exe" 2>&1 | tr -d '\r')
  [ "$got" = "$want" ] || fail "the zip's $(basename "$(dirname "$exe")") host printed '$got'"
done
echo "zip: a MinGW host and an MSVC-style host link and run under wine, as do a find_package and a pkg-config host"

# The Node package
mkdir -p "$place/node-project"
(
  cd "$place/node-project" && npm init -y >/dev/null &&
    npm install --no-audit --no-fund --loglevel=error "$dist/flatsdl-$version.tgz" >/dev/null
) || fail "the Node package does not install"
# The package's own SDL2 is the one in use, also with the system's SDL2
# hidden: in a mount namespace of its own, /dev/null is bound over the
# system's libSDL2 file, so a load of it fails.
node_host="
  const f = require('flatsdl');
  const window = f.createWin('packaged', 0, 0, 16, 16, 0);
  const renderer = f.createRenderer(window);
  f.renderFillRect(renderer, 0, 0, 16, 16, 10, 20, 30, 255);
  const sdl = [...new Set(require('fs').readFileSync('/proc/self/maps', 'utf8').split('\\n')
    .filter((line) => line.includes('libSDL2')).map((line) => line.split(' ').pop()))];
  console.log([...f.read_pixels(renderer, 16, 16).subarray(0, 4)].join(','), f.LIB_DIR.includes('node_modules'), f.FAST,
    sdl.length === 1 && sdl[0].startsWith(f.LIB_DIR + '/'));
  f.freeRender(renderer);
  f.closeWin(window);"
system_sdl2=$(readlink -f "$(ldconfig -p | sed -n 's/.*libSDL2-2.0.so.0 (libc6,x86-64) => //p' | head -1)")
got=$(cd "$place/node-project" && node -e "$node_host") || fail "the Node package's host failed"
[ "$got" = "10,20,30,255 true true true" ] || fail "the Node package's host printed '$got'"
got=$(cd "$place/node-project" && unshare --mount sh -c 'mount --bind /dev/null "$1" && node -e "$2"' - "$system_sdl2" "$node_host") ||
  fail "the Node package's host failed with the system's SDL2 ($system_sdl2) hidden"
[ "$got" = "10,20,30,255 true true true" ] || fail "the Node package's host printed '$got' with the system's SDL2 hidden"
# As an ES module and through require, each typed by tsc --strict with
# --module nodenext, then run.
cp tests/packages/node-module/host.mts tests/packages/node-module/host.cts "$place/node-project/"
(cd "$place/node-project" && tsc --strict --module nodenext --moduleResolution nodenext --target es2020 host.mts host.cts) ||
  fail "tsc --module nodenext refuses the Node package's types"
for host in host.mjs host.cjs; do
  got=$(cd "$place/node-project" && node "$host") || fail "the Node package's $host failed"
  [ "$got" = "10,20,30,255 true" ] || fail "the Node package's $host printed '$got'"
done
echo "node: the package runs from a fresh npm project, on its own libraries and fast path, as an ES module and through require"

# The web package
mkdir -p "$place/web-project"
(
  cd "$place/web-project" && npm init -y >/dev/null &&
    npm install --no-audit --no-fund --loglevel=error "$dist/flatsdl-web-$version.tgz" >/dev/null
) || fail "the web package does not install"
node tests/packages/web_page.mjs "$place/web-project" || fail "the web package's page failed"
# What the JavaScript packages must carry beyond what a Linux host uses:
# the npm package's Windows folder (the four libraries with SDL2.dll beside
# them), and the web package's types, which tsc --strict must find for a page
# that imports the package by its name.
npm_files=$(tar tzf "$dist/flatsdl-$version.tgz")
for file in SDL2.dll glasspane.dll brushwork.dll inputwell.dll clockwork.dll; do
  grep -qx "package/lib/win32-x64/$file" <<<"$npm_files" || fail "the npm package has no lib/win32-x64/$file"
done
if command -v tsc >/dev/null; then
  cat >"$place/web-project/typed.ts" <<'TS'
import flatsdl from 'flatsdl-web';

export async function run(): Promise<number> {
  const f = await flatsdl();
  const window = f.createWin(null, 0, 0, 8, 8, 0);
  return f.renderClear(f.createRenderer(window));
}
TS
  (cd "$place/web-project" && tsc --strict --noEmit --module es2020 --moduleResolution node --target es2020 \
    --lib es2020,dom typed.ts) || fail "tsc --strict does not take a page typed by the web package's declarations"
else
  fail "tsc is missing (bash scripts/setup.sh installs it)"
fi
echo "javascript packages: the npm package carries its Windows folder, the web package its types"
# vite at the version its lockfile pins: its dev server and its build.
bash scripts/lib/npm-deps.sh tests/packages/vite && node tests/packages/vite_page.mjs "$place/web-project" ||
  fail "the web package's page failed under vite"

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
# One wheel for every CPython from 3.10: on the python3 on PATH, and on
# Debian's own when that is another.
wheel=$(ls "$dist"/flatsdl-"$version"-*x86_64.whl)
for interpreter in python3 /usr/bin/python3; do
  if [ "$interpreter" = python3 ] || [ "$(realpath "$(command -v python3)")" != "$(realpath "$interpreter")" ]; then
    bash tests/packages/check_wheel.sh "$wheel" "$interpreter" || fail "the wheel failed on $interpreter"
  fi
done
python3 -m venv "$place/sdist-venv"
"$place/sdist-venv/bin/pip" install --quiet "$dist/flatsdl-$version.tar.gz" || fail "the sdist does not install"
got=$(cd / && FLATSDL_LIB_DIR="$prefix/lib" "$place/sdist-venv/bin/python" "$root/tests/packages/python_host.py") ||
  fail "the sdist's host failed"
case "$got" in "False (10, 20, 30, 255) "*) ;; *) fail "the sdist's host printed '$got'" ;; esac
# What pip builds from the sdist is the binding alone: pure Python.
"$place/sdist-venv/bin/pip" wheel --quiet --no-deps -w "$place/sdist-wheel" "$dist/flatsdl-$version.tar.gz" ||
  fail "no wheel builds from the sdist"
built=$(cd "$place/sdist-wheel" && ls)
[ "$built" = "flatsdl-$version-py3-none-any.whl" ] || fail "the sdist builds $built, not a py3-none-any wheel"
echo "sdist: installs into a fresh venv, runs on the libraries FLATSDL_LIB_DIR names, builds a pure wheel"

# The rock
luarocks --lua-version 5.1 install --tree "$place/rocks" "$dist"/flatsdl-"$version"-1.*.rock >/dev/null 2>&1 ||
  fail "the rock does not install"
got=$(cd / && eval "$(luarocks --lua-version 5.1 path --tree "$place/rocks")" && luajit -e "
  local f = require('flatsdl')
  local window = f.createWin('packaged', 0, 0, 16, 16, 0)
  local renderer = f.createRenderer(window)
  f.renderFillRect(renderer, 0, 0, 16, 16, 10, 20, 30, 255)
  local maps = io.open('/proc/self/maps'):read('*a')
  print(table.concat({ f.read_pixels(renderer, 16, 16):byte(1, 4) }, ',') .. ' ' .. tostring(f.LIB_DIR:find('$place/rocks', 1, true) == 1)
    .. ' ' .. tostring(maps:find(f.LIB_DIR .. '/SDL2.so', 1, true) ~= nil and not maps:find('libSDL2', 1, true)))
  f.freeRender(renderer)
  f.closeWin(window)") || fail "the rock's host failed"
[ "$got" = "10,20,30,255 true true" ] || fail "the rock's host printed '$got' (pixel, its own libraries, its own SDL2 alone)"
# Without luarocks path, from the tree's Lua folder alone, it finds its
# libraries all the same.
got=$(cd / && luajit -e "package.path = '$place/rocks/share/lua/5.1/?.lua;' .. package.path
  print(require('flatsdl').LIB_DIR)") || fail "the rock does not load without luarocks path"
[ "$got" = "$place/rocks/lib/lua/5.1/flatsdl_libs" ] || fail "the rock without luarocks path found '$got'"
echo "rock: installs into a fresh LuaRocks tree and runs on its own libraries and SDL2, with luarocks path or without"

# Each install's message for libraries it cannot find says what to do for
# that install: the sdist's, the rock's with its libraries gone, the npm
# package's on a platform it has no folder for.
missing_message() { # WHAT WANT COMMAND...: COMMAND fails, printing WANT
  local what=$1 want=$2 out
  shift 2
  if out=$("$@" 2>&1); then fail "$what loads with its libraries missing"; return; fi
  printf '%s' "$out" | grep -qF "$want" || fail "$what's message says not '$want': $out"
}
missing_message "the sdist" "install the wheel for this platform" \
  env -u FLATSDL_LIB_DIR "$place/sdist-venv/bin/python" -c "import flatsdl"
# One file gone from an installed package: the message names that file and
# says to reinstall, and never sends the user to install SDL2 (the package
# carries it). A wheel, npm package or rock without its own SDL2 runs on the
# system's, and names the file gone where the system has none either (the
# system's hidden, as above); a jar is one file and must hold all of its.
# FLATSDL_SDL2 naming a file that is not there: the message passes on the
# loader's text, which names it.
python3 -m venv "$place/wheel-venv"
"$place/wheel-venv/bin/pip" install --quiet --disable-pip-version-check --no-deps "$dist"/flatsdl-"$version"-*x86_64.whl ||
  fail "the wheel does not install"
wheel_lib=$("$place/wheel-venv/bin/python" -c 'import importlib.util, os; print(os.path.join(os.path.dirname(importlib.util.find_spec("flatsdl").origin), "lib"))')
jna_version=$(sed -n 's/.*<jna.version>\(.*\)<\/jna.version>.*/\1/p' bindings/java/jna/pom.xml)
jna_jar="$cache/m2/net/java/dev/jna/jna/$jna_version/jna-$jna_version.jar"
java_plain() { # JAR: the first program on a plain class path (tests/packages/check_java.sh runs it whole)
  java -Djna.encoding=UTF-8 --enable-native-access=ALL-UNNAMED -cp "$1:$jna_jar" "$root/tests/packages/java-classpath/Hello.java"
}
node_lib="$place/node-project/node_modules/flatsdl/lib/linux-x64"
rock_lib="$place/rocks/lib/lua/5.1/flatsdl_libs"
lua_require="package.path = '$place/rocks/share/lua/5.1/?.lua;' .. package.path; require('flatsdl')"
# PACKAGE | FILE gone | COMMAND
while IFS='|' read -r what file command; do
  [ -n "$what" ] || continue
  if [[ $file == jar:* ]]; then
    cp "$dist/flatsdl-jna-$version.jar" "$place/without.jar"
    zip -q -d "$place/without.jar" "${file#jar:}" || fail "no ${file#jar:} in the JNA jar"
    name=$(basename "$file")
  else
    mv "$file" "$file.gone"
    name=$(basename "$file")
  fi
  if [[ $file != jar:* ]] && [[ $name == *SDL2* ]]; then
    out=$(cd / && eval "$command" 2>&1) || fail "$what with its own $name gone does not run on the system's: $out"
    command="unshare --mount bash -c 'mount --bind /dev/null \"\$1\" && eval \"\$2\"' - \"$system_sdl2\" $(printf '%q' "$command")"
  fi
  if out=$(cd / && eval "$command" 2>&1); then
    fail "$what runs with $name gone"
  else
    grep -qF "$name is missing" <<<"$out" || fail "$what with $name gone does not name it: $out"
    grep -qE "reinstall|take the flatsdl jar again" <<<"$out" || fail "$what with $name gone does not say to reinstall: $out"
    ! grep -q "apt-get install libsdl2" <<<"$out" || fail "$what with $name gone sends the user to install SDL2: $out"
  fi
  [[ $file == jar:* ]] || mv "$file.gone" "$file"
done <<CASES
the wheel|$wheel_lib/brushwork.so|$place/wheel-venv/bin/python -c 'import flatsdl'
the wheel|$wheel_lib/libSDL2-2.0.so.0|$place/wheel-venv/bin/python -c 'import flatsdl'
the npm package|$node_lib/brushwork.so|node -e "require('$place/node-project/node_modules/flatsdl')"
the npm package|$node_lib/libSDL2-2.0.so.0|node -e "require('$place/node-project/node_modules/flatsdl')"
the rock|$rock_lib/brushwork.so|luajit -e "$lua_require"
the rock|$rock_lib/SDL2.so|luajit -e "$lua_require"
the JNA jar|jar:dev/flatsdl/linux-x86-64/brushwork.so|java_plain "$place/without.jar"
the JNA jar|jar:dev/flatsdl/linux-x86-64/libSDL2-2.0.so.0|java_plain "$place/without.jar"
CASES
# Another machine's file in one's place (its aarch64 build, from the arm64
# wheel and the npm package's lib/linux-arm64): glibc's loader calls it
# missing, so the message names the machine it is built for and says to
# reinstall, never to install it (check_java.sh holds the jars to the same).
arm_wheel=$place/carried/wheel-arm/flatsdl
arm_npm=$npm_dir/linux-arm64
# PACKAGE | FILE | ITS AARCH64 BUILD | COMMAND
while IFS='|' read -r what file other command; do
  [ -n "$what" ] || continue
  name=$(basename "$file")
  mv "$file" "$file.own" && cp "$other" "$file"
  if out=$(cd / && eval "$command" 2>&1); then
    fail "$what runs with an aarch64 $name"
  else
    grep -qF "$name is built for aarch64, not x86-64: " <<<"$out" ||
      fail "$what with an aarch64 $name does not say which machine it is for: $out"
    grep -q "reinstall" <<<"$out" || fail "$what with an aarch64 $name does not say to reinstall: $out"
    ! grep -qE "is not on this system|apt-get install" <<<"$out" ||
      fail "$what with an aarch64 $name sends the user to install it: $out"
  fi
  mv "$file.own" "$file"
done <<CASES
the wheel|$wheel_lib/brushwork.so|$arm_wheel/lib/brushwork.so|$place/wheel-venv/bin/python -c 'import flatsdl'
the wheel|$wheel_lib/libSDL2-2.0.so.0|$arm_wheel/lib/libSDL2-2.0.so.0|$place/wheel-venv/bin/python -c 'import flatsdl'
the wheel|${wheel_lib%/lib}/_flatsdl.abi3.so|$arm_wheel/_flatsdl.abi3.so|$place/wheel-venv/bin/python -c 'import flatsdl'
the npm package|$node_lib/brushwork.so|$arm_npm/brushwork.so|node -e "require('$place/node-project/node_modules/flatsdl')"
the npm package|$node_lib/libSDL2-2.0.so.0|$arm_npm/libSDL2-2.0.so.0|node -e "require('$place/node-project/node_modules/flatsdl')"
the npm package|$node_lib/flatsdl.node|$arm_npm/flatsdl.node|node -e "require('$place/node-project/node_modules/flatsdl')"
the rock|$rock_lib/brushwork.so|$arm_npm/brushwork.so|luajit -e "$lua_require"
the rock|$rock_lib/SDL2.so|$arm_npm/libSDL2-2.0.so.0|luajit -e "$lua_require"
CASES
# An SDL2 that is not there, and one whose own need is not (as Debian 12's
# libSDL2 needs libX11 on a bare machine): the loader's text names the file,
# and only the one missing is blamed.
gone_sdl2=$place/nowhere/libSDL2-2.0.so.0
mkdir -p "$place/needy"
printf 'int flatsdl_absent(void) { return 1; }\n' >"$place/needy/absent.c"
printf 'int flatsdl_absent(void);\nint flatsdl_needy(void) { return flatsdl_absent(); }\n' >"$place/needy/needy.c"
cc -shared -fPIC -Wl,-soname,libflatsdl-absent.so.1 "$place/needy/absent.c" -o "$place/needy/libflatsdl-absent.so.1" &&
  cc -shared -fPIC "$place/needy/needy.c" -L"$place/needy" -l:libflatsdl-absent.so.1 -o "$place/needy/libSDL2-2.0.so.0" &&
  rm "$place/needy/libflatsdl-absent.so.1" || fail "no library needing an absent one builds"
needy_sdl2=$place/needy/libSDL2-2.0.so.0
# PACKAGE | COMMAND, each with both
while IFS='|' read -r what command; do
  [ -n "$what" ] || continue
  for sdl2 in "$gone_sdl2" "$needy_sdl2"; do
    if [ "$sdl2" = "$gone_sdl2" ]; then
      text="$gone_sdl2: cannot open shared object file" remedy="unset FLATSDL_SDL2"
    else
      text="libflatsdl-absent.so.1: cannot open shared object file" remedy="libflatsdl-absent.so.1 is not on this system"
    fi
    if out=$(cd / && export FLATSDL_SDL2=$sdl2 && eval "$command" 2>&1); then
      fail "$what runs with FLATSDL_SDL2=$sdl2"
    else
      grep -qF "$text" <<<"$out" || fail "$what with FLATSDL_SDL2=$sdl2 does not pass on the loader's text: $out"
      grep -qF "$remedy" <<<"$out" || fail "$what with FLATSDL_SDL2=$sdl2 does not say '$remedy': $out"
      [ "$sdl2" = "$gone_sdl2" ] || ! grep -q "libsdl2-2.0-0" <<<"$out" ||
        fail "$what blames SDL2 for the absent library its SDL2 needs: $out"
    fi
  done
done <<CASES
the wheel|$place/wheel-venv/bin/python -c 'import flatsdl'
the npm package|node -e "require('$place/node-project/node_modules/flatsdl')"
the rock|luajit -e "$lua_require"
the JNA jar|java_plain "$dist/flatsdl-jna-$version.jar"
CASES
rm -rf "$place/rocks/lib/lua/5.1/flatsdl_libs"
missing_message "the rock" "reinstall the rock" \
  luajit -e "package.path = '$place/rocks/share/lua/5.1/?.lua;' .. package.path; require('flatsdl')"
mv "$place/node-project/node_modules/flatsdl/lib/linux-x64" "$place/node-linux-x64"
missing_message "the npm package" "this package ships libraries for linux-arm64, win32-x64, not for linux-x64" \
  node -e "require('$place/node-project/node_modules/flatsdl')"
mv "$place/node-linux-x64" "$place/node-project/node_modules/flatsdl/lib/linux-x64"
echo "messages: the sdist, the wheel, the rock, the npm package and the jar each name the file they miss, or one of another machine, and say what to do"

# The Go module, required by a new Go module through the proxy folder.
bash tests/packages/check_go.sh || fail "the Go module"

bash "$root/tests/packages/check_rust.sh" "$dist" || fail "the crates"

bash tests/packages/check_java.sh || fail "the Java artifacts"

# aarch64, under qemu: the same hosts on Debian's arm64 interpreters.
arm64=$(bash scripts/lib/emulated-hosts.sh arm64)
tar -xzf "$dist/flatsdl-$version-linux-aarch64.tar.gz" -C "$place"
prefix_arm="$place/flatsdl-$version-linux-aarch64"
plain_identities "$prefix_arm"
# A C program cross-built against it with pkg-config, as an aarch64 user
# builds one, runs from / under qemu.
mkdir -p "$place/arm-pkg-config"
# shellcheck disable=SC2046
aarch64-linux-gnu-gcc -std=c11 -Wall -Werror tests/install/host.c -o "$place/arm-pkg-config/host" \
  $(PKG_CONFIG_LIBDIR="$prefix_arm/lib/pkgconfig:/usr/lib/aarch64-linux-gnu/pkgconfig" \
    pkg-config --cflags --libs glasspane brushwork inputwell clockwork) ||
  fail "no pkg-config host builds against the aarch64 tarball"
got=$(cd / && env -u LD_LIBRARY_PATH qemu-aarch64 -L / "$place/arm-pkg-config/host") ||
  fail "the aarch64 tarball's pkg-config host failed"
[ "$got" = "$want" ] || fail "the aarch64 tarball's pkg-config host printed '$got'"
got=$(cd / && PYTHONPATH="$prefix_arm/share/flatsdl/python" "$arm64/usr/bin/python3" -c "$python_host") ||
  fail "the aarch64 tarball's Python host failed"
[ "$got" = "True (10, 20, 30, 255) ['aarch64-linux-gnu']" ] || fail "the aarch64 tarball's Python host printed '$got'"
echo "tarball (aarch64): its libraries hold and record plain names; a pkg-config host and its Python binding run on them under qemu, fast path in use"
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
[ "$got" = "True (10, 20, 30, 255) ['lib']" ] || fail "the aarch64 wheel's host printed '$got'"
echo "wheel (aarch64): installs; under qemu its fast path and its own SDL2 are in use"
got=$(cd "$place/node-project" && "$arm64/qemu-bin/node" -e "$node_host") || fail "the Node package's aarch64 host failed"
[ "$got" = "10,20,30,255 true true true" ] || fail "the Node package's aarch64 host printed '$got'"
echo "node (aarch64): the package runs under qemu on its lib/linux-arm64 libraries, fast path and own SDL2"

# docs/packages.md's table names every package in dist/, and nothing else.
python3 - "$dist" "$version" <<'PY' || fail "docs/packages.md and dist/ disagree"
import os, re, sys
dist, version = sys.argv[1:]
tag = lambda name: re.sub(r"manylinux_\d+_\d+", "manylinux_*", name)
table = [line.split("|")[1] for line in open("docs/packages.md") if line.startswith("| `")]
listed = {tag(n.replace("VERSION", version).rstrip("/")) for cell in table for n in re.findall(r"`([^`]+)`", cell)}
made = {tag(n) for n in os.listdir(dist) if n != "SHA256SUMS"}
for name in sorted(made - listed):
    print(f"dist/{name} is not in docs/packages.md's table")
for name in sorted(listed - made):
    print(f"docs/packages.md lists {name}, which dist/ does not have")
sys.exit(1 if made != listed else 0)
PY

[ $status = 0 ] && echo "packages: every one installs and runs a host from a clean place"
exit $status
