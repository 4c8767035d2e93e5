" Vim syntax file
" Language:    ZORVIK.CFG, the keyword configuration of zvsw
" Made from zvsw's keyword table by packaging/editors/make_editor_syntax.cpp in
" zvsw's sources; change that program, not this file.
"
" A line takes effect when it starts with one of the keywords below, in
" exactly that letter case; the rest of the line is its value. A line whose
" first character is ";" is a comment. zvsw passes over every other line:
" free text, a keyword in other letter case or with blanks in front, "Help"
" without its blank. Such a line is dimmed (zorvikNoEffect: dark grey; link
" the group to another one to change that). Marked as a warning (Todo): blanks
" or tabs at the end of a keyword line, a ";" after blanks in a value (it
" starts no comment there: it and all after it belong to the value), a tab or
" a no-break space between keyword and value (U+00A0; U+00FF, as which the
" byte 0xFF of code page 437 reads in Latin-1), a value of HelpOnError
" other than "on" or "off".

if exists("b:current_syntax")
  finish
endif

" Of the items that start at the same place, the one defined last wins: every
" line is one without effect unless a later item claims it.
syn match zorvikNoEffect /^.\+/
syn match zorvikComment /^;.*/
syn match zorvikKeyword /^\%(BInputPos\|AreaName\|AreaDesc\|InputPos\|FLayout\|MLayout\|Counter\|MWMMCol\|MagWin\|DirWin\|BarWin\|ClkCol\|CtrCol\|ColBar\|MWHCol\|MWFCol\|MWMCol\|MWDCol\|MWMBar\|Pseudo\|Help \|Clock\|MWPos\|MWTag\|MWCol\|MWBar\|Magic\|HWPos\|DWPos\|BWPos\|Body\|Col1\|Col2\|Col3\|Col4\|Col5\|Col6\|Col7\)/ nextgroup=zorvikValue,zorvikSeparator
syn match zorvikSwitch /^\%(HelpOnError\)/ nextgroup=zorvikSwitchOther,zorvikSwitchValue

syn match zorvikValue /.*/ contained contains=zorvikNoComment,zorvikTrailing
syn match zorvikSeparator /[ \t\u00a0\u00ff]*[\t\u00a0\u00ff]/ contained nextgroup=zorvikValue
syn match zorvikNoComment /[ \t]\+;.*/ contained
syn match zorvikTrailing /[ \t]\+$/ contained
syn match zorvikSwitchOther /.\+/ contained
syn match zorvikSwitchValue / *\%(on\|off\)$/ contained

hi def link zorvikKeyword Keyword
hi def link zorvikSwitch zorvikKeyword
hi def link zorvikValue String
hi def link zorvikSwitchValue zorvikValue
hi def link zorvikComment Comment
hi def zorvikNoEffect term=NONE cterm=NONE ctermfg=DarkGrey gui=NONE guifg=Grey50
hi def link zorvikWarning Todo
hi def link zorvikSeparator zorvikWarning
hi def link zorvikNoComment zorvikWarning
hi def link zorvikTrailing zorvikWarning
hi def link zorvikSwitchOther zorvikWarning

let b:current_syntax = "zorvik"
