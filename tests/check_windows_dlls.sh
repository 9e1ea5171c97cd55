#!/usr/bin/env bash
# What each cross-built DLL shows a Windows host: exactly its library's
# exports (the same names as on Linux), sdl_initialized exported as data,
# an import library beside it, and imports from SDL2.dll and the C runtime
# (msvcrt.dll, with the KERNEL32.dll calls mingw's runtime makes) only:
# no libstdc++, libgcc or winpthread DLL.
set -u
lib=${1:?usage: check_windows_dlls.sh LIBDIR [MSVC_LIBDIR]}
msvc=${2:-}
objdump=x86_64-w64-mingw32-objdump
nm=x86_64-w64-mingw32-nm
status=0
fail() { echo "FAIL: $*"; status=1; }

# shellcheck source=exports.sh
source "$(dirname "$0")/exports.sh"
[ -f "$lib/SDL2.dll" ] || fail "SDL2.dll is not beside the libraries"
for name in glasspane brushwork inputwell clockwork; do
  dll="$lib/$name.dll"
  [ -f "$dll" ] || { fail "$dll is missing"; continue; }
  [ -f "$lib/$name.dll.a" ] || fail "$name has no import library"
  got=$("$objdump" -p "$dll" | sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/p' |
    sed -n 's/^[[:space:]]*\[ *[0-9]*\] \(.*\)$/\1/p' | sort | xargs)
  [ "$got" = "${exports[$name]}" ] || fail "$name exports [$got], not [${exports[$name]}]"
  imports=$("$objdump" -p "$dll" | sed -n 's/^[[:space:]]*DLL Name: //p' | sort | xargs)
  [ "$imports" = "KERNEL32.dll SDL2.dll msvcrt.dll" ] || fail "$name imports [$imports]"
done
# A data export has only the __imp_ symbol in the import library: no code
# stub that a host could call.
data=$("$nm" "$lib/glasspane.dll.a" | awk '$3 ~ /sdl_initialized$/ {print $2, $3}' | sort | xargs)
[ "$data" = "I __imp_sdl_initialized I __nm_sdl_initialized" ] ||
  fail "sdl_initialized is [$data] in the import library, not data"
# The MSVC import libraries, when given: every export, and the flag as data.
if [ -n "$msvc" ]; then
  for name in glasspane brushwork inputwell clockwork; do
    got=$("$nm" "$msvc/$name.lib" | sed -n 's/^.* I __imp_\(.*\)$/\1/p' | sort | xargs)
    [ "$got" = "${exports[$name]}" ] || fail "$name.lib names [$got], not [${exports[$name]}]"
  done
  "$nm" "$msvc/glasspane.lib" | grep -q ' T sdl_initialized$' && fail "glasspane.lib gives sdl_initialized a code stub"
fi
[ $status = 0 ] && echo "DLLs: exports, imports and import libraries all hold"
exit $status
