#!/usr/bin/env bash
# Installs, with apt-get, whatever this machine lacks: with "demo" only what
# the libraries and the demo need, with "windows" what the Windows cross-build
# and its tests under wine need, with "web" what the WebAssembly build and
# its tests in headless Chromium need, with "forky" what makes the Debian
# testing root (scripts/forky.sh), otherwise everything the build, the tests
# and the benchmarks use. Runs as root, or through sudo otherwise. With
# --list it installs nothing and prints the group's packages, one a line
# (node and npm included where the group needs them).
#
#   bash scripts/setup.sh [--list] [demo|windows|web|lua-package|bench|forky]
set -euo pipefail

demo=(
  build-essential cmake pkg-config          # compiler and build
  libsdl2-dev                               # the one library we build on
  libgl1 libegl1 libgl1-mesa-dri libegl-mesa0  # Mesa, for the headless GL renderer
)
everything=(
  "${demo[@]}"
  clang clang-format                        # the second compiler, the format check
  libgtest-dev                              # tests
  xvfb xdotool                              # real input under a private X server
  python3 python3-dev python3-pip python3-venv # the Python binding, its fast path, its tests, its wheel
  luajit                                    # the LuaJIT binding
  mypy node-typescript                      # the bindings' types, checked as a host's checker sees them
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
)
bench=(
  python3-pygame python3-sdl2               # what bench/hosts.py compares the bindings with
  python3-matplotlib                        # its plot
)
lua_package=(
  luarocks                                  # the LuaJIT binding's rock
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
  lua-package) packages=("${lua_package[@]}") ;;
  bench) packages=("${bench[@]}") ;;
  forky) packages=("${forky[@]}") ;;
  *) packages=("${everything[@]}") ;;
esac

# The Node binding needs node and npm, from Debian unless the machine has
# them from elsewhere already.
needs_node=no
if [ -z "${1:-}" ] || [ "${1:-}" = "web" ]; then needs_node=yes; fi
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
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
[ "$(id -u)" -ne 0 ] && as_root=(sudo)
echo "installing: ${missing[*]}"
"${as_root[@]}" apt-get -o DPkg::Lock::Timeout=900 update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
