#!/usr/bin/env bash
# Prints the folder of SDL2's source from Debian's own source package
# (libsdl2), fetching and unpacking it into the cache once. The source entry
# apt needs is given to apt-get privately, naming the repository that the
# machine's own sources name, so the machine's apt sources stay as they are.
#
#   bash scripts/sdl2-source.sh    # prints e.g. ~/.cache/flatsdl/src/libsdl2-2.26.5+dfsg
set -euo pipefail
cache=${FLATSDL_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/flatsdl}
found=$(ls -d "$cache"/src/libsdl2-2.* 2>/dev/null | head -n 1 || true)
if [ -n "$found" ] && [ -f "$found/CMakeLists.txt" ]; then
  echo "$found"
  exit 0
fi

as_root=()
[ "$(id -u)" -ne 0 ] && as_root=(sudo)
command -v dpkg-source >/dev/null || {
  "${as_root[@]}" apt-get update -qq >&2
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends dpkg-dev >&2
}

# The repository and suite the machine installs Debian's packages from.
# deb822 entries first (Debian 12's default), then the one-line form; either
# file may be missing.
uri=$(cat /etc/apt/sources.list.d/*.sources 2>/dev/null |
  sed -n 's/^URIs:[[:space:]]*\(http[^[:space:]]*debian\/\?\)[[:space:]]*$/\1/p' | head -n 1 || true)
[ -n "$uri" ] || uri=$(cat /etc/apt/sources.list 2>/dev/null |
  sed -n 's/^deb[[:space:]]\+\(\[[^]]*\][[:space:]]\+\)\?\(http[^[:space:]]*debian\/\?\)[[:space:]].*/\2/p' | head -n 1 || true)
[ -n "$uri" ] || { echo "no Debian repository found in the apt sources" >&2; exit 1; }
suite=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")

apt_dir="$cache/apt"
mkdir -p "$apt_dir/sources" "$apt_dir/lists/partial" "$cache/src"
cat >"$apt_dir/sources/debian-src.sources" <<SOURCES
Types: deb-src
URIs: $uri
Suites: $suite
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
apt_options=(-o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$apt_dir/sources"
  -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache::archives="$apt_dir/archives")
echo "fetching SDL2's source from Debian ($uri $suite)" >&2
apt-get "${apt_options[@]}" update -qq >&2
(cd "$cache/src" && apt-get "${apt_options[@]}" source -qq libsdl2 >&2)
found=$(ls -d "$cache"/src/libsdl2-2.* | head -n 1)
echo "$found"
