# zvsw.exe as users get it: the version resource (product and file version
# from project()) and the application manifest (the Windows versions the tool
# is written for, long paths, no elevation), no symbols in a Release build,
# and no link time in its header.
enable_language(RC)
configure_file(${CMAKE_CURRENT_LIST_DIR}/zvsw.rc.in zvsw.rc @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/zvsw.manifest.in zvsw.manifest @ONLY)
target_sources(zvsw PRIVATE ${PROJECT_BINARY_DIR}/zvsw.rc)
set_property(SOURCE ${PROJECT_BINARY_DIR}/zvsw.rc APPEND PROPERTY OBJECT_DEPENDS
             ${PROJECT_BINARY_DIR}/zvsw.manifest)
# zvsw.exe is given to users as it is built: a Release build leaves out the
# symbol table, whose names and build paths mean nothing to them.
if(CMAKE_BUILD_TYPE MATCHES "^(Release|MinSizeRel)$")
  target_link_options(zvsw PRIVATE -s)
endif()
# The PE header's time stamp would be the moment of linking: it is left at
# zero, so that a build from the same sources gives the same bytes (the
# resource directory's time stamp is zero already).
target_link_options(zvsw PRIVATE -Wl,--no-insert-timestamp)
