// Exact whole numbers of up to kBits bits, with the few operations that the
// decimal scaling needs to settle a rounding that its 128-bit estimate leaves
// open: products with powers of five, shifts, comparison. Plain 32-bit limbs
// with 64-bit products, the same on every CPU.
#pragma once

#include <array>
#include <cstdint>

#include "number/unsigned_128.h"

namespace zvsw {

class BigNatural {
 public:
  // The decimal scaling forms numbers of up to 11,575 bits, the check of its
  // table of powers up to 11,636 bits.
  static constexpr int kBits = 11776;

  explicit BigNatural(Unsigned128 value);

  // The operations below require the result to stay below 2^kBits.
  void MultiplyByPowerOfFive(int exponent);
  void ShiftLeft(int bits);

  // Negative, zero or positive as a is less than, equal to or greater than b.
  friend int Compare(const BigNatural& a, const BigNatural& b);

 private:
  static constexpr int kLimbs = kBits / 32;

  void MultiplyBy(std::uint32_t factor);

  std::array<std::uint32_t, kLimbs> limbs_;  // lowest first; those from size_ on are 0
  int size_ = 0;                             // limbs in use; the top one is not 0
};

}  // namespace zvsw
