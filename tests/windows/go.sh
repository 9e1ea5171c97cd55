#!/usr/bin/env bash
# The Go binding's tests cross-built for 64-bit Windows (purego over
# LoadLibrary, no C compiler) and run under wine against lib/'s DLLs, after
# scripts/windows.sh has put them there. Built with Debian's Go 1.19: the
# runtime of Go 1.22 and later wants bcryptprimitives.dll, which this wine
# does not have.
#
#   bash tests/windows/go.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
. scripts/lib/common.sh
go119=/usr/lib/go-1.19/bin
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
mkdir -p "$out/lib"
cp lib/*.dll "$out/lib/"
for package in raw .; do
  name=${package/#./flatsdl}
  (cd bindings/go && PATH="$go119:$PATH" GOOS=windows GOARCH=amd64 CGO_ENABLED=0 \
    bash "$root/scripts/go.sh" test -c -o "$out/$name.test.exe" "./$package")
  # From the package's folder, as go test runs it: the tests read the
  # description and the edge table from the tree. The DLLs are in lib/
  # beside the program.
  (cd "bindings/go/$package" && FLATSDL_WINE_LIB_PATH=no bash "$root/cmake/wine-run.sh" "$out/$name.test.exe" \
    -test.count=1 2>&1 | tr -d '\r' | tee "$out/$name.log" | grep -E '^(--- FAIL|FAIL)' || true)
  grep -qx PASS "$out/$name.log" || { echo "FAIL: the Go binding's $name tests under wine"; cat "$out/$name.log"; exit 1; }
  echo "go: the $name package's tests pass under wine"
done
