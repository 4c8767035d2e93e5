// The powers of ten that the decimal scaling starts from: 10^(28 k) for k
// from kFirstPowerStep to kLastPowerStep, each cut after its first 128 bits.
// Any power from 10^-4956 to 10^4955 is one of them times 10^b with b from 0
// to 27, and 5^b (b <= 27) fits in 64 bits.
#pragma once

#include <cstdint>

namespace zvsw {

inline constexpr int kPowerStep = 28;
inline constexpr int kFirstPowerStep = -177;  // 10^-4956
inline constexpr int kLastPowerStep = 176;    // 10^4928

// T x 2^exponent <= 10^(28 k) < (T + 1) x 2^exponent with T = high x 2^64 +
// low and 2^127 <= T < 2^128. T is exact (equality holds) for 10^0 and 10^28
// only: from 10^56 on, 5^(28 k) no longer fits in 128 bits, and negative
// powers of ten have no finite binary form.
struct WidePowerOfTen {
  std::uint64_t high;
  std::uint64_t low;
  int exponent;
};

// Entry k - kFirstPowerStep holds 10^(28 k).
extern const WidePowerOfTen kWidePowersOfTen[kLastPowerStep - kFirstPowerStep + 1];

}  // namespace zvsw
