/*
 * Checks the exact arithmetic through Compare, which is the one way to see a value from outside.
 * Small results are set against 128-bit constants, given as high and low halves. Larger ones have
 * no such constant, so they are reached by two routes that must agree, or are bracketed by bounds.
 */
#include "number/big_natural.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace zvsw {
namespace {

BigNatural PowerOfFive(int exponent) {
  BigNatural number({0, 1});
  number.MultiplyByPowerOfFive(exponent);
  return number;
}

BigNatural Shifted(BigNatural number, int bits) {
  number.ShiftLeft(bits);
  return number;
}

TEST(BigNatural, MultipliesByPowersOfFive) {
  EXPECT_EQ(Compare(PowerOfFive(0), BigNatural({0, 1})), 0);
  EXPECT_EQ(Compare(PowerOfFive(13), BigNatural({0, 1220703125})), 0);
  EXPECT_EQ(Compare(PowerOfFive(27), BigNatural({0, 7450580596923828125u})), 0);
  EXPECT_EQ(Compare(PowerOfFive(40), BigNatural({0x1D6329F1, 0xC35CA4BFABB9F561})), 0);
  // The largest power of five below 2^128, filling all four limbs of the constant.
  EXPECT_EQ(Compare(PowerOfFive(55), BigNatural({0xD0CF4B50CFE20765, 0xFFF4B4E3F741CF6D})), 0);
  // 10^19 = 5^19 x 2^19
  EXPECT_EQ(Compare(Shifted(PowerOfFive(19), 19), BigNatural({0, 10000000000000000000u})), 0);
  // in steps or at once, up to the largest power the decimal scaling takes
  for (const int exponent : {100, 1001, 4956}) {
    // For 100 the split is 33 and 67, so the steps of thirteen and their remainders (7 and 2,
    // against 9 at once) differ between the routes.
    BigNatural steps = PowerOfFive(exponent / 3);
    steps.MultiplyByPowerOfFive(exponent - exponent / 3);
    EXPECT_EQ(Compare(steps, PowerOfFive(exponent)), 0) << exponent;
    EXPECT_LT(Compare(PowerOfFive(exponent), PowerOfFive(exponent + 1)), 0) << exponent;
  }
}

TEST(BigNatural, ShiftsLeftByAnyNumberOfBits) {
  const BigNatural number({0x0123456789ABCDEF, 0xFEDCBA9876543210});
  EXPECT_EQ(Compare(Shifted(number, 0), number), 0);
  // 37 moves one limb and 5 bits, 27 only bits; together they must equal a move of two whole
  // limbs.
  EXPECT_EQ(Compare(Shifted(Shifted(number, 37), 27), Shifted(number, 64)), 0);
  EXPECT_EQ(Compare(Shifted(Shifted(number, 1), 31), Shifted(number, 32)), 0);
  EXPECT_EQ(Compare(Shifted(BigNatural({0, 0xFEDCBA9876543210}), 64),
                    BigNatural({0xFEDCBA9876543210, 0})),
            0);
  EXPECT_EQ(
      Compare(Shifted(BigNatural({0, 0x0123456789ABCDEF}), 4), BigNatural({0, 0x123456789ABCDEF0})),
      0);
  // Zero must stay without limbs, or it would compare greater than a fresh zero.
  EXPECT_EQ(Compare(Shifted(BigNatural({}), 1000), BigNatural({})), 0);
  // the largest numbers that the decimal scaling compares
  BigNatural largest({3, ~std::uint64_t{0}});  // 2^66 - 1
  largest.MultiplyByPowerOfFive(4956);
  // 2^66 - 1 lies between 2^65 and 2^66, and the common factor 5^4956 keeps that order.
  EXPECT_LT(Compare(largest, Shifted(PowerOfFive(4956), 66)), 0);
  EXPECT_GT(Compare(largest, Shifted(PowerOfFive(4956), 65)), 0);
}

TEST(BigNatural, ComparesByValue) {
  const BigNatural one({0, 1});
  const BigNatural two_to_the_64({1, 0});
  EXPECT_LT(Compare(one, two_to_the_64), 0);
  EXPECT_GT(Compare(two_to_the_64, one), 0);
  EXPECT_LT(Compare(BigNatural({}), one), 0);
  EXPECT_EQ(Compare(BigNatural({}), BigNatural({})), 0);
  EXPECT_LT(Compare(BigNatural({1, 5}), BigNatural({1, 6})), 0);  // the lowest limb decides
  // 2^65 against 2^65 - 1: both take three limbs, and the top one decides although the lower ones
  // point the other way.
  EXPECT_GT(Compare(BigNatural({2, 0}), BigNatural({1, ~std::uint64_t{0}})), 0);
}

}  // namespace
}  // namespace zvsw
