// The quoted value forms of header statements.
#pragma once

#include <string>
#include <string_view>

namespace zvsw {

// The text between two double quotes; nothing inside is escaped.
std::string QuoteText(std::string_view text);

// The text with every backslash written twice. Raises RunError 15 when the
// result would be longer than 32,750 bytes.
std::string DoubleBackslashes(std::string_view text);

}  // namespace zvsw
