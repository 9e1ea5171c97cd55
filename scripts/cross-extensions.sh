#!/usr/bin/env bash
# Builds the bindings' two fast paths for another architecture with its
# cross compiler, as the native build makes them: the Python one from
# Cython's C against the headers of the Python unpacked in PYROOT
# (scripts/multiarch-root.sh), the Node-API one against Node-API's headers
# (ABI-stable, so the native ones serve). Both are linked against the
# libraries in LIBDIR and record their identities; OUTDIR receives
# _flatsdl.cpython-3XY-TRIPLE.so and flatsdl.node.
#
#   bash scripts/cross-extensions.sh TRIPLE LIBDIR PYROOT OUTDIR
set -euo pipefail
cd "$(dirname "$0")/.."
triple=$1 libdir=$2 pyroot=$3 out=$4
cache=${FLATSDL_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/flatsdl}
cython="$cache/cython-$(sed -n 's/^cython==\([^ ]*\) .*/\1/p' scripts/build-requirements.txt)"
[ -f "$cython/Cython/__init__.py" ] || { echo "no Cython in $cython: run bash scripts/build.sh first" >&2; exit 1; }
include=$(echo "$pyroot"/usr/include/python3.*)
version=${include##*/python}
mkdir -p "$out"
libraries=()
for name in glasspane brushwork inputwell clockwork; do libraries+=("$libdir/$name.so"); done
common=(-shared -fPIC -O2 -D_REENTRANT -I/usr/include/SDL2
  -Iglasspane -Ibrushwork -Iinputwell -Iclockwork -Icommon)
PYTHONPATH="$cython" python3 -m cython -3 -o "$out/_flatsdl.c" bindings/python/_flatsdl.pyx
# Cython's generated C is not ours to hold to our warnings.
"$triple-gcc" "${common[@]}" -w -I"$include" -I"$pyroot/usr/include" "$out/_flatsdl.c" "${libraries[@]}" \
  -o "$out/_flatsdl.cpython-${version/./}-$triple.so"
rm "$out/_flatsdl.c"
"$triple-gcc" "${common[@]}" -std=c11 -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion -Werror \
  -isystem /usr/include/node bindings/node/flatsdl_node.c "${libraries[@]}" -o "$out/flatsdl.node"
