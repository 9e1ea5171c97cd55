#!/usr/bin/env bash
# The four libraries for 64-bit Windows: installs what is missing, builds
# SDL2 for mingw once (cached outside the clone), cross-builds the libraries,
# their tests and the demo with the project's CMake, and runs the tests under
# wine, then the Go binding's and the Rust crates' tests, and the LuaJIT,
# Node and Python bindings' loading from their own folders. Leaves glasspane.dll, brushwork.dll, inputwell.dll, clockwork.dll,
# their import libraries (NAME.dll.a) and SDL2.dll in lib/.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib/common.sh
bash scripts/setup.sh windows
sdl2=$(bash scripts/lib/sdl2-build.sh windows)
mkdir -p lib
cp "$sdl2/bin/SDL2.dll" lib/
# Make the wine prefix once, before the tests start many programs at a time.
bash cmake/wine-run.sh cmd /c exit >/dev/null 2>&1 || true
# Configure, build and test (CMakePresets.json). Under load, wine now and
# then ends a program before its main() runs (a failure in 0.01 s with no
# output): the test preset gives such a test one more run; a test that fails
# twice fails.
FLATSDL_SDL2_PREFIX="$sdl2" cmake --workflow --preset windows
# The Go binding's tests, cross-built and run under wine against lib/.
bash tests/windows/go.sh
# The Rust crates' tests and demo port, the standard library built for
# Windows from Debian's source (cached outside the clone).
bash tests/windows/rust.sh
# The LuaJIT binding, on a LuaJIT cross-built for Windows, loading SDL2.dll
# and the four from its own folder only.
bash tests/windows/lua.sh
# The Node binding's koffi path, on Node for Windows, the same way.
bash tests/windows/node.sh
# The Python binding's ctypes path, on the embeddable CPython for Windows,
# the same way.
bash tests/windows/python.sh
