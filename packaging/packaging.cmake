# Packages made by CPack (`cmake --build BUILD --target package`): on Linux a
# Debian package zvsw_<version>_<architecture>.deb, on Windows an archive
# zvsw-<version>-win64.zip with zvsw.exe, the README and the example. Build a
# package from a Release build, so that the binary in it is the static one:
# the presets release, windows and linux-<architecture> are Release builds.

set(ZVSW_PACKAGE_MAINTAINER "The zvsw authors <zvsw@users.noreply.invalid>" CACHE STRING
    "Maintainer of the Debian package: name and address")

set(CPACK_PACKAGE_NAME zvsw)
set(CPACK_PACKAGE_VENDOR "The zvsw authors")
set(CPACK_PACKAGE_CONTACT "${ZVSW_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
# Lines of at most 80 characters: CPack takes them over as they are.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "zvsw reads the keyword configuration file ZORVIK.CFG in the current"
  "directory and writes ZVDAT.MH, a header of MEX assignment statements that"
  "the Zorvik script ZORVIK.MEX is compiled with. It draws a fixed 80x25 text"
  "screen in 16 colours and waits for one key; with no terminal it writes the"
  "same output and does not wait."
  ""
  "A configuration or header copied from a DOS disk in lower case is found"
  "as well.")
# Directories in a package are rwxr-xr-x, whatever the umask of the build.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
    GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build[^/]*/")

if(WIN32)
  # The archive holds build-windows/zvsw.exe as it is: a Release build links
  # it without symbols, and stripping it again would only change its time stamp.
  set(CPACK_GENERATOR ZIP)
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(CPACK_SYSTEM_NAME win64)
  else()
    set(CPACK_SYSTEM_NAME win32)
  endif()
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_STRIP_FILES ON)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  # The dependencies follow from what the binary links: none for the static
  # Release binary, the shared libraries' packages for any other (found by
  # dpkg-shlibdeps, which reads binaries of this machine's CPU only).
  if(NOT ZVSW_STATIC_TOOL)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  endif()
  # CPack would name this machine's architecture; a cross build's package is
  # for the CPU its compiler builds for, in Debian's name (arm64, armhf, ...).
  if(CMAKE_CROSSCOMPILING)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -dumpmachine
                    OUTPUT_VARIABLE triplet OUTPUT_STRIP_TRAILING_WHITESPACE)
    execute_process(COMMAND dpkg-architecture -t ${triplet} -q DEB_HOST_ARCH
                    OUTPUT_VARIABLE architecture OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(architecture)
      set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${architecture})
    else()
      message(WARNING "zvsw: no Debian architecture for ${triplet} (dpkg-architecture, package "
                      "dpkg-dev): the package would be named for this machine's")
    endif()
  endif()
  set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

  # Files of the Debian package alone, added to its tree just before it is
  # packed (packaging/debian_files.cmake).
  configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/changelog.in
                 ${PROJECT_BINARY_DIR}/debian/changelog @ONLY)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/copyright
                 ${PROJECT_BINARY_DIR}/debian/copyright COPYONLY)
  # The lintian tag that the static binary draws, with the reason for it.
  if(ZVSW_HAVE_STATIC_PIE)
    string(JOIN "\n" ZVSW_LINTIAN_STATIC_OVERRIDE
      "# It is position-independent (static-pie), so its addresses are still"
      "# randomised; it has the ELF type of a shared object and no NEEDED entries,"
      "# which lintian takes for a shared library lacking them."
      "zvsw: shared-library-lacks-prerequisites [usr/bin/zvsw]")
  else()
    string(JOIN "\n" ZVSW_LINTIAN_STATIC_OVERRIDE
      "# The C library of this CPU has no position-independent static form."
      "zvsw: statically-linked-binary [usr/bin/zvsw]")
  endif()
  configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/lintian-overrides.in
                 ${PROJECT_BINARY_DIR}/debian/lintian-overrides @ONLY)
  set(CPACK_ZVSW_DEBIAN_FILES ${PROJECT_BINARY_DIR}/debian)
  set(CPACK_ZVSW_DOCDIR ${CMAKE_INSTALL_DOCDIR})
  set(CPACK_ZVSW_MANDIR ${CMAKE_INSTALL_MANDIR})
  set(CPACK_ZVSW_OBJCOPY ${CMAKE_OBJCOPY})
  set(CPACK_ZVSW_STATIC_TOOL ${ZVSW_STATIC_TOOL})
  set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/debian_files.cmake)
endif()

include(CPack)
