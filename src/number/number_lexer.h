// The text of a number taken apart, before any arithmetic: the sign, the
// first 18 significant digits and the power of ten of the decimal form, with
// its range, and the &H/&O/&Q/&B radix forms as signed 16-bit whole numbers.
// The tool's reading (parse_number.h) scales what it gives, and so does the
// long double reading that the tool's arithmetic is compared with
// (tests/reference/): the two differ only in the scaling, and the lexing is
// checked by its own tests.
#pragma once

#include <cstdint>
#include <string_view>

namespace zvsw {

// The number a text stands for: whole x 10^power with the sign, or, for a
// decimal beyond the range, 2^127 with the sign. Zero is always positive.
struct LexedNumber {
  bool negative = false;
  // A decimal's first 18 significant digits, or the magnitude of the radix
  // form (up to 32768); 0 for a text without a number, a mantissa of zeros
  // only, a decimal below the range and a decimal beyond it.
  std::uint64_t whole = 0;
  // From kMinDecimalPower to kMaxDecimalPower (decimal_scaling.h); 0 for the
  // radix forms.
  int power = 0;
  // Written as 0.d1d2... x 10^e, the decimal has an e of 4933 or more.
  bool beyond_range = false;

  friend bool operator==(const LexedNumber&, const LexedNumber&) = default;
};

// Never fails: text without a number gives zero.
LexedNumber LexNumber(std::string_view text);

}  // namespace zvsw
