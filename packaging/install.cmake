# Installation (GNUInstallDirs): bin/zvsw, the manual page in man1, the
# README and the example in share/doc/zvsw/. The Windows archive holds
# zvsw.exe with README.txt and the manual page as text (zvsw.txt) beside it,
# both for Notepad (packaging/windows/notepad_text.cmake), and the example in
# examples/.
if(WIN32)
  install(TARGETS zvsw RUNTIME DESTINATION .)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/README.txt README.txt.in @ONLY)
  add_custom_command(
    OUTPUT README.txt
    COMMAND ${CMAKE_COMMAND} -DINPUT=README.txt.in -DOUTPUT=README.txt
            -P ${PROJECT_SOURCE_DIR}/packaging/windows/notepad_text.cmake
    DEPENDS ${PROJECT_BINARY_DIR}/README.txt.in ${PROJECT_SOURCE_DIR}/packaging/windows/notepad_text.cmake)
  set(ZVSW_WINDOWS_TEXTS ${PROJECT_BINARY_DIR}/README.txt)
  # The manual page names the files as the Debian package lays them out;
  # README.txt tells where they are in the archive.
  find_program(ZVSW_GROFF groff)
  if(ZVSW_GROFF)
    function(zvsw_configure_page)
      set(CMAKE_INSTALL_FULL_DOCDIR /usr/share/doc/zvsw)
      configure_file(${PROJECT_SOURCE_DIR}/doc/zvsw.1.in zvsw.1 @ONLY)
    endfunction()
    zvsw_configure_page()
    add_custom_command(
      OUTPUT zvsw.txt
      COMMAND ${CMAKE_COMMAND} -DGROFF=${ZVSW_GROFF} -DINPUT=zvsw.1 -DOUTPUT=zvsw.txt
              -P ${PROJECT_SOURCE_DIR}/packaging/windows/notepad_text.cmake
      DEPENDS ${PROJECT_BINARY_DIR}/zvsw.1 ${PROJECT_SOURCE_DIR}/packaging/windows/notepad_text.cmake)
    list(APPEND ZVSW_WINDOWS_TEXTS ${PROJECT_BINARY_DIR}/zvsw.txt)
  else()
    message(NOTICE "zvsw: the archive leaves out zvsw.txt, the manual page as text (groff not found)")
  endif()
  add_custom_target(windows-texts ALL DEPENDS ${ZVSW_WINDOWS_TEXTS})
  install(FILES ${ZVSW_WINDOWS_TEXTS} DESTINATION .)
  install(FILES ${PROJECT_SOURCE_DIR}/examples/ZORVIK.CFG DESTINATION examples)
else()
  # The manual page names the installed README and example by their full
  # paths. It is filled in as it is installed, with the prefix it is
  # installed under (cmake --install --prefix DIR, CPack's tree), and at
  # configure time for the build tree (with CMAKE_INSTALL_PREFIX).
  configure_file(${PROJECT_SOURCE_DIR}/doc/zvsw.1.in zvsw.1 @ONLY)
  if(IS_ABSOLUTE "${CMAKE_INSTALL_DOCDIR}")
    set(ZVSW_INSTALLED_DOCDIR "${CMAKE_INSTALL_DOCDIR}")
  else()
    set(ZVSW_INSTALLED_DOCDIR "\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DOCDIR}")
  endif()
  install(CODE "
    set(PROJECT_VERSION \"${PROJECT_VERSION}\")
    set(CMAKE_INSTALL_FULL_DOCDIR \"${ZVSW_INSTALLED_DOCDIR}\")
    configure_file(\"${PROJECT_SOURCE_DIR}/doc/zvsw.1.in\"
                   \"${PROJECT_BINARY_DIR}/installed/zvsw.1\" @ONLY)")
  install(TARGETS zvsw RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${PROJECT_BINARY_DIR}/installed/zvsw.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
  install(FILES ${PROJECT_SOURCE_DIR}/examples/ZORVIK.CFG DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)
endif()
# The syntax files for nano and vim.
include(${CMAKE_CURRENT_LIST_DIR}/editors.cmake)
