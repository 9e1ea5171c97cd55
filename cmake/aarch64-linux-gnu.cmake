# Cross-building for 64-bit ARM Linux (arm64: ARM servers and laptops, 64-bit
# Raspberry Pi OS) with Debian's cross compilers,
# against the aarch64-linux-gnu multiarch copies of SDL2 and GoogleTest that
# scripts/setup.sh arm installs beside the native ones: with the library
# architecture set, find_package looks in /usr/lib/aarch64-linux-gnu/cmake.
# Test programs run under qemu's user-mode emulation, with the multiarch
# loader and libraries under / ("-L /").
#
#   cmake --preset aarch64   (or -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake)
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /)
