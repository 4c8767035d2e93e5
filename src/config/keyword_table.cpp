#include "config/keyword_table.h"

namespace zvsw {

bool KeywordMatches(std::string_view line, std::string_view keyword) {
  return line.starts_with(keyword);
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
