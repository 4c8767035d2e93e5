// The reading of numbers and colour pairs as the tool did it in the x87
// extended format of the C++ long double, with strtold for the decimal
// scaling: kept unchanged as the reference that the tool's own arithmetic is
// compared with. Only for x86 targets whose long double is that format.
#include "reference/long_double_number.h"

#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "config/value_fields.h"

namespace zvsw::reference {
namespace {

// Significant digits that carry value; later digits count as zeros.
constexpr int kSignificantDigits = 18;
// The exponent written after E or D stops growing here.
constexpr long long kExponentCap = 9999;
// Written as 0.d1d2... x 10^e: from this e up the result is the largest
// number (2^127), from its negative down it is 0.
constexpr long long kRangeExponent = 4933;
constexpr long double kLargestNumber = 170141183460469231731687303715884105728.0L;  // 2^127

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

bool IsDecimalDigit(unsigned char c) {
  return c >= '0' && c <= '9';
}

// The value of a byte as a digit of the radix form: 0-9, then A-Z or a-z as
// 10-35; any other byte gets a value no radix accepts.
unsigned RadixDigitValue(unsigned char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  if (c >= 'a' && c <= 'z') return c - 'a' + 10;
  return 255;
}

// The text after the ampersand: an optional radix letter, then digits, read
// as an unsigned 16-bit number and returned as a signed one.
long double ParseRadix(std::string_view text, std::size_t i) {
  unsigned radix = 8;
  if (i < text.size()) {
    switch (text[i]) {
      case 'H':
      case 'h':
        radix = 16;
        ++i;
        break;
      case 'O':
      case 'o':
      case 'Q':
      case 'q':
        ++i;
        break;
      case 'B':
      case 'b':
        radix = 2;
        ++i;
        break;
      default:  // octal, and the byte is left for the digits
        break;
    }
  }
  std::uint32_t number = 0;
  bool any_digit = false;
  for (; i < text.size(); ++i) {
    const unsigned digit = RadixDigitValue(static_cast<unsigned char>(text[i]));
    if (digit >= radix) break;
    number = number * radix + digit;
    if (number > 0xFFFF) return 0.0L;
    any_digit = true;
  }
  if (!any_digit) return 0.0L;
  const long signed_number = number >= 0x8000 ? static_cast<long>(number) - 0x10000 : number;
  return static_cast<long double>(signed_number);
}

// The correctly rounded extended value of digits x 10^scale, where digits is
// a text of 1 to 18 decimal digits. Whole numbers that fit in 64 bits are
// exact in the 64-bit significand and skip the conversion routine.
long double ScaleDigits(const char* digits, int digit_count, std::uint64_t whole, long long scale) {
  if (scale >= 0 && scale < 20 && whole <= UINT64_MAX / kPowersOfTen[scale]) {
    return static_cast<long double>(whole * kPowersOfTen[scale]);
  }
  // Canonical text "<digits>e<scale>" without a decimal point, so the
  // locale's decimal separator plays no part.
  char buffer[kSignificantDigits + 16];
  int length = 0;
  for (int k = 0; k < digit_count; ++k) buffer[length++] = digits[k];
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
  const std::size_t size = text.size();
  std::size_t i = 0;
  while (i < size && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n')) ++i;
  if (i < size && text[i] == '&') return ParseRadix(text, i + 1);

  bool negative = false;
  if (i < size && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }

  // The mantissa. Its value is kept as the first 18 significant digits, and
  // its size as e in 0.d1d2... x 10^e.
  char digits[kSignificantDigits];
  int digit_count = 0;
  std::uint64_t whole = 0;
  bool any_digit = false;
  bool seen_point = false;
  long long magnitude = 0;  // e before the exponent is added
  for (; i < size; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '.') {
      if (seen_point) break;
      seen_point = true;
      continue;
    }
    if (!IsDecimalDigit(c)) break;
    any_digit = true;
    if (digit_count == 0 && c == '0') {
      if (seen_point) --magnitude;  // a zero between the point and the first significant digit
      continue;
    }
    if (!seen_point) ++magnitude;
    if (digit_count < kSignificantDigits) {
      digits[digit_count++] = static_cast<char>(c);
      whole = whole * 10 + (c - '0');
    }
  }
  if (!any_digit) return 0.0L;

  long long exponent = 0;
  if (i < size && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    ++i;
    bool negative_exponent = false;
    if (i < size && (text[i] == '+' || text[i] == '-')) {
      negative_exponent = text[i] == '-';
      ++i;
    }
    for (; i < size && IsDecimalDigit(static_cast<unsigned char>(text[i])); ++i) {
      exponent = exponent * 10 + (text[i] - '0');
      if (exponent > kExponentCap) exponent = kExponentCap;
    }
    if (negative_exponent) exponent = -exponent;
  }

  if (digit_count == 0) return 0.0L;  // zeros only
  const long long e = magnitude + exponent;
  if (e >= kRangeExponent) return negative ? -kLargestNumber : kLargestNumber;
  if (e <= -kRangeExponent) return 0.0L;
  const long double value = ScaleDigits(digits, digit_count, whole, e - digit_count);
  return negative ? -value : value;
}

float LongDoubleColourValue(std::string_view value) {
  const auto [foreground, background] = SplitPair(value);
  const long double colour =
      16.0L * LongDoubleParseNumber(background) + LongDoubleParseNumber(foreground);
  return RoundToSingle(colour);
}

}  // namespace zvsw::reference
