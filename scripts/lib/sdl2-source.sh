#!/usr/bin/env bash
# Prints the folder of an SDL source from Debian's own source packages,
# fetching and unpacking it into the cache once. The source entry apt needs
# is given to apt-get privately, naming the repository that the machine's
# own sources name, so the machine's apt sources stay as they are.
#
#   bash scripts/lib/sdl2-source.sh
#       SDL2 of this machine's Debian release (libsdl2), e.g.
#       ~/.cache/flatsdl/src/libsdl2-2.26.5+dfsg
#   bash scripts/lib/sdl2-source.sh PACKAGE VERSION SUITE
#       one pinned source package of another release, e.g.
#       libsdl2 2.0.14+dfsg2-3+deb11u1 bullseye, kept in src-SUITE/ (also
#       another source package built from the same place, e.g. luajit)
set -euo pipefail
. "$(dirname "$0")/common.sh"
if [ $# -eq 0 ]; then
  package=libsdl2
  pin=libsdl2
  version="" # the suite's own, whatever it is (not the libraries' version common.sh read)
  suite=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
  into="$cache/src"
else
  package=${1:?usage: sdl2-source.sh [PACKAGE VERSION SUITE]}
  version=${2:?usage: sdl2-source.sh [PACKAGE VERSION SUITE]}
  suite=${3:?usage: sdl2-source.sh [PACKAGE VERSION SUITE]}
  pin="$package=$version"
  into="$cache/src-$suite"
fi
# One fetch at a time: clones tested side by side share the cache.
mkdir -p "$cache"
exec 8>"$cache/.lock-source"
flock 8
# The unpacked folder is PACKAGE-UPSTREAM (the Debian revision dropped).
upstream=${version:-}
upstream=${upstream%-*}
# One fetch into a folder at a time: another clone may be unpacking it now.
lock "source-$(basename "$into")"
found=$(ls -d "$into/$package-${upstream:-2.}"* 2>/dev/null | head -n 1 || true)
if [ -n "$found" ] && { [ -f "$found/CMakeLists.txt" ] || [ -f "$found/Makefile" ]; }; then
  echo "$found"
  exit 0
fi

command -v dpkg-source >/dev/null || {
  "${as_root[@]}" apt-get update -qq >&2
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends dpkg-dev >&2
}

uri=$(debian_mirror)

# One private index per suite, so that fetching one release's source never
# waits on another's.
apt_dir="$cache/apt-$suite"
mkdir -p "$apt_dir/sources" "$apt_dir/lists/partial" "$into"
cat >"$apt_dir/sources/debian-src.sources" <<SOURCES
Types: deb-src
URIs: $uri
Suites: $suite
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
apt_options=(-o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$apt_dir/sources"
  -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache::archives="$apt_dir/archives")
echo "fetching $pin's source from Debian ($uri $suite)" >&2
apt-get "${apt_options[@]}" update -qq >&2
if ! (cd "$into" && apt-get "${apt_options[@]}" source -qq "$pin" >&2); then
  # The mirror may keep an old release's upstream tarball but no longer its
  # Debian patches (2.0.14's debian.tar.xz is gone): build the upstream
  # source then, checked against the hash that the .dsc gives it.
  orig=$(ls "$into/${package}_${upstream}".orig.tar.* 2>/dev/null | head -n 1 || true)
  dsc=$(ls "$into/${package}_${version:-}".dsc 2>/dev/null | head -n 1 || true)
  [ -n "$orig" ] && [ -n "$dsc" ] || exit 1
  want=$(sed -n '/^Checksums-Sha256:/,/^[A-Z]/p' "$dsc" | awk -v f="$(basename "$orig")" '$3 == f {print $1}')
  [ -n "$want" ] && [ "$(sha256sum "$orig" | cut -d' ' -f1)" = "$want" ] || {
    echo "$orig does not match $dsc" >&2
    exit 1
  }
  echo "no Debian patches for $pin on the mirror: using its upstream source $(basename "$orig")" >&2
  top=$(tar -tf "$orig" | sed -n "1s|/.*||p")
  rm -rf "${into:?}/$top" "$into/$package-$upstream"
  tar -xf "$orig" -C "$into"
  mv "$into/$top" "$into/$package-$upstream"
fi
found=$(ls -d "$into/$package-${upstream:-2.}"* | head -n 1)
echo "$found"
