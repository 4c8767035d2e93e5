#include "number/powers_of_ten.h"

#include <gtest/gtest.h>

#include "number/big_natural.h"

namespace zvsw {
namespace {

// Every entry is 10^n cut after its first 128 bits: with T = the entry's
// whole number and E its exponent, T x 2^E <= 10^n < (T + 1) x 2^E and
// 2^127 <= T < 2^128. Checked in whole numbers: 10^n = 5^n x 2^n, and for
// a negative n both sides are multiplied by 10^-n.
TEST(PowersOfTen, EachEntryIsThePowerCutAfter128Bits) {
  for (int step = kFirstPowerStep; step <= kLastPowerStep; ++step) {
    const int n = step * kPowerStep;
    const WidePowerOfTen& entry = kWidePowersOfTen[step - kFirstPowerStep];
    ASSERT_NE(entry.high >> 63, 0u) << "10^" << n;
    const Unsigned128 whole{entry.high, entry.low};
    const Unsigned128 next = whole + Unsigned128{0, 1};  // no entry is 2^128 - 1
    ASSERT_NE(next, Unsigned128{}) << "10^" << n;

    // whole x 2^E against 5^n x 2^n (n >= 0), or whole x 5^-n x 2^E against
    // 2^n (n < 0); the side with the smaller power of two is shifted.
    BigNatural low(whole), high(next), power({0, 1});
    if (n >= 0) {
      power.MultiplyByPowerOfFive(n);
    } else {
      low.MultiplyByPowerOfFive(-n);
      high.MultiplyByPowerOfFive(-n);
    }
    if (entry.exponent >= n) {
      low.ShiftLeft(entry.exponent - n);
      high.ShiftLeft(entry.exponent - n);
    } else {
      power.ShiftLeft(n - entry.exponent);
    }
    const int at_or_below = Compare(low, power);
    EXPECT_LE(at_or_below, 0) << "10^" << n;
    EXPECT_GT(Compare(high, power), 0) << "10^" << n;
    // Exact only for 10^0 and 10^28, as the decimal scaling assumes.
    EXPECT_EQ(at_or_below == 0, n == 0 || n == kPowerStep) << "10^" << n;
  }
}

}  // namespace
}  // namespace zvsw
