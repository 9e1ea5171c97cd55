# What the ARM toolchain files share: Debian's cross compilers for
# FLATSDL_TRIPLE, and its multiarch copies of SDL2 and GoogleTest that
# scripts/setup.sh arm installs beside the native ones (with the library
# architecture set, find_package looks in /usr/lib/TRIPLE/cmake). Test
# programs run under qemu's user-mode emulation (FLATSDL_QEMU), with the
# multiarch loader and libraries under / ("-L /").
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${FLATSDL_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${FLATSDL_TRIPLE}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${FLATSDL_TRIPLE})
set(CMAKE_CROSSCOMPILING_EMULATOR ${FLATSDL_QEMU} -L /)
