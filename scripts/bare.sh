#!/usr/bin/env bash
# The packages in dist/ on the machines users start from: minbase roots made
# with debootstrap from Debian's packages, holding only each host's
# interpreter from Debian (python3 with venv, nodejs with npm, luajit with
# luarocks, a headless JDK) and no SDL2, X11, Wayland or Mesa:
#
#   bookworm   Debian 12
#   forky      Debian testing (Node 24, the newest Python and JDK)
#   mesa-forky Debian testing with Mesa's EGL and GL drivers added
#              (libegl1 libegl-mesa0 libgl1-mesa-dri libopengl0), where the wheel and
#              the npm package draw on the offscreen driver's GL renderer
#
# In each, tests/packages/bare_inside.sh installs every package as its page
# says and runs a first program headless that reads its pixels back. The
# Rust and Go programs are built on roots of their own with only Debian's
# libsdl2-dev and toolchain added (programs-bookworm: Go, Debian 12's cargo
# being older than the crates' Rust; programs-forky: cargo and Go). Each
# root is cached outside the clone (~/.cache/flatsdl/bare-NAME-KEY, keyed by
# the mirror and its package list; another key's root is removed).
#
# The jars' linux-aarch64 natives run on arm64 roots with only Debian's
# JRE and no SDL2, as on an aarch64 machine (arm64-bookworm: OpenJDK 17,
# the JNA jar; arm64-forky: OpenJDK 25, both jars). This machine cannot
# start an ARM program, so those roots are unpacked rather than installed
# (debootstrap --foreign, then every package it downloaded unpacked: no
# maintainer script runs), and the JVM runs in the root under qemu's
# user-mode emulator, a static build copied into it: the program sees the
# root alone, never this machine's arm64 libraries.
#
#   bash scripts/bare.sh          (after bash scripts/package.sh)
#   bash scripts/bare.sh arm64    the arm64 roots alone
set -euo pipefail
# A step that fails in a root's making ends it there (in $(...) too), before
# the root is marked complete.
shopt -s inherit_errexit
cd "$(dirname "$0")/.."
. scripts/lib/common.sh
only=${1:-}
case "$only" in
  "" | arm64) ;;
  *) echo "usage: bash scripts/bare.sh [arm64]" >&2; exit 2 ;;
esac
if [ "$only" = arm64 ]; then wanted=dist/flatsdl-jna-$version.jar; else wanted=dist/flatsdl-$version.tgz; fi
[ -f "$wanted" ] || { echo "no packages in dist/: run bash scripts/package.sh first" >&2; exit 1; }
bash scripts/setup.sh forky # debootstrap
mkdir -p "$cache"
# JNA's jar, which a plain class path needs beside the JNA artifact, as
# Maven Central has it (the version the artifact's POM names).
jna_version=$(sed -n 's/.*<jna.version>\(.*\)<\/jna.version>.*/\1/p' bindings/java/jna/pom.xml)
jna="$cache/m2/net/java/dev/jna/jna/$jna_version/jna-$jna_version.jar"
[ -f "$jna" ] || bash scripts/java.sh test jna >/dev/null # fills the Maven cache
[ -f "$jna" ] || { echo "no $jna" >&2; exit 1; }

mirror=$(debian_mirror)

interpreters="python3 python3-venv nodejs npm luajit luarocks unzip default-jdk-headless ca-certificates"
# SDL2's EGL loads the GL library by its name first (libGL.so.1, or GLVND's
# libOpenGL.so.0) and fails without one: libopengl0 is that, without GLX.
mesa="libegl1 libegl-mesa0 libgl1-mesa-dri libopengl0"
# What a Rust or Go user installs to build against the crates or the module.
programs="libsdl2-dev build-essential pkg-config golang-go ca-certificates"
# Testing's Release file can be past its Valid-Until date on this clock.
apt_conf='Acquire::Check-Valid-Until "false";'
dpkg_conf=$'path-exclude=/usr/share/doc/*\npath-exclude=/usr/share/man/*\npath-exclude=/usr/share/info/*'

# One run at a time: the roots and their mounts are shared between clones.
exec 9>"$cache/bare.lock"
flock 9
. scripts/lib/chroot.sh

