# How the tests are registered with CTest.
#
# Every GoogleTest case is a CTest test of its own, named as GoogleTest names
# it (Suite.Case, Prefix/Suite.Case/Parameter): `ctest -R NAME` runs one, and
# a failure names the case. In a build whose tests run under an emulator each
# suite is one (ZVSW_CASE_TESTS below). ctest lists a test program's cases
# when it starts (--gtest_list_tests, again only after the program was
# rebuilt), not the build: a build for another CPU or for Windows lists them
# through the emulator that runs them (qemu-user, wine), which its build
# never starts.
#
# Each test carries labels (`ctest -L`, `ctest -LE`): what kind of test it is
#   unit      a unit test beside its code, or the arithmetic's reference comparison
#   program   the built tool run as a whole program
#   terminal  the tool on a terminal or console, its screen read back cell by cell
#   package   the release files as shipped (tests/package/): .debs, tarballs, zip,
#             static tool, manual page, install tree
#   editor    the package's syntax files in vim and nano
#   format    the sources follow .clang-format
#   build     the include rules, doc/development.md's tables, and a build as a
#             user makes it, without the test packages or with a warning
#   fuzz      a fuzz target for a fixed time (the fuzz build)
#   bench     a benchmark run briefly (the bench build)
# and, in a build for another system, where it runs
#   cross     a build for another CPU, under qemu-user
#   wine      the Windows build, under wine
# doc/development.md lists every label; its test development_doc checks that.
include(GoogleTest)

set(ZVSW_PLACE_LABEL "")
if(CMAKE_CROSSCOMPILING AND WIN32)
  set(ZVSW_PLACE_LABEL wine)
elseif(CMAKE_CROSSCOMPILING)
  set(ZVSW_PLACE_LABEL cross)
endif()
# The labels of a test of KIND in this build.
function(zvsw_labels out kind)
  set(${out} ${kind} ${ZVSW_PLACE_LABEL} PARENT_SCOPE)
endfunction()

# Under an emulator every start of a test program costs: qemu-user spends
# about 0.2 s translating GoogleTest's start, wine about 0.1 s. One test a
# case made a build for another CPU take three times as long for its tests
# as one test a program, so builds under an emulator (other CPUs, Windows)
# make one test of each GoogleTest suite, named as the suite
# (`ctest -R Suite`), unless told otherwise.
if(CMAKE_CROSSCOMPILING_EMULATOR)
  set(each_case OFF)
else()
  set(each_case ON)
endif()
option(ZVSW_CASE_TESTS "One test for each GoogleTest case; OFF: one for each suite" ${each_case})

# zvsw_label_tests(KIND TEST...): the tests' labels, the kind and this build's place.
function(zvsw_label_tests kind)
  zvsw_labels(labels ${kind})
  set_tests_properties(${ARGN} PROPERTIES LABELS "${labels}")
endfunction()

