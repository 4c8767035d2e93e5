#include "config/value_fields.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "ground/run_error.h"

namespace zvsw {
namespace {

using namespace std::string_view_literals;

// The code of the RunError that `action` raises, or -1 when it raises none.
template <typename Action>
int RaisedCode(Action action) {
  try {
    action();
  } catch (const RunError& error) {
    return error.code();
  }
  return -1;
}

TEST(SplitPair, CutsAtTheFirstCommaKeepingEveryByte) {
  const struct {
    std::string_view value, first, second;
  } cases[] = {
      {"3,20", "3", "20"},
      {"3 , 20", "3 ", " 20"},
      {"\t3,\t20 ", "\t3", "\t20 "},
      {",20", "", "20"},
      {"3,", "3", ""},
      {",", "", ""},
      {"1,2,3", "1", "2,3"},
      {"a\0b,\x81\xFF\0"sv, "a\0b"sv, "\x81\xFF\0"sv},
  };
  for (const auto& c : cases) {
    const auto [first, second] = SplitPair(c.value);
    EXPECT_EQ(first, c.first) << "value \"" << c.value << "\"";
    EXPECT_EQ(second, c.second) << "value \"" << c.value << "\"";
  }
}

TEST(SplitPair, RaisesMissingCommaWithoutAComma) {
  for (const std::string_view value : {""sv, "3 20"sv, "3;20"sv, "\0"sv}) {
    EXPECT_EQ(RaisedCode([&] { SplitPair(value); }), kMissingComma) << "value \"" << value << "\"";
  }
}

TEST(SplitTriple, CutsAtTheFirstTwoCommasKeepingEveryByte) {
  const struct {
    std::string_view value, first, second, third;
  } cases[] = {
      {"22,10,40", "22", "10", "40"}, {"22 , 10 , 40", "22 ", " 10 ", " 40"},
      {"22,,40", "22", "", "40"},     {"22,10,", "22", "10", ""},
      {",10,40", "", "10", "40"},     {",,", "", "", ""},
      {"1,2,3,4", "1", "2", "3,4"},   {"\x81,\0,\t\xFF,"sv, "\x81", "\0"sv, "\t\xFF,"},
  };
  for (const auto& c : cases) {
    const auto [first, second, third] = SplitTriple(c.value);
    EXPECT_EQ(first, c.first) << "value \"" << c.value << "\"";
    EXPECT_EQ(second, c.second) << "value \"" << c.value << "\"";
    EXPECT_EQ(third, c.third) << "value \"" << c.value << "\"";
  }
}

TEST(SplitTriple, RaisesMissingCommaWithFewerThanTwoCommas) {
  for (const std::string_view value : {""sv, "22"sv, "22,10"sv, "22,"sv, ","sv, ",10"sv}) {
    EXPECT_EQ(RaisedCode([&] { SplitTriple(value); }), kMissingComma)
        << "value \"" << value << "\"";
  }
}

TEST(ColourValue, AddsSixteenTimesTheBackgroundToTheForeground) {
  const struct {
    std::string_view value;
    float expected;
  } cases[] = {
      {"14,1", 30},
      {"15,0", 15},
      {"0,0", 0},
      {"15,15", 255},
      {"15,16", 271},  // no range test
      {"15,-1", -1},
      {"14 , 1", 30},
      {"\t14,\t1", 30},
      {",1", 16},
      {"14,", 14},
      {"14,1,7", 30},  // the second comma ends the background number
      {"ab,cd", 0},
      {"1.5,0", 1.5},
      {"0,.5", 8},
      {"7,1E1", 167},
      {"&HF,&H1", 31},
      {"16777217,0", 16777216},  // one rounding, from extended to single
      {"1,1048576", 16777216},   // 16777217 again, built from both numbers
      {"1E5000,0", 0x1p127f},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ColourValue(c.value), c.expected) << "value \"" << c.value << "\"";
  }
}

TEST(ColourValue, RoundsOnceFromTheExtendedSum) {
  // The sum is 16777217 plus about 2^-30, just above the tie between the single
  // values 16777216 and 16777218. Extended precision holds the excess; a double
  // sum would drop it and the tie would round to even, to 16777216.
  EXPECT_EQ(ColourValue("1.00000000093132257,1048576"), 16777218.0f);
  // The same for one number: 1 + 2^-24 + about 2.5e-17 rounds up to the next
  // single value only when read in extended precision.
  EXPECT_EQ(ColourValue("1.0000000596046448,0"), 1.0f + 0x1p-23f);
}

TEST(ColourValue, RoundsPastTheSingleRangeToInfinity) {
  constexpr float kMax = std::numeric_limits<float>::max();
  EXPECT_EQ(ColourValue("340282346638528859811704183484516925440,0"), kMax);
  // 2^128 - 2^103 is the tie between the largest value and 2^128.
  EXPECT_EQ(ColourValue("340282356779733661E21,0"), kMax);
  EXPECT_EQ(ColourValue("340282356779733662E21,0"), std::numeric_limits<float>::infinity());
  EXPECT_EQ(ColourValue("0,1E38"), std::numeric_limits<float>::infinity());
  EXPECT_EQ(ColourValue("0,-1E38"), -std::numeric_limits<float>::infinity());
  EXPECT_EQ(ColourValue("0,9E4931"), std::numeric_limits<float>::infinity());
}

TEST(ColourValue, RaisesMissingCommaWithoutAComma) {
  for (const std::string_view value : {"14"sv, ""sv, "14 1"sv}) {
    EXPECT_EQ(RaisedCode([&] { ColourValue(value); }), kMissingComma)
        << "value \"" << value << "\"";
  }
}

}  // namespace
}  // namespace zvsw
