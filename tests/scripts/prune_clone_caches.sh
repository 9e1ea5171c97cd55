#!/usr/bin/env bash
# The caches of a clone that is gone are removed by the next run, those of a
# clone still there are kept, and neither a cache of a clone never written
# down nor a cache keyed by content is touched. Two stand-in clones, in a
# cache folder of the test's own.
#
#   bash tests/scripts/prune_clone_caches.sh
set -euo pipefail
source_root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export FLATSDL_CACHE="$work/cache"

# A stand-in clone: a git folder and the scripts as they are in this tree
# (the tree may be a copy without git's own folder, as in the testing root).
clone() {
  mkdir -p "$work/$1/.git"
  cp -r "$source_root/scripts" "$source_root/api" "$work/$1/"
}
key_of() { printf %s "$work/$1" | sha256sum | cut -c1-12; }
clone gone
clone kept
gone=$(key_of gone) kept=$(key_of kept)
# Each registers itself by sourcing the common facts, as every script does.
for name in gone kept; do
  (cd "$work/$name" && bash -c '. scripts/lib/common.sh')
done
never=0123456789ab
mkdir -p "$FLATSDL_CACHE"/{cargo-target,wineprefix,reproducible}-{"$gone","$kept",$never} \
  "$FLATSDL_CACHE/linux-libsdl2-2.0.14" "$FLATSDL_CACHE/forky-$gone"
rm -rf "$work/gone"

(cd "$work/kept" && bash -c '. scripts/lib/common.sh && prune_clone_caches')

failures=0
expect() { # gone|there PATH
  if { [ "$1" = gone ] && [ -e "$2" ]; } || { [ "$1" = there ] && [ ! -e "$2" ]; }; then
    echo "FAIL: ${2#"$FLATSDL_CACHE"/} should be $1"
    failures=$((failures + 1))
  fi
}
for name in cargo-target wineprefix reproducible; do
  expect gone "$FLATSDL_CACHE/$name-$gone"
  expect there "$FLATSDL_CACHE/$name-$kept"
  expect there "$FLATSDL_CACHE/$name-$never"
done
expect gone "$FLATSDL_CACHE/clones/$gone"
expect there "$FLATSDL_CACHE/clones/$kept"
expect there "$FLATSDL_CACHE/linux-libsdl2-2.0.14"
expect there "$FLATSDL_CACHE/forky-$gone"
[ "$failures" -eq 0 ] || exit 1
echo "the gone clone's caches removed; the rest kept"
