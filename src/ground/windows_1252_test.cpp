/*
 * Checks single Windows-1252 bytes against their Unicode characters: ASCII and bytes from 0xA0
 * keep their number, those from 0x80 to 0x9F are looked up in a table, and the five undefined ones
 * give U+FFFD.
 */
#include "ground/windows_1252.h"

#include <gtest/gtest.h>

namespace zvsw {
namespace {

TEST(Windows1252Test, UmlautsQuotesAndTheUndefinedBytes) {
  const struct {
    unsigned char byte;
    char32_t character;
  } cases[] = {
      {'A', U'A'},       {0xE4, U'\u00E4'}, {0xF6, U'\u00F6'}, {0xFC, U'\u00FC'}, {0xDF, U'\u00DF'},
      {0xC4, U'\u00C4'}, {0xD6, U'\u00D6'}, {0xDC, U'\u00DC'}, {0xA0, U'\u00A0'}, {0xFF, U'\u00FF'},
      {0x80, U'\u20AC'}, {0x84, U'\u201E'}, {0x93, U'\u201C'}, {0x96, U'\u2013'}, {0x9F, U'\u0178'},
      {0x81, U'\uFFFD'}, {0x8D, U'\uFFFD'}, {0x8F, U'\uFFFD'}, {0x90, U'\uFFFD'}, {0x9D, U'\uFFFD'},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Windows1252ToUnicode(c.byte), c.character) << "byte " << int{c.byte};
  }
}

}  // namespace
}  // namespace zvsw
