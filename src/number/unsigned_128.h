// Unsigned 128-bit whole numbers as two 64-bit halves, with the few
// operations the number arithmetic needs. Written with 64-bit operations
// only, so every CPU and word size runs the same code.
#pragma once

#include <bit>
#include <cstdint>

namespace zvsw {

struct Unsigned128 {
  std::uint64_t high = 0;
  std::uint64_t low = 0;

  friend constexpr bool operator==(Unsigned128, Unsigned128) = default;
};

// The full product of two 64-bit numbers, from four 32 x 32-bit products.
constexpr Unsigned128 MultiplyWide(std::uint64_t a, std::uint64_t b) {
  const std::uint64_t a_low = a & 0xFFFFFFFFu;
  const std::uint64_t a_high = a >> 32;
  const std::uint64_t b_low = b & 0xFFFFFFFFu;
  const std::uint64_t b_high = b >> 32;
  const std::uint64_t low_low = a_low * b_low;
  const std::uint64_t low_high = a_low * b_high;
  const std::uint64_t high_low = a_high * b_low;
  const std::uint64_t high_high = a_high * b_high;
  // Below 3 x 2^32: no carry is lost.
  const std::uint64_t middle =
      (low_low >> 32) + (low_high & 0xFFFFFFFFu) + (high_low & 0xFFFFFFFFu);
  return {high_high + (low_high >> 32) + (high_low >> 32) + (middle >> 32),
          (middle << 32) | (low_low & 0xFFFFFFFFu)};
}

constexpr bool operator<(Unsigned128 a, Unsigned128 b) {
  return a.high != b.high ? a.high < b.high : a.low < b.low;
}

constexpr Unsigned128 operator+(Unsigned128 a, Unsigned128 b) {
  const std::uint64_t low = a.low + b.low;
  return {a.high + b.high + (low < a.low ? 1 : 0), low};
}

constexpr Unsigned128 operator-(Unsigned128 a, Unsigned128 b) {
  return {a.high - b.high - (a.low < b.low ? 1 : 0), a.low - b.low};
}

// The number of significant bits: 0 for 0, 128 when the top bit is set.
constexpr int BitLength(Unsigned128 a) {
  return a.high != 0 ? 128 - std::countl_zero(a.high) : 64 - std::countl_zero(a.low);
}

// a x 2^shift cut to 128 bits; any shift from 0 up.
constexpr Unsigned128 ShiftLeft(Unsigned128 a, int shift) {
  if (shift == 0) return a;
  if (shift >= 128) return {};
  if (shift >= 64) return {a.low << (shift - 64), 0};
  return {(a.high << shift) | (a.low >> (64 - shift)), a.low << shift};
}

// a / 2^shift rounded down; any shift from 0 up.
constexpr Unsigned128 ShiftRight(Unsigned128 a, int shift) {
  if (shift == 0) return a;
  if (shift >= 128) return {};
  if (shift >= 64) return {0, a.high >> (shift - 64)};
  return {a.high >> shift, (a.low >> shift) | (a.high << (64 - shift))};
}

// a mod 2^bits: the bits that a shift right by `bits` drops.
constexpr Unsigned128 LowBits(Unsigned128 a, int bits) {
  if (bits >= 128) return a;
  if (bits == 0) return {};
  if (bits >= 64) return {bits == 64 ? 0 : a.high & ((std::uint64_t{1} << (bits - 64)) - 1), a.low};
  return {0, a.low & ((std::uint64_t{1} << bits) - 1)};
}

// 2^bit for a bit from 0 to 127.
constexpr Unsigned128 PowerOfTwo(int bit) {
  return bit >= 64 ? Unsigned128{std::uint64_t{1} << (bit - 64), 0}
                   : Unsigned128{0, std::uint64_t{1} << bit};
}

}  // namespace zvsw
