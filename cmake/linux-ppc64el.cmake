# Linux on little-endian 64-bit POWER (Debian's ppc64el), cross-compiled, tests
# under qemu-ppc64le.
set(CMAKE_SYSTEM_PROCESSOR ppc64le)
set(ZVSW_CROSS_TRIPLET powerpc64le-linux-gnu)
set(ZVSW_QEMU qemu-ppc64le)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
