#!/usr/bin/env bash
# Builds the bindings' two fast paths for another architecture with its
# cross compiler, as the native build makes them: the Python one, C for
# CPython's stable ABI, against the headers of the Python unpacked in PYROOT
# (scripts/lib/multiarch-root.sh), the Node-API one against Node-API's headers
# (ABI-stable, so the native ones serve). Both are linked against the
# libraries in LIBDIR and record their identities; OUTDIR receives
# _flatsdl.abi3.so and, on 64-bit hosts, flatsdl.node.
#
#   bash scripts/lib/cross-extensions.sh TRIPLE LIBDIR PYROOT OUTDIR
set -euo pipefail
. "$(dirname "$0")/common.sh"
cd "$root"
triple=$1 libdir=$2 pyroot=$3 out=$4
include=$(echo "$pyroot"/usr/include/python3.*)
mkdir -p "$out"
libraries=()
for name in glasspane brushwork inputwell clockwork; do libraries+=("$libdir/$name.so"); done
# Paths relative to the source tree, as the CMake builds map them.
common=(-shared -fPIC -O2 -D_REENTRANT "-ffile-prefix-map=$PWD=." -I/usr/include/SDL2
  -Iglasspane -Ibrushwork -Iinputwell -Iclockwork -Icommon)
warnings=(-std=c11 -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion -Werror)
"$triple-gcc" "${common[@]}" "${warnings[@]}" -fvisibility=hidden -Ibindings/python -isystem "$include" \
  -isystem "$pyroot/usr/include" bindings/python/_flatsdl.c "${libraries[@]}" -o "$out/_flatsdl.abi3.so"
# The Node-API fast path keeps a handle's kind and serial in a pointer-sized
# value of 64 bits, so a 32-bit host has none: koffi serves Node there.
case "$triple" in
  aarch64-* | x86_64-*)
    "$triple-gcc" "${common[@]}" "${warnings[@]}" \
      -isystem /usr/include/node bindings/node/flatsdl_node.c "${libraries[@]}" -o "$out/flatsdl.node"
    ;;
esac
