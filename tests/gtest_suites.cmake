# Read by ctest when it reads the tests of a build whose GoogleTest programs
# are registered one test a suite (tests/testing.cmake): lists the program's
# cases (through its emulator) and writes a file that adds one test for each
# suite, named as the suite, running its cases (--gtest_filter=SUITE.*), and
# sets the list ZVSW_LIST to their names. Set by the caller:
#   ZVSW_PROGRAM     the test program
#   ZVSW_EMULATOR    the command that runs it, if any
#   ZVSW_FILTER      a GoogleTest filter that selects the cases, if any
#   ZVSW_DIRECTORY   the working directory of its tests
#   ZVSW_LIST        the name of the list
#   ZVSW_TESTS_FILE  the file to write
set(filter "")
if(ZVSW_FILTER)
  set(filter "--gtest_filter=${ZVSW_FILTER}")
endif()
execute_process(COMMAND ${ZVSW_EMULATOR} ${ZVSW_PROGRAM} --gtest_list_tests ${filter}
                WORKING_DIRECTORY ${ZVSW_DIRECTORY} TIMEOUT 300
                OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${ZVSW_EMULATOR} ${ZVSW_PROGRAM} --gtest_list_tests: ${status}\n"
                      "${listing}${errors}")
endif()
# A suite's line is its name and a dot (and a comment on its type parameter);
# its cases' lines are indented. Under wine the lines end in CR LF.
string(REPLACE "\r" "" listing "${listing}")
string(REPLACE ";" "," listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(suites "")
foreach(line IN LISTS lines)
  if(line MATCHES "^([A-Za-z_][A-Za-z0-9_/]*)\\.( +#.*)?$")
    list(APPEND suites ${CMAKE_MATCH_1})
  endif()
endforeach()
set(command "")
foreach(word IN LISTS ZVSW_EMULATOR ZVSW_PROGRAM)
  string(APPEND command " [==[${word}]==]")
endforeach()
set(content "")
foreach(suite IN LISTS suites)
  string(APPEND content "add_test([==[${suite}]==]${command} [==[--gtest_filter=${suite}.*]==])\n"
                        "set_tests_properties([==[${suite}]==] PROPERTIES "
                        "WORKING_DIRECTORY [==[${ZVSW_DIRECTORY}]==])\n")
endforeach()
string(APPEND content "set(${ZVSW_LIST} [==[${suites}]==])\n")
file(WRITE ${ZVSW_TESTS_FILE} "${content}")
