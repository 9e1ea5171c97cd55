#!/usr/bin/env bash
# The Rust crates, as cargo packages and verifies them, into dist/:
# flatsdl-sys-VERSION.crate (the generated declarations, the loader, and the
# four libraries' C++ sources in csrc/, which its default feature compiles
# into the program) and flatsdl-VERSION.crate (the safe layer over it).
# cargo builds outside the clone, and packages a copy of the crates with the
# sources put beside them, so the tree itself is left as it is.
#
#   bash scripts/lib/package/rust.sh
set -euo pipefail
. "$(dirname "$0")/../common.sh"
cd "$root"
# One target folder per clone: two clones packaging at once must not share one.
export CARGO_TARGET_DIR="$cache/cargo-target-$clone_key"
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
# The workspace as it is (no build output), then the libraries' sources.
mkdir -p "$stage/rust"
cp bindings/rust/Cargo.toml bindings/rust/Cargo.lock "$stage/rust/"
cp -r bindings/rust/flatsdl bindings/rust/flatsdl-sys "$stage/rust/"
for lib in $(python3 -c 'import json; print(" ".join(json.load(open("api/flatsdl.json"))["libraries"]))') common; do
  mkdir -p "$stage/rust/flatsdl-sys/csrc/$lib"
  cp "$lib"/*.h "$stage/rust/flatsdl-sys/csrc/$lib/"
  if compgen -G "$lib/*.cpp" >/dev/null; then cp "$lib"/*.cpp "$stage/rust/flatsdl-sys/csrc/$lib/"; fi
done
# cargo verifies each crate by building it from its package, with the
# default feature: the sources compiled against this machine's SDL2.
cargo package --quiet --workspace --locked --allow-dirty --manifest-path "$stage/rust/Cargo.toml"
mkdir -p dist
for crate in flatsdl-sys flatsdl; do
  cp "$CARGO_TARGET_DIR/package/$crate-$version.crate" dist/
done
echo "dist/flatsdl-sys-$version.crate dist/flatsdl-$version.crate"
