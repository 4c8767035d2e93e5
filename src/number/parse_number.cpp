#include "number/parse_number.h"

#include <cstdint>

#include "number/decimal_scaling.h"
#include "number/number_lexer.h"

namespace zvsw {
namespace {

// What a decimal beyond the range reads as: 2^127 with its sign.
ExtendedNumber BeyondRangeValue(bool negative) {
  return ExtendedNumber::Round(negative, {std::uint64_t{1} << 63, 0}, 0);
}

}  // namespace

ExtendedNumber ParseNumber(std::string_view text) {
  const LexedNumber number = LexNumber(text);
  if (number.beyond_range) return BeyondRangeValue(number.negative);
  return ScaleByPowerOfTen(number.negative, number.whole, number.power);
}

}  // namespace zvsw
