# Cross-building for 32-bit ARM Linux with hardware floating point (armhf:
# 32-bit Raspberry Pi OS) with Debian's cross compilers,
# against the arm-linux-gnueabihf multiarch copies of SDL2 and GoogleTest that
# scripts/setup.sh arm installs beside the native ones: with the library
# architecture set, find_package looks in /usr/lib/arm-linux-gnueabihf/cmake.
# Test programs run under qemu's user-mode emulation, with the multiarch
# loader and libraries under / ("-L /").
#
#   cmake --preset armhf   (or -DCMAKE_TOOLCHAIN_FILE=cmake/arm-linux-gnueabihf.cmake)
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(CMAKE_C_COMPILER arm-linux-gnueabihf-gcc)
set(CMAKE_CXX_COMPILER arm-linux-gnueabihf-g++)
set(CMAKE_LIBRARY_ARCHITECTURE arm-linux-gnueabihf)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-arm -L /)
