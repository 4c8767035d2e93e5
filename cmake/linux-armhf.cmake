# Linux on 32-bit ARM with a hardware FPU (Debian's armhf, ARMv7: a Raspberry
# Pi 2 or later with a 32-bit system), cross-compiled, tests under qemu-arm.
set(CMAKE_SYSTEM_PROCESSOR armv7l)
set(ZVSW_CROSS_TRIPLET arm-linux-gnueabihf)
set(ZVSW_QEMU qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
