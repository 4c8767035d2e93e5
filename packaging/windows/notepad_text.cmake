# Writes a text that every Notepad shows right, the old one of Windows 7
# included: UTF-8 with a byte-order mark, each line ended by CR LF.
#
#   cmake -DINPUT=FILE -DOUTPUT=FILE [-DGROFF=PROGRAM] -P notepad_text.cmake
#
# With GROFF, INPUT is a manual page: it is rendered as plain text (no bold
# or underline), 78 columns wide, with no word broken at a line end.
if(GROFF)
  execute_process(
    COMMAND ${GROFF} -t -man -Tutf8 -rLL=78n -rHY=0 -P-c -P-b -P-u -P-o ${INPUT}
    OUTPUT_VARIABLE text ERROR_VARIABLE errors RESULT_VARIABLE failed)
  if(failed OR errors)
    message(FATAL_ERROR "groff cannot render ${INPUT}: ${errors}")
  endif()
else()
  file(READ ${INPUT} text)
endif()
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
string(ASCII 239 187 191 byte_order_mark)
file(WRITE ${OUTPUT} "${byte_order_mark}${text}")
