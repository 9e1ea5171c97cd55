#!/usr/bin/env bash
# The crates in dist/ used as a new cargo project uses them: unpacked into a
# clean place, a program (rust-host/) depending on them built with its own
# lock file, and run headless against the libraries of the Linux tarball
# (FLATSDL_LIB_DIR), or of lib/ when there is no tarball.
#
#   bash tests/packages/check_rust.sh [DIST]
set -euo pipefail
. "$(dirname "$0")/../../scripts/lib/common.sh"
dist=$(cd "${1:-$root/dist}" && pwd)
place=$(mktemp -d)
trap 'rm -rf "$place"' EXIT

mkdir -p "$place/crates"
for crate in flatsdl-sys flatsdl; do
  tar -xzf "$dist/$crate-$version.crate" -C "$place/crates"
  mv "$place/crates/$crate-$version" "$place/crates/$crate"
done
cp -r "$root/tests/packages/rust-host" "$place/"
libs="$root/lib"
if [ -f "$dist/flatsdl-$version-linux-x86_64.tar.gz" ]; then
  tar -xzf "$dist/flatsdl-$version-linux-x86_64.tar.gz" -C "$place"
  libs="$place/flatsdl-$version-linux-x86_64/lib"
fi
cd "$place/rust-host"
# Its own target folder, so nothing built from the source tree is reused.
CARGO_TARGET_DIR="$place/target" cargo build --quiet --locked
got=$(env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen FLATSDL_LIB_DIR="$libs" "$place/target/debug/rust-host")
want="version $version pixel ff1e14ff key Some(113) clock 1"
if [ "$got" != "$want" ]; then
  echo "FAIL: the crates' host printed '$got', not '$want'"
  exit 1
fi
echo "crates: a new cargo project on them opens a window, draws, reads back, polls a key and reads the clock"
