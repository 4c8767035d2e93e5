# Release binaries carry the C++ runtime and the C library inside: one file
# that runs on any machine of its kind, and that starts without the dynamic
# loader looking up and relocating shared libraries, which takes longer than
# the whole conversion of a typical configuration. Linking the C library in is
# sound here: the tool uses no name service, no locale and nothing else that
# loads modules at run time. On Linux the binary stays position-independent
# (static-pie) where the C library supports that (x86-64, arm64, i386), so its
# addresses are still randomised; on the other CPUs it is an ordinary static
# binary. On Windows the C++ runtime, libgcc and winpthread are linked in, and
# only the system DLLs stay. Sanitizer and fuzz builds need their runtimes as
# shared libraries, and valgrind cannot watch the memory of a static binary,
# so all other builds link the ordinary way. Sets ZVSW_STATIC_TOOL.
set(ZVSW_STATIC_TOOL OFF)
if(ZVSW_STATIC AND CMAKE_BUILD_TYPE MATCHES "^(Release|MinSizeRel)$"
   AND NOT ZVSW_SANITIZE AND NOT ZVSW_FUZZ)
  set(ZVSW_STATIC_TOOL ON)
  if(WIN32)
    target_link_options(zvsw PRIVATE -static)
  else()
    include(CheckCXXSourceCompiles)
    set(CMAKE_REQUIRED_LINK_OPTIONS -static-pie)
    check_cxx_source_compiles("int main() { return 0; }" ZVSW_HAVE_STATIC_PIE)
    unset(CMAKE_REQUIRED_LINK_OPTIONS)
    if(ZVSW_HAVE_STATIC_PIE)
      target_link_options(zvsw PRIVATE -static-pie)
    else()
      target_link_options(zvsw PRIVATE -static)
    endif()
  endif()
endif()
