#!/usr/bin/env bash
# The Go module from dist/go-proxy/ (bash scripts/lib/package/go.sh) used as a
# Go user uses it: a new module outside the tree requires it by version
# through GOPROXY=file://, builds a program with cgo off (purego) and one
# with cgo on (the binding's default there), and runs both headless. Nothing is fetched: the
# module's one dependency comes from the module cache the binding's own
# tests filled (fetched only if they did not), checked against the
# binding's go.sum. The libraries come from
# the Linux tarball in dist/ when it is there (the programs in its bin/ find
# ../lib), else from lib/ through FLATSDL_LIB_DIR.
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
status=0
for ffi in purego cgo; do
  if [ "$ffi" = purego ]; then
    (cd "$place/app" && CGO_ENABLED=0 bash "$root/scripts/go.sh" build -o "$bin/app-$ffi" .)
  else
    (cd "$place/app" && CGO_ENABLED=1 bash "$root/scripts/go.sh" build -o "$bin/app-$ffi" .)
  fi
  got=$("$bin/app-$ffi" 2>&1) || true
  if [ "$got" = "ffi $ffi pixel ff1e14ff key 97 clock 1" ]; then
    echo "go module: a new module built with $ffi opens a window, draws, reads back, polls a key, reads the clock (libraries from $where)"
  else
    echo "FAIL: the go module's program built with $ffi printed '$got'"
    status=1
  fi
done
exit $status
