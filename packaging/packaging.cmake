# The release files of a build (`cmake --build BUILD --target release-files`,
# into BUILD/release-files/): on Linux the Debian package
# zvsw_<version>_<architecture>.deb, made by CPack, and the tarball
# zvsw-<version>-linux-<architecture>.tar.gz; on Windows the archive
# zvsw-<version>-win64.zip with zvsw.exe, the README and the example.
# packaging/release_files.sh makes them, reproducibly; tools/release ships
# them and the package tests (tests/package/) check them. Make them from a
# Release build, so that the binary in them is the static one: the presets
# release, windows and linux-<architecture> are Release builds.

# release-files: packaging/release_files.sh with the kind of files and what names them.
function(zvsw_release_files_target)
  add_custom_target(release-files
    COMMAND ${PROJECT_SOURCE_DIR}/packaging/release_files.sh ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}
            ${PROJECT_BINARY_DIR}/release-files ${PROJECT_VERSION} ${ARGN}
    DEPENDS zvsw
    COMMENT "Making the release files in ${PROJECT_BINARY_DIR}/release-files")
endfunction()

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

# The Windows archive is named for the system its executable is for.
if(WIN32)
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(ZVSW_WINDOWS_SYSTEM win64)
  else()
    set(ZVSW_WINDOWS_SYSTEM win32)
  endif()
  zvsw_release_files_target(zip ${ZVSW_WINDOWS_SYSTEM})
  add_dependencies(release-files windows-texts)
  return()
endif()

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
# The CPU as Debian names it (amd64, arm64, armel, ...), worked out here
# alone: the package, the release files and their tests take it from here.
# A cross build's is that of the CPU its compiler builds for.
if(CMAKE_CROSSCOMPILING)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -dumpmachine
                  OUTPUT_VARIABLE triplet OUTPUT_STRIP_TRAILING_WHITESPACE)
  execute_process(COMMAND dpkg-architecture -t ${triplet} -q DEB_HOST_ARCH
                  OUTPUT_VARIABLE ZVSW_DEBIAN_ARCHITECTURE OUTPUT_STRIP_TRAILING_WHITESPACE
                  ERROR_QUIET)
  set(how "dpkg-architecture, package dpkg-dev, for ${triplet}")
else()
  execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE ZVSW_DEBIAN_ARCHITECTURE
                  OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  set(how "dpkg --print-architecture")
endif()
if(NOT ZVSW_DEBIAN_ARCHITECTURE)
  message(WARNING "zvsw: no Debian architecture (${how}): no Debian package or tarball")
  return()
endif()
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${ZVSW_DEBIAN_ARCHITECTURE})
# Other architectures whose release files carry this build's binary: the
# armel build's static binary is the armhf files' too (cmake/linux-armel.cmake).
set(ZVSW_EXTRA_ARCHITECTURES "" CACHE STRING
    "Further Debian architectures whose package and tarball carry this build's binary")
set(ZVSW_DEBIAN_ARCHITECTURES ${ZVSW_DEBIAN_ARCHITECTURE} ${ZVSW_EXTRA_ARCHITECTURES})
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

include(CPack)
zvsw_release_files_target(deb ${ZVSW_DEBIAN_ARCHITECTURES})
