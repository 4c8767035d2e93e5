// The tool's own extended arithmetic against the reference reading in the
// long double of x86 (x87 format, strtold): the same bits for every text.
// Random texts of every shape, and on purpose the texts where formats of
// different precision part: decimals of 18 significant digits next to the
// midpoint between two neighbouring single values, and colour pairs whose sum
// lies there.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "config/value_fields.h"
#include "number/parse_number.h"
#include "reference/long_double_number.h"
#include "support/extended_numbers.h"

namespace zvsw {
namespace {

using reference::LongDoubleColourValue;
using reference::LongDoubleParseNumber;

// The 80 bits of an extended number: sign and exponent, significand.
struct Bits {
  std::uint16_t sign_and_exponent;
  std::uint64_t significand;
  friend bool operator==(const Bits&, const Bits&) = default;
};

Bits BitsOf(long double value) {
  Bits bits;
  std::memcpy(&bits.significand, &value, 8);
  std::memcpy(&bits.sign_and_exponent, reinterpret_cast<const char*>(&value) + 8, 2);
  return bits;
}

Bits BitsOf(ExtendedNumber value) {
  return {value.SignAndExponent(), value.significand()};
}

std::string Show(Bits bits) {
  char text[40];
  std::snprintf(text, sizeof text, "%04x %016llx", bits.sign_and_exponent,
                static_cast<unsigned long long>(bits.significand));
  return text;
}

// Compares ParseNumber, and ColourValue on the text as the foreground and
// the background of a pair, with the reference.
class Comparison {
 public:
  void Number(const std::string& text) {
    const Bits expected = BitsOf(LongDoubleParseNumber(text));
    const Bits actual = BitsOf(ParseNumber(text));
    ++count_;
    if (actual != expected && ++failures_ <= 20) {
      ADD_FAILURE() << "ParseNumber(\"" << text << "\") gives " << Show(actual)
                    << ", the reference " << Show(expected);
    }
  }

  void Colour(const std::string& pair) {
    const std::uint32_t expected = std::bit_cast<std::uint32_t>(LongDoubleColourValue(pair));
    const std::uint32_t actual = std::bit_cast<std::uint32_t>(ColourValue(pair));
    ++count_;
    if (actual != expected && ++failures_ <= 20) {
      ADD_FAILURE() << "ColourValue(\"" << pair << "\") gives " << std::hex << actual
                    << ", the reference " << expected;
    }
  }

  void NumberAndColours(const std::string& text) {
    Number(text);
    Colour(text + ",0");
    Colour("0," + text);
  }

  int count() const { return count_; }

 private:
  int count_ = 0;
  int failures_ = 0;
};

class Texts {
 public:
  explicit Texts(unsigned seed) : random_(seed) {}

  int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

  std::string Digits(int count) {
    std::string digits;
    for (int k = 0; k < count; ++k) digits += static_cast<char>('0' + Pick(0, 9));
    return digits;
  }

  // A decimal of any shape: sign, leading zeros, 1 to 40 digits with or
  // without a point, and an exponent from small to far beyond the range.
  std::string Decimal() {
    std::string text;
    switch (Pick(0, 5)) {
      case 0:
        text += '-';
        break;
      case 1:
        text += '+';
        break;
      default:
        break;
    }
    if (Pick(0, 4) == 0) text.append(static_cast<std::size_t>(Pick(1, 6)), '0');
    std::string digits = std::to_string(Pick(1, 9)) + Digits(Pick(0, 39));
    if (Pick(0, 1) == 1) {
      digits.insert(static_cast<std::size_t>(Pick(0, static_cast<int>(digits.size()))), 1, '.');
    }
    if (Pick(0, 5) == 0)
      digits = "0." + std::string(static_cast<std::size_t>(Pick(0, 30)), '0') + digits;
    text += digits;
    if (Pick(0, 3) != 0) {
      text += "EeDd"[Pick(0, 3)];
      if (Pick(0, 2) != 0) text += Pick(0, 1) ? '-' : '+';
      switch (Pick(0, 4)) {
        case 0:
          text += std::to_string(Pick(0, 40));
          break;
        case 1:
          text += std::to_string(Pick(0, 500));
          break;
        case 2:
          text += std::to_string(Pick(4880, 4990));  // the range's ends and the denormals
          break;
        case 3:
          text += std::to_string(Pick(0, 4999));
          break;
        default:
          text += std::to_string(Pick(0, 99999));
          break;
      }
    }
    if (Pick(0, 9) == 0) text += "x1";
    return text;
  }

