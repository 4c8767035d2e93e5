#include "number/extended_number.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "support/extended_numbers.h"

namespace zvsw {
namespace {

using testing::Extended;
using testing::ExtendedOf;

constexpr std::uint64_t kTop = std::uint64_t{1} << 63;
constexpr std::uint64_t kAllOnes = ~std::uint64_t{0};
constexpr int kMin = ExtendedNumber::kMinScale;
constexpr int kMax = ExtendedNumber::kMaxScale;

ExtendedNumber Negative(ExtendedNumber number) {
  return -number;
}

// The bits of a single value.
std::uint32_t SingleBits(float value) {
  return std::bit_cast<std::uint32_t>(value);
}

TEST(ExtendedNumber, RoundsOnceToNearestWithTiesToEven) {
  const struct {
    Unsigned128 whole;
    int scale;
    ExtendedNumber expected;
  } cases[] = {
      {{0, 1}, 0, Extended(kTop, -63)},
      {{0, kAllOnes}, 0, Extended(kAllOnes, 0)},
      {{1, 0}, -64, Extended(kTop, -63)},  // 2^64 x 2^-64
      // 2^64 + k: one bit to drop, a tie for odd k
      {{1, 1}, 0, Extended(kTop, 1)},                // tie, down to even
      {{1, 3}, 0, Extended(kTop + 2, 1)},            // tie, up to even
      {{1, 2}, 0, Extended(kTop + 1, 1)},            // exact
      {{3, 1}, 0, Extended(0xC000000000000000, 2)},  // below the tie: down
      {{3, 3}, 0, Extended(0xC000000000000001, 2)},  // above the tie: up
      // all ones beyond 64 bits: up, carrying into the next binade
      {{0xFF, kAllOnes}, 0, Extended(kTop, 9)},
      // the top of 128 bits and a sticky lowest bit
      {{kTop, 1}, -127, Extended(kTop, -63)},
      {{kTop | 1, 0}, -127, Extended(kTop + 1, -63)},
      {{0x8000000000000000, 0x8000000000000000}, -127, Extended(kTop, -63)},      // tie, down
      {{0x8000000000000001, 0x8000000000000000}, -127, Extended(kTop + 2, -63)},  // tie, up
      {{0x8000000000000000, 0x8000000000000001}, -127, Extended(kTop + 1, -63)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ExtendedNumber::Round(false, c.whole, c.scale), c.expected)
        << std::hex << c.whole.high << " " << c.whole.low << std::dec << " x 2^" << c.scale;
    EXPECT_EQ(ExtendedNumber::Round(true, c.whole, c.scale), -c.expected);
  }
}

TEST(ExtendedNumber, UnderflowsGraduallyAndOverflowsToInfinity) {
  const struct {
    Unsigned128 whole;
    int scale;
    ExtendedNumber expected;
  } cases[] = {
      {{0, 1}, kMin, Extended(1, kMin)},                          // the smallest denormal number
      {{0, 1}, kMin - 1, ExtendedNumber()},                       // half of it: a tie, to 0
      {{0, 3}, kMin - 2, Extended(1, kMin)},                      // three quarters: up
      {{0, 3}, kMin - 1, Extended(2, kMin)},                      // one and a half: a tie, to 2
      {{0, 5}, kMin - 1, Extended(2, kMin)},                      // two and a half: a tie, to 2
      {{0, kAllOnes}, kMin - 1, Extended(kTop, kMin)},            // rounds up into the normal range
      {{0, kAllOnes >> 1}, kMin, Extended(kAllOnes >> 1, kMin)},  // the largest denormal
      {{0, kTop}, kMin, Extended(kTop, kMin)},                    // the smallest normal number
      {{0, 1}, kMin - 200, ExtendedNumber()},
      {{kTop, 0}, kMin - 200, ExtendedNumber()},
      {{kTop, 0}, kMin - 128, ExtendedNumber()},        // 2^(kMin - 1) from 128 bits: a tie, to 0
      {{kTop, 1}, kMin - 128, Extended(1, kMin)},       // just above it
      {{0, kAllOnes}, kMax, Extended(kAllOnes, kMax)},  // the largest finite number
      {{0, kTop}, kMax + 1, ExtendedNumber::Infinity(false)},
      // (2^65 - 1) x 2^(kMax - 1): the tie between the largest number and 2^16384
      {{1, kAllOnes}, kMax - 1, ExtendedNumber::Infinity(false)},
      {{1, kAllOnes - 1}, kMax - 1, Extended(kAllOnes, kMax)},
      {{kAllOnes, kAllOnes}, kMax, ExtendedNumber::Infinity(false)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ExtendedNumber::Round(false, c.whole, c.scale), c.expected)
        << std::hex << c.whole.high << " " << c.whole.low << std::dec << " x 2^" << c.scale;
  }
  // Zero keeps the sign given.
  EXPECT_TRUE(ExtendedNumber::Round(true, {0, 1}, kMin - 1).negative());
  EXPECT_TRUE(ExtendedNumber::Round(true, {}, 0).negative());
  EXPECT_TRUE(ExtendedNumber::Round(true, {0, kTop}, kMax + 1).infinite());
}

TEST(ExtendedNumber, EncodesSignExponentAndSignificandAsTheX87Does) {
  const struct {
    ExtendedNumber number;
    std::uint16_t sign_and_exponent;
    std::uint64_t significand;
  } cases[] = {
      {ExtendedNumber(), 0x0000, 0},
      {Negative(ExtendedNumber()), 0x8000, 0},
      {ExtendedOf(1), 0x3FFF, kTop},
      {ExtendedOf(-2), 0xC000, kTop},
      {ExtendedOf(30), 0x4003, 0xF000000000000000},
      {ExtendedOf(0.1f), 0x3FFB, 0xCCCCCD0000000000},
      {Extended(1, kMin), 0x0000, 1},
      {Extended(kAllOnes >> 1, kMin), 0x0000, kAllOnes >> 1},
      {Extended(kTop, kMin), 0x0001, kTop},
      {Extended(kAllOnes, kMax), 0x7FFE, kAllOnes},
      {ExtendedNumber::Infinity(false), 0x7FFF, kTop},
      {ExtendedNumber::Infinity(true), 0xFFFF, kTop},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.number.SignAndExponent(), c.sign_and_exponent)
        << ::testing::PrintToString(c.number);
    EXPECT_EQ(c.number.significand(), c.significand) << ::testing::PrintToString(c.number);
  }
}

TEST(ExtendedNumber, FromWholeIsExact) {
  EXPECT_EQ(ExtendedNumber::FromWhole(false, 0), ExtendedNumber());
  EXPECT_EQ(ExtendedNumber::FromWhole(false, 14), ExtendedOf(14));
  EXPECT_EQ(ExtendedNumber::FromWhole(true, 32768), ExtendedOf(-32768));
  EXPECT_EQ(ExtendedNumber::FromWhole(false, kAllOnes), Extended(kAllOnes, 0));
  EXPECT_EQ(ExtendedNumber::FromWhole(false, 999999999999999999), Extended(0xDE0B6B3A763FFFF0, -4));
}

TEST(ExtendedNumber, TimesSixteenIsExactUpToTheRangesEnd) {
  const struct {
    ExtendedNumber number, expected;
  } cases[] = {
      {ExtendedOf(1.5), ExtendedOf(24)},
      {ExtendedOf(-0.25), ExtendedOf(-4)},
      {ExtendedNumber(), ExtendedNumber()},
      {Negative(ExtendedNumber()), Negative(ExtendedNumber())},
      {Extended(3, kMin), Extended(48, kMin)},                   // stays denormal
      {Extended(kTop >> 2, kMin), Extended(kTop, kMin + 2)},     // becomes normal
      {Extended(kAllOnes, kMax - 4), Extended(kAllOnes, kMax)},  // the largest number
      {Extended(kAllOnes, kMax - 3), ExtendedNumber::Infinity(false)},
      {Negative(Extended(kTop, kMax)), ExtendedNumber::Infinity(true)},
      {ExtendedNumber::Infinity(true), ExtendedNumber::Infinity(true)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.number.TimesSixteen(), c.expected) << ::testing::PrintToString(c.number);
  }
}

TEST(ExtendedNumber, AddsWithOneRounding) {
  const ExtendedNumber kInfinity = ExtendedNumber::Infinity(false);
  const struct {
    ExtendedNumber a, b, sum;
  } cases[] = {
      {ExtendedOf(14), ExtendedOf(16), ExtendedOf(30)},
      {ExtendedOf(14), ExtendedOf(-16), ExtendedOf(-2)},
      {ExtendedOf(-14), ExtendedOf(16), ExtendedOf(2)},
      {ExtendedOf(1.5), ExtendedOf(-1.5), ExtendedNumber()},  // exact cancellation: +0
      {ExtendedOf(-1.5), ExtendedOf(1.5), ExtendedNumber()},
      {ExtendedOf(-3), ExtendedNumber(), ExtendedOf(-3)},
      {ExtendedNumber(), ExtendedOf(-3), ExtendedOf(-3)},
      {Negative(ExtendedNumber()), Negative(ExtendedNumber()), Negative(ExtendedNumber())},
      {Negative(ExtendedNumber()), ExtendedNumber(), ExtendedNumber()},
      // 2^63 + 1/2 + 2^-64: the smaller number's last bit lies beyond the
      // 128-bit window and decides against the tie.
      {Extended(kTop, 0), Extended(kTop + 1, -64), Extended(kTop + 1, 0)},
      {Extended(kTop, 0), Extended(kTop, -64), Extended(kTop, 0)},          // the tie: to even
      {Extended(kTop + 1, 0), Extended(kTop, -64), Extended(kTop + 2, 0)},  // the tie: to even
      // 2^63 + 2 - 1/2 - 2^-64 rounds down; without that last bit it is a tie
      // and goes up to even.
      {Extended(kTop + 2, 0), Negative(Extended(kTop + 1, -64)), Extended(kTop + 1, 0)},
      // far apart: the smaller one only nudges
      {ExtendedOf(1), Extended(kTop, -263), ExtendedOf(1)},
      {ExtendedOf(1), Negative(Extended(kTop, -263)), ExtendedOf(1)},
      {Extended(kTop + 1, -63), Negative(Extended(kTop, -263)), Extended(kTop + 1, -63)},
      // 1 - 2^-65 - 2^-128 lies below the tie between 1 - 2^-64 and 1: down
      {ExtendedOf(1), Negative(Extended(kTop + 1, -128)), Extended(kAllOnes, -64)},
      {ExtendedOf(1), Negative(Extended(kTop, -128)), ExtendedOf(1)},  // the tie: to 1
      // cancellation down to the last bits
      {Extended(kAllOnes, 0), Negative(Extended(kAllOnes - 1, 0)), ExtendedOf(1)},
      {Extended(kTop + 1, 0), Negative(Extended(kAllOnes, -1)), ExtendedOf(1.5)},
      // in and out of the denormal range
      {Extended(3, kMin), Extended(5, kMin), Extended(8, kMin)},
      {Extended(kTop, kMin), Negative(Extended(1, kMin)), Extended(kTop - 1, kMin)},
      {Extended(kTop - 1, kMin), Extended(1, kMin), Extended(kTop, kMin)},
      // past the largest number
      {Extended(kAllOnes, kMax), Extended(kTop, kMax - 65), Extended(kAllOnes, kMax)},
      {Extended(kAllOnes, kMax), Extended(kTop, kMax - 64), kInfinity},  // the tie: to infinity
      {Extended(kAllOnes, kMax), Extended(kAllOnes, kMax), kInfinity},
      // infinities
      {kInfinity, ExtendedOf(-1e300), kInfinity},
      {ExtendedOf(1), Negative(kInfinity), Negative(kInfinity)},
      {kInfinity, Negative(kInfinity), kInfinity},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.a + c.b, c.sum) << ::testing::PrintToString(c.a) << " + "
                                << ::testing::PrintToString(c.b);
  }
}

