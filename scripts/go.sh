#!/usr/bin/env bash
# Runs go for the Go binding with the project's caches outside the clone
# (modules and builds under ~/.cache/flatsdl/go): the one module the
# binding needs is fetched once from the Go module proxy, checked against
# go.sum, and answered from the cache from then on. Uses this machine's Go
# as it is (never a toolchain download).
#
#   bash scripts/go.sh ARGS...     e.g. bash scripts/go.sh -C bindings/go test ./...
set -euo pipefail
. "$(dirname "$0")/lib/common.sh"
# FLATSDL_GOMODCACHE gives a module cache of another's (a package test's own).
# Both caches are shared by every clone: go keys each build by the content of
# its sources and locks what it writes, so two clones at once never take each
# other's code (unlike cargo's target folder, which is per clone).
export GOMODCACHE="${FLATSDL_GOMODCACHE:-$cache/go/mod}" GOCACHE="$cache/go/build"
export GOFLAGS="-modcacherw -mod=readonly -buildvcs=false" GOTOOLCHAIN=local
# Debian's golang-go puts go on PATH; this machine's own may be in /usr/local/go.
if ! command -v go >/dev/null && [ -x /usr/local/go/bin/go ]; then
  PATH=/usr/local/go/bin:$PATH
fi
# A cgo build compiles the four libraries into the program from their
# sources here, which go's build cache does not see (it hashes the package's
# own files, not what they include from the tree): their hash in the C flags
# makes a change to them build anew.
sources=$(cat "$root"/glasspane/glasspane.* "$root"/brushwork/brushwork.* "$root"/inputwell/inputwell.* \
  "$root"/clockwork/clockwork.* "$root"/common/*.h | sha256sum | cut -c1-16)
export CGO_CPPFLAGS="${CGO_CPPFLAGS:-} -DFLATSDL_SOURCES=$sources"
exec go "$@"
