# Linux on 32-bit ARM with the soft-float ABI (Debian's armel, ARMv5TE code),
# cross-compiled, tests under qemu-arm. This is the 32-bit ARM build that runs
# on every Raspberry Pi: the ARMv6 Pi 1, Zero and Zero W as well as the ARMv7
# and ARMv8 models with a 32-bit system. Debian's armhf C library is ARMv7
# code, which an ARMv6 CPU cannot run; the static binary of this build carries
# its own C library and no float ABI to the system, so the armhf package is
# made from it too (tools/release).
set(CMAKE_SYSTEM_PROCESSOR armv5tel)
set(ZVSW_CROSS_TRIPLET arm-linux-gnueabi)
set(ZVSW_QEMU qemu-arm)
# GCC notes on 32-bit ARM that the passing of some arguments changed in GCC
# 7.1; that matters only when objects of an older GCC are linked in, which
# never happens here.
set(CMAKE_CXX_FLAGS_INIT -Wno-psabi)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