  // The text, with 18 significant digits, of a single value's upper
  // midpoint, moved by -3 to +3 units of the last digit; some with fewer
  // digits, which are often exact.
  std::string NearSingleMidpoint() {
    std::uint32_t bits;
    do {
      bits = static_cast<std::uint32_t>(random_()) & 0x7FFFFFFFu;
    } while (bits >= 0x7F7FFFFFu);  // below the largest finite value
    const float below = std::bit_cast<float>(bits);
    const float above = std::bit_cast<float>(bits + 1);
    const long double midpoint = (static_cast<long double>(below) + above) / 2;  // exact
    return Near(midpoint, Pick(0, 3) == 0 ? Pick(6, 17) : 17);
  }

  // The text of `value` with digits + 1 significant digits, the last moved
  // by -3 to +3 units.
  std::string Near(long double value, int digits) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*Le", digits, std::fabs(value));
    std::string mantissa(text, std::strchr(text, 'e'));
    const std::string exponent(std::strchr(text, 'e'));
    mantissa.erase(1, 1);  // the point
    long long move = Pick(-3, 3);
    for (std::size_t k = mantissa.size(); k-- > 0 && move != 0;) {
      long long digit = mantissa[k] - '0' + move;
      move = 0;
      while (digit < 0) digit += 10, --move;
      while (digit > 9) digit -= 10, ++move;
      mantissa[k] = static_cast<char>('0' + digit);
    }
    const std::string sign = value < 0 ? "-" : "";
    return sign + mantissa.substr(0, 1) + "." + mantissa.substr(1) + exponent;
  }

  std::mt19937_64& random() { return random_; }

