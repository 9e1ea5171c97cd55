#!/usr/bin/env bash
# The Rust crates' tests cross-built for 64-bit Windows and run under wine
# against lib/'s DLLs (the feature "loaded"), after scripts/windows.sh has
# put them there; then the demo port with the crates' default, the
# libraries compiled in against SDL2 for mingw, beside SDL2.dll alone.
#
# Debian's rustc (rustc-web) comes with the standard library for Linux
# alone, so cargo builds the standard library for Windows itself from
# Debian's copy of its source (rust-web-src), as an unstable cargo feature
# allowed by RUSTC_BOOTSTRAP; the standard library's own dependencies come
# from crates.io at the versions of that source's Cargo.lock. The target is
# x86_64-win7-windows-gnu, linked with mingw-w64's gcc: the standard library
# of x86_64-pc-windows-gnu calls ProcessPrng from bcryptprimitives.dll,
# which this wine (8, Debian 12's) does not have. The build is kept outside
# the clone, one folder per rustc and pair of lock files, so a second run
# builds only what changed.
#
#   bash tests/windows/rust.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
. scripts/lib/common.sh
target=x86_64-win7-windows-gnu
# Debian's, whatever else PATH offers first: the source below is its.
rustc=/usr/bin/rustc
cargo=/usr/bin/cargo
release=$("$rustc" -vV | sed -n 's/^release: //p')
src=$("$rustc" --print sysroot)/lib/rustlib/src/rust
if [ ! -f "$src/library/Cargo.lock" ]; then
  echo "FAIL: no standard library source for rustc $release in $src (Debian's rust-web-src)"
  exit 1
fi
if [ -f "$src/src/version" ] && [ "$(cat "$src/src/version")" != "$release" ]; then
  echo "FAIL: the standard library source in $src is $(cat "$src/src/version"), rustc is $release"
  exit 1
fi
hash=$({ "$rustc" -vV; cat "$src/library/Cargo.lock" bindings/rust/Cargo.lock; } | sha256sum | cut -c1-12)
export CARGO_TARGET_DIR="$cache/rust-windows-$hash"
export RUSTC=$rustc RUSTDOC=/usr/bin/rustdoc RUSTC_BOOTSTRAP=1
# Line tables are enough for a failure's backtrace; the cached build is then
# about 350 MB instead of 460 (most of it the core library's metadata).
export CARGO_PROFILE_DEV_DEBUG=line-tables-only
export CARGO_TARGET_X86_64_WIN7_WINDOWS_GNU_LINKER=x86_64-w64-mingw32-gcc
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# Each test program beside the DLLs, as a Windows program finds them.
cp lib/*.dll "$out/"
# The libraries loaded at run time from the DLLs beside each program (the
# crates' default compiles them in, against an SDL2 for the target that
# pkg-config would have to find).
# The target folder holds the standard library built for Windows (minutes
# to make), so clones share it, one at a time: each throws away the crates'
# own builds first (cargo names them alike in every clone and would take
# another clone's as up to date), builds its own and takes its programs away
# before another clone builds.
(
lock "$(basename "$CARGO_TARGET_DIR")"
"$cargo" clean --quiet -p flatsdl -p flatsdl-sys --target "$target" --manifest-path bindings/rust/Cargo.toml
"$cargo" test --locked --no-run --message-format=json -Zbuild-std=std,panic_abort --target "$target" \
  --no-default-features --features loaded \
  --manifest-path bindings/rust/Cargo.toml >"$out/build.json" || {
  echo "FAIL: the Rust crates' tests do not build for Windows"
  exit 1
}
# One line a test program: the package's folder, then the program.
grep '"profile":{[^}]*"test":true}' "$out/build.json" |
  sed -n 's/.*"manifest_path":"\([^"]*\)\/Cargo.toml".*"executable":"\([^"]*\)".*/\1 \2/p' >"$out/programs"