TEST(ExtendedNumber, RoundsToSingleOnceWithTodaysOverflow) {
  const struct {
    ExtendedNumber number;
    std::uint32_t single;
  } cases[] = {
      {ExtendedOf(30), 0x41F00000},
      {ExtendedOf(-1), 0xBF800000},
      {ExtendedNumber(), 0x00000000},
      {Negative(ExtendedNumber()), 0x80000000},
      {Extended(kTop + (kTop >> 24), -63), 0x3F800000},      // 1 + 2^-24: a tie, to 1
      {Extended(kTop + (kTop >> 24) + 1, -63), 0x3F800001},  // just above it
      {Extended(kTop + 3 * (kTop >> 24), -63), 0x3F800002},  // 1 + 3 x 2^-24: a tie, up to even
      {Extended(kTop + (kTop >> 24) - 1, -63), 0x3F800000},
      // single denormals, lowest bit 2^-149
      {Extended(kTop, -213), 0x00000000},  // 2^-150: a tie, to 0
      {Extended(kTop + 1, -213), 0x00000001},
      {Negative(Extended(kTop, -223)), 0x80000000},      // the sign of zero stays
      {Extended(kTop + (kTop >> 1), -212), 0x00000002},  // 3 x 2^-150: a tie, to 2 x 2^-149
      {Extended(kTop - 1, -212), 0x00000001},
      {Extended(0xFFFFFF0000000000, -190), 0x00800000},  // (2^23 - 1/2) x 2^-149: up to normal
      {Extended(1, kMin), 0x00000000},
      // the end of the single range: 2^128 - 2^103 is the tie with 2^128
      {Extended(0xFFFFFF0000000000, 64), 0x7F7FFFFF},
      {Extended(0xFFFFFF7FFFFFFFFF, 64), 0x7F7FFFFF},
      {Extended(0xFFFFFF8000000000, 64), 0x7F800000},
      {Negative(Extended(0xFFFFFF8000000000, 64)), 0xFF800000},
      {Extended(kTop, 64), 0x7F000000},  // 2^127: the largest number that ParseNumber gives
      {Extended(kTop, 65), 0x7F800000},
      {Extended(kAllOnes, kMax), 0x7F800000},
      {ExtendedNumber::Infinity(true), 0xFF800000},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SingleBits(c.number.ToSingle()), c.single) << ::testing::PrintToString(c.number);
  }
}

}  // namespace
}  // namespace zvsw
