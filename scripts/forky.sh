#!/usr/bin/env bash
# The Linux suite on Debian testing (forky), what the newest distributions
# run: newer GCC, Clang, CMake, Python, Node, TypeScript and LuaJIT, and
# SDL2 as sdl2-compat over SDL3. A minbase root is made with debootstrap
# from Debian's packages, the packages of scripts/setup.sh's full group
# installed in it, and cached outside the clone (~/.cache/flatsdl/forky-*,
# keyed by the mirror and that package list, so a changed list makes a new
# root). Each run copies this working tree into the root (its own build/ and
# lib/ there, the host's untouched), then builds and tests it with GCC and
# with Clang, the bindings, their types and the demos included, after
# printing the versions it runs.
#
#   bash scripts/forky.sh [--only] [COMMAND ...]
#
# A COMMAND runs inside the root afterwards, from the copied tree (dist/ is
# copied along when it exists), e.g. a package's installation test on
# testing's Python; with --only it runs instead of the suite, nothing built.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib/common.sh

if [ "${1:-}" = --inside ]; then
  shift
  if [ "${1:-}" = --only ]; then
    shift
    exec "$@"
  fi
  # A test that did not run fails the pass: a skip belongs inside a test,
  # with the SDL behaviour it steps around named beside it.
  suite() { # LOG COMMAND...: COMMAND runs the tests
    local log=$1
    shift
    "$@" | tee "$log"
    if grep -q "tests did not run" "$log"; then
      echo "tests of $* did not run" >&2
      exit 1
    fi
  }
  echo "== Debian testing: $(. /etc/os-release && echo "$PRETTY_NAME"), $jobs cores"
  echo "gcc $(gcc -dumpfullversion); $(clang --version | head -n1); $(cmake --version | head -n1)"
  echo "$(python3 --version); node $(node --version); npm $(npm --version); tsc $(tsc --version); $(mypy --version)"
  echo "$(luajit -v | cut -d' ' -f1,2); Mesa $(dpkg-query -W -f='${Version}' libgl1-mesa-dri)"
  bash scripts/build.sh
  (cd tests/compat && SDL_VIDEODRIVER=dummy ../../build/tests/loaded_sdl)
  suite build/ctest.log ctest --preset default
  echo "== Debian testing: the suite built with Clang (libraries in lib-clang/)"
  mkdir -p build-clang
  suite build-clang/ctest.log cmake --workflow --preset clang
  if [ $# -gt 0 ]; then
    echo "== Debian testing: $*"
    "$@"
  fi
  exit 0
fi

bash scripts/setup.sh forky
mkdir -p "$cache"

# The mirror this machine's own apt sources name for its release (one-line
# and deb822 files alike).
codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
sources=()
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
  [ ! -f "$f" ] || sources+=("$f")
done
mirror=$(cat "${sources[@]}" </dev/null | awk -v want="$codename" '
    function stanza(i, j, u, s) { # a deb822 entry, ended by a blank line
      u = split(uris, uri); s = split(suites, suite)
      for (i = 1; i <= s; i++) if (suite[i] == want && u > 0) { print uri[1]; found = 1; exit }
      uris = ""; suites = ""
    }
    /^deb[ \t]/ { sub(/\[[^]]*\]/, ""); if ($3 == want) { print $2; found = 1; exit } }
    /^URIs:/ { uris = substr($0, 6) }
    /^Suites:/ { suites = substr($0, 8) }
    /^[ \t]*$/ { stanza() }
    END { if (!found) stanza() }')
[ -n "$mirror" ] || { echo "no apt source for $codename in /etc/apt/sources.list*" >&2; exit 1; }
# The full group, with the toolchains that setup.sh takes from this machine
# when it has them (cargo, Go) as testing's own packages.
packages=$(bash scripts/setup.sh --list; printf '%s\n' cargo golang-go)
# The suite's Release file can be past its Valid-Until date on this clock;
# documentation is left out of the root.
apt_conf='Acquire::Check-Valid-Until "false";'
dpkg_conf=$'path-exclude=/usr/share/doc/*\npath-exclude=/usr/share/man/*\npath-exclude=/usr/share/info/*'
key=$(printf '%s\n' "$mirror" "$apt_conf" "$dpkg_conf" $packages | sha256sum | cut -c1-12)
forky="$cache/forky-$key"

# One run at a time: the root, its mounts and the copy are shared.
exec 9>"$cache/forky.lock"
flock 9

. scripts/lib/chroot.sh

# A root for another package list is stale: 2.3 GB each.
for old in "$cache"/forky-*; do
  if [ -d "$old" ] && [ "$old" != "$forky" ]; then remove_root "$old"; fi
done

if [ ! -f "$forky/.complete" ]; then
  echo "== making the Debian testing root in $forky (mirror $mirror)"
  started=$SECONDS
  current=$forky
  [ ! -d "$forky" ] || remove_root "$forky"
  # Debian 12's debootstrap knows testing by sid's script.
  "${as_root[@]}" debootstrap --variant=minbase forky "$forky" "$mirror" /usr/share/debootstrap/scripts/sid >/dev/null ||
    { tail -n 20 "$forky/debootstrap/debootstrap.log" >&2; exit 1; }
  echo "$apt_conf" | "${as_root[@]}" tee "$forky/etc/apt/apt.conf.d/99flatsdl" >/dev/null
  echo "$dpkg_conf" | "${as_root[@]}" tee "$forky/etc/dpkg/dpkg.cfg.d/99flatsdl" >/dev/null
  # No service starts inside the root.
  printf '#!/bin/sh\nexit 101\n' | "${as_root[@]}" tee "$forky/usr/sbin/policy-rc.d" >/dev/null
  "${as_root[@]}" chmod +x "$forky/usr/sbin/policy-rc.d"
  mount_all "$forky"
  "${as_root[@]}" chroot "$forky" apt-get -o DPkg::Lock::Timeout=900 update -qq
  # shellcheck disable=SC2086 # one package a word
  "${as_root[@]}" chroot "$forky" env DEBIAN_FRONTEND=noninteractive \
    apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends $packages >/dev/null
  "${as_root[@]}" chroot "$forky" apt-get clean
  unmount_all "$forky"
  current=""
  "${as_root[@]}" touch "$forky/.complete"
  echo "made in $((SECONDS - started)) s"
fi

# This working tree, as git sees it (tracked and untracked files, nothing
# ignored), so the root builds into build/ and lib/ of its own.
# Its folder is named by the clone's key, so that the caches inside that hold
# a clone's own build (cargo's target folder, named by the tree's path) are
# the clone's own there too: cargo would take another clone's build, copied
# from older files, as up to date. Another clone's copy is stale by now.
tree="$forky/root/flatsdl-$clone_key"
"${as_root[@]}" rm -rf --one-file-system "$forky"/root/flatsdl "$forky"/root/flatsdl-*
# So are the caches inside that hold another clone's build.
inside_key=$(printf %s "/root/flatsdl-$clone_key" | sha256sum | cut -c1-12)
for name in "${clone_caches[@]}"; do
  for old in "$forky/root/.cache/flatsdl/$name"-*; do
    if [ -e "$old" ] && [ "$old" != "$forky/root/.cache/flatsdl/$name-$inside_key" ]; then
      "${as_root[@]}" rm -rf --one-file-system "$old"
    fi
  done
done
"${as_root[@]}" mkdir -p "$tree"
git ls-files -z --cached --others --exclude-standard |
  tar --null -T - --ignore-failed-read -cf - 2>/dev/null | "${as_root[@]}" tar -xf - -C "$tree"
[ ! -d dist ] || "${as_root[@]}" cp -a dist "$tree/"
# pip, npm, cargo, Go and Maven inside reach their registries through this
# machine's CA store (Java's as a keystore of its own).
"${as_root[@]}" cp /etc/ssl/certs/ca-certificates.crt "$forky/etc/ssl/host-ca-certificates.crt"
[ ! -f /etc/ssl/certs/java/cacerts ] || "${as_root[@]}" cp /etc/ssl/certs/java/cacerts "$forky/etc/ssl/host-java-cacerts"

current=$forky
mount_all "$forky"
environment=(HOME=/root LANG=C.UTF-8 TERM=dumb
  PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
  PIP_CERT=/etc/ssl/host-ca-certificates.crt NODE_EXTRA_CA_CERTS=/etc/ssl/host-ca-certificates.crt
  npm_config_cafile=/etc/ssl/host-ca-certificates.crt
  SSL_CERT_FILE=/etc/ssl/host-ca-certificates.crt CARGO_HTTP_CAINFO=/etc/ssl/host-ca-certificates.crt
  "MAVEN_OPTS=-Djavax.net.ssl.trustStore=/etc/ssl/host-java-cacerts -Djavax.net.ssl.trustStorePassword=changeit")
# On CI's terms inside (CI set): a missing tool fails instead of skipping.
environment+=("CI=${CI:-1}")
# The cores this run may use (scripts/test.sh gives each stage its share).
environment+=("FLATSDL_JOBS=$jobs")
for name in http_proxy https_proxy no_proxy HTTP_PROXY HTTPS_PROXY NO_PROXY; do
  [ -z "${!name:-}" ] || environment+=("$name=${!name}")
done
"${as_root[@]}" chroot "$forky" /usr/bin/env -i "${environment[@]}" \
  bash "/root/flatsdl-$clone_key/scripts/forky.sh" --inside "$@"
echo "Debian testing: the pass took $SECONDS s"
