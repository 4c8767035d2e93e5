# Tests follow CTest's BUILD_TESTING convention. -DBUILD_TESTING=ON builds
# every test and makes a missing GoogleTest, libvterm or valgrind an error;
# -DBUILD_TESTING=OFF leaves the tests out. When BUILD_TESTING is not given,
# the tests are built as far as their packages are found and the rest is left
# out with one message, so that building the tool needs none of them.
if(DEFINED BUILD_TESTING)
  set(ZVSW_FIND REQUIRED)
  set(ZVSW_FIND_PROGRAM REQUIRED)
else()
  set(ZVSW_FIND QUIET)
  set(ZVSW_FIND_PROGRAM "")
endif()
set(ZVSW_TESTS OFF)
set(ZVSW_TERMINAL_TESTS OFF)
set(ZVSW_MEMCHECK_TEST OFF)
if(NOT DEFINED BUILD_TESTING OR BUILD_TESTING)
  set(ZVSW_LEFT_OUT "")
  if(ZVSW_GTEST_SOURCE_DIR)
    if(ZVSW_GTEST_FROM_SOURCE)
      set(GTest_FOUND TRUE)  # built from its sources above
    elseif(ZVSW_FIND STREQUAL "REQUIRED")
      message(FATAL_ERROR "zvsw: no GoogleTest sources in ${ZVSW_GTEST_SOURCE_DIR} (ZVSW_GTEST_SOURCE_DIR)")
    else()
      set(GTest_FOUND FALSE)
    endif()
  else()
    find_package(GTest ${ZVSW_FIND})
  endif()
  if(GTest_FOUND)
    set(ZVSW_TESTS ON)
    # The terminal tests and the memory check run the tool on this machine: a
    # build for another system or CPU has neither (the Windows build runs the
    # terminal harness of this machine's build).
    if(NOT CMAKE_CROSSCOMPILING)
      find_package(PkgConfig ${ZVSW_FIND})
      if(PKG_CONFIG_FOUND)
        pkg_check_modules(VTERM ${ZVSW_FIND} IMPORTED_TARGET vterm)
      endif()
      if(VTERM_FOUND)
        set(ZVSW_TERMINAL_TESTS ON)
      else()
        list(APPEND ZVSW_LEFT_OUT "the terminal tests (libvterm not found)")
      endif()
      # valgrind cannot watch the memory of a static binary and does not mix with the sanitizers.
      if(NOT ZVSW_STATIC_TOOL AND NOT ZVSW_SANITIZE)
        find_program(ZVSW_VALGRIND valgrind ${ZVSW_FIND_PROGRAM})
        if(ZVSW_VALGRIND)
          set(ZVSW_MEMCHECK_TEST ON)
        else()
          list(APPEND ZVSW_LEFT_OUT "the memory check (valgrind not found)")
        endif()
      endif()
    endif()
  elseif(ZVSW_GTEST_SOURCE_DIR)
    list(APPEND ZVSW_LEFT_OUT "all tests (no GoogleTest sources in ${ZVSW_GTEST_SOURCE_DIR})")
  else()
    list(APPEND ZVSW_LEFT_OUT "all tests (GoogleTest not found)")
  endif()
  if(ZVSW_LEFT_OUT)
    list(JOIN ZVSW_LEFT_OUT ", " ZVSW_LEFT_OUT)
    message(NOTICE "zvsw: left out ${ZVSW_LEFT_OUT}; tools/install-test-deps installs what "
                   "the tests need (the group quick for a native build, windows or cross for "
                   "those), -DBUILD_TESTING=ON makes this an error, -DBUILD_TESTING=OFF "
                   "silences it.")
  endif()
endif()

