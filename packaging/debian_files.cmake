# Runs in CPack after the installation into the package's tree and before the
# tree is packed. For the Debian package it drops the compiler's identification
# from the stripped binary, compresses the manual page, adds the copyright
# file, the compressed changelog and, for the static binary, the lintian
# overrides, and points the manual page at the documentation under /usr.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()

set(root ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})
set(doc ${root}/${CPACK_ZVSW_DOCDIR})
set(page ${root}/${CPACK_ZVSW_MANDIR}/man1/zvsw.1)

execute_process(COMMAND ${CPACK_ZVSW_OBJCOPY} --remove-section=.comment ${root}/bin/zvsw
                RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "cannot remove the .comment section of ${root}/bin/zvsw")
endif()

# gzip -n: no name or time stamp in the file, so that a rebuild gives the same bytes.
function(compress file)
  execute_process(COMMAND gzip -9nf ${file} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "cannot compress ${file}")
  endif()
endfunction()

# The page was filled in with the prefix CPack installed under, its own
# tree's: it names the files where the package puts them.
file(READ ${page} text)
string(REPLACE "${root}/${CPACK_ZVSW_DOCDIR}" "${CPACK_PACKAGING_INSTALL_PREFIX}/${CPACK_ZVSW_DOCDIR}"
       text "${text}")
file(WRITE ${page} "${text}")
compress(${page})

file(COPY ${CPACK_ZVSW_DEBIAN_FILES}/copyright ${CPACK_ZVSW_DEBIAN_FILES}/changelog
     DESTINATION ${doc} FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
compress(${doc}/changelog)

if(CPACK_ZVSW_STATIC_TOOL)
  set(overrides ${root}/share/lintian/overrides)
  file(MAKE_DIRECTORY ${overrides})
  file(COPY_FILE ${CPACK_ZVSW_DEBIAN_FILES}/lintian-overrides ${overrides}/zvsw)
  file(CHMOD ${overrides}/zvsw PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endif()
