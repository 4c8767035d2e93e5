// A whole number times a power of ten as the nearest extended number.
#pragma once

#include <cstdint>

#include "config/extended_number.h"

namespace zvsw {

inline constexpr int kMinDecimalPower = -4956;
inline constexpr int kMaxDecimalPower = 4955;

// whole x 10^power, correctly rounded once to the extended format (nearest,
// ties to the even significand, with gradual underflow; beyond the largest
// finite number, infinity), with the sign given. `power` lies from
// kMinDecimalPower to kMaxDecimalPower; any whole number is accepted.
ExtendedNumber ScaleByPowerOfTen(bool negative, std::uint64_t whole, int power);

}  // namespace zvsw
