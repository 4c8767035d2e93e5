#include "number/decimal_scaling.h"

#include <array>
#include <cstdint>

#include "number/big_natural.h"
#include "number/powers_of_ten.h"
#include "number/unsigned_128.h"

// How the result is found, and why it is the correctly rounded one.
//
// Let V = whole x 10^power be the exact value and write power = 28 k + b with
// 0 <= b <= 27, so V = x x 2^b x 10^(28 k) with x = whole x 5^b, an exact
// product below 2^64 x 5^27 < 2^127.
//
// k = 0: V = x x 2^b exactly; ExtendedNumber::Round rounds it once.
//
// Otherwise the table gives T and E with 10^(28 k) = (T + t) x 2^E, where
// 2^127 <= T < 2^128 and 0 <= t < 1 (t = 0 only for 10^28). The product
// P = x T is exact (256 bits), and V = (P + x t) x 2^(b + E). P has L >= 128
// bits; keep its top 126: W = floor(P / 2^d) with d = L - 126, so
// 2^125 <= W < 2^126 and
//
//     V = (W + delta) x 2^(d + b + E),  delta = ((P mod 2^d) + x t) / 2^d.
//
// Bound on delta: with x >= 2^j and x < 2^(j+1), P >= x 2^127 >= 2^(j+127),
// so L >= j + 128 and 2^d >= 2^(j+2) > 2 x. Hence x t / 2^d < 1/2 and
// (P mod 2^d) / 2^d < 1, so 0 <= delta < 3/2; delta = 0 exactly when t = 0
// and P mod 2^d = 0, and then V = W x 2^(d + b + E) is rounded directly.
//
// Otherwise V lies strictly between W and W + 2 (in units of 2^(d + b + E)).
// Rounding keeps 64 of W's 126 bits, or fewer for a denormal result, so the
// midpoints between neighbouring extended numbers are multiples of 2^61 in
// these units: none lies in (W, W + 1/2] or in [W + 3/2, W + 2), and the
// interval holds at most one. Rounding is monotone, so when W + 1/2 and
// W + 3/2 round to the same number, every value in the interval does, V
// included. When they round to neighbours `lower` and `upper`, one midpoint
// M lies between them and V rounds to `lower` below M, to `upper` above it
// and to the one with the even significand at M. That comparison of V with M
// is made exactly, with whole numbers (BigNatural). It happens only when V
// lies within 2^-124 (relative) of a midpoint.
//
// Nothing here depends on the CPU: the arithmetic is on 64-bit and 32-bit
// unsigned integers, and the table is checked entry by entry against exact
// powers of ten (powers_of_ten_test.cpp).

namespace zvsw {
namespace {

constexpr std::array<std::uint64_t, kPowerStep> kPowersOfFive = [] {
  std::array<std::uint64_t, kPowerStep> powers{};
  std::uint64_t power = 1;
  for (std::uint64_t& entry : powers) {
    entry = power;
    power *= 5;
  }
  return powers;
}();
static_assert(kPowersOfFive[kPowerStep - 1] == 7450580596923828125u, "5^27");

struct Unsigned256 {
  Unsigned128 high;
  Unsigned128 low;
};

Unsigned256 Multiply(Unsigned128 a, Unsigned128 b) {
  const Unsigned128 low_low = MultiplyWide(a.low, b.low);
  const Unsigned128 low_high = MultiplyWide(a.low, b.high);
  const Unsigned128 high_low = MultiplyWide(a.high, b.low);
  const Unsigned128 high_high = MultiplyWide(a.high, b.high);
  // The middle 128 bits gather three parts; their carries go to the top.
  const Unsigned128 middle_a{0, low_high.low};
  const Unsigned128 middle_b{0, high_low.low};
  Unsigned128 middle = Unsigned128{0, low_low.high} + middle_a + middle_b;
  const Unsigned128 low{middle.low, low_low.low};
  const Unsigned128 high = high_high + Unsigned128{0, low_high.high} +
                           Unsigned128{0, high_low.high} + Unsigned128{0, middle.high};
  return {high, low};
}

}  // namespace

ExtendedNumber ScaleByPowerOfTen(bool negative, std::uint64_t whole, int power) {
  if (power == 0) return ExtendedNumber::FromWhole(negative, whole);
  int step = power / kPowerStep;
  int rest = power % kPowerStep;
  if (rest < 0) {
    rest += kPowerStep;
    --step;
  }
  const Unsigned128 x = MultiplyWide(whole, kPowersOfFive[rest]);
  if (step == 0 || whole == 0) return ExtendedNumber::Round(negative, x, rest);

  const WidePowerOfTen& entry = kWidePowersOfTen[step - kFirstPowerStep];
  const Unsigned256 product = Multiply(x, {entry.high, entry.low});
  const int length =
      product.high == Unsigned128{} ? BitLength(product.low) : 128 + BitLength(product.high);
  const int drop = length - 126;  // from 2 to 129
  Unsigned128 kept;
  bool dropped_bits;
  if (drop >= 128) {
    kept = ShiftRight(product.high, drop - 128);
    dropped_bits =
        LowBits(product.high, drop - 128) != Unsigned128{} || product.low != Unsigned128{};
  } else {
    kept = ShiftLeft(product.high, 128 - drop) + ShiftRight(product.low, drop);
    dropped_bits = LowBits(product.low, drop) != Unsigned128{};
  }
  const int scale = drop + rest + entry.exponent;
  const bool exact_power = step == 1;  // 10^28 = 5^28 x 2^28, and 5^28 < 2^128
  if (exact_power && !dropped_bits) return ExtendedNumber::Round(negative, kept, scale);

  // kept + 1/2 and kept + 3/2, at half the unit.
  const Unsigned128 twice = ShiftLeft(kept, 1);
  const ExtendedNumber lower =
      ExtendedNumber::Round(negative, twice + Unsigned128{0, 1}, scale - 1);
  const ExtendedNumber upper =
      ExtendedNumber::Round(negative, twice + Unsigned128{0, 3}, scale - 1);
  if (lower == upper) return lower;
  return RoundBetween(whole, power, lower, upper);
}

ExtendedNumber RoundBetween(std::uint64_t whole, int power, ExtendedNumber lower,
                            ExtendedNumber upper) {
  // midpoint = (lower + upper) / 2 = sum x 2^(scale - 1); the scales of two
  // neighbours differ by at most one.
  const int scale = lower.scale() < upper.scale() ? lower.scale() : upper.scale();
  const Unsigned128 sum = ShiftLeft({0, lower.significand()}, lower.scale() - scale) +
                          ShiftLeft({0, upper.significand()}, upper.scale() - scale);
  const int midpoint_scale = scale - 1;

  // whole x 5^power x 2^power against sum x 2^midpoint_scale: the power of
  // five goes to the side where it is whole, the power of two to the side
  // with the larger one.
  BigNatural value(Unsigned128{0, whole});
  BigNatural midpoint(sum);
  if (power >= 0) {
    value.MultiplyByPowerOfFive(power);
  } else {
    midpoint.MultiplyByPowerOfFive(-power);
  }
  if (power >= midpoint_scale) {
    value.ShiftLeft(power - midpoint_scale);
  } else {
    midpoint.ShiftLeft(midpoint_scale - power);
  }
  const int order = Compare(value, midpoint);
  if (order < 0) return lower;
  if (order > 0) return upper;
  return (lower.significand() & 1) == 0 ? lower : upper;
}

}  // namespace zvsw