# root_for NAME KEY...: the folder of NAME's root for this key, to be made
# afresh when it is not complete. Another key's root of this name is stale
# and is removed (no name is another's prefix).
root_for() {
  local name=$1 root old
  shift
  root="$cache/bare-$name-$(printf '%s\n' "$@" | sha256sum | cut -c1-12)"
  for old in "$cache/bare-$name"-*; do
    if [ -d "$old" ] && [ "$old" != "$root" ]; then remove_root "$old"; fi
  done
  if [ ! -f "$root/.complete" ]; then
    echo "== making the bare $name root in $root (mirror $mirror)" >&2
    [ ! -d "$root" ] || remove_root "$root"
  fi
  echo "$root"
}

make_root() { # NAME SUITE PACKAGES...: prints the root, made once
  local name=$1 suite=$2 root script=()
  shift 2
  root=$(root_for "$name" "$mirror" "$suite" "$apt_conf" "$dpkg_conf" "$@")
  if [ ! -f "$root/.complete" ]; then
    local started=$SECONDS
    # Debian 12's debootstrap knows testing by sid's script.
    [ "$suite" = bookworm ] || script=(/usr/share/debootstrap/scripts/sid)
    "${as_root[@]}" debootstrap --variant=minbase "$suite" "$root" "$mirror" "${script[@]}" >/dev/null ||
      { tail -n 20 "$root/debootstrap/debootstrap.log" >&2; exit 1; }
    echo "$apt_conf" | "${as_root[@]}" tee "$root/etc/apt/apt.conf.d/99flatsdl" >/dev/null
    echo "$dpkg_conf" | "${as_root[@]}" tee "$root/etc/dpkg/dpkg.cfg.d/99flatsdl" >/dev/null
    printf '#!/bin/sh\nexit 101\n' | "${as_root[@]}" tee "$root/usr/sbin/policy-rc.d" >/dev/null
    "${as_root[@]}" chmod +x "$root/usr/sbin/policy-rc.d"
    current=$root
    mount_all "$root"
    "${as_root[@]}" chroot "$root" apt-get update -qq >&2
    "${as_root[@]}" chroot "$root" env DEBIAN_FRONTEND=noninteractive \
      apt-get install -y -qq --no-install-recommends "$@" >/dev/null
    "${as_root[@]}" chroot "$root" apt-get clean
    unmount_all "$root"
    current=""
    "${as_root[@]}" touch "$root/.complete"
    echo "made in $((SECONDS - started)) s" >&2
  fi
  echo "$root"
}

run_in() { # ROOT MODE: the packages and first programs copied in, then bare_inside.sh
  local root=$1 mode=$2 environment
  "${as_root[@]}" rm -rf --one-file-system "$root/root/bare"
  "${as_root[@]}" mkdir -p "$root/root/bare"
  "${as_root[@]}" cp -a dist "$root/root/bare/dist"
  "${as_root[@]}" cp tests/packages/bare_inside.sh tests/packages/java-classpath/Hello.java "$root/root/bare/"
  "${as_root[@]}" cp -r tests/packages/rust-host tests/packages/go "$root/root/bare/"
  grep purego bindings/go/go.sum | "${as_root[@]}" tee "$root/root/bare/go/go.sum" >/dev/null
  sed -n 's/^module //p' bindings/go/go.mod | "${as_root[@]}" tee "$root/root/bare/go-module" >/dev/null
  "${as_root[@]}" cp "$jna" "$root/root/bare/jna.jar"
  echo "$version" | "${as_root[@]}" tee "$root/root/bare/version" >/dev/null
  # npm inside reaches its registry (for koffi) through this machine's CA store.
  "${as_root[@]}" cp /etc/ssl/certs/ca-certificates.crt "$root/etc/ssl/host-ca-certificates.crt"
  environment=(HOME=/root LANG=C.UTF-8 TERM=dumb PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
    NODE_EXTRA_CA_CERTS=/etc/ssl/host-ca-certificates.crt npm_config_cafile=/etc/ssl/host-ca-certificates.crt
    PIP_CERT=/etc/ssl/host-ca-certificates.crt SSL_CERT_FILE=/etc/ssl/host-ca-certificates.crt
    CARGO_HTTP_CAINFO=/etc/ssl/host-ca-certificates.crt)
  for name in http_proxy https_proxy no_proxy HTTP_PROXY HTTPS_PROXY NO_PROXY npm_config_registry; do
    [ -z "${!name:-}" ] || environment+=("$name=${!name}")
  done
  current=$root
  mount_all "$root"
  local rc=0
  "${as_root[@]}" chroot "$root" /usr/bin/env -i "${environment[@]}" bash /root/bare/bare_inside.sh "$mode" || rc=$?
  unmount_all "$root"
  current=""
  "${as_root[@]}" rm -rf --one-file-system "$root/root/bare"
  return $rc
}

