#include "number/parse_number.h"

#include <cstddef>
#include <cstdint>

#include "number/decimal_scaling.h"

namespace zvsw {
namespace {

// Significant digits that carry value; later digits count as zeros.
constexpr int kSignificantDigits = 18;
// The exponent written after E or D stops growing here.
constexpr long long kExponentCap = 9999;
// Written as 0.d1d2... x 10^e: from this e up the result is the largest
// number (2^127), from its negative down it is 0.
constexpr long long kRangeExponent = 4933;
static_assert(-kRangeExponent + 1 - kSignificantDigits >= kMinDecimalPower &&
                  kRangeExponent - 2 <= kMaxDecimalPower,
              "every power of ten within the range can be scaled by");

ExtendedNumber LargestNumber(bool negative) {  // 2^127
  return ExtendedNumber::Round(negative, {std::uint64_t{1} << 63, 0}, 0);
}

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
ExtendedNumber ParseRadix(std::string_view text, std::size_t i) {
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
    if (number > 0xFFFF) return ExtendedNumber();
    any_digit = true;
  }
  if (!any_digit) return ExtendedNumber();
  // Read as a signed 16-bit number: from 0x8000 on, number - 0x10000.
  if (number >= 0x8000) return ExtendedNumber::FromWhole(true, 0x10000 - number);
  return ExtendedNumber::FromWhole(false, number);
}

}  // namespace

ExtendedNumber ParseNumber(std::string_view text) {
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
      ++digit_count;
      whole = whole * 10 + (c - '0');
    }
  }
  if (!any_digit) return ExtendedNumber();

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

  if (digit_count == 0) return ExtendedNumber();  // zeros only
  const long long e = magnitude + exponent;
  if (e >= kRangeExponent) return LargestNumber(negative);
  if (e <= -kRangeExponent) return ExtendedNumber();
  return ScaleByPowerOfTen(negative, whole, static_cast<int>(e - digit_count));
}

}  // namespace zvsw
