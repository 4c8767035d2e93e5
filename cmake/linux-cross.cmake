# Cross-compiles for Linux on another CPU with one of Debian's cross compilers
# (package g++-<triplet>), and runs the test programs under qemu-user. The
# toolchain file of each CPU (cmake/linux-<architecture>.cmake) sets
#   ZVSW_CROSS_TRIPLET  the GNU triplet, e.g. aarch64-linux-gnu
#   ZVSW_QEMU           the qemu-user program for that CPU, e.g. qemu-aarch64
# and then includes this file.
set(CMAKE_SYSTEM_NAME Linux)

set(CMAKE_C_COMPILER ${ZVSW_CROSS_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${ZVSW_CROSS_TRIPLET}-g++)

# Debian's cross compilers keep the CPU's C library and headers under
# /usr/<triplet>; nothing else of this machine may be taken for them.
set(CMAKE_FIND_ROOT_PATH /usr/${ZVSW_CROSS_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# ctest runs the test programs through qemu-user, which takes the CPU's
# shared libraries from the same tree; the static tool needs none.
find_program(ZVSW_QEMU_PROGRAM ${ZVSW_QEMU})
if(ZVSW_QEMU_PROGRAM)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${ZVSW_QEMU_PROGRAM} -L /usr/${ZVSW_CROSS_TRIPLET})
endif()
