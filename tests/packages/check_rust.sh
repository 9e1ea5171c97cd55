#!/usr/bin/env bash
# The crates in dist/ used as a new cargo project uses them: unpacked into a
# clean place, a program (rust-host/) depending on them run with `cargo run`
# and its own lock file, headless. With the default feature the four
# libraries are compiled into it from the sources the crate carries, so it
# needs SDL2's development files and nothing else: no tarball, no
# FLATSDL_LIB_DIR, no library of the tree. Then the same program with the
# feature "loaded": without libraries it names the step a crate's user
# takes, and with the Linux tarball's (or lib/'s, when there is no tarball)
# it runs.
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
cd "$place/rust-host"
want="version $version pixel ff1e14ff key Some(113) clock 1"
# Nothing of the tree or of a prebuilt install is in reach: its own target
# folder, and no variable naming libraries.
headless=(env -u DISPLAY -u WAYLAND_DISPLAY -u FLATSDL_LIB_DIR -u LD_LIBRARY_PATH
  SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software CARGO_TARGET_DIR="$place/target")
got=$("${headless[@]}" cargo run --quiet --locked)
if [ "$got" != "$want" ]; then
  echo "FAIL: the crates' host printed '$got', not '$want'"
  exit 1
fi
# Compiled in: the program loads SDL2 and the C runtime, no flatsdl library.
if ldd "$place/target/debug/rust-host" | grep -E 'glasspane|brushwork|inputwell|clockwork'; then
  echo "FAIL: the program built with the default feature needs a flatsdl library"
  exit 1
fi
echo "crates: cargo run of a new project on them, with SDL2's development files alone, opens a window, draws, reads back, polls a key and reads the clock"

# Loaded at run time: with no libraries, the message names the release's
# tarball and FLATSDL_LIB_DIR (scripts/build.sh is the tree's, not a crate
# user's).
"${headless[@]}" cargo build --quiet --locked --features loaded
missing=$("${headless[@]}" FLATSDL_LIB_DIR="$place/nowhere" "$place/target/debug/rust-host" 2>&1 || true)
case $missing in
  *"glasspane.so is missing (looked in $place/nowhere): put the libraries there (the lib/ folder of the release's flatsdl-$version-linux-x86_64.tar.gz"*FLATSDL_LIB_DIR*bundled*) ;;
  *)
    echo "FAIL: without libraries, the program with the feature \"loaded\" said: $missing"
    exit 1
    ;;
esac
libs="$root/lib"
if [ -f "$dist/flatsdl-$version-linux-x86_64.tar.gz" ]; then
  tar -xzf "$dist/flatsdl-$version-linux-x86_64.tar.gz" -C "$place"
  libs="$place/flatsdl-$version-linux-x86_64/lib"
fi
got=$("${headless[@]}" FLATSDL_LIB_DIR="$libs" "$place/target/debug/rust-host")
if [ "$got" != "$want" ]; then
  echo "FAIL: the crates' host with the feature \"loaded\" printed '$got', not '$want'"
  exit 1
fi
echo "crates: with the feature \"loaded\" the same program runs on prebuilt libraries, and without them names the step to take"
