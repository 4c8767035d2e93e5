// The reading of numbers and colour pairs as the tool did it in the x87
// extended format of the C++ long double, with strtold for the decimal
// scaling: kept as the reference that the tool's own arithmetic is compared
// with. The text is taken apart by the tool's own lexer (number/number_lexer.h),
// so that the two readings differ only in the scaling. Only for x86 targets
// whose long double is that format.
#include "reference/long_double_number.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "config/value_fields.h"
#include "number/number_lexer.h"

namespace zvsw::reference {
namespace {

// What a decimal beyond the range reads as, before its sign.
constexpr long double kBeyondRangeValue = 170141183460469231731687303715884105728.0L;  // 2^127

constexpr std::uint64_t kPowersOfTen[] = {1ULL,
                                          10ULL,
                                          100ULL,
                                          1000ULL,
                                          10000ULL,
                                          100000ULL,
                                          1000000ULL,
                                          10000000ULL,
                                          100000000ULL,
                                          1000000000ULL,
                                          10000000000ULL,
                                          100000000000ULL,
                                          1000000000000ULL,
                                          10000000000000ULL,
                                          100000000000000ULL,
                                          1000000000000000ULL,
                                          10000000000000000ULL,
                                          100000000000000000ULL,
                                          1000000000000000000ULL,
                                          10000000000000000000ULL};

// The correctly rounded extended value of whole x 10^scale, where whole has
// at most 18 decimal digits. Whole numbers that fit in 64 bits are exact in the
// 64-bit significand and skip the conversion routine.
long double ScaleWhole(std::uint64_t whole, long long scale) {
  if (scale >= 0 && scale < 20 && whole <= UINT64_MAX / kPowersOfTen[scale]) {
    return static_cast<long double>(whole * kPowersOfTen[scale]);
  }
  // Canonical text "<digits>e<scale>" without a decimal point, so the
  // locale's decimal separator plays no part.
  char buffer[40];
  int length = static_cast<int>(std::to_chars(buffer, buffer + 20, whole).ptr - buffer);
  buffer[length++] = 'e';
  if (scale < 0) {
    buffer[length++] = '-';
    scale = -scale;
  }
  char reversed[8];
  int reversed_length = 0;
  do {
    reversed[reversed_length++] = static_cast<char>('0' + scale % 10);
    scale /= 10;
  } while (scale > 0);
  while (reversed_length > 0) buffer[length++] = reversed[--reversed_length];
  buffer[length] = '\0';

  const int saved_errno = errno;  // a result near the range's end sets ERANGE
  const long double value = std::strtold(buffer, nullptr);
  errno = saved_errno;
  return value;
}

// Rounds to the nearest single-precision value; magnitudes that round past
// the largest finite one become infinite (and NumberText then refuses them).
float RoundToSingle(long double value) {
  // Halfway between the largest finite single value and 2^128; a tie there
  // rounds to the even neighbour, which is the infinite one.
  constexpr long double kOverflowBound = 0x1p128L - 0x1p103L;
  if (std::fabs(value) >= kOverflowBound) {
    return std::signbit(value) ? -HUGE_VALF : HUGE_VALF;
  }
  return static_cast<float>(value);
}

}  // namespace

long double LongDoubleParseNumber(std::string_view text) {
  const LexedNumber number = LexNumber(text);
  if (number.beyond_range) return number.negative ? -kBeyondRangeValue : kBeyondRangeValue;
  const long double value = ScaleWhole(number.whole, number.power);
  return number.negative ? -value : value;
}

float LongDoubleColourValue(std::string_view value) {
  const auto [foreground, background] = SplitPair(value);
  const long double colour =
      16.0L * LongDoubleParseNumber(background) + LongDoubleParseNumber(foreground);
  return RoundToSingle(colour);
}

}  // namespace zvsw::reference
