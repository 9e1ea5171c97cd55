# Cross-building for 64-bit ARM Linux (arm64: ARM servers and laptops, 64-bit
# Raspberry Pi OS), tests under qemu-aarch64 (linux-cross.cmake).
#
#   cmake --preset aarch64   (or -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(FLATSDL_TRIPLE aarch64-linux-gnu)
set(FLATSDL_QEMU qemu-aarch64)
include("${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake")
