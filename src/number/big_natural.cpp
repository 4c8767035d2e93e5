/*
 * Does schoolbook arithmetic in place on 32-bit limbs, carrying from the lowest up. Zero has no
 * limbs, and each operation leaves the top limb in use nonzero. Compare depends on this, since it
 * lets the limb count decide first.
 */
#include "number/big_natural.h"

namespace zvsw {

BigNatural::BigNatural(Unsigned128 value) : limbs_{} {
  while (value != Unsigned128{}) {
    limbs_[size_++] = static_cast<std::uint32_t>(value.low);
    value = ShiftRight(value, 32);
  }
}

void BigNatural::MultiplyBy(std::uint32_t factor) {
  std::uint64_t carry = 0;
  for (int k = 0; k < size_; ++k) {
    // At most (2^32 - 1)^2 + 2^32 - 1, below 2^64, so the carry fits in one limb.
    const std::uint64_t product = std::uint64_t{limbs_[k]} * factor + carry;
    limbs_[k] = static_cast<std::uint32_t>(product);
    carry = product >> 32;
  }
  if (carry != 0) limbs_[size_++] = static_cast<std::uint32_t>(carry);
}

void BigNatural::MultiplyByPowerOfFive(int exponent) {
  constexpr std::uint32_t kFiveToThe13 = 1220703125;  // the largest power of five in 32 bits
  for (; exponent >= 13; exponent -= 13) MultiplyBy(kFiveToThe13);
  // At most twelve fives remain, and 5^12 = 244140625 fits in 32 bits.
  std::uint32_t rest = 1;
  for (; exponent > 0; --exponent) rest *= 5;
  MultiplyBy(rest);
}

void BigNatural::ShiftLeft(int bits) {
  if (size_ == 0) return;
  const int limbs = bits / 32;
  const int shift = bits % 32;
  // With a shift of 0 the carry would need a shift by 32, undefined for a 32-bit limb.
  if (shift != 0) {
    std::uint32_t carry = 0;
    for (int k = 0; k < size_; ++k) {
      const std::uint32_t next_carry = limbs_[k] >> (32 - shift);
      limbs_[k] = limbs_[k] << shift | carry;
      carry = next_carry;
    }
    if (carry != 0) limbs_[size_++] = carry;
  }
  if (limbs != 0) {
    // From the top down, so no limb is overwritten before it has moved.
    for (int k = size_ - 1; k >= 0; --k) limbs_[k + limbs] = limbs_[k];
    for (int k = 0; k < limbs; ++k) limbs_[k] = 0;
    size_ += limbs;
  }
}

int Compare(const BigNatural& a, const BigNatural& b) {
  if (a.size_ != b.size_) return a.size_ < b.size_ ? -1 : 1;
  for (int k = a.size_ - 1; k >= 0; --k) {
    if (a.limbs_[k] != b.limbs_[k]) return a.limbs_[k] < b.limbs_[k] ? -1 : 1;
  }
  return 0;
}

}  // namespace zvsw
