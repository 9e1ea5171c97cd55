#!/usr/bin/env bash
# Unpacks Debian packages of another architecture (ARCH: arm64, armhf) and
# whatever of their dependencies dpkg does not already have for ARCH into a
# folder outside the clone, and prints that folder. Installing an
# interpreter such as python3:arm64 would replace the native one, so the
# hosts that run under qemu come from here instead: apt-get download, then
# dpkg-deb -x, cached by the exact package versions.
#
#   root=$(bash scripts/multiarch-root.sh ARCH PACKAGE...)
set -euo pipefail
arch=$1
shift
cache=${FLATSDL_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/flatsdl}

# Every package of ARCH the given ones need, less those installed for ARCH
# already (their files are under / and qemu -L / finds them) and the tools
# that only a package's installation runs.
wanted=$(apt-cache depends --recurse --no-recommends --no-suggests --no-conflicts --no-breaks \
  --no-replaces --no-enhances --no-pre-depends "${@/%/:$arch}" | grep -v '^ ' | grep ":$arch\$" | sort -u)
list=()
for p in $wanted; do
  case "${p%:*}" in dpkg | install-info | tar | libc-dev-bin | rpcsvc-proto | openssl) continue ;; esac
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" && continue
  list+=("$p=$(apt-cache policy "$p" | sed -n 's/^  Candidate: //p')")
done
root="$cache/multiarch/$arch-$(printf '%s\n' "${list[@]}" | sha256sum | cut -c1-16)"
if [ ! -f "$root/.complete" ]; then
  rm -rf "$root" "$root.debs"
  mkdir -p "$root.debs"
  (cd "$root.debs" && apt-get download -qq -o APT::Sandbox::User=root "${list[@]}" >&2)
  for deb in "$root.debs"/*.deb; do
    dpkg-deb -x "$deb" "$root"
  done
  rm -rf "$root.debs"
  printf '%s\n' "${list[@]}" >"$root/.complete"
fi
echo "$root"
