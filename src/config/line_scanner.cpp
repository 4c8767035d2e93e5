#include "config/line_scanner.h"

#include <array>
#include <bit>
#include <cstring>

namespace zvsw {
namespace {

constexpr unsigned char kCarriageReturn = 0x0d;
constexpr char kEndOfData = 0x1a;

// Sixteen bytes in one vector register (GCC and Clang vector extensions; the
// compiler picks the instructions of the target), and the same as eight
// 16-bit lanes. Join and MarkBlock take the low byte of a 16-bit lane, and
// of a word, for the one that comes first in memory.
static_assert(std::endian::native == std::endian::little);
using Bytes = unsigned char __attribute__((vector_size(16)));
using Pairs = std::uint16_t __attribute__((vector_size(16)));

// Lane i carries weight 1 << (i % 8): each run of eight lanes holds one
// weight of every bit of a byte.
constexpr Bytes kLaneWeights = {1, 2, 4, 8, 16, 32, 64, 128, 1, 2, 4, 8, 16, 32, 64, 128};

// Joins neighbouring lanes: lane i of the result is the union of lanes 2i and
// 2i + 1 of a and b after one another. Their weights are distinct bits, so
// three joins shrink a run of eight lanes to one: a byte of marks.
Bytes Join(Bytes a, Bytes b) {
  Pairs x = std::bit_cast<Pairs>(a);
  Pairs y = std::bit_cast<Pairs>(b);
  x = (x | x >> 8) & 0xff;
  y = (y | y >> 8) & 0xff;
  return __builtin_shufflevector(std::bit_cast<Bytes>(x), std::bit_cast<Bytes>(y), 0, 2, 4, 6, 8,
                                 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30);
}

// The CRs of 128 bytes: bit i of word w is set when block[64 * w + i] is one.
std::array<std::uint64_t, 2> MarkBlock(const char* block) {
  Bytes weights[8];
  for (int part = 0; part < 8; ++part) {
    Bytes bytes;
    std::memcpy(&bytes, block + 16 * part, sizeof bytes);
    // A CR keeps its lane's weight, any other byte becomes 0.
    weights[part] = static_cast<Bytes>(bytes == kCarriageReturn) & kLaneWeights;
  }
  Bytes marks = Join(Join(Join(weights[0], weights[1]), Join(weights[2], weights[3])),
                     Join(Join(weights[4], weights[5]), Join(weights[6], weights[7])));
  return std::bit_cast<std::array<std::uint64_t, 2>>(marks);
}

// Entries that List writes for every 64 bytes, whether they are used or not.
constexpr std::size_t kListedAlways = 2;

constexpr std::uint64_t kTopBit = std::uint64_t{1} << 63;

}  // namespace

// One entry for every byte of a buffer and one for its end, and room for the
// unused entries that List writes behind them.
LineScanner::LineScanner(std::size_t capacity)
    : stops_(new std::uint32_t[capacity + 1 + kListedAlways]) {
  stops_[0] = 0;  // as after a scan of no bytes
}

std::size_t LineScanner::List(std::uint64_t marks, std::size_t base, std::size_t count) {
  // The first two marks are listed without a branch: a branch on their
  // number would follow the line lengths and often be mispredicted. With no
  // mark left, bit 63 stands in (and spares std::countr_zero its test for
  // 0); its entry is written but not counted.
  for (std::size_t i = 0; i < kListedAlways; ++i) {
    stops_[count] = static_cast<std::uint32_t>(base + std::countr_zero(marks | kTopBit));
    count += marks != 0 ? 1 : 0;
    marks &= marks - 1;  // clears the lowest mark
  }
  // More than two lines end in these 64 bytes.
  for (; marks != 0; marks &= marks - 1) {
    stops_[count++] = static_cast<std::uint32_t>(base + std::countr_zero(marks));
  }
  return count;
}

std::size_t LineScanner::Scan(const char* data, std::size_t size) {
  // The data ends in front of the first 0x1A.
  const void* end_of_data = std::memchr(data, kEndOfData, size);
  std::size_t length = end_of_data == nullptr
                           ? size
                           : static_cast<std::size_t>(static_cast<const char*>(end_of_data) - data);
  std::size_t count = 0;
  std::size_t done = 0;
  for (; length - done >= 128; done += 128) {
    std::array<std::uint64_t, 2> line_ends = MarkBlock(data + done);
    count = List(line_ends[0], done, count);
    count = List(line_ends[1], done + 64, count);
  }
  // The last bytes, less than a block, are marked one by one: they come
  // once a read.
  std::uint64_t line_ends[2] = {0, 0};
  for (std::size_t i = 0; i < length - done; ++i) {
    if (data[done + i] == kCarriageReturn) line_ends[i / 64] |= std::uint64_t{1} << (i % 64);
  }
  count = List(line_ends[0], done, count);
  count = List(line_ends[1], done + 64, count);
  stops_[count] = static_cast<std::uint32_t>(length);
  return length;
}

}  // namespace zvsw
