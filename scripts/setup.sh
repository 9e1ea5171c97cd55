#!/usr/bin/env bash
# Installs, with apt-get, whatever of the build and test dependencies this
# machine lacks. Runs as root, or through sudo otherwise.
set -euo pipefail

packages=(
  build-essential cmake pkg-config          # compiler and build
  libsdl2-dev                               # the one library we build on
  libgl1 libegl1 libgl1-mesa-dri libegl-mesa0  # Mesa, for the headless GL renderer
  libgtest-dev                              # tests
  xvfb xdotool                              # real input under a private X server
  python3                                   # the Python binding and its tests
  valgrind                                  # memcheck and instruction counts
  libbenchmark-dev                          # benchmarks
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
[ "$(id -u)" -ne 0 ] && as_root=(sudo)
echo "installing: ${missing[*]}"
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
