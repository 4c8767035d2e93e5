# Linux on 64-bit RISC-V (Debian's riscv64), cross-compiled, tests under qemu-riscv64.
set(CMAKE_SYSTEM_PROCESSOR riscv64)
set(ZVSW_CROSS_TRIPLET riscv64-linux-gnu)
set(ZVSW_QEMU qemu-riscv64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
