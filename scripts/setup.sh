#!/usr/bin/env bash
# Installs, with apt-get, whatever this machine lacks: with "demo" only what
# the libraries and the demo need, with "windows" what the Windows cross-build
# and its tests under wine need, with "web" what the WebAssembly build and
# its tests in headless Chromium need, with "rust" what the Rust crates need, with
# "arm" what the cross-builds for 64-bit and 32-bit ARM and their tests under
# qemu need, with "forky" what makes the Debian testing root
# (scripts/forky.sh), otherwise everything the build, the tests and the
# benchmarks use. Runs as root, or through sudo otherwise. With --list it
# installs nothing and prints the group's packages, one a line (node and npm
# included where the group needs them).
#
#   bash scripts/setup.sh [--list] [demo|windows|web|arm|rust|forky|lua-package|node-package|bench]
set -euo pipefail

demo=(
  build-essential cmake pkg-config          # compiler and build
  libsdl2-dev                               # the one library we build on
  libgl1 libegl1 libgl1-mesa-dri libegl-mesa0  # Mesa, for the headless GL renderer
)
everything=(
  "${demo[@]}"
  clang clang-format                        # the second compiler, the format check
  libclang-rt-dev                           # libFuzzer and the sanitizers for clang: the fuzz run
  libgtest-dev                              # tests
  xvfb xdotool                              # real input under a private X server
  python3 python3-dev python3-pip python3-venv # the Python binding, its fast path, its tests, its wheel
  luajit                                    # the LuaJIT binding
  default-jdk-headless maven                # the Java binding (Debian 12's JDK is 17, for JNA; FFM needs 22+, as testing's is)
  mypy node-typescript                      # the bindings' types, checked as a host's checker sees them
  python3-jsonschema                        # the description checked against its schema
  ca-certificates                           # npm's registry is reached over TLS
  python3-pygame python3-sdl2               # what bench/hosts.py compares the bindings with
  valgrind                                  # memcheck and instruction counts
  libbenchmark-dev                          # benchmarks
)
windows=(
  cmake dpkg-dev                            # the build; Debian's SDL2 source
  gcc-mingw-w64-x86-64 g++-mingw-w64-x86-64 # the cross compilers
  wine64                                    # to run what they make
  llvm                                      # llvm-dlltool: the MSVC import libraries
  libgtest-dev                              # GoogleTest's source, built for Windows
  golang-1.19-go                            # the Go binding's tests for Windows (a runtime wine 8 runs)
  cargo-web rustc-web rust-web-src          # the Rust crates' tests for Windows: the standard library built from its source
  python3                                   # the Rust demo's frame compared with the C demo's
  make gcc libc6-dev                        # LuaJIT for Windows: its build runs host tools it compiles
  ca-certificates                           # npm's registry is reached over TLS (Node for Windows, koffi)
  python3-pip                               # pip download: the embeddable CPython for Windows
)
# The ARM libraries of SDL2 and GoogleTest install beside the native ones
# once dpkg knows the architectures (added below).
arm=(
  cmake pkg-config dpkg-dev                 # the build; apt-get download for the hosts' interpreters
  gcc-aarch64-linux-gnu g++-aarch64-linux-gnu # the cross compilers, 64-bit
  gcc-arm-linux-gnueabihf g++-arm-linux-gnueabihf # and 32-bit
  qemu-user                                 # to run what they make
  libsdl2-dev:arm64 libgtest-dev:arm64
  libsdl2-dev:armhf libgtest-dev:armhf
)
bench=(
  python3-pygame python3-sdl2               # what bench/hosts.py compares the bindings with
  python3-matplotlib                        # its plot
)
lua_package=(
  luarocks                                  # the LuaJIT binding's rock
)
node_package=(
  patchelf                                  # the Node package's SDL2 looks beside itself
)
forky=(
  debootstrap                               # a Debian testing root, from Debian's packages
)
web=(
  cmake dpkg-dev                            # the build; Debian's SDL2 source
  emscripten                                # the compiler, with its prebuilt system libraries
  chromium                                  # the browser the tests run in
  ca-certificates                           # npm's registry is reached over TLS
)
list=no
if [ "${1:-}" = --list ]; then
  list=yes
  shift
fi
case "${1:-}" in
  demo) packages=("${demo[@]}") ;;
  windows) packages=("${windows[@]}") ;;
  web) packages=("${web[@]}") ;;
  arm) packages=("${arm[@]}") ;;
  lua-package) packages=("${lua_package[@]}") ;;
  node-package) packages=("${node_package[@]}") ;;
  bench) packages=("${bench[@]}") ;;
  rust) packages=("${demo[@]}") ;;
  forky) packages=("${forky[@]}") ;;
  *) packages=("${everything[@]}") ;;
esac

# The Node binding needs node and npm, from Debian unless the machine has
# them from elsewhere already; the Windows pass takes Node for Windows and
# koffi through npm.
needs_node=no
case "${1:-}" in "" | web | windows) needs_node=yes ;; esac
if [ $list = yes ]; then
  printf '%s\n' "${packages[@]}"
  [ $needs_node = no ] || printf '%s\n' nodejs npm
  exit 0
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ $needs_node = yes ]; then
  command -v node >/dev/null || missing+=(nodejs)
  command -v npm >/dev/null || missing+=(npm)
fi
# The Go binding needs Go 1.19 or later (Debian's golang-go is 1.19), unless
# the machine has a Go of its own already.
if [ -z "${1:-}" ] || [ "${1:-}" = "bench" ]; then
  command -v go >/dev/null || [ -x /usr/local/go/bin/go ] || missing+=(golang-go)
fi
# The Rust crates need cargo 1.77 or later (offset_of!): Debian 12's cargo
# is 1.63, its cargo-web (with rustc-web) 1.85 or later, installed as
# /usr/bin/cargo and /usr/bin/rustc.
if [ -z "${1:-}" ] || [ "${1:-}" = "rust" ]; then
  command -v cargo >/dev/null || missing+=(cargo-web)
fi
[ ${#missing[@]} -eq 0 ] && exit 0

. "$(dirname "$0")/lib/common.sh"
if [ "${1:-}" = "arm" ]; then
  for arch in arm64 armhf; do
    dpkg --print-foreign-architectures | grep -qx "$arch" || "${as_root[@]}" dpkg --add-architecture "$arch"
  done
fi
echo "installing: ${missing[*]}"
"${as_root[@]}" apt-get -o DPkg::Lock::Timeout=900 update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
