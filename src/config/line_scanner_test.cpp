#include "config/line_scanner.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace zvsw {
namespace {

using namespace std::string_literals;

constexpr char kCr = '\r';
constexpr char kLf = '\n';
constexpr char kEnd = '\x1a';

struct Scanned {
  std::size_t length;
  std::vector<std::size_t> stops;  // the list up to and with its end entry

  bool operator==(const Scanned&) const = default;
};

Scanned ScanWith(LineScanner& scanner, const std::string& data, bool after_cr = false) {
  Scanned scanned;
  scanned.length = scanner.Scan(data.data(), data.size(), after_cr);
  for (std::size_t k = 0;; ++k) {
    scanned.stops.push_back(scanner.Stop(k));
    if (scanned.stops.back() >= scanned.length) break;
  }
  return scanned;
}

// The same, byte by byte: every CR, and every LF whose byte in front is no CR.
Scanned Expected(const std::string& data, bool after_cr = false) {
  Scanned expected;
  expected.length = data.find(kEnd) == std::string::npos ? data.size() : data.find(kEnd);
  for (std::size_t i = 0; i < expected.length; ++i) {
    const bool cr_before = i == 0 ? after_cr : data[i - 1] == kCr;
    if (data[i] == kCr || (data[i] == kLf && !cr_before)) expected.stops.push_back(i);
  }
  expected.stops.push_back(expected.length);
  return expected;
}

TEST(LineScanner, ListsTheLineEndsInFrontOfTheFirstEndByte) {
  // Buffers of every size up to a little more than two blocks of 128 bytes,
  // of CRs and LFs among NUL, tab, letters and bytes next to the three that
  // count (0x09, 0x0B, 0x0C, 0x0E, 0x8A, 0x8D, 0x1B, 0x9A); one scanner for
  // all, so that nothing of a longer buffer may remain in the list of a
  // shorter one. Either way of the byte in front of the buffer.
  const std::string alphabet = "\r\r\r\n\n\n\t\x0b\x0c\x0e\x8a\x8d\x1b\x9a\xff\0xy"s;
  LineScanner scanner;
  std::uint32_t state = 12345;
  for (std::size_t size = 0; size <= 300; ++size) {
    for (int round = 0; round < 8; ++round) {
      std::string data(size, 'x');
      for (char& c : data) {
        state = state * 1103515245 + 12345;
        c = alphabet[(state >> 16) % alphabet.size()];
      }
      // An end byte in one buffer of four, at a place drawn as well.
      if (round % 4 == 3 && size > 0) data[(state >> 8) % size] = kEnd;
      const bool after_cr = round >= 4;
      ASSERT_EQ(ScanWith(scanner, data, after_cr), Expected(data, after_cr))
          << size << " bytes, round " << round;
    }
  }
}

TEST(LineScanner, OnlyCrAndLfEndLines) {
  // A full block and more of one byte value: every position listed for CR
  // and for LF (more than two in each 64 bytes), none for any other value;
  // 0x1A ends the data at 0. After a CR, the LF at 0 is none.
  LineScanner scanner;
  for (int value = 0; value < 256; ++value) {
    std::string data(300, static_cast<char>(value));
    Scanned scanned = ScanWith(scanner, data);
    if (value == kCr || value == kLf) {
      ASSERT_EQ(scanned.stops.size(), 301u) << "byte " << value;
      EXPECT_EQ(scanned.stops[0], 0u);
      EXPECT_EQ(scanned.stops[299], 299u);
      EXPECT_EQ(ScanWith(scanner, data, true).stops.size(), value == kLf ? 300u : 301u);
    } else if (value == kEnd) {
      EXPECT_EQ(scanned, (Scanned{0, {0}}));
    } else {
      EXPECT_EQ(scanned, (Scanned{300, {300}})) << "byte " << value;
    }
  }
}

TEST(LineScanner, CrLfIsOneLineEndAtItsCr) {
  // The pairs at every offset of a block, so that a pair falls across the
  // edges of the 16-byte parts, of the 64-byte words and of the blocks.
  const struct {
    const char* name;
    std::string pair;
    std::vector<std::size_t> ends;  // offsets in the pair of its line ends
  } cases[] = {
      {"CR LF", "\r\n", {0}},
      {"LF CR", "\n\r", {0, 1}},
      {"LF LF", "\n\n", {0, 1}},
      {"CR CR", "\r\r", {0, 1}},
  };
  LineScanner scanner;
  for (const auto& c : cases) {
    for (std::size_t at = 0; at < 390; ++at) {
      std::string data(400, 'x');
      data.replace(at, 2, c.pair);
      Scanned expected{400, {}};
      for (std::size_t end : c.ends) expected.stops.push_back(at + end);
      expected.stops.push_back(400);
      ASSERT_EQ(ScanWith(scanner, data), expected) << c.name << " at " << at;
    }
  }
}

TEST(LineScanner, EndByteAtEveryPositionOfABlock) {
  // Lines of 6 bytes and CR LF, of 7 and LF; the 0x1A at each position of
  // the first two blocks and the start of a third. Nothing behind it is
  // listed.
  std::string lines;
  while (lines.size() < 400) lines += "abcdef\r\nabcdefg\n";
  LineScanner scanner;
  for (std::size_t at = 0; at < 300; ++at) {
    std::string data = lines;
    data[at] = kEnd;
    Scanned scanned = ScanWith(scanner, data);
    ASSERT_EQ(scanned.length, at);
    ASSERT_EQ(scanned, Expected(data)) << "0x1A at " << at;
  }
}

TEST(LineScanner, FullBuffers) {
  // One scanner for all, its list made for a short buffer first: it grows
  // with the buffers it is given.
  LineScanner scanner;
  EXPECT_EQ(ScanWith(scanner, "a\r\n"), Expected("a\r\n"));
  for (const std::string& unit : {"\r"s, "\n"s, "\r\n"s, "\n\r"s}) {
    std::string data;
    while (data.size() < 4096) data += unit;
    EXPECT_EQ(ScanWith(scanner, data), Expected(data));
  }
}

}  // namespace
}  // namespace zvsw
