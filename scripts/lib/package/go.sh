#!/usr/bin/env bash
# Puts the Go module into dist/go-proxy/ as a module proxy folder lays it
# out (MODULE/@v/list, VERSION.info, VERSION.mod, VERSION.zip), so that a Go
# project takes it with GOPROXY=file://DIST/go-proxy like any module. The
# libraries' sources are inside (raw/csrc/), which a cgo build compiles into
# the program with the system's SDL2 (libsdl2-dev); the prebuilt libraries
# are not: a purego or flatsdl_loaded build finds them as the binding says
# (FLATSDL_LIB_DIR, lib/ beside it, or ../lib from its folder).
#
#   bash scripts/lib/package/go.sh
set -euo pipefail
. "$(dirname "$0")/../common.sh"
cd "$root"
version=v$version
module=$(sed -n 's/^module //p' bindings/go/go.mod)
out="dist/go-proxy/$module/@v"
rm -rf dist/go-proxy
mkdir -p "$out"
cp bindings/go/go.mod "$out/$version.mod"
echo "$version" >"$out/list"
printf '{"Version":"%s","Time":"%s"}\n' "$version" "$(git log -1 --format=%cI 2>/dev/null || date -u +%FT%TZ)" >"$out/$version.info"
# A module zip: every file under MODULE@VERSION/, the licence at its root,
# in sorted order with the commit's date (scripts/lib/archive.py).
listing=$(mktemp)
trap 'rm -f "$listing"' EXIT
git ls-files --cached --others --exclude-standard bindings/go | while IFS= read -r file; do
  if [ -f "$file" ]; then echo "$file=${file#bindings/go/}"; fi
done >"$listing"
echo "LICENSE=LICENSE" >>"$listing"
# The libraries' sources, where raw/linked_cgo.go's include path looks.
for library in glasspane brushwork inputwell clockwork; do
  for ext in .h .cpp; do echo "$library/$library$ext=raw/csrc/$library/$library$ext"; done
done >>"$listing"
echo "common/flatsdl_api.h=raw/csrc/common/flatsdl_api.h" >>"$listing"
SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct)} \
  python3 scripts/lib/archive.py files "$out/$version.zip" "$module@$version" "$listing"
echo "dist/go-proxy: $module $version"
