// Reading a number from text: decimal with optional point and exponent, or the
// &H/&O/&Q/&B radix forms. Never fails: text without a number reads as 0.
#pragma once

#include <string_view>

#include "number/extended_number.h"

namespace zvsw {

// The number in the extended format; a decimal is rounded once from its first
// 18 significant digits and its power of ten. Always finite.
ExtendedNumber ParseNumber(std::string_view text);

}  // namespace zvsw
