/*
 * Each function works out the size of its result first and reserves it, then builds the string in
 * a single pass.
 */
#include "header/quoting.h"

#include <algorithm>

#include "ground/run_error.h"
#include "ground/text_length.h"

namespace zvsw {

std::string QuoteText(std::string_view text) {
  std::string quoted;
  quoted.reserve(text.size() + 2);
  quoted.push_back('"');
  quoted.append(text);
  quoted.push_back('"');
  return quoted;
}

std::string DoubleBackslashes(std::string_view text) {
  // One extra byte per backslash: 16375 of them need 32750, which still passes, before any memory
  // is reserved.
  std::size_t length = text.size() + static_cast<std::size_t>(std::ranges::count(text, '\\'));
  if (length > static_cast<std::size_t>(kMaxTextLength)) throw RunError(kTextTooLong);
  std::string doubled;
  doubled.reserve(length);
  for (char c : text) {
    doubled.push_back(c);
    if (c == '\\') doubled.push_back('\\');
  }
  return doubled;
}

}  // namespace zvsw
