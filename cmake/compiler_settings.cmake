# How every source of the project is compiled: large files on 32-bit CPUs,
# optimising across files in Release builds, no path of the build machine in
# what is built, warnings, the sanitizers and the fuzz build's coverage. Set
# in the top directory before the folders' libraries, so that they reach all
# of the project's targets (and none of GoogleTest's, which is added before).

# On 32-bit CPUs (armhf, i386) the C library's file functions take 32-bit
# sizes and positions unless told otherwise: a configuration over 2 GiB could
# not be opened, and listing a directory whose entries have 64-bit positions
# (a 32-bit program on a 64-bit kernel, or under qemu-user) would fail. On
# 64-bit CPUs this changes nothing.
if(NOT WIN32)
  add_compile_definitions(_FILE_OFFSET_BITS=64)
endif()

# Release builds optimise across files: the per-line helpers of the reader
# and the table walk live in their own files but run for every line. The
# libraries' objects carry machine code beside the compiler's intermediate
# code, so that the test programs link them as they are (tests/CMakeLists.txt).
set(ZVSW_IPO OFF)
if(CMAKE_BUILD_TYPE STREQUAL "Release" AND NOT ZVSW_SANITIZE)
  set(ZVSW_IPO ON)
endif()
set(CMAKE_INTERPROCEDURAL_OPTIMIZATION ${ZVSW_IPO})

# No path of the build machine goes into what is built (the file names that
# assertions and debug information carry): a file is named from the top of
# the checkout, or of the build directory for a generated one, wherever they
# lie, so that a build in another directory gives the same bytes. The build
# directory comes last: it may lie inside the checkout, and GCC takes the
# last map that fits (clang the longest).
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}/=
                    -ffile-prefix-map=${PROJECT_BINARY_DIR}/=)

# Warnings are errors in the project's own builds (run-tests, the presets, CI),
# which set ZVSW_WERROR; a plain build with another compiler only shows them.
add_compile_options(-Wall -Wextra -Wpedantic -Wshadow)
if(ZVSW_WERROR)
  add_compile_options(-Werror)
endif()
if(ZVSW_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
endif()
# The fuzz build (fuzz/run.sh, clang) instruments every library of the tool for
# libFuzzer's coverage and runs it under the sanitizers.
if(ZVSW_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "ZVSW_FUZZ needs clang++ (configure with CXX=clang++)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
                      -fno-omit-frame-pointer -g)
  add_link_options(-fsanitize=address,undefined)
endif()

# The earlier reading of numbers in the x87 long double with strtold is kept
# under tests/reference/ to compare the tool's own arithmetic with; only
# x86-64 Linux has it (its long double is the x87 format, its strtold rounds
# correctly). Used by a test, the number fuzz target and the benchmark.
set(ZVSW_LONG_DOUBLE_REFERENCE OFF)
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$" AND NOT WIN32)
  include(CheckCXXSourceCompiles)
  check_cxx_source_compiles([[
    #include <limits>
    static_assert(std::numeric_limits<long double>::digits == 64);
    int main() { return 0; }
  ]] ZVSW_X87_LONG_DOUBLE)
  if(ZVSW_X87_LONG_DOUBLE)
    set(ZVSW_LONG_DOUBLE_REFERENCE ON)
  endif()
endif()
