#!/usr/bin/env bash
# The Rust crates, as cargo packages and verifies them, into dist/:
# flatsdl-sys-VERSION.crate (the generated declarations and the loader) and
# flatsdl-VERSION.crate (the safe layer over it). cargo builds outside the
# clone.
#
#   bash scripts/lib/package/rust.sh
set -euo pipefail
. "$(dirname "$0")/../common.sh"
cd "$root"
# One target folder per clone: two clones packaging at once must not share one.
export CARGO_TARGET_DIR="$cache/cargo-target-$clone_key"
# Uncommitted files are allowed: dist/ is made from the tree as it is.
cargo package --quiet --workspace --locked --allow-dirty --manifest-path bindings/rust/Cargo.toml
mkdir -p dist
for crate in flatsdl-sys flatsdl; do
  cp "$CARGO_TARGET_DIR/package/$crate-$version.crate" dist/
done
echo "dist/flatsdl-sys-$version.crate dist/flatsdl-$version.crate"
