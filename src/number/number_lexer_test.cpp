#include "number/number_lexer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

namespace zvsw {

// GoogleTest finds this by the argument's namespace.
void PrintTo(const LexedNumber& number, std::ostream* out) {
  *out << (number.negative ? "-" : "+");
  if (number.beyond_range) {
    *out << "beyond the range";
  } else {
    *out << number.whole << " x 10^" << number.power;
  }
}

namespace {

// The comparison with the long double reading shares the lexer and cannot
// see a fault in it: the parts are checked here, each case for one rule.
TEST(LexNumber, TakesTheDecimalFormApart) {
  const std::string zeros(6000, '0');
  const struct {
    std::string text;
    LexedNumber expected;
  } cases[] = {
      {"14", {false, 14, 0, false}},
      {" \t\n-0012.50e3x", {true, 1250, 1, false}},  // blanks, sign, leading zeros, point, rest
      {"0.00123", {false, 123, -5, false}},
      {"1.2.3", {false, 12, -1, false}},
      {"1d-2", {false, 1, -2, false}},
      {"1E", {false, 1, 0, false}},
      {"1E+-2", {false, 1, 0, false}},
      {"1234567890123456789", {false, 123456789012345678, 1, false}},  // 18 digits kept
      {"1" + zeros + "E-12000",
       {false, 100000000000000000, -4016, false}},  // exponent stops at 9999
      {"9.9E4931", {false, 99, 4930, false}},       // 0.99 x 10^4932
      {"-0.1E4933", {true, 0, 0, true}},
      {"1E99999", {false, 0, 0, true}},
      {"1E-4933", {false, 1, -4933, false}},  // 0.1 x 10^-4932
      {"0.1E-4933", {}},
      {"-0", {}},  // zero has no sign
      {"0E5000", {}},
      {"-.e5", {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(LexNumber(c.text), c.expected) << "text \"" << c.text << "\"";
}

TEST(LexNumber, ReadsTheRadixFormsAsSignedSixteenBits) {
  const struct {
    std::string text;
    LexedNumber expected;
  } cases[] = {
      {" &h1f", {false, 31, 0, false}},
      {"&Q17", {false, 15, 0, false}},
      {"&17", {false, 15, 0, false}},
      {"&B102", {false, 2, 0, false}},
      {"&H7FFF", {false, 32767, 0, false}},
      {"&H8000", {true, 32768, 0, false}},
      {"&HFFFF", {true, 1, 0, false}},
      {"&H0", {}},
      {"&H10000", {}},
      {"&9", {}},
      {"-&H1F", {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(LexNumber(c.text), c.expected) << "text \"" << c.text << "\"";
}

}  // namespace
}  // namespace zvsw
