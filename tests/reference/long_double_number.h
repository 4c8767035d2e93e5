// The reading of numbers and colour pairs in the C++ long double of x86 (the
// x87 extended format) with the C library's strtold: the reference for the
// tool's own extended arithmetic, which must give the same bits.
#pragma once

#include <limits>
#include <string_view>

namespace zvsw::reference {

static_assert(std::numeric_limits<long double>::digits == 64,
              "the reference is the 64-bit-significand extended format");

long double LongDoubleParseNumber(std::string_view text);

// Raises RunError 5 when there is no comma, as ColourValue does.
float LongDoubleColourValue(std::string_view value);

}  // namespace zvsw::reference
