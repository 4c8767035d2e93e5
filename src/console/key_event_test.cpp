#include "console/key_event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zvsw {
namespace {

struct Case {
  std::string bytes;
  std::size_t length;  // 0: one more byte is needed
};

void ExpectLengths(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    std::string shown;
    for (char byte : c.bytes) shown += std::to_string(static_cast<unsigned char>(byte)) + " ";
    EXPECT_EQ(KeyEventLength(c.bytes), c.length) << "bytes " << shown;
  }
}

TEST(KeyEventTest, SingleBytesAndUtf8Characters) {
  ExpectLengths({
      {"a", 1},
      {"ab", 1},
      {"\r", 1},
      {"\x7f", 1},
      {"\xc3", 0},
      {"\xc3\xbc", 2},
      {"\xc3\xbcx", 2},
      {"\xe2\x82", 0},
      {"\xe2\x82\xac", 3},
      {"\xf0\x9f\x98", 0},
      {"\xf0\x9f\x98\x80", 4},
      // Broken characters: a stray continuation byte, a lead byte that is
      // never used, a character cut off by the next key.
      {"\x80", 1},
      {"\xc0", 1},
      {"\xff", 1},
      {"\xc3"
       "a",
       1},
      {"\xe2\x82"
       "a",
       2},
  });
}

TEST(KeyEventTest, FunctionAndCursorKeysAreWholeSequences) {
  ExpectLengths({
      {"\x1b", 0},
      {"\x1b[", 0},
      {"\x1b[A", 3},
      {"\x1b[Ax", 3},
      {"\x1b[1", 0},
      {"\x1b[15", 0},
      {"\x1b[15~", 5},
      {"\x1b[15~y", 5},
      {"\x1b[1;5", 0},
      {"\x1b[1;5C", 6},
      {"\x1b[[", 0},
      {"\x1b[[A", 4},
      {"\x1bO", 0},
      {"\x1bOP", 3},
      {"\x1bOPq", 3},
      // A sequence cut off by a byte that cannot be part of it.
      {"\x1b[1\x1b", 3},
      {"\x1b[\x03", 2},
      {"\x1bO\x1b", 2},
  });
}

TEST(KeyEventTest, EscapeBeforeAnotherKey) {
  ExpectLengths({
      {"\x1bx", 2},
      {"\x1bxy", 2},
      {"\x1b\xc3", 0},
      {"\x1b\xc3\xbc", 3},
      {"\x1b\x1b", 1},
      {"\x1b\x1b[A", 1},
  });
}

}  // namespace
}  // namespace zvsw