# zvsw_gtest_cases(TARGET LABELS KIND [FILTER PATTERN] [RUN_SERIAL]
#                  [ENVIRONMENT NAME=VALUE...] [FIXTURES_REQUIRED FIXTURE...]
#                  [EMULATOR COMMAND...])
# Registers each case of a GoogleTest program (those the GoogleTest filter
# PATTERN selects), or each suite, as a test with these properties; values
# may hold generator expressions. EMULATOR runs the program in place of this
# build's emulator (a program of this machine that another build imports
# runs without one). The Windows build's programs run under wine through
# tests/windows/wine-gtest.sh, which takes the carriage returns out of their
# reports.
function(zvsw_gtest_cases target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "RUN_SERIAL" "LABELS;FILTER"
                        "ENVIRONMENT;FIXTURES_REQUIRED;EMULATOR")
  get_property(imported TARGET ${target} PROPERTY IMPORTED)
  if(arg_EMULATOR)
    set_property(TARGET ${target} PROPERTY CROSSCOMPILING_EMULATOR ${arg_EMULATOR})
  elseif(WIN32 AND CMAKE_CROSSCOMPILING AND NOT imported)
    set_property(TARGET ${target} PROPERTY CROSSCOMPILING_EMULATOR
                 ${PROJECT_SOURCE_DIR}/tests/windows/wine-gtest.sh)
  endif()
  get_property(lists TARGET ${target} PROPERTY ZVSW_CASE_LISTS)
  list(LENGTH lists count)
  set(list zvsw_cases_${target}_${count})
  set_property(TARGET ${target} APPEND PROPERTY ZVSW_CASE_LISTS ${list})
  set(filter "")
  if(arg_FILTER)
    set(filter TEST_FILTER ${arg_FILTER})
  endif()
  if(ZVSW_CASE_TESTS)
    # A wine prefix or an emulator may take a while to start the first time.
    gtest_discover_tests(${target} TEST_LIST ${list} ${filter} NO_PRETTY_VALUES
                         DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 300)
  else()
    # One test a suite: the suites are listed as ctest starts, again only
    # after the program was rebuilt (tests/gtest_suites.cmake).
    get_property(emulator TARGET ${target} PROPERTY CROSSCOMPILING_EMULATOR)
    set(tests_file ${CMAKE_CURRENT_BINARY_DIR}/${list}_suites.cmake)
    set(program "$<TARGET_FILE:${target}>")
    string(CONCAT content
      "if(EXISTS [==[${program}]==])\n"
      "  if(NOT EXISTS [==[${tests_file}]==] OR\n"
      "     NOT [==[${tests_file}]==] IS_NEWER_THAN [==[${program}]==] OR\n"
      "     NOT [==[${tests_file}]==] IS_NEWER_THAN \"\${CMAKE_CURRENT_LIST_FILE}\")\n"
      "    set(ZVSW_PROGRAM [==[${program}]==])\n"
      "    set(ZVSW_EMULATOR [==[${emulator}]==])\n"
      "    set(ZVSW_FILTER [==[${arg_FILTER}]==])\n"
      "    set(ZVSW_DIRECTORY [==[${CMAKE_CURRENT_BINARY_DIR}]==])\n"
      "    set(ZVSW_LIST ${list})\n"
      "    set(ZVSW_TESTS_FILE [==[${tests_file}]==])\n"
      "    include([==[${PROJECT_SOURCE_DIR}/tests/gtest_suites.cmake]==])\n"
      "  endif()\n"
      "  include([==[${tests_file}]==])\n"
      "else()\n"
      "  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)\n"
      "endif()\n")
    file(GENERATE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${list}_include.cmake CONTENT "${content}")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES
                 ${CMAKE_CURRENT_BINARY_DIR}/${list}_include.cmake)
  endif()
  # The properties are set once ctest has read the list of cases, by a file
  # of its own read after the list: list-valued properties do not pass
  # through gtest_discover_tests.
  zvsw_labels(labels ${arg_LABELS})
  set(properties "LABELS \"${labels}\"")
  if(arg_RUN_SERIAL)
    string(APPEND properties " RUN_SERIAL TRUE")
  endif()
  if(arg_ENVIRONMENT)
    string(APPEND properties " ENVIRONMENT \"${arg_ENVIRONMENT}\"")
  endif()
  if(arg_FIXTURES_REQUIRED)
    string(APPEND properties " FIXTURES_REQUIRED \"${arg_FIXTURES_REQUIRED}\"")
  endif()
  set(file ${CMAKE_CURRENT_BINARY_DIR}/${list}_properties.cmake)
  string(CONCAT content "if(NOT \"\${${list}}\" STREQUAL \"\")\n"
                        "  set_tests_properties(\${${list}} PROPERTIES ${properties})\n"
                        "endif()\n")
  file(GENERATE OUTPUT ${file} CONTENT "${content}")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${file})
endfunction()
