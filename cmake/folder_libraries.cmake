# One static library a folder of src/, zvsw_<folder>, made of the sources its
# CMakeLists.txt lists, linking exactly the libraries of the folders it names
# under USES and nothing they link in turn. Those lists are the plan of the
# code: the plan is written to <build>/folder_plan.txt, where the test
# include_rules (tests/build/) checks every #include of src/ against it. The
# unit tests (TESTS) go into one test program, zvsw_unit_tests
# (tests/CMakeLists.txt).

# Platform code sits in files named *_posix.cpp and *_win32.cpp (their unit
# tests *_posix_test.cpp, *_win32_test.cpp); only this platform's are built.
# The same rule holds for the files under tests/.
function(zvsw_keep_this_platform list_name)
  set(files ${${list_name}})
  if(WIN32)
    list(FILTER files EXCLUDE REGEX "_posix(_test)?\\.cpp$")
  else()
    list(FILTER files EXCLUDE REGEX "_win32(_test)?\\.cpp$")
  endif()
  set(${list_name} ${files} PARENT_SCOPE)
endfunction()

set_property(GLOBAL PROPERTY ZVSW_UNIT_TEST_SOURCES "")
set_property(GLOBAL PROPERTY ZVSW_FOLDER_PLAN "")

# zvsw_plan(FOLDER USES...): one line of the plan, the folder and those it uses.
function(zvsw_plan folder)
  list(JOIN ARGN " " uses)
  set_property(GLOBAL APPEND_STRING PROPERTY ZVSW_FOLDER_PLAN "${folder}:${uses}\n")
endfunction()

# zvsw_library(FOLDER SOURCES... [TESTS...] [USES FOLDER...])
function(zvsw_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;TESTS;USES")
  zvsw_keep_this_platform(arg_SOURCES)
  zvsw_keep_this_platform(arg_TESTS)
  add_library(zvsw_${name} STATIC ${arg_SOURCES})
  target_include_directories(zvsw_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  zvsw_plan(${name} ${arg_USES})
  list(TRANSFORM arg_USES PREPEND zvsw_)
  target_link_libraries(zvsw_${name} PRIVATE ${arg_USES})
  if(ZVSW_IPO)
    target_compile_options(zvsw_${name} PRIVATE -ffat-lto-objects)
  endif()
  list(TRANSFORM arg_TESTS PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
  set_property(GLOBAL APPEND PROPERTY ZVSW_UNIT_TEST_SOURCES ${arg_TESTS})
  set_property(GLOBAL APPEND PROPERTY ZVSW_FOLDERS ${name})
endfunction()

# Writes the plan once every folder has given its line.
function(zvsw_write_plan)
  get_property(plan GLOBAL PROPERTY ZVSW_FOLDER_PLAN)
  file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/folder_plan.txt CONTENT "${plan}")
endfunction()
