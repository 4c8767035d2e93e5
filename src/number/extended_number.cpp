#include "number/extended_number.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>
#include <utility>

namespace zvsw {
namespace {

static_assert(std::numeric_limits<float>::is_iec559 && sizeof(float) == 4,
              "single-precision values are IEEE 754 binary32");

constexpr std::uint64_t kTopBit = std::uint64_t{1} << 63;

// A finite number that is not zero as significand x 2^scale with the
// significand's top bit set; the scale may lie below kMinScale.
struct Normalized {
  std::uint64_t significand;
  int scale;
};

Normalized Normalize(std::uint64_t significand, int scale) {
  const int shift = std::countl_zero(significand);
  return {significand << shift, scale - shift};
}

}  // namespace

ExtendedNumber ExtendedNumber::FromWhole(bool negative, std::uint64_t whole) {
  if (whole == 0) return ExtendedNumber(negative, 0, kMinScale);
  const int shift = std::countl_zero(whole);
  return ExtendedNumber(negative, whole << shift, -shift);
}

ExtendedNumber ExtendedNumber::Round(bool negative, Unsigned128 whole, int scale) {
  if (whole.high == 0) {
    if (whole.low == 0) return ExtendedNumber(negative, 0, kMinScale);
    // The common case: 64 bits or fewer, a normal number; nothing to round.
    const int shift = std::countl_zero(whole.low);
    if (scale - shift >= kMinScale && scale - shift <= kMaxScale) {
      return ExtendedNumber(negative, whole.low << shift, scale - shift);
    }
  }
  const int length = BitLength(whole);
  // The lowest bit to keep: 64 bits below the top one, or the bit worth
  // 2^kMinScale when the number lies in the denormal range.
  const int shift = std::max(length - 64, kMinScale - scale);
  int result_scale = scale + shift;
  std::uint64_t significand;
  if (shift <= 0) {  // exact; length <= 64 here
    significand = whole.low << -shift;
  } else {
    significand = ShiftRight(whole, shift).low;
    // From a shift of 129 on, the number lies below half the kept bit's
    // value and rounds down to 0.
    bool up = false;
    if (shift <= 128) {
      const Unsigned128 rest = LowBits(whole, shift);
      const Unsigned128 half = PowerOfTwo(shift - 1);
      up = half < rest || (rest == half && (significand & 1) != 0);
    }
    if (up && ++significand == 0) {  // 2^64: one bit more to drop, and it is 0
      significand = kTopBit;
      ++result_scale;
    }
  }
  if (significand == 0) return ExtendedNumber(negative, 0, kMinScale);
  if ((significand & kTopBit) != 0 && result_scale > kMaxScale) return Infinity(negative);
  return ExtendedNumber(negative, significand, result_scale);
}

std::uint16_t ExtendedNumber::SignAndExponent() const {
  const int biased = (significand_ & kTopBit) != 0 ? scale_ - kMinScale + 1 : 0;
  return static_cast<std::uint16_t>((negative_ ? 0x8000 : 0) | biased);
}

ExtendedNumber ExtendedNumber::TimesSixteen() const {
  if (zero() || infinite()) return *this;
  if ((significand_ & kTopBit) != 0 && scale_ + 4 <= kMaxScale) {
    return ExtendedNumber(negative_, significand_, scale_ + 4);
  }
  return Round(negative_, {0, significand_}, scale_ + 4);  // denormal, or past the range
}

ExtendedNumber operator+(ExtendedNumber a, ExtendedNumber b) {
  if (a.infinite()) return a;
  if (b.infinite()) return b;
  if (a.zero() && b.zero()) {
    return ExtendedNumber(a.negative_ && b.negative_, 0, ExtendedNumber::kMinScale);
  }
  if (b.zero()) return a;
  if (a.zero()) return b;

  Normalized large = Normalize(a.significand_, a.scale_);
  Normalized small = Normalize(b.significand_, b.scale_);
  bool negative = a.negative_;
  if (large.scale < small.scale ||
      (large.scale == small.scale && large.significand < small.significand)) {
    std::swap(large, small);
    negative = b.negative_;
  }
  // Both in a 128-bit window, the larger at bits 126..63. The smaller is
  // exact in it when it starts no more than 63 bits lower; otherwise its bits
  // below the window set the window's lowest bit. Only then are bits lost,
  // and then the sum has 126 bits or more, so Round keeps the bits from 62
  // up: a set lowest bit stands for "a little more or less than the bits
  // above", never for a tie, and rounds as the exact sum does.
  const Unsigned128 large_bits{large.significand >> 1, large.significand << 63};
  const int distance = large.scale - small.scale;
  Unsigned128 small_bits;
  if (distance <= 63) {
    small_bits = ShiftLeft({0, small.significand}, 63 - distance);
  } else {
    const int shift = distance - 63;
    small_bits = ShiftRight({0, small.significand}, shift);
    if (LowBits({0, small.significand}, shift) != Unsigned128{}) small_bits.low |= 1;
  }
  Unsigned128 sum;
  if (a.negative_ == b.negative_) {
    sum = large_bits + small_bits;  // below 2^128: each part is below 2^127
  } else {
    sum = large_bits - small_bits;
    if (sum == Unsigned128{}) return ExtendedNumber();  // exact cancellation
  }
  return ExtendedNumber::Round(negative, sum, large.scale - 63);
}

float ExtendedNumber::ToSingle() const {
  const std::uint32_t sign = negative_ ? 0x80000000u : 0;
  if (infinite()) return std::bit_cast<float>(sign | 0x7F800000u);
  if (zero()) return std::bit_cast<float>(sign);

  // Keep 24 bits, or fewer in the single denormal range, whose lowest bit is
  // worth 2^-149.
  const Normalized number = Normalize(significand_, scale_);
  const int shift = std::max(64 - 24, -149 - number.scale);
  std::uint64_t kept = 0;
  if (shift <= 64) {  // beyond, the number is below half of 2^-149
    kept = shift == 64 ? 0 : number.significand >> shift;
    const std::uint64_t rest =
        shift == 64 ? number.significand : number.significand & ((std::uint64_t{1} << shift) - 1);
    const std::uint64_t half = std::uint64_t{1} << (shift - 1);
    if (rest > half || (rest == half && (kept & 1) != 0)) ++kept;
  }
  int scale = number.scale + shift;
  if (kept == std::uint64_t{1} << 24) {
    kept >>= 1;
    ++scale;
  }
  if (kept == 0) return std::bit_cast<float>(sign);
  if (kept < std::uint64_t{1} << 23) {  // denormal: scale is -149
    return std::bit_cast<float>(sign | static_cast<std::uint32_t>(kept));
  }
  const int biased = scale + 23 + 127;
  if (biased >= 255) return std::bit_cast<float>(sign | 0x7F800000u);
  return std::bit_cast<float>(sign | static_cast<std::uint32_t>(biased) << 23 |
                              static_cast<std::uint32_t>(kept & 0x7FFFFF));
}

}  // namespace zvsw
