// The configuration lines that the syntax files for nano and vim are tried
// on, with how each character of a line must look in the editor.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zvsw::testing {

// One letter for each character of `line`:
//   k  a keyword that takes effect
//   v  its value
//   c  a comment
//   n  no effect: the tool passes over the line (dimmed)
//   w  a warning on a line that takes effect
struct SyntaxCase {
  std::string line;
  std::string look;
};

// Lines of every kind, in UTF-8.
std::vector<SyntaxCase> Utf8Cases();
// Lines in code page 437, whose bytes above 0x7F form no UTF-8.
std::vector<SyntaxCase> Cp437Cases();
// Every keyword of the table with a value, and the same line with the
// keyword in lower case and indented, which take no effect.
std::vector<SyntaxCase> KeywordCases();

// The characters of a line as an editor shows them: a UTF-8 sequence, or a
// byte that is none.
std::vector<std::string_view> Characters(std::string_view line);

// The lines joined, each ended by LF.
std::string FileOf(const std::vector<SyntaxCase>& cases);

}  // namespace zvsw::testing