# qemu's user-mode emulator for aarch64, built static so that it runs in
# a root of another architecture: this machine's Debian package of it,
# unpacked (installing it would register it with binfmt_misc).
qemu_version=$(apt-cache show --no-all-versions qemu-user-static 2>/dev/null | sed -n 's/^Version: //p' || true)
if [ -z "$qemu_version" ]; then
  "${as_root[@]}" apt-get -o DPkg::Lock::Timeout=900 update -qq
  qemu_version=$(apt-cache show --no-all-versions qemu-user-static | sed -n 's/^Version: //p')
fi

make_arm64_root() { # NAME SUITE PACKAGES...: prints the root, made once
  local name=$1 suite=$2 root script=() package deb started download
  shift 2
  root=$(root_for "$name" "$mirror" "$suite" arm64 "qemu-user-static=$qemu_version" "$@")
  if [ ! -f "$root/.complete" ]; then
    started=$SECONDS
    [ "$suite" = bookworm ] || script=(/usr/share/debootstrap/scripts/sid)
    # --foreign unpacks the essential packages and downloads the rest
    # (those --include brings among them), which are unpacked here.
    "${as_root[@]}" debootstrap --foreign --arch=arm64 --variant=minbase --include="$(IFS=,; echo "$*")" \
      "$suite" "$root" "$mirror" "${script[@]}" >/dev/null ||
      { tail -n 20 "$root/debootstrap/debootstrap.log" >&2; exit 1; }
    # With tar's --keep-directory-symlink: a package's /lib goes into
    # /usr/lib, through the merged root's link (dpkg-deb -x would put a
    # folder in the link's place).
    for package in $(cat "$root/debootstrap/base"); do
      deb=$(awk -v p="$package" '$1 == p {print $2}' "$root/debootstrap/debpaths")
      dpkg-deb --fsys-tarfile "$root/$deb" | "${as_root[@]}" tar -x --keep-directory-symlink -C "$root"
    done
    # debootstrap, taking this machine for a container, made /proc a link
    # to this machine's own (its second stage, which would undo that, runs
    # ARM programs); a proc mounted there would land on this machine's.
    if [ -L "$root/proc" ]; then "${as_root[@]}" rm "$root/proc" && "${as_root[@]}" mkdir "$root/proc"; fi
    "${as_root[@]}" rm -rf "$root/debootstrap" "$root/var/cache/apt/archives"/*.deb
    download=$(mktemp -d)
    (cd "$download" && apt-get download -qq -o APT::Sandbox::User=root "qemu-user-static=$qemu_version" >&2)
    dpkg-deb -x "$download"/qemu-user-static_*.deb "$download/qemu"
    "${as_root[@]}" mkdir -p "$root/usr/local/bin"
    "${as_root[@]}" cp "$download/qemu/usr/bin/qemu-aarch64-static" "$root/usr/local/bin/"
    rm -rf "$download"
    "${as_root[@]}" touch "$root/.complete"
    echo "made in $((SECONDS - started)) s" >&2
  fi
  echo "$root"
}

# ROOT JAVA ARGUMENT...: the root's JVM run in it, headless, under qemu
# (which runs inside the root, so the JVM sees the root as / and nothing else).
in_arm64_root() {
  local root=$1 java=$2
  shift 2
  "${as_root[@]}" env -i HOME=/root LANG=C.UTF-8 PATH=/usr/local/bin:/usr/bin:/bin \
    SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software "$(command -v chroot)" "$root" \
    /usr/local/bin/qemu-aarch64-static "/$java" "$@"
}

run_arm64_java() { # ROOT ARTIFACT...: each jar's first program on the root's JDK, under qemu
  local root=$1 java artifact got rc=0 result=0 label
  shift
  java=$(cd "$root" && ls -d usr/lib/jvm/java-[0-9][0-9]-openjdk-arm64/bin/java)
  label="$(. "$root/etc/os-release" && echo "$PRETTY_NAME") arm64"
  # Nothing of SDL2 is in the root: the one loaded must be the jar's.
  if [ -n "$(find "$root" -xdev -name 'libSDL2*' -print -quit)" ]; then
    echo "FAIL ($label): the root has an SDL2: $(find "$root" -xdev -name 'libSDL2*' | head -n 3)"
    return 1
  fi
  "${as_root[@]}" rm -rf --one-file-system "$root/root/bare"
  "${as_root[@]}" mkdir -p "$root/root/bare"
  "${as_root[@]}" cp dist/flatsdl-*-"$version".jar tests/packages/java-classpath/Hello.java "$root/root/bare/"
  "${as_root[@]}" cp "$jna" "$root/root/bare/jna.jar"
  current=$root
  mount_all "$root"
  got=$(in_arm64_root "$root" "$java" -XshowSettings:properties -version 2>&1) || true
  echo "== $label: $(grep -m1 'openjdk version' <<<"$got"), os.arch $(sed -n 's/^ *os.arch = //p' <<<"$got")," \
    "under $("$root/usr/local/bin/qemu-aarch64-static" --version | head -n 1)"
  for artifact in "$@"; do
    if [ ! -f "dist/flatsdl-$artifact-$version.jar" ]; then
      echo "$artifact jar: not in dist/ (made where a JDK 22 or later is installed), not tried"
      continue
    fi
    local started=$SECONDS
    rc=0
    got=$(in_arm64_root "$root" "$java" -Djna.encoding=UTF-8 --enable-native-access=ALL-UNNAMED \
      -cp "/root/bare/flatsdl-$artifact-$version.jar:/root/bare/jna.jar" /root/bare/Hello.java 2>&1) || rc=$?
    # The pixel of Hello.java's fill (12, 34, 56), and SDL2 mapped from the
    # jar's extracted folder alone.
    if [ "$got" = "pixel 0c2238ff sdl2 [jar]" ]; then
      echo "$artifact jar (plain class path, the jar's linux-aarch64 natives): $got ($((SECONDS - started)) s)"
    else
      echo "FAIL ($label): the $artifact jar's first program (exit ${rc}) printed: $got"
      result=1
    fi
  done
  unmount_all "$root"
  current=""
  "${as_root[@]}" rm -rf --one-file-system "$root/root/bare"
  return $result
}

status=0
if [ -z "$only" ]; then
  # shellcheck disable=SC2086 # one package a word
  bookworm=$(make_root bookworm bookworm $interpreters)
  run_in "$bookworm" dummy || status=1
  # shellcheck disable=SC2086
  forky=$(make_root forky forky $interpreters)
  run_in "$forky" dummy || status=1
  # shellcheck disable=SC2086
  forky_mesa=$(make_root mesa-forky forky $interpreters $mesa)
  run_in "$forky_mesa" offscreen || status=1
  # shellcheck disable=SC2086
  programs_bookworm=$(make_root programs-bookworm bookworm $programs)
  run_in "$programs_bookworm" programs || status=1
  # shellcheck disable=SC2086
  programs_forky=$(make_root programs-forky forky $programs cargo)
  run_in "$programs_forky" programs || status=1
fi
arm64_bookworm=$(make_arm64_root arm64-bookworm bookworm openjdk-17-jre-headless)
run_arm64_java "$arm64_bookworm" jna || status=1
arm64_forky=$(make_arm64_root arm64-forky forky openjdk-25-jre-headless)
run_arm64_java "$arm64_forky" jna ffm || status=1
echo "bare roots: the pass took $SECONDS s"
exit $status
