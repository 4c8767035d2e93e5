// Makes the syntax files for nano and vim from the keyword table, so that the
// editors show which lines of a configuration take effect: a comment, a line
// that starts with a keyword in its exact letter case, and every other line,
// which the tool passes over. The files are committed beside this program,
// so that the packages of every build carry them without running it; the
// test editor_syntax_current checks that they are what the table gives.
//
// Usage: make_editor_syntax --write DIRECTORY   writes the files there
//        make_editor_syntax --check DIRECTORY   fails, naming the first
//                                               difference, when they differ
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "config/keyword_table.h"

namespace zvsw {
namespace {

// Which entries' keywords: all, the on/off switches, or the others.
enum class Entries { kAll, kSwitches, kOthers };

// The keywords, the longest first (in table order among equals): an editor
// that takes the first alternative that fits, as vim does, then takes the
// longest keyword at the start of a line. No keyword of the table starts
// another, so any order gives the same match today.
std::vector<std::string_view> LongestFirst(KeywordTable table, Entries which) {
  std::vector<std::string_view> keywords;
  for (const KeywordEntry& entry : table) {
    const bool is_switch = entry.kind == ValueKind::kOnOffSwitch;
    if (which == Entries::kAll || is_switch == (which == Entries::kSwitches)) {
      keywords.push_back(entry.keyword);
    }
  }
  std::stable_sort(keywords.begin(), keywords.end(),
                   [](std::string_view a, std::string_view b) { return a.size() > b.size(); });
  return keywords;
}

// The keywords as alternatives of a pattern, each character that is special
// to the pattern's syntax behind a backslash.
std::string Alternatives(const std::vector<std::string_view>& keywords, std::string_view special,
                         std::string_view separator) {
  std::string pattern;
  for (std::string_view keyword : keywords) {
    if (!pattern.empty()) pattern += separator;
    for (char c : keyword) {
      if (special.find(c) != std::string_view::npos) pattern += '\\';
      pattern += c;
    }
  }
  return pattern;
}

// POSIX extended regular expressions (nano).
std::string NanoAlternatives(const std::vector<std::string_view>& keywords) {
  return Alternatives(keywords, "\\^$.|?*+()[]{}", "|");
}

// vim's patterns with 'magic' set, between slashes.
std::string VimAlternatives(const std::vector<std::string_view>& keywords) {
  return Alternatives(keywords, "\\/.*[]~^$", "\\|");
}

std::string Names(const std::vector<std::string_view>& keywords) {
  std::string names;
  for (std::size_t i = 0; i < keywords.size(); ++i) {
    if (i > 0) names += i + 1 == keywords.size() ? " or " : ", ";
    names += keywords[i];
  }
  return names;
}

// Every "@NAME@" of the text replaced by its value.
std::string Filled(std::string text,
                   const std::vector<std::pair<std::string_view, std::string>>& values) {
  for (const auto& [name, value] : values) {
    const std::string mark = "@" + std::string(name) + "@";
    for (std::size_t at = text.find(mark); at != std::string::npos;
         at = text.find(mark, at + value.size())) {
      text.replace(at, mark.size(), value);
    }
  }
  return text;
}

// In a UTF-8 locale nano's patterns see a byte that is no part of a UTF-8
// character (the umlauts of code page 437, its no-break space 0xFF) only
// where the pattern holds that byte itself, outside brackets: "." and
// bracket expressions pass over it. A character of a line is therefore "."
// or one of these bytes.
std::string LoneBytes() {
  std::string bytes;
  for (int byte = 0x80; byte <= 0xFF; ++byte) {
    if (!bytes.empty()) bytes += '|';
    bytes += static_cast<char>(byte);
  }
  return bytes;
}

constexpr std::string_view kNanoTemplate =
    R"nanorc(## nano: syntax highlighting for ZORVIK.CFG, the keyword configuration of zvsw.
## Made from zvsw's keyword table by packaging/editors/make_editor_syntax.cpp
## in zvsw's sources; change that program, not this file.
##
## What nano shows:
##   green            a keyword at the start of a line, in its exact letter case
##   magenta          the rest of that line: the value that zvsw reads
##   cyan             a comment: a line whose first character is ";"
##   grey             every other line, which zvsw passes over: free text, a
##                    keyword in other letter case or with blanks in front,
##                    "Help" without its blank
##   black on yellow  what a keyword line is probably not meant to hold: blanks
##                    or tabs at its end, a ";" after blanks (it starts no
##                    comment there: it and all after it belong to the value),
##                    a tab or a no-break space between keyword and value, a
##                    value of @SWITCH_NAMES@ other than "on" or "off"
##
## Debian's /etc/nanorc includes /usr/share/nano/*.nanorc. Elsewhere, add
##   include "/path/to/zvsw.nanorc"
## to ~/.config/nano/nanorc (or ~/.nanorc) or to /etc/nanorc.
##
## The rules apply in order, a later one painting over what an earlier one
## painted. A bracket expression "[ @TAB@]" holds a blank and a tab. The
## alternatives of the single bytes 0x80 to 0xFF take the characters of a
## line saved in code page 437, which in a UTF-8 locale "." does not match.

syntax zorvik "(^|/)[Zz][Oo][Rr][Vv][Ii][Kk]\.[Cc][Ff][Gg]$"
comment ";"

# Every line, until a rule below says otherwise: it takes no effect.
color grey "^@ANY@+"
# A comment.
color cyan "^;@ANY@*"
# A keyword line: all of it marked, then the value painted over up to a ";"
# after blanks or up to the blanks at its end, which stay marked.
color black,yellow "^(@KEYWORDS@)@ANY@*"
color magenta "^(@KEYWORDS@)([^ @TAB@]|@LONE@|[ @TAB@]+([^ @TAB@;]|@LONE@))*"
# An on/off switch: "on" or "off", nothing else.
color black,yellow "^(@SWITCHES@)@ANY@*"
color magenta "^(@SWITCHES@) *(on|off)$"
# A tab or a no-break space (U+00A0, or the byte 0xFF of code page 437)
# between keyword and value, with the blanks before it.
color black,yellow "^(@KEYWORDS@)( |@TAB@|@NBSP@|@CP437_NBSP@)*(@TAB@|@NBSP@|@CP437_NBSP@)"
# The keyword.
color green "^(@KEYWORDS@)"
)nanorc";

constexpr std::string_view kVimTemplate = R"vim(" Vim syntax file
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
" byte 0xFF of code page 437 reads in Latin-1), a value of @SWITCH_NAMES@
" other than "on" or "off".

if exists("b:current_syntax")
  finish
endif

" Of the items that start at the same place, the one defined last wins: every
" line is one without effect unless a later item claims it.
syn match zorvikNoEffect /^.\+/
syn match zorvikComment /^;.*/
syn match zorvikKeyword /^\%(@VIM_KEYWORDS@\)/ nextgroup=zorvikValue,zorvikSeparator
syn match zorvikSwitch /^\%(@VIM_SWITCHES@\)/ nextgroup=zorvikSwitchOther,zorvikSwitchValue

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
)vim";

