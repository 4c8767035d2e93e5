# Linux on 32-bit x86 (Debian's i386), cross-compiled, tests under qemu-i386.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(ZVSW_CROSS_TRIPLET i686-linux-gnu)
set(ZVSW_QEMU qemu-i386)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
