#include "number/parse_number.h"

#include <cstdint>

#include "number/decimal_scaling.h"
#include "number/number_lexer.h"

namespace zvsw {
namespace {

ExtendedNumber LargestNumber(bool negative) {  // 2^127
  return ExtendedNumber::Round(negative, {std::uint64_t{1} << 63, 0}, 0);
}

}  // namespace

ExtendedNumber ParseNumber(std::string_view text) {
  const LexedNumber number = LexNumber(text);
  if (number.beyond_range) return LargestNumber(number.negative);
  return ScaleByPowerOfTen(number.negative, number.whole, number.power);
}

}  // namespace zvsw
