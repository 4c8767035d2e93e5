#include "number/parse_number.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>

#include "support/extended_numbers.h"

namespace zvsw {
namespace {

using testing::Extended;
using testing::ExtendedOf;

const ExtendedNumber kLargest = ExtendedOf(0x1p127);

// The correctly rounded extended value of a decimal, written as its
// significand and scale (value = significand x 2^scale).
ExtendedNumber Exact(std::uint64_t significand, int scale) {
  return Extended(significand, scale);
}

// A whole number, exact in the 64-bit significand.
ExtendedNumber Whole(std::uint64_t whole) {
  return ExtendedNumber::FromWhole(false, whole);
}

// A whole or binary fraction that a double holds, or an extended number.
struct Expected {
  Expected(double value) : number(ExtendedOf(value)) {}
  Expected(ExtendedNumber value) : number(value) {}
  ExtendedNumber number;
};

struct Case {
  std::string text;
  Expected expected;
};

template <std::size_t N>
void ExpectParses(const Case (&cases)[N]) {
  for (const Case& c : cases) {
    EXPECT_EQ(ParseNumber(c.text), c.expected.number) << "text \"" << c.text << "\"";
  }
}

TEST(ParseNumber, ReadsTheLeadingDecimalNumberAndIgnoresTheRest) {
  const Case cases[] = {
      {"14", 14},
      {" \t\n 14", 14},  // blanks, tabs and LF in front are passed over
      {"\r14", 0},       // other control bytes are not
      {std::string("\xFF") + "14", 0},
      {"1 2", 1},  // a blank inside the digits ends the number
      {"12abc", 12},
      {"+5", 5},
      {"-5", -5},
      {"--5", 0},
      {"+-5", 0},
      {"- 5", 0},
      {"1e2", 100},
      {"1D2", 100},
      {"1d+2", 100},
      {"1E0002", 100},
      {"1d-2", Exact(0xA3D70A3D70A3D70A, -70)},
      {"2.5e-1", 0.25},
      {"1.2.3", Exact(0x999999999999999A, -63)},
      {"1E", 1},  // an exponent letter without digits is exponent 0
      {"1e+", 1},
      {"2.5d-", 2.5},
      {"1E 2", 1},
      {"1E+-2", 1},
      {".5", 0.5},
      {"5.", 5},
      {"-.5", -0.5},
      {"007", 7},
      {"0.1", Exact(0xCCCCCCCCCCCCCCCD, -67)},
      {"-3.14159", -Exact(0xC90FCF80DC33721D, -62)},
      {"", 0},
      {"+", 0},
      {".", 0},
      {".e5", 0},
      {"E5", 0},
      {"abc", 0},
      {"0.000", 0},
      {"0E5000", 0},  // zeros only, whatever the exponent
      {"-0", 0},
  };
  ExpectParses(cases);
}

TEST(ParseNumber, ReadsTheRadixForms) {
  const Case cases[] = {
      {"&h1f", 31},       {"&H1F", 31},
      {"&Hff", 255},      {" \t&H1F", 31},
      {"&O17", 15},       {"&o17", 15},
      {"&Q17", 15},       {"&q17", 15},
      {"&B101", 5},       {"&b101", 5},
      {"&B102", 2},                     // 2 is no binary digit and ends the number
      {"&H1F.5", 31},     {"&17", 15},  // a bare ampersand reads octal and keeps the digit
      {"&9", 0},          {"&HFFFF", -1},
      {"&H7FFF", 32767},  {"&H8000", -32768},
      {"&O177777", -1},   {"&B1111111111111111", -1},
      {"&H0000FFFF", -1},  // leading zeros do not overflow
      {"&H10000", 0},      // past 65535
      {"&O200000", 0},    {"&B11111111111111111", 0},
      {"&H", 0},          {"&HG", 0},
      {"&", 0},           {"& H1F", 0},
      {"&H-1", 0},        {"-&H1F", 0},  // a sign before the ampersand leaves no decimal digit
      {"+&H1F", 0},
  };
  ExpectParses(cases);
}

TEST(ParseNumber, KeepsEighteenSignificantDigits) {
  const Case cases[] = {
      {"123456789012345678", Whole(123456789012345678)},
      {"1234567890123456789", Whole(1234567890123456780)},
      {"9999999999999999999", Whole(9999999999999999990u)},
      {"0001234567890123456789", Whole(1234567890123456780)},
      {"12345678901234567.89", Exact(0xAF715175AD2E1F33, -10)},
      {"0.0001234567890123456789", Exact(0x81742DF0C05BA1FA, -76)},
      {"1234567890123456789e-19", Exact(0xFCD6E9BA37B2F85D, -67)},
      {"100000000000000000000009", Exact(0xA968163F0A57B400, 13)},
      {"-1000000000000000000000000009", -Exact(0xCECB8F27F4200F3A, 26)},
  };
  ExpectParses(cases);
}

TEST(ParseNumber, LimitsTheRangeByTheDecimalExponent) {
  const std::string zeros(6000, '0');
  const Case cases[] = {
      // 0.d x 10^e with e = 4933 or more gives 2^127 with the sign.
      {"0.1E4933", kLargest},
      {"-0.1E4933", -kLargest},
      {"1E4932", kLargest},
      {"1E5000", kLargest},
      {"-1E5000", -kLargest},
      {"1E99999", kLargest},
      {"0.99E4932", Exact(0xD505D9D5BF6936E4, 16320)},
      {"9.9E4931", Exact(0xD505D9D5BF6936E4, 16320)},
      // e = -4933 or less gives 0.
      {"0.1E-4933", 0},
      {"0.01E-4932", 0},
      {"1E-4934", 0},
      {"1E-5000", 0},
      {"0.1E-9999", 0},
      {"0.1E-99999", 0},
      {"1E-4933", Exact(0x03CEA0C74B752265, -16445)},
      {"0.1E-4932", Exact(0x03CEA0C74B752265, -16445)},
      {"0.01E-4931", Exact(0x03CEA0C74B752265, -16445)},
      // The exponent stops at 9999, so mantissa digits can bring e back in range.
      {"0." + zeros + "1E12000", Exact(0x8639ED87AD038D0B, 13218)},
      {"1" + zeros + "E-12000", Exact(0xC34CD067E3060730, -13348)},
  };
  ExpectParses(cases);
}

// Decimals of 18 significant digits next to the midpoint between two
// neighbouring single values, where the width of the format they are read in
// decides the single value they give (see the ColourValue tests): within
// 2^-65 (relative) of it, where the 64-bit significand holds the midpoint
// itself, or within 2^-54, where 53 bits would; and next to the midpoints
// between denormal extended numbers, down to the bound of the range.
// Expected: the x87 reading's results.
TEST(ParseNumber, RoundsEighteenDigitsOnceToSixtyFourBits) {
  const Case cases[] = {
      // within 2^-65 of a single midpoint
      {"6.07958372711436823E-5", Exact(0xFEFF088000000000, -78)},
      {".0252153715118765831", Exact(0xCE90778000000000, -69)},
      {"2.01346200430820287E-39", Exact(0xAF65B40000000000, -192)},
      {"9.29815481070392632E-40", Exact(0xA1FF280000000000, -193)},
      {"578833314918035286E15", Exact(0xE44F3A8000000000, 45)},
      {"8.93119249667506665E-5", Exact(0xBB4CF98000000000, -77)},
      // within 2^-54
      {"196.862709045410156", Exact(0xC4DCDA7FFFFFFFEE, -56)},
      {"435.090103149414062", Exact(0xD98B887FFFFFFFEE, -55)},
      {"1.74950903654098511", Exact(0xDFEFE98000000018, -63)},
      {"871966587411673021E-56", Exact(0xBDE5C30000000010, -190)},
      {"3.47436440642923117E-3", Exact(0xE3B229800000000F, -72)},
      {"1.14476990699768066E1", Exact(0xB729C67FFFFFFFD1, -60)},
      {".00000328517887737689307", Exact(0xDC76F18000000002, -82)},
      {"397695510667704708E-58", Exact(0xDDB8FFFFFFFFFFDF, -198)},
      {"5.61698580635210947E34", Exact(0xAD16347FFFFFFFFE, 52)},
      // denormal extended numbers; the first two lie on either side of the
      // midpoint between the largest denormal and the smallest normal number
      {"3.36210314311209350E-4932", Exact(0x7FFFFFFFFFFFFFEF, -16445)},
      {"3.36210314311209351E-4932", Exact(0x800000000000000A, -16445)},
      {"9.85816449268168610E-4933", Exact(0x25880B25EAE0D415, -16445)},
      {"9.85816449268168611E-4933", Exact(0x25880B25EAE0D418, -16445)},
      {"3.16794576092463271E-4932", Exact(0x789BB00DBB6E3215, -16445)},
      {"3.16794576092463270E-4932", Exact(0x789BB00DBB6E31FA, -16445)},
      {"2.15311688138514554E-4932", Exact(0x51F8E18171B88ED9, -16445)},
      {"2.15311688138514553E-4932", Exact(0x51F8E18171B88EBD, -16445)},
      {"0.100000000000000001E-4932", Exact(0x03CEA0C74B752268, -16445)},
      {"-0.999999999999999999E-4932", -Exact(0x261247C8F29357ED, -16445)},
      // halfway between two extended numbers: to the even significand
      {"3E27", Exact(0x9B18AB5DF7180B6C, 28)},
      {"13E26", Exact(0x866AB6A6C514D6B2, 27)},
  };
  ExpectParses(cases);
}

// Replaces every digit after the 18th significant one (counted from the first
// digit that is not 0) by 0; the exponent is left alone.
std::string ZeroBeyondEighteenDigits(std::string text) {
  int significant = 0;
  for (char& c : text) {
    if (c == 'E') break;
    if (c < '0' || c > '9') continue;
    if (significant > 0 || c != '0') ++significant;
    if (significant > 18) c = '0';
  }
  return text;
}

TEST(ParseNumber, DigitsAfterTheEighteenthCountAsZeros) {
  std::mt19937 random(20240611);
  auto pick = [&random](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  for (int round = 0; round < 4000; ++round) {
    std::string text;
    if (pick(0, 3) == 0) text += '-';
    const int length = pick(19, 30);
    std::string digits;
    const int leading_zeros = pick(0, 3) == 0 ? pick(1, 3) : 0;
    digits.append(leading_zeros, '0');
    digits += static_cast<char>('0' + pick(1, 9));
    while (static_cast<int>(digits.size()) < length) digits += static_cast<char>('0' + pick(0, 9));
    if (pick(0, 1) == 1) digits.insert(static_cast<std::size_t>(pick(0, length)), 1, '.');
    text += digits;
    if (pick(0, 1) == 1)
      text += "E" + std::to_string(pick(0, 1) ? pick(-40, 40) : pick(-4800, 4800));

    const std::string cut = ZeroBeyondEighteenDigits(text);
    const ExtendedNumber value = ParseNumber(text);
    EXPECT_FALSE(value.zero()) << text;
    EXPECT_EQ(value, ParseNumber(cut)) << text << " vs " << cut;
  }
}

}  // namespace
}  // namespace zvsw
