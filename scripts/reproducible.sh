#!/usr/bin/env bash
# Checks that scripts/package.sh makes the same bytes from the same commit:
# this tree's dist/ (made by bash scripts/package.sh, as scripts/test.sh
# does) against a dist/ made from the same commit in a second clone at
# another path, of another length, later, under another time zone, umask
# and locale. Every file of dist/ must be the same, SHA256SUMS with them;
# where one differs, every file inside the two is compared (archives inside
# archives unpacked) and each that differs is named.
#
# The second clone lives in the cache, one per clone of this tree, so its
# build folders are reused from one run to the next (the SDL builds, the
# package venv and Maven's and Go's caches are shared with this tree);
# `git clean` leaves no file of an earlier commit in it.
#
#   bash scripts/reproducible.sh     (after bash scripts/package.sh; commit first:
#                                     the second clone has only what is committed)
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib/common.sh
if [ ! -f dist/SHA256SUMS ]; then
  echo "no dist/ here: run bash scripts/package.sh first" >&2
  exit 2
fi
if [ -n "$(git status --porcelain)" ]; then
  echo "this tree has changes that are not committed, which the second clone would not have:" >&2
  git status --short >&2
  exit 2
fi
commit=$(git rev-parse HEAD)
# dist/ must be this commit's alone, as package.sh recorded what it packaged.
clean=$(printf '' | sha256sum | cut -c1-12)
if [ "$(cat build/packaged-from 2>/dev/null)" != "$commit $clean" ]; then
  echo "dist/ was not made from $commit with nothing else changed: run bash scripts/package.sh again" >&2
  exit 2
fi

second="$cache/reproducible-$clone_key/another/path/to/a/clone/of/flatsdl"
if [ ! -d "$second/.git" ]; then
  mkdir -p "$(dirname "$second")"
  git clone --quiet --no-checkout "$root" "$second"
fi
git -C "$second" fetch --quiet "$root" HEAD
git -C "$second" checkout --quiet --force --detach FETCH_HEAD
git -C "$second" clean --quiet -fd
echo "packaging $commit again in $second"
(
  cd "$second"
  umask 077
  # Its build/ without the tests, the benchmarks and the demo, which no
  # package carries: cheaper, and a check that the packages do not depend
  # on them.
  FLATSDL_PACKAGE_CONFIGURE="-DFLATSDL_TESTS=OFF -DFLATSDL_BENCH=OFF -DFLATSDL_EXAMPLES=OFF" \
    TZ=Pacific/Chatham LANG=C LC_ALL=C bash scripts/package.sh >"$second.log" 2>&1
) || {
  tail -30 "$second.log"
  echo "FAIL: scripts/package.sh failed in the second clone (its output: $second.log)"
  exit 1
}

if diff -r dist "$second/dist" >/dev/null; then
  echo "reproducible: the $(find dist -type f | wc -l) files of dist/ are the same bytes from $root and from $second"
  exit 0
fi
echo "FAIL: dist/ differs between $root and $second:"
diff -rq dist "$second/dist" | sed 's/^/  /' || true
place=$(mktemp -d)
trap 'rm -rf "$place"' EXIT
python3 tests/packages/unpack.py dist "$place/first"
python3 tests/packages/unpack.py "$second/dist" "$place/second"
echo "inside the packages:"
diff -rq "$place/first" "$place/second" | sed "s|$place/first/||; s|$place/second/||; s/^/  /" || true
# An archive whose members are the same differs in how it was written.
diff -rq dist "$second/dist" | sed -n 's|^Files dist/\(.*\) and .* differ$|\1|p' | while IFS= read -r file; do
  if [ -d "$place/first/$file" ] && diff -r "$place/first/$file" "$place/second/$file" >/dev/null; then
    echo "  $file: the same members; the archive differs in its entries' dates, order or modes"
  fi
done
exit 1
