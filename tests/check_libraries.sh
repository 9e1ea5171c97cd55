#!/usr/bin/env bash
# What each built library shows a host: exactly its exports, unmangled; the
# one-byte zero-initialised start-up flag; its identity ../../lib/NAME.so
# (or the folder of a second build, or the FOLDER a package's libraries
# were built to record; FOLDER - for an installed copy: its plain NAME.so);
# and no dependency but SDL2 and the C runtime.
set -u
lib=${1:?usage: check_libraries.sh LIBDIR [FOLDER]}
folder=${2:-$(basename "$lib")}
status=0
fail() { echo "FAIL: $*"; status=1; }

# shellcheck source=exports.sh
source "$(dirname "$0")/exports.sh"
for name in glasspane brushwork inputwell clockwork; do
  so="$lib/$name.so"
  [ -f "$so" ] || { fail "$so is missing"; continue; }
  got=$(nm -D --defined-only "$so" | awk '{print $3}' | sort | xargs)
  [ "$got" = "${exports[$name]}" ] || fail "$name exports [$got], not [${exports[$name]}]"
  soname=$(readelf -d "$so" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p')
  identity="../../$folder/$name.so"
  [ "$folder" = - ] && identity="$name.so"
  [ "$soname" = "$identity" ] || fail "$name records itself as '$soname', not '$identity'"
  for needed in $(readelf -d "$so" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
    case "$needed" in
      libSDL2-2.0.so.0|libc.so.6|libm.so.6) ;;
      *) fail "$name needs $needed" ;;
    esac
  done
  readelf -d "$so" | grep -q 'libSDL2-2.0.so.0' || fail "$name does not link SDL2"
done
# nm prints the size in as many hex digits as the library's addresses have
# (16 on 64-bit, 8 on 32-bit): compare it as a number.
read -r size kind < <(nm -D -S --defined-only "$lib/glasspane.so" | awk '$4 == "sdl_initialized" {print $2, $3}')
[ -n "${size:-}" ] && [ $((16#$size)) = 1 ] && [ "$kind" = B ] ||
  fail "sdl_initialized is '${size:-} ${kind:-}', not a one-byte zeroed (B) symbol"
[ $status = 0 ] && echo "libraries: all checks hold"
exit $status
