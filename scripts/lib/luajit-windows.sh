#!/usr/bin/env bash
# Prints the folder of a LuaJIT for 64-bit Windows (luajit.exe and
# lua51.dll), cross-built with mingw from Debian's own luajit source package
# once and cached outside the clone, under a name that changes with the
# source, the compiler and this script:
#
#   bash scripts/lib/luajit-windows.sh  # e.g. ~/.cache/flatsdl/luajit-windows-0123456789ab
#
# The folder holds the interpreter and its DLL only: a binding run by it
# finds nothing of ours beside the program.
set -euo pipefail
. "$(dirname "$0")/common.sh"
# The LuaJIT Debian 12 ships (the one the Linux tests run on).
package=luajit
version=2.1.0~beta3+git20220320+dfsg-4.1+deb12u1
suite=bookworm
cross=x86_64-w64-mingw32-
key=$( (echo "$package $version $suite"; "${cross}gcc" --version | head -n 1; cat "$0") | sha256sum | cut -c1-12)
out="$cache/luajit-windows-$key"
lock "$(basename "$out")"
if [ -f "$out/luajit.exe" ] && [ -f "$out/lua51.dll" ]; then
  echo "$out"
  exit 0
fi
src=$(bash "$root/scripts/lib/sdl2-source.sh" "$package" "$version" "$suite")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$src/." "$work/"
# HOST_CC builds the 64-bit tools that generate the VM for the 64-bit target.
echo "building LuaJIT $version for Windows (x86_64-w64-mingw32)" >&2
make -C "$work" -j "$jobs" HOST_CC=gcc CROSS="$cross" TARGET_SYS=Windows >"$work/build.log" 2>&1 || {
  tail -n 30 "$work/build.log" >&2
  exit 1
}
mkdir -p "$out.part"
cp "$work/src/luajit.exe" "$work/src/lua51.dll" "$out.part/"
rm -rf "$out"
mv "$out.part" "$out"
echo "$out"