std::string NanoSyntax(KeywordTable table) {
  return Filled(std::string(kNanoTemplate),
                {{"SWITCH_NAMES", Names(LongestFirst(table, Entries::kSwitches))},
                 {"ANY", "(.|" + LoneBytes() + ")"},
                 {"LONE", LoneBytes()},
                 {"KEYWORDS", NanoAlternatives(LongestFirst(table, Entries::kAll))},
                 {"SWITCHES", NanoAlternatives(LongestFirst(table, Entries::kSwitches))},
                 {"TAB", "\t"},
                 {"NBSP", "\xc2\xa0"},
                 {"CP437_NBSP", "\xff"}});
}

std::string VimSyntax(KeywordTable table) {
  return Filled(std::string(kVimTemplate),
                {{"SWITCH_NAMES", Names(LongestFirst(table, Entries::kSwitches))},
                 {"VIM_KEYWORDS", VimAlternatives(LongestFirst(table, Entries::kOthers))},
                 {"VIM_SWITCHES", VimAlternatives(LongestFirst(table, Entries::kSwitches))}});
}

struct SyntaxFile {
  std::filesystem::path name;  // under the directory given
  std::string text;
};

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The number of the first line in which the texts differ, counted from 1.
std::size_t FirstDifferentLine(std::string_view a, std::string_view b) {
  const auto [in_a, in_b] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
  return static_cast<std::size_t>(std::count(a.begin(), in_a, '\n')) + 1;
}

int Run(std::string_view program, std::string_view mode, const std::filesystem::path& directory) {
  const std::vector<SyntaxFile> files = {
      {"zvsw.nanorc", NanoSyntax(kKeywordEntries)},
      {std::filesystem::path("vim") / "syntax" / "zorvik.vim", VimSyntax(kKeywordEntries)},
  };
  int status = 0;
  for (const SyntaxFile& file : files) {
    const std::filesystem::path path = directory / file.name;
    if (mode == "--write") {
      std::filesystem::create_directories(path.parent_path());
      std::ofstream out(path, std::ios::binary | std::ios::trunc);
      out << file.text;
      if (!out.flush()) {
        std::cerr << "make_editor_syntax: cannot write " << path.string() << "\n";
        return 1;
      }
      continue;
    }
    if (!std::filesystem::exists(path)) {
      std::cerr << path.string() << " is missing\n";
      status = 1;
    } else if (const std::string committed = ReadFile(path); committed != file.text) {
      std::cerr << path.string() << " differs from what the keyword table gives, from line "
                << FirstDifferentLine(committed, file.text) << " on\n";
      status = 1;
    }
  }
  if (status != 0) {
    std::cerr << "Make the files anew: " << program << " --write " << directory.string() << "\n";
  } else if (mode == "--check") {
    std::cout << "the syntax files in " << directory.string()
              << " are what the keyword table gives\n";
  }
  return status;
}

}  // namespace
}  // namespace zvsw

int main(int argc, char** argv) {
  const std::string_view mode = argc == 3 ? argv[1] : "";
  if (mode != "--write" && mode != "--check") {
    std::cerr << "usage: make_editor_syntax --write|--check DIRECTORY\n";
    return 2;
  }
  return zvsw::Run(argv[0], mode, argv[2]);
}
