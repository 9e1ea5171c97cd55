#!/usr/bin/env bash
# Unpacks Debian packages of another architecture (ARCH: arm64, armhf) and
# whatever of their dependencies dpkg does not already have for ARCH into a
# folder outside the clone, and prints that folder. Installing an
# interpreter such as python3:arm64 would replace the native one, so the
# hosts that run under qemu come from here instead: apt-get download, then
# dpkg-deb -x, cached by the exact package versions. Run a program from it
# with qemu -L FOLDER: the emulated program sees FOLDER laid over /.
#
#   root=$(bash scripts/lib/multiarch-root.sh ARCH PACKAGE...)
set -euo pipefail
arch=$1
shift
. "$(dirname "$0")/common.sh"

# Every package of ARCH the given ones need, less those installed already
# (their files are under /, where qemu looks when the folder lacks a file)
# and the tools that only a package's installation runs.
# Of the packages named without an architecture, only those for all
# architectures (Node's JavaScript dependencies in /usr/share/nodejs) count.
installed=$(dpkg-query -W -f='${binary:Package} ${db:Status-Abbrev}\n' | awk '$2 == "ii" {print $1}' |
  sed "s/:$(dpkg --print-architecture)\$//")
missing=$(apt-cache depends --recurse --no-recommends --no-suggests --no-conflicts --no-breaks \
  --no-replaces --no-enhances --no-pre-depends "${@/%/:$arch}" | grep -v -e '^ ' -e '^<' | sort -u |
  grep -vxF -f <(echo "$installed") |
  grep -vE "^(dpkg|install-info|tar|libc-dev-bin|rpcsvc-proto|openssl)(:|\$)")
mapfile -t list < <(apt-cache show --no-all-versions $missing |
  awk -v arch="$arch" '/^Package:/ {p = $2} /^Architecture:/ {a = $2} /^Version:/ {v = $2}
    /^$/ {if (a == arch) print p ":" a "=" v; else if (a == "all") print p "=" v}' | sort -u)
unpacked="$cache/multiarch/$arch-$(printf '%s\n' "${list[@]}" | sha256sum | cut -c1-16)"
# Two clones making the same folder at once would unpack into each other.
lock "multiarch-$arch"
if [ ! -f "$unpacked/.complete" ]; then
  # A folder of other versions or packages for ARCH is not used again.
  rm -rf "$cache/multiarch/$arch"-*
  mkdir -p "$unpacked.debs"
  (cd "$unpacked.debs" && apt-get download -qq -o APT::Sandbox::User=root "${list[@]}" >&2)
  for deb in "$unpacked.debs"/*.deb; do
    dpkg-deb -x "$deb" "$unpacked"
  done
  rm -rf "$unpacked.debs"
  printf '%s\n' "${list[@]}" >"$unpacked/.complete"
fi
echo "$unpacked"