 private:
  std::mt19937_64 random_;
};

TEST(SameAsLongDouble, ParseNumberAndColourValueOnDecimalsOfEveryShape) {
  Texts texts(1);
  Comparison compare;
  for (int k = 0; k < 60000; ++k) compare.NumberAndColours(texts.Decimal());
  for (int k = 0; k < 20000; ++k) compare.Colour(texts.Decimal() + "," + texts.Decimal());
  EXPECT_EQ(compare.count(), 200000);
}

TEST(SameAsLongDouble, EighteenDigitsAtTheEndsOfTheRange) {
  Texts texts(2);
  Comparison compare;
  for (int e = 4900; e <= 4933; ++e) {
    for (int k = 0; k < 200; ++k) {
      const std::string digits = std::to_string(texts.Pick(1, 9)) + texts.Digits(texts.Pick(0, 20));
      compare.Number("0." + digits + "E-" + std::to_string(e));  // down to the denormals
      compare.Number("0." + digits + "E" + std::to_string(e));
      compare.Colour("0,0." + digits + "E" + std::to_string(e - 1));  // 16 x it overflows
    }
  }
  compare.Number("0.999999999999999999E4932");
  compare.Number("0.1E-4932");
  compare.Number("0.100000000000000001E-4932");
  EXPECT_GT(compare.count(), 0);
}

TEST(SameAsLongDouble, DecimalsNextToTheMidpointsOfSingleValues) {
  Texts texts(3);
  Comparison compare;
  for (int k = 0; k < 100000; ++k) compare.NumberAndColours(texts.NearSingleMidpoint());
  EXPECT_EQ(compare.count(), 300000);
}

// Foreground and background of up to 18 digits each whose extended sum lies
// next to the midpoint between two single values.
TEST(SameAsLongDouble, ColourSumsNextToTheMidpointsOfSingleValues) {
  Texts texts(4);
  Comparison compare;
  for (int k = 0; k < 100000; ++k) {
    const std::string background = texts.Near(
        std::ldexp(static_cast<long double>(texts.Pick(1, 1 << 20)), texts.Pick(-140, 100)),
        texts.Pick(5, 17));
    const long double sixteen = 16 * LongDoubleParseNumber(background);
    std::uint32_t bits = std::bit_cast<std::uint32_t>(static_cast<float>(sixteen));
    bits += static_cast<std::uint32_t>(texts.Pick(-4, 4));
    if ((bits & 0x7F800000u) == 0x7F800000u) continue;
    const float below = std::bit_cast<float>(bits);
    const float above = std::nextafter(below, INFINITY);
    const long double midpoint = (static_cast<long double>(below) + above) / 2;
    // The sum lands within 2^-54 to 2^-71 (relative) of the midpoint:
    // beyond double precision, and on both sides of the extended one.
    const long double offset =
        std::ldexp(midpoint, -texts.Pick(54, 71)) * (texts.Pick(0, 1) ? 1 : -1);
    const std::string foreground = texts.Near(midpoint - sixteen + offset, 17);
    compare.Colour(foreground + "," + background);
    compare.Colour(foreground + ",-" + background);
  }
  EXPECT_GT(compare.count(), 100000);
}

// Random operands for the arithmetic itself: 16 x a + b and the rounding to
// single precision, with exponents near each other, far apart, in the
// denormal range and at the ends of the range.
TEST(SameAsLongDouble, SixteenTimesPlusAndSingleRoundingOnRandomOperands) {
  std::mt19937_64 random(5);
  auto pick = [&random](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  auto operand = [&](int exponent) {
    std::uint64_t significand = random();
    switch (pick(0, 6)) {
      case 6:
        significand = static_cast<std::uint64_t>(pick(0, 7));  // only the top and the last bits
        break;
      case 0:
        significand &= ~((std::uint64_t{1} << pick(0, 62)) - 1);  // trailing zeros
        break;
      case 1:
        significand |= (std::uint64_t{1} << pick(0, 62)) - 1;  // trailing ones
        break;
      default:
        break;
    }
    int biased = std::clamp(exponent, 0, 0x7FFE);
    if (biased == 0) {
      significand >>= 1;  // denormal
    } else {
      significand |= std::uint64_t{1} << 63;
    }
    const bool negative = pick(0, 1) == 1;
    Bits bits{static_cast<std::uint16_t>((negative ? 0x8000 : 0) | biased), significand};
    long double value = 0;
    std::memcpy(&value, &bits.significand, 8);
    std::memcpy(reinterpret_cast<char*>(&value) + 8, &bits.sign_and_exponent, 2);
    const ExtendedNumber number =
        ExtendedNumber::Round(negative, {0, significand}, (biased == 0 ? 1 : biased) - 16383 - 63);
    EXPECT_EQ(BitsOf(number), bits);
    return std::pair{value, number};
  };
  int failures = 0;
  for (int k = 0; k < 300000 && failures < 20; ++k) {
    int exponent;
    switch (pick(0, 4)) {
      case 0:
        exponent = pick(0, 70);  // denormal and small
        break;
      case 1:
        exponent = pick(0x7FFE - 70, 0x7FFE);  // near the largest
        break;
      case 2:
        exponent = pick(16383 - 160, 16383 + 160);  // near single precision
        break;
      default:
        exponent = pick(0, 0x7FFE);
        break;
    }
    const auto [a_value, a] = operand(exponent);
    int b_exponent;
    switch (pick(0, 2)) {
      case 0:
        b_exponent = pick(0, 0x7FFE);
        break;
      case 1:
        b_exponent = exponent + pick(-140, 140);
        break;
      default:  // just below the 64 bits of 16 x a, where only the last bits decide
        b_exponent = exponent + 4 - 64 + pick(-2, 2);
        break;
    }
    const auto [b_value, b] = operand(b_exponent);
    const long double sum_value = 16.0L * a_value + b_value;
    const ExtendedNumber sum = a.TimesSixteen() + b;
    if (std::isnan(sum_value)) continue;  // infinities of opposite signs
    if (BitsOf(sum) != BitsOf(sum_value)) {
      ++failures;
      ADD_FAILURE() << "16 x " << Show(BitsOf(a)) << " + " << Show(BitsOf(b)) << " gives "
                    << Show(BitsOf(sum)) << ", the x87 " << Show(BitsOf(sum_value));
    }
    const float single =
        std::fabs(sum_value) >= 0x1p128L - 0x1p103L
            ? std::copysign(INFINITY, static_cast<float>(std::signbit(sum_value) ? -1 : 1))
            : static_cast<float>(sum_value);
    if (std::bit_cast<std::uint32_t>(sum.ToSingle()) != std::bit_cast<std::uint32_t>(single)) {
      ++failures;
      ADD_FAILURE() << "single of " << Show(BitsOf(sum)) << " gives " << std::hex
                    << std::bit_cast<std::uint32_t>(sum.ToSingle()) << ", the x87 "
                    << std::bit_cast<std::uint32_t>(single);
    }
  }
  EXPECT_EQ(failures, 0);
}

TEST(SameAsLongDouble, RadixForms) {
  Comparison compare;
  char text[32];
  for (unsigned number = 0; number <= 0x10000; ++number) {
    std::snprintf(text, sizeof text, "&H%X", number);
    compare.NumberAndColours(text);
  }
  EXPECT_EQ(compare.count(), 3 * 0x10001);
}

}  // namespace
}  // namespace zvsw
