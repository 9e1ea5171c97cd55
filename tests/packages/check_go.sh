#!/usr/bin/env bash
# The Go module from dist/go-proxy/ (bash scripts/lib/package/go.sh) used as a
# Go user uses it: a new module outside the tree requires it by version
# through GOPROXY=file://. First `go run` of the first program in a clean
# place, as on a machine with Debian's libsdl2-dev and nothing of this
# project: no tarball, no FLATSDL_LIB_DIR, a bare environment; cgo compiles
# the four libraries from the module's sources. Then the ways that load the
# prebuilt libraries at run time, purego (cgo off) and cgo with the
# flatsdl_loaded tag, with the libraries from the Linux tarball in dist/
# when it is there (the programs in its bin/ find ../lib), else from lib/
# through FLATSDL_LIB_DIR. Each headless, reading its pixels back. Nothing
# is fetched: the module's one dependency comes from the module cache the
# binding's own tests filled (fetched only if they did not), checked
# against the binding's go.sum.
#
#   bash tests/packages/check_go.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
. scripts/lib/common.sh
module=$(sed -n 's/^module //p' bindings/go/go.mod)
place=$(mktemp -d)
trap 'rm -rf "$place"' EXIT
export SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software
unset DISPLAY WAYLAND_DISPLAY

# A module cache of the new project's own, so that no earlier copy of the
# module stands in for the one in dist/; its dependency from the binding's
# module cache, or from Go's own proxy when that is empty.
upstream=$(bash scripts/go.sh env GOPROXY)
export FLATSDL_GOMODCACHE="$place/mod" GOPROXY="file://$root/dist/go-proxy,file://$cache/go/mod/cache/download,$upstream"
export GONOSUMDB="$module" GOFLAGS=-modcacherw
mkdir -p "$place/app"
cp tests/packages/go/main.go "$place/app/"
grep purego bindings/go/go.sum >"$place/app/go.sum"
(
  cd "$place/app"
  bash "$root/scripts/go.sh" mod init example.org/app >/dev/null 2>&1
  GOFLAGS="$GOFLAGS -mod=mod" bash "$root/scripts/go.sh" get "$module@v$version" >/dev/null 2>&1 ||
    GOFLAGS="$GOFLAGS -mod=mod" bash "$root/scripts/go.sh" get "$module@v$version"
)

status=0
want_line() { echo "ffi $1 pixel ff1e14ff key 97 clock 1"; }

# go run with cgo: the environment holds only what a shell on a bare
# machine has, and the module's own settings; the libraries are nowhere
# but in the module's sources.
go_bin=$(dirname "$(bash scripts/go.sh env GOROOT)/bin/go")/go
got=$(cd "$place/app" && env -i PATH="$(dirname "$go_bin"):/usr/bin:/bin" HOME="$place/home" \
  GOMODCACHE="$place/mod" GOCACHE="$cache/go/build" GOPROXY="$GOPROXY" GONOSUMDB="$module" \
  GOFLAGS="-modcacherw -mod=readonly" GOTOOLCHAIN=local CGO_ENABLED=1 \
  SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software "$go_bin" run . 2>&1) || true
if [ "$got" = "$(want_line cgo)" ]; then
  echo "go module: go run of a new module with cgo compiles the libraries in and draws, reads back, polls a key, reads the clock (no tarball, no FLATSDL_LIB_DIR)"
else
  echo "FAIL: go run of the go module's program with cgo printed '$got'"
  status=1
fi
# What that program needs at run time: SDL2 and the C runtime, none of the
# four libraries.
(cd "$place/app" && CGO_ENABLED=1 bash "$root/scripts/go.sh" build -o "$place/app-compiled-in" .)
if readelf -d "$place/app-compiled-in" | grep -E 'NEEDED.*(glasspane|brushwork|inputwell|clockwork)'; then
  echo "FAIL: the cgo program needs one of the libraries at run time"
  status=1
fi

if [ -f "dist/flatsdl-$version-linux-x86_64.tar.gz" ]; then
  tar -xzf "dist/flatsdl-$version-linux-x86_64.tar.gz" -C "$place"
  bin="$place/flatsdl-$version-linux-x86_64/bin"
  mkdir -p "$bin"
  unset FLATSDL_LIB_DIR
  where="the tarball's lib/"
else
  bin="$place/bin"
  mkdir -p "$bin"
  export FLATSDL_LIB_DIR="$root/lib"
  where="lib/"
fi
for way in purego:0: cgo:1:flatsdl_loaded; do
  IFS=: read -r ffi cgo tags <<<"$way"
  (cd "$place/app" && CGO_ENABLED=$cgo bash "$root/scripts/go.sh" build -tags "$tags" -o "$bin/app-$ffi" .)
  got=$("$bin/app-$ffi" 2>&1) || true
  if [ "$got" = "$(want_line "$ffi")" ]; then
    echo "go module: a new module built with $ffi${tags:+ -tags $tags} opens a window, draws, reads back, polls a key, reads the clock (libraries from $where)"
  else
    echo "FAIL: the go module's program built with $ffi${tags:+ -tags $tags} printed '$got'"
    status=1
  fi
done
# Without them, the message says what to do for this way of installing.
rm -f "$bin/../lib/glasspane.so"
got=$(cd "$bin" && FLATSDL_LIB_DIR= ./app-purego 2>&1) || true
case "$got" in
*"put the lib/ folder of the flatsdl release tarball"*"CGO_ENABLED=1"*)
  echo "go module: without the libraries the purego program says to put the tarball's lib/ beside it or build with cgo" ;;
*) echo "FAIL: without the libraries the purego program printed '$got'"; status=1 ;;
esac
exit $status
