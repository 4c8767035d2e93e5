# The syntax files that show in nano and vim which lines of a configuration
# take effect (packaging/editors/, made from the keyword table): nano's in
# share/nano/, which Debian's /etc/nanorc includes, vim's in
# share/vim/vimfiles/, which is on the runtime path of Debian's vim. The
# Windows archive leaves them out.
if(WIN32)
  return()
endif()
set(editors ${CMAKE_CURRENT_LIST_DIR}/editors)
install(FILES ${editors}/zvsw.nanorc DESTINATION ${CMAKE_INSTALL_DATADIR}/nano)
install(FILES ${editors}/vim/syntax/zorvik.vim DESTINATION ${CMAKE_INSTALL_DATADIR}/vim/vimfiles/syntax)
install(FILES ${editors}/vim/ftdetect/zorvik.vim
        DESTINATION ${CMAKE_INSTALL_DATADIR}/vim/vimfiles/ftdetect)