[ -s "$out/programs" ] || { echo "FAIL: cargo built no test program for Windows"; exit 1; }
while read -r package program; do cp "$program" "$out/"; done <"$out/programs"
demo=$(grep '"kind":\["example"\][^}]*"name":"demo"' "$out/build.json" | sed -n 's/.*"executable":"\([^"]*\)".*/\1/p')
cp "$demo" "$out/rust-demo.exe"
)
failed=0
while read -r package program; do
  name=$(basename "$program" .exe)
  name=${name%-*}
  # From the package's folder, as cargo test runs it. Under load, wine now
  # and then ends a program before its main() runs (no output at all);
  # such a program gets one more run.
  for attempt in 1 2; do
    status=0
    (cd "$package" && FLATSDL_WINE_LIB_PATH=no bash "$root/cmake/wine-run.sh" "$out/$(basename "$program")" \
      </dev/null 2>&1 | tr -d '\r' >"$out/$name.log") || status=$?
    [ $status -ne 0 ] && ! grep -q '^running' "$out/$name.log" && [ $attempt = 1 ] || break
  done
  if [ $status -eq 0 ] && grep -q '^test result: ok' "$out/$name.log"; then
    echo "rust: the $(basename "$package") crate's $name tests pass under wine"
  else
    echo "FAIL: the $(basename "$package") crate's $name tests under wine"
    cat "$out/$name.log"
    failed=1
  fi
done <"$out/programs"
# The demo port draws the C demo's last frame, both under wine on SDL2's
# software renderer with the animation's clock fixed, pixel for pixel.
cp build-windows/examples/demo.exe "$out/c-demo.exe"
# same_frame A B: whether two PNGs hold the same pixels (tests/demos/same_frame.py).
same_frame() {
  PYTHONDONTWRITEBYTECODE=1 python3 -c 'import sys; sys.path.insert(0, sys.argv[1]); from same_frame import pixels
sys.exit(pixels(sys.argv[2]) != pixels(sys.argv[3]))' tests/demos "$1" "$2"
}
for run in "c-demo.exe c.png" "rust-demo.exe 90 rust.png"; do
  # shellcheck disable=SC2086 # a program and its arguments
  (cd "$out" && SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software FLATSDL_DEMO_TICKS=1234 FLATSDL_WINE_LIB_PATH=no \
    bash "$root/cmake/wine-run.sh" $run </dev/null >"$out/${run%% *}.log" 2>&1) || true
done
if [ -f "$out/c.png" ] && [ -f "$out/rust.png" ] &&
  same_frame "$out/c.png" "$out/rust.png"; then
  echo "rust: the demo's frame under wine is the C demo's, pixel for pixel"
else
  echo "FAIL: the Rust demo's frame under wine differs from the C demo's, or one of them drew none"
  cat "$out/c-demo.exe.log" "$out/rust-demo.exe.log"
  failed=1
fi
# The crates' default: the libraries compiled into the program from their
# sources, against SDL2 for mingw (its sdl2.pc, the one scripts/windows.sh
# builds with). In a folder holding SDL2.dll alone, the demo draws the C
# demo's frame too.
sdl2=$(bash scripts/lib/sdl2-build.sh windows)
bundled="$out/bundled"
mkdir -p "$bundled"
cp "$sdl2/bin/SDL2.dll" "$bundled/"
if PKG_CONFIG_ALLOW_CROSS=1 PKG_CONFIG_PATH="" PKG_CONFIG_LIBDIR="$sdl2/lib/pkgconfig" \
  "$cargo" build --quiet --locked --message-format=json -Zbuild-std=std,panic_abort --target "$target" \
  --example demo --manifest-path bindings/rust/Cargo.toml >"$out/bundled.json"; then
  cp "$(sed -n 's/.*"executable":"\([^"]*demo\.exe\)".*/\1/p' "$out/bundled.json" | tail -1)" "$bundled/rust-demo.exe"
  (cd "$bundled" && SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software FLATSDL_DEMO_TICKS=1234 FLATSDL_WINE_LIB_PATH=no \
    bash "$root/cmake/wine-run.sh" rust-demo.exe 90 rust.png </dev/null >"$bundled/rust-demo.exe.log" 2>&1) || true
fi
if [ -f "$out/c.png" ] && [ -f "$bundled/rust.png" ] &&
  same_frame "$out/c.png" "$bundled/rust.png"; then
  echo "rust: with the libraries compiled in and SDL2.dll alone beside it, the demo's frame under wine is the C demo's"
else
  echo "FAIL: the Rust demo with the libraries compiled in did not build for Windows, or its frame under wine differs"
  cat "$bundled/rust-demo.exe.log" 2>/dev/null
  failed=1
fi
exit $failed
