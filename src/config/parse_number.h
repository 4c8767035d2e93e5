// Reading a number from text: decimal with optional point and exponent, or the
// &H/&O/&Q/&B radix forms. Never fails: text without a number reads as 0.
#pragma once

#include <limits>
#include <string_view>

namespace zvsw {

static_assert(std::numeric_limits<long double>::digits == 64,
              "numbers are scaled in the 64-bit-significand extended format");

long double ParseNumber(std::string_view text);

}  // namespace zvsw
