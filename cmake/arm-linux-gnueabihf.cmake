# Cross-building for 32-bit ARM Linux with hardware floating point (armhf:
# 32-bit Raspberry Pi OS), tests under qemu-arm (linux-cross.cmake).
#
#   cmake --preset armhf   (or -DCMAKE_TOOLCHAIN_FILE=cmake/arm-linux-gnueabihf.cmake)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(FLATSDL_TRIPLE arm-linux-gnueabihf)
set(FLATSDL_QEMU qemu-arm)
include("${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake")
