#include "config/line_scanner.h"

#include <array>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Where the compiler has 16-byte vector registers (SSE2 on x86-64, NEON on
// arm64, VSX on ppc64el), the line ends are found 128 bytes at a time in
// them; elsewhere a word of the CPU at a time. Defining
// ZVSW_LINE_SCANNER_VECTORS as 1 or 0 chooses the one or the other on any
// target: where there are no vector registers, the compiler carries out the
// vector code in ordinary ones, slowly but with the same result.
#ifndef ZVSW_LINE_SCANNER_VECTORS
#if defined(__SSE2__) || defined(__ARM_NEON) || defined(__VSX__)
#define ZVSW_LINE_SCANNER_VECTORS 1
#else
#define ZVSW_LINE_SCANNER_VECTORS 0
#endif
#endif

namespace zvsw {
namespace {

constexpr unsigned char kCarriageReturn = 0x0d;
constexpr unsigned char kLineFeed = 0x0a;
constexpr char kEndOfData = 0x1a;

static_assert(std::endian::native == std::endian::little ||
              std::endian::native == std::endian::big);

#if ZVSW_LINE_SCANNER_VECTORS

// Sixteen bytes in one vector register (GCC and Clang vector extensions; the
// compiler picks the instructions of the target), and the same as eight
// 16-bit lanes. Lanes are numbered in memory order on every CPU; only which
// byte of a 16-bit lane or of a word holds its low-order bits depends on the
// byte order.
using Bytes = unsigned char __attribute__((vector_size(16)));
using Pairs = std::uint16_t __attribute__((vector_size(16)));
// The marks of 128 bytes, in two words of 64 bits.
using Marks = std::array<std::uint64_t, 2>;

// 0xff in the lanes of the 16 bytes at `at` that end a line, 0 in the
// others. Looks at at[-1] as well, the byte in front of them.
Bytes LineEnds(const char* at) {
  Bytes bytes;
  Bytes before;  // the bytes one place earlier
  std::memcpy(&bytes, at, sizeof bytes);
  std::memcpy(&before, at - 1, sizeof before);
  Bytes cr = std::bit_cast<Bytes>(bytes == kCarriageReturn);
  Bytes lf = std::bit_cast<Bytes>(bytes == kLineFeed);
  Bytes cr_before = std::bit_cast<Bytes>(before == kCarriageReturn);
  return cr | (lf & ~cr_before);
}

// MarkBlock(block) gives the line ends of 128 bytes: bit i of word w is set
// when block[64 * w + i] ends a line. It looks at block[-1] as well, the byte
// in front of the block.
#if defined(__SSE2__)
// SSE2 gathers the top bits of 16 bytes into a mask in one instruction, where
// the joins of the other CPUs take a dozen: the scan of a file of short lines
// needs a fifth fewer instructions with it.
Marks MarkBlock(const char* block) {
  Marks words{};
  for (int part = 0; part < 8; ++part) {
    const auto mask = static_cast<std::uint16_t>(
        _mm_movemask_epi8(std::bit_cast<__m128i>(LineEnds(block + 16 * part))));
    words[part / 4] |= std::uint64_t{mask} << (16 * (part % 4));
  }
  return words;
}
#else
constexpr bool kLittleEndian = std::endian::native == std::endian::little;

// A 16-bit lane of two bytes that are 0 or 0xff each, to the two bits 0 (the
// byte first in memory) and 1 (the other).
Pairs MergeMasks(Pairs x) {
  if constexpr (kLittleEndian) {
    return (x >> 7) & 3;
  } else {
    return (x >> 15 | x << 1) & 3;
  }
}

// A 16-bit lane of two bytes that hold `kBits` bits each, to 2 * kBits bits:
// first those of the byte first in memory, then those of the other.
template <int kBits>
Pairs Merge(Pairs x) {
  if constexpr (kLittleEndian) {
    return (x | x >> (8 - kBits)) & 0xff;
  } else {
    return (x >> 8 | x << kBits) & 0xff;
  }
}

// The low-order bytes of the lanes of x and then of y.
Bytes LowBytes(Pairs x, Pairs y) {
  constexpr int k = kLittleEndian ? 0 : 1;  // the byte of a lane that holds them
  return __builtin_shufflevector(std::bit_cast<Bytes>(x), std::bit_cast<Bytes>(y), k, 2 + k, 4 + k,
                                 6 + k, 8 + k, 10 + k, 12 + k, 14 + k, 16 + k, 18 + k, 20 + k,
                                 22 + k, 24 + k, 26 + k, 28 + k, 30 + k);
}

// Joins neighbouring lanes: lane i of the result is made of lanes 2i and
// 2i + 1 of a, and lane 8 + i of those of b, each holding `kBits` bits (1:
// lanes of 0 or 0xff). Three joins shrink a run of eight lanes to one: a
// byte of marks, bit k for the k-th lane of the run.
template <int kBits>
Bytes Join(Bytes a, Bytes b) {
  Pairs x = std::bit_cast<Pairs>(a);
  Pairs y = std::bit_cast<Pairs>(b);
  if constexpr (kBits == 1) {
    return LowBytes(MergeMasks(x), MergeMasks(y));
  } else {
    return LowBytes(Merge<kBits>(x), Merge<kBits>(y));
  }
}

Marks MarkBlock(const char* block) {
  Bytes ends[8];
  for (int part = 0; part < 8; ++part) ends[part] = LineEnds(block + 16 * part);
  Bytes marks = Join<4>(Join<2>(Join<1>(ends[0], ends[1]), Join<1>(ends[2], ends[3])),
                        Join<2>(Join<1>(ends[4], ends[5]), Join<1>(ends[6], ends[7])));
  // Byte j of a word marks the bytes 8j to 8j + 7 of its 64: the byte of
  // lowest order, which a big-endian CPU keeps last.
  Marks words = std::bit_cast<Marks>(marks);
  if constexpr (!kLittleEndian) {
    for (std::uint64_t& word : words) word = __builtin_bswap64(word);
  }
  return words;
}
#endif  // defined(__SSE2__)

#endif  // ZVSW_LINE_SCANNER_VECTORS

// Entries that List writes for every 64 bytes, whether they are used or not.
constexpr std::size_t kListedAlways = 2;

constexpr std::uint64_t kTopBit = std::uint64_t{1} << 63;

}  // namespace

LineScanner::LineScanner() {
  Reserve(0);
  stops_[0] = 0;  // as after a scan of no bytes
}

// One entry for every byte of a buffer and one for its end, and room for the
// unused entries that List writes behind them. The list grows with the
// largest buffer scanned: a small configuration, read in one short read,
// needs a short list.
void LineScanner::Reserve(std::size_t size) {
  const std::size_t entries = size + 1 + kListedAlways;
  if (entries <= entries_) return;
  stops_.reset(new std::uint32_t[entries]);
  entries_ = entries;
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

std::size_t LineScanner::ListBytes(const char* data, std::size_t from, std::size_t to,
                                   bool after_carriage_return, std::size_t count) {
  for (std::size_t i = from; i < to; ++i) {
    const unsigned char byte = static_cast<unsigned char>(data[i]);
    // Every byte's position is written; only a line end's is counted.
    stops_[count] = static_cast<std::uint32_t>(i);
    count += (byte == kCarriageReturn || (byte == kLineFeed && !after_carriage_return)) ? 1 : 0;
    after_carriage_return = byte == kCarriageReturn;
  }
  return count;
}

std::size_t LineScanner::Scan(const char* data, std::size_t size, bool after_carriage_return) {
  Reserve(size);
  // The data ends in front of the first 0x1A.
  const void* end_of_data = std::memchr(data, kEndOfData, size);
  const std::size_t length =
      end_of_data == nullptr
          ? size
          : static_cast<std::size_t>(static_cast<const char*>(end_of_data) - data);
  std::size_t count = 0;
  std::size_t done = 0;
#if ZVSW_LINE_SCANNER_VECTORS
  // A block looks at the byte in front of it, so the first byte of the data
  // is marked alone and the blocks start behind it.
  if (length > 128) {
    count = ListBytes(data, 0, 1, after_carriage_return, count);
    for (done = 1; length - done >= 128; done += 128) {
      Marks line_ends = MarkBlock(data + done);
      count = List(line_ends[0], done, count);
      count = List(line_ends[1], done + 64, count);
    }
    after_carriage_return = static_cast<unsigned char>(data[done - 1]) == kCarriageReturn;
  }
#else
  // A word holding no byte below 0x0E holds no line end (the test is exact,
  // and the same for either byte order and word size) and is passed over.
  using Word = std::size_t;
  constexpr Word kOnes = ~Word{0} / 0xff;  // 0x01 in every byte
  for (; length - done >= sizeof(Word); done += sizeof(Word)) {
    Word word;
    std::memcpy(&word, data + done, sizeof word);
    if (((word - kOnes * 0x0e) & ~word & kOnes * 0x80) != 0) {
      count = ListBytes(data, done, done + sizeof(Word), after_carriage_return, count);
      after_carriage_return =
          static_cast<unsigned char>(data[done + sizeof(Word) - 1]) == kCarriageReturn;
    } else {
      after_carriage_return = false;
    }
  }
#endif
  // The last bytes, less than a block or a word, are marked one by one: they
  // come once a read.
  count = ListBytes(data, done, length, after_carriage_return, count);
  stops_[count] = static_cast<std::uint32_t>(length);
  return length;
}

}  // namespace zvsw
