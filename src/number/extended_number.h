// Numbers in the extended format of the x87 unit, computed in software so
// that every CPU gets the same bits: a sign, a 64-bit significand that holds
// its leading bit, and a binary exponent; normal numbers from 2^-16382 to
// just below 2^16384, gradual underflow down to 2^-16445, zero with a sign,
// and infinity. There is no "not a number".
//
// Every operation that cannot be exact rounds once, to nearest with a tie to
// the even significand, as the x87 unit does with its default control word.
#pragma once

#include <cstdint>

#include "number/unsigned_128.h"

namespace zvsw {

class ExtendedNumber {
 public:
  // The value of the significand's lowest bit for denormal numbers and for
  // the smallest binade of normal ones (biased exponent 0 and 1).
  static constexpr int kMinScale = -16445;
  // The same for the largest binade (biased exponent 32766).
  static constexpr int kMaxScale = 16320;

  // Positive zero.
  constexpr ExtendedNumber() = default;

  // Exact: every 64-bit whole number fits the significand.
  static ExtendedNumber FromWhole(bool negative, std::uint64_t whole);

  // The nearest number to `whole` x 2^scale (ties to the even significand),
  // with gradual underflow; a magnitude that rounds beyond the largest finite
  // number gives infinity. Zero keeps the sign given.
  static ExtendedNumber Round(bool negative, Unsigned128 whole, int scale);

  static constexpr ExtendedNumber Infinity(bool negative) {
    return ExtendedNumber(negative, std::uint64_t{1} << 63, kMaxScale + 1);
  }

  bool negative() const { return negative_; }
  bool infinite() const { return scale_ == kMaxScale + 1; }
  bool zero() const { return significand_ == 0; }
  // A finite number is significand() x 2^scale().
  std::uint64_t significand() const { return significand_; }
  int scale() const { return scale_; }

  // The x87 encoding: the sign bit and the biased 15-bit exponent in one
  // 16-bit word (the significand is significand()).
  std::uint16_t SignAndExponent() const;

  ExtendedNumber operator-() const { return ExtendedNumber(!negative_, significand_, scale_); }

  // Exact, unless the product lies beyond the largest finite number: then
  // infinity.
  ExtendedNumber TimesSixteen() const;

  // The sum, rounded once. Exact cancellation gives positive zero; two zeros
  // of negative sign give negative zero. Infinities of opposite signs have no
  // sum in this format; they give the first one, an infinity, which the number
  // text refuses as it refuses a value that is not a number.
  friend ExtendedNumber operator+(ExtendedNumber a, ExtendedNumber b);

  // The nearest single-precision value (ties to even), with gradual underflow
  // and the sign of zero kept; magnitudes from halfway between the largest
  // finite single value and 2^128 up give infinity.
  float ToSingle() const;

  friend bool operator==(ExtendedNumber, ExtendedNumber) = default;

 private:
  constexpr ExtendedNumber(bool negative, std::uint64_t significand, int scale)
      : negative_(negative), significand_(significand), scale_(scale) {}

  // One form for each value: the significand's top bit is set for normal
  // numbers and for infinity (scale kMaxScale + 1); denormal numbers and zero
  // have the scale kMinScale.
  bool negative_ = false;
  std::uint64_t significand_ = 0;
  int scale_ = kMinScale;
};

}  // namespace zvsw
