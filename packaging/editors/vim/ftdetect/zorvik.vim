" Vim: ZORVIK.CFG, in any letter case, is the keyword configuration of zvsw.
" The file type is set, not offered (setfiletype): vim's own rule for *.cfg
" has given the file its type cfg already.
au BufNewFile,BufRead zorvik.cfg\c set filetype=zorvik
