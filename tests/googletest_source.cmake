# GoogleTest built from source (it names its target GTest::gtest_main, as the
# installed package does) goes first, so that the warning and sanitizer
# options below apply to our code only. Without the sources the tool still
# builds; the tests are then left out like any whose package is missing.
set(ZVSW_GTEST_FROM_SOURCE OFF)
if((NOT DEFINED BUILD_TESTING OR BUILD_TESTING) AND ZVSW_GTEST_SOURCE_DIR)
  if(EXISTS ${ZVSW_GTEST_SOURCE_DIR}/CMakeLists.txt)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    add_subdirectory(${ZVSW_GTEST_SOURCE_DIR} ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
    # Its own warnings (GCC 12 finds some in it) are not ours to mend. Like
    # the test programs (see below) it is not optimised, which would take
    # longer than building all the rest of the tests.
    target_compile_options(gtest PRIVATE -w -O0)
    target_compile_options(gtest_main PRIVATE -w -O0)
    # The test programs of a cross build are linked statically (see below):
    # GoogleTest's calls of getaddrinfo and freeaddrinfo, which only streaming
    # results to a socket makes, go to stand-ins that say no, so that the C
    # library's are not linked in and the linker does not warn about them.
    if(NOT WIN32)
      target_compile_definitions(gtest PRIVATE getaddrinfo=zvsw_no_getaddrinfo
                                               freeaddrinfo=zvsw_no_freeaddrinfo)
      target_sources(gtest PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/no_result_streaming.cpp)
    endif()
    set(ZVSW_GTEST_FROM_SOURCE ON)
  endif()
endif()

