# Linux on 64-bit ARM (Debian's arm64: a Raspberry Pi 3, 4 or 5 with a 64-bit
# system, and ARM servers), cross-compiled, tests under qemu-aarch64.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(ZVSW_CROSS_TRIPLET aarch64-linux-gnu)
set(ZVSW_QEMU qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
