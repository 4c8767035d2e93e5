#include "config/keyword_table.h"

namespace zvsw {

bool KeywordMatches(std::string_view line, std::string_view keyword) {
  if (line.size() < keyword.size()) return false;
  // Compared byte by byte rather than with memcmp: every line meets every
  // entry, and nearly all of them differ in the first byte or two, where a
  // library call would cost more than the comparison.
  for (std::size_t i = 0; i < keyword.size(); ++i) {
    if (line[i] != keyword[i]) return false;
  }
  return true;
}

std::string_view ValueTextOf(std::string_view line, std::size_t keyword_length) {
  std::string_view value = line.substr(keyword_length);
  std::size_t first = value.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string_view() : value.substr(first);
}

bool IsComment(std::string_view line) {
  return !line.empty() && line.front() == ';';
}

}  // namespace zvsw
