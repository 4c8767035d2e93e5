// A whole number times a power of ten as the nearest extended number.
#pragma once

#include <cstdint>

#include "number/extended_number.h"

namespace zvsw {

inline constexpr int kMinDecimalPower = -4956;
inline constexpr int kMaxDecimalPower = 4955;

// whole x 10^power, correctly rounded once to the extended format (nearest,
// ties to the even significand, with gradual underflow; beyond the largest
// finite number, infinity), with the sign given. `power` lies from
// kMinDecimalPower to kMaxDecimalPower; any whole number is accepted.
ExtendedNumber ScaleByPowerOfTen(bool negative, std::uint64_t whole, int power);

// Which of two neighbouring extended numbers of the same sign, `lower` below
// `upper` in magnitude, whole x 10^power rounds to when its magnitude lies
// between theirs: settled by comparing it exactly with their midpoint, a tie
// going to the one with the even significand. An infinite `upper` stands for
// 2^16384, so that the midpoint is the bound from which numbers round to
// infinity. ScaleByPowerOfTen leaves this to it when its estimate lies too
// close to a midpoint; `power` as there.
ExtendedNumber RoundBetween(std::uint64_t whole, int power, ExtendedNumber lower,
                            ExtendedNumber upper);

}  // namespace zvsw
