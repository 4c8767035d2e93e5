#include "number/decimal_scaling.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "support/extended_numbers.h"

namespace zvsw {
namespace {

using testing::Extended;

constexpr int kMin = ExtendedNumber::kMinScale;
constexpr int kMax = ExtendedNumber::kMaxScale;
constexpr std::uint64_t kTop = std::uint64_t{1} << 63;
constexpr std::uint64_t kAllOnes = ~std::uint64_t{0};

// The neighbours of a number in magnitude, with its sign.
ExtendedNumber Above(ExtendedNumber number) {
  return ExtendedNumber::Round(
      number.negative(), Unsigned128{0, number.significand()} + Unsigned128{0, 1}, number.scale());
}

ExtendedNumber Below(ExtendedNumber number) {
  if (number.significand() == kTop && number.scale() > kMin) {
    return ExtendedNumber::Round(number.negative(), {0, kAllOnes}, number.scale() - 1);
  }
  return ExtendedNumber::Round(number.negative(), {0, number.significand() - 1}, number.scale());
}

// Expected values as the x87 reading (strtold) gives them.
TEST(ScaleByPowerOfTen, RoundsOnceToTheNearestExtendedNumber) {
  const struct {
    std::uint64_t whole;
    int power;
    ExtendedNumber expected;
  } cases[] = {
      {0, 100, ExtendedNumber()},
      {14, 0, Extended(14, 0)},
      {kAllOnes, 0, Extended(kAllOnes, 0)},
      {kAllOnes, 1, Extended(0x9FFFFFFFFFFFFFFF, 4)},
      {5, -1, Extended(kTop, -64)},  // 0.5, exact though 10^-1 is not
      {1, -1, Extended(0xCCCCCCCCCCCCCCCD, -67)},
      // 3 x 10^27 = 3 x 5^27 x 2^27 and 13 x 10^26 = 13 x 5^26 x 2^26 lie
      // halfway between two numbers: to the even significand, up and down
      {3, 27, Extended(0x9B18AB5DF7180B6C, 28)},
      {13, 26, Extended(0x866AB6A6C514D6B2, 27)},
      {1, 28, Extended(0x813F3978F8940984, 30)},  // the exact entry 10^28
      {999999999999999999, 4913, Extended(0xAC23C22116CBF898, 16317)},
      {1, 4932, Extended(0xD72CB2A95C7EF6CD, 16320)},
      // the largest number, and the first decimal beyond its rounding bound
      {1189731495357231765, 4914, Extended(kAllOnes, kMax)},
      {1189731495357231766, 4914, ExtendedNumber::Infinity(false)},
      {2, 4932, ExtendedNumber::Infinity(false)},
      {1, kMaxDecimalPower, ExtendedNumber::Infinity(false)},
      // denormal results, down to zero
      {1, -4945, Extended(0x42F9D, kMin)},
      {1, -4950, Extended(3, kMin)},
      {123456789012345678, kMinDecimalPower, Extended(0x4EDB17B577, kMin)},
      {kAllOnes, kMinDecimalPower, Extended(0x2E0687B03AFC, kMin)},
      {2, -4951, Extended(1, kMin)},
      {1, -4951, ExtendedNumber()},
      {1, kMinDecimalPower, ExtendedNumber()},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ScaleByPowerOfTen(false, c.whole, c.power), c.expected)
        << c.whole << " x 10^" << c.power;
    EXPECT_EQ(ScaleByPowerOfTen(true, c.whole, c.power), -c.expected)
        << "-" << c.whole << " x 10^" << c.power;
  }
}

TEST(RoundBetween, ComparesExactlyWithTheMidpoint) {
  const struct {
    std::uint64_t whole;
    int power;
    ExtendedNumber lower, expected;
  } cases[] = {
      {3, 27, Extended(0x9B18AB5DF7180B6B, 28), Extended(0x9B18AB5DF7180B6C, 28)},   // tie: up
      {13, 26, Extended(0x866AB6A6C514D6B2, 27), Extended(0x866AB6A6C514D6B2, 27)},  // tie: down
      {1189731495357231765, 4914, Extended(kAllOnes, kMax), Extended(kAllOnes, kMax)},
      {1189731495357231766, 4914, Extended(kAllOnes, kMax), ExtendedNumber::Infinity(false)},
      {1, -4951, ExtendedNumber(), ExtendedNumber()},
      {2, -4951, ExtendedNumber(), Extended(1, kMin)},
      {1, -4950, Extended(2, kMin), Extended(3, kMin)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RoundBetween(c.whole, c.power, c.lower, Above(c.lower)), c.expected)
        << c.whole << " x 10^" << c.power;
  }
}

// Given the correctly rounded number and either neighbour, the exact
// comparison picks the number again, for powers across the whole range:
// these are the largest numbers it forms.
TEST(RoundBetween, PicksTheNearestOfEitherPairOfNeighbours) {
  std::mt19937_64 random(9);
  for (int power = kMinDecimalPower; power <= kMaxDecimalPower; power += 37) {
    for (const std::uint64_t whole :
         {std::uint64_t{1}, random() % 1000000000000000000u + 1, kAllOnes}) {
      const ExtendedNumber nearest = ScaleByPowerOfTen(false, whole, power);
      if (nearest.infinite() || nearest.zero()) continue;
      EXPECT_EQ(RoundBetween(whole, power, nearest, Above(nearest)), nearest)
          << whole << " x 10^" << power;
      EXPECT_EQ(RoundBetween(whole, power, Below(nearest), nearest), nearest)
          << whole << " x 10^" << power;
    }
  }
}

}  // namespace
}  // namespace zvsw
