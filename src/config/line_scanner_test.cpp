#include "config/line_scanner.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace zvsw {
namespace {

using namespace std::string_literals;

constexpr char kCr = '\r';
constexpr char kEnd = '\x1a';

struct Scanned {
  std::size_t length;
  std::vector<std::size_t> stops;  // the list up to and with its end entry

  bool operator==(const Scanned&) const = default;
};

Scanned ScanWith(LineScanner& scanner, const std::string& data) {
  Scanned scanned;
  scanned.length = scanner.Scan(data.data(), data.size());
  for (std::size_t k = 0;; ++k) {
    scanned.stops.push_back(scanner.Stop(k));
    if (scanned.stops.back() >= scanned.length) break;
  }
  return scanned;
}

// The same, byte by byte.
Scanned Expected(const std::string& data) {
  Scanned expected;
  expected.length = data.find(kEnd) == std::string::npos ? data.size() : data.find(kEnd);
  for (std::size_t i = 0; i < expected.length; ++i) {
    if (data[i] == kCr) expected.stops.push_back(i);
  }
  expected.stops.push_back(expected.length);
  return expected;
}

TEST(LineScanner, ListsTheCrsInFrontOfTheFirstEndByte) {
  // Buffers of every size up to a little more than two blocks of 128 bytes,
  // of CRs among LF, NUL, letters and bytes next to the two that count
  // (0x0C, 0x0E, 0x8D, 0x1B, 0x9A); one scanner for all, so that nothing of
  // a longer buffer may remain in the list of a shorter one.
  const std::string alphabet = "\r\r\r\n\x0c\x0e\x8d\x1b\x9a\xff\0xy"s;
  LineScanner scanner(300);
  std::uint32_t state = 12345;
  for (std::size_t size = 0; size <= 300; ++size) {
    for (int round = 0; round < 4; ++round) {
      std::string data(size, 'x');
      for (char& c : data) {
        state = state * 1103515245 + 12345;
        c = alphabet[(state >> 16) % alphabet.size()];
      }
      // An end byte in one buffer of four, at a place drawn as well.
      if (round == 3 && size > 0) data[(state >> 8) % size] = kEnd;
      ASSERT_EQ(ScanWith(scanner, data), Expected(data)) << size << " bytes, round " << round;
    }
  }
}

TEST(LineScanner, OnlyTheCrIsALineEnd) {
  // A full block of one byte value: every position listed for CR (more than
  // two in each 64 bytes), none for any other value; 0x1A ends the data at 0.
  LineScanner scanner(128);
  for (int value = 0; value < 256; ++value) {
    std::string data(128, static_cast<char>(value));
    Scanned scanned = ScanWith(scanner, data);
    if (value == kCr) {
      EXPECT_EQ(scanned.stops.size(), 129u);
      EXPECT_EQ(scanned.stops[127], 127u);
    } else if (value == kEnd) {
      EXPECT_EQ(scanned, (Scanned{0, {0}}));
    } else {
      EXPECT_EQ(scanned, (Scanned{128, {128}})) << "byte " << value;
    }
  }
}

TEST(LineScanner, EndByteAtEveryPositionOfABlock) {
  // Lines of 7 bytes and CR; the 0x1A at each position of the first two
  // blocks and the start of a third. Nothing behind it is listed.
  std::string lines;
  while (lines.size() < 400) lines += "abcdefg\r";
  LineScanner scanner(lines.size());
  for (std::size_t at = 0; at < 300; ++at) {
    std::string data = lines;
    data[at] = kEnd;
    Scanned scanned = ScanWith(scanner, data);
    ASSERT_EQ(scanned.length, at);
    ASSERT_EQ(scanned, Expected(data)) << "0x1A at " << at;
  }
}

TEST(LineScanner, FullBufferOfCrs) {
  std::string data(4096, kCr);
  LineScanner scanner(data.size());
  Scanned scanned = ScanWith(scanner, data);
  EXPECT_EQ(scanned, Expected(data));
}

}  // namespace
}  // namespace zvsw
