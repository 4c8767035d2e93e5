# Linux on IBM Z (Debian's s390x, big-endian), cross-compiled, tests under qemu-s390x.
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(ZVSW_CROSS_TRIPLET s390x-linux-gnu)
set(ZVSW_QEMU qemu-s390x)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
