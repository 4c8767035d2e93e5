#include "config/value_fields.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "ground/run_error.h"
#include "support/raised_code.h"

namespace zvsw {
namespace {

using namespace std::string_view_literals;

using testing::RaisedCode;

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

// Where formats of other widths part: a decimal of 18 significant digits, or
// the sum of a foreground and 16 x a background, next to the midpoint between
// two single values. Within 2^-65 (relative) the extended number is the
// midpoint itself and the tie goes to the even single value, against the side
// on which the exact value lies; within 2^-54 it keeps the side that 53 bits
// would lose. Expected: the x87 reading's single values.
TEST(ColourValue, RoundsTheExtendedSumWhereWiderOrNarrowerFormatsWouldPart) {
  const struct {
    std::string_view value;
    std::uint32_t single;
  } cases[] = {
      // within 2^-65: a tie in extended precision
      {"6.07958372711436823E-5,0", 0x387EFF08},
      {".0252153715118765831,0", 0x3CCE9078},
      {"2.01346200430820287E-39,0", 0x0015ECB6},  // a denormal single value
      {"9.29815481070392632E-40,0", 0x000A1FF2},
      {"578833314918035286E15,0", 0x75E44F3A},
      {"8.93119249667506665E-5,0", 0x38BB4CFA},
      {"1.74849715483749612E-13,.0000000920923281598052604", 0x35C5C44C},
      {"5.99007652501914675E-11,.0000238723813560234302", 0x39C8418E},
      {"5.99007652501914676E-11,.0000238723813560234302", 0x39C8418E},
      {"65653062146947.6103,332994301220424802E2", 0x61E70FAE},
      {"65653062146947.6104,332994301220424802E2", 0x61E70FAE},
      {"5.92670108192041362E11,190750172221914462.", 0x5E296B94},
      // within 2^-54: beyond double precision
      {"196.862709045410156,0", 0x4344DCDA},
      {"435.090103149414062,0", 0x43D98B88},
      {"1.74950903654098511,0", 0x3FDFEFEA},
      {"871966587411673021E-56,0", 0x005EF2E2},
      {"3.47436440642923117E-3,0", 0x3B63B22A},
      {"1.14476990699768066E1,0", 0x413729C6},
      {".00000328517887737689307,0", 0x365C76F2},
      {"397695510667704708E-58,0", 0x00006EDC},
      {"5.61698580635210947E34,0", 0x792D1634},
      {"4.83190556984254452E-7,.361615404089568765", 0x40B925A8},
      {".000000483190556984254453,.361615404089568765", 0x40B925A8},
      {"563275609349393958E-32,705351408714529832E-26", 0x33F25B5E},
      {"5.63275609349393959E-15,705351408714529832E-26", 0x33F25B5E},
      {"4.18756210847441916E-8,.0703987639302151645", 0x3F902D3A},
      {"4.18756210847441917E-8,.0703987639302151645", 0x3F902D3A},
      // single values from extended denormal numbers: zero with the sign
      {"3.36210314311209350E-4932,0", 0x00000000},
      {"-3.36210314311209350E-4932,0", 0x80000000},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(std::bit_cast<std::uint32_t>(ColourValue(c.value)), c.single)
        << "value \"" << c.value << "\"";
  }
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
