// Test support: extended numbers written as significand and scale or taken
// from a double, and shown in failure messages by their encoding.
#pragma once

#include <cmath>
#include <cstdint>
#include <ios>
#include <ostream>

#include "number/extended_number.h"

namespace zvsw {

// GoogleTest finds this by the argument's namespace.
inline void PrintTo(const ExtendedNumber& number, std::ostream* out) {
  const std::ios_base::fmtflags flags = out->flags();
  *out << (number.negative() ? "-" : "+") << "0x" << std::hex << number.significand() << std::dec
       << " x 2^" << number.scale() << " (sign and exponent 0x" << std::hex
       << number.SignAndExponent() << ")";
  out->flags(flags);
}

namespace testing {

// significand x 2^scale, which must be exact in the format.
inline ExtendedNumber Extended(std::uint64_t significand, int scale) {
  return ExtendedNumber::Round(false, {0, significand}, scale);
}

// Every finite double is exact in the format.
inline ExtendedNumber ExtendedOf(double value) {
  int exponent = 0;
  const double fraction = std::frexp(std::fabs(value), &exponent);  // from 0.5 up to 1
  const auto significand = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
  return ExtendedNumber::Round(std::signbit(value), {0, significand}, exponent - 64);
}

}  // namespace testing
}  // namespace zvsw
