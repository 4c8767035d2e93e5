/*
 * Checks the 128-bit arithmetic against results written out as {high, low} pairs, so that no wider
 * built-in type is needed as a reference. Tables drive the product and the shifts, while single
 * expectations cover the carries, borrows and edge widths. The tests share nothing but the
 * all-ones constant.
 */
#include "number/unsigned_128.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace zvsw {
namespace {

constexpr std::uint64_t kAllOnes = ~std::uint64_t{0};

TEST(Unsigned128, MultipliesTwo64BitNumbersInFull) {
  const struct {
    std::uint64_t a, b;
    Unsigned128 product;
  } cases[] = {
      {0, kAllOnes, {0, 0}},
      {1, kAllOnes, {0, kAllOnes}},
      {kAllOnes, kAllOnes, {kAllOnes - 1, 1}},  // (2^64 - 1)^2 = 2^128 - 2^65 + 1
      {std::uint64_t{1} << 32, std::uint64_t{1} << 32, {1, 0}},
      {0xFFFFFFFF, 0xFFFFFFFF, {0, 0xFFFFFFFE00000001}},
      {0xFFFFFFFF00000001, 0x1FFFFFFFF, {0x1FFFFFFFD, 0x2FFFFFFFF}},  // carries through the middle
      {999999999999999999, 7450580596923828125, {0x59AEDFC10D7279B, 0xF7874C6D6A43F863}},
      {0x123456789ABCDEF0, 0xFEDCBA9876543210, {0x121FA00AD77D7422, 0x236D88FE5618CF00}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MultiplyWide(c.a, c.b), c.product) << c.a << " x " << c.b;
    // Swapping the factors swaps the two cross products inside MultiplyWide, so both must be added
    // with the same weight.
    EXPECT_EQ(MultiplyWide(c.b, c.a), c.product) << c.b << " x " << c.a;
  }
}

TEST(Unsigned128, AddsSubtractsAndComparesAcrossTheHalves) {
  EXPECT_EQ(Unsigned128({0, kAllOnes}) + Unsigned128({0, 1}), Unsigned128({1, 0}));
  EXPECT_EQ(Unsigned128({1, 0}) - Unsigned128({0, 1}), Unsigned128({0, kAllOnes}));
  // The low half 3 - 7 wraps to 2^64 - 4, which is kAllOnes - 3, and the borrow turns 5 - 2 into
  // 2.
  EXPECT_EQ(Unsigned128({5, 3}) - Unsigned128({2, 7}), Unsigned128({2, kAllOnes - 3}));
  EXPECT_TRUE(Unsigned128({0, kAllOnes}) < Unsigned128({1, 0}));
  EXPECT_TRUE(Unsigned128({1, 0}) < Unsigned128({1, 1}));
  EXPECT_FALSE(Unsigned128({1, 1}) < Unsigned128({1, 1}));
  // The high halves decide first: 2 > 1, although the low half 0 is below all ones.
  EXPECT_FALSE(Unsigned128({2, 0}) < Unsigned128({1, kAllOnes}));
}

TEST(Unsigned128, ShiftsByAnyCountAndCountsBits) {
  // The counts below reach each branch: 0 must return early, as the other half would be shifted by
  // 64, which is undefined; 64 and 68 move one half into the other; 128 and more leave nothing.
  const Unsigned128 a{0x0123456789ABCDEF, 0xFEDCBA9876543210};
  const struct {
    int count;
    Unsigned128 left, right, low_bits;
  } cases[] = {
      {0, a, a, {0, 0}},
      {4,
       {0x123456789ABCDEFF, 0xEDCBA98765432100},
       {0x00123456789ABCDE, 0xFFEDCBA987654321},
       {0, 0x0}},
      {8,
       {0x23456789ABCDEFFE, 0xDCBA987654321000},
       {0x000123456789ABCD, 0xEFFEDCBA98765432},
       {0, 0x10}},
      {64, {0xFEDCBA9876543210, 0}, {0, 0x0123456789ABCDEF}, {0, 0xFEDCBA9876543210}},
      {68, {0xEDCBA98765432100, 0}, {0, 0x00123456789ABCDE}, {0xF, 0xFEDCBA9876543210}},
      {127, {0, 0}, {0, 0}, {0x0123456789ABCDEF, 0xFEDCBA9876543210}},
      {128, {0, 0}, {0, 0}, a},
      {200, {0, 0}, {0, 0}, a},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ShiftRight(a, c.count), c.right) << c.count;
    EXPECT_EQ(LowBits(a, c.count), c.low_bits) << c.count;
    EXPECT_EQ(ShiftLeft(a, c.count), c.left) << c.count;
  }
  // The value above is even, so its shift by 127 gives zero; a lone 1 shows that the lowest bit
  // does arrive at the top.
  EXPECT_EQ(ShiftLeft({0, 1}, 127), Unsigned128({std::uint64_t{1} << 63, 0}));
  EXPECT_EQ(BitLength({0, 0}), 0);
  EXPECT_EQ(BitLength({0, 1}), 1);
  EXPECT_EQ(BitLength({0, kAllOnes}), 64);
  EXPECT_EQ(BitLength({1, 0}), 65);
  EXPECT_EQ(BitLength({kAllOnes, 0}), 128);
  EXPECT_EQ(PowerOfTwo(0), Unsigned128({0, 1}));
  EXPECT_EQ(PowerOfTwo(63), Unsigned128({0, std::uint64_t{1} << 63}));
  EXPECT_EQ(PowerOfTwo(64), Unsigned128({1, 0}));
  EXPECT_EQ(PowerOfTwo(127), Unsigned128({std::uint64_t{1} << 63, 0}));
}

}  // namespace
}  // namespace zvsw
