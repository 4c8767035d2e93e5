/*
 * Checks the conversions between code page 437 bytes and Unicode in both directions. Going out, a
 * byte becomes its screen glyph, appended to a string as UTF-8 or returned as a code point; coming
 * back, a character becomes its byte, or -1 when the code page lacks it. The two directions are
 * not mirror images below 0x80: byte 0x01 gives U+263A, but U+263A gives -1, while a tab gives
 * 0x09.
 */
#include "ground/cp437.h"

#include <gtest/gtest.h>

#include <set>

namespace zvsw {
namespace {

TEST(Cp437Test, GlyphsOfTheScreenTextsAndTheControlRange) {
  struct Case {
    unsigned char byte;
    const char* utf8;
  };
  const Case cases[] = {
      {0x41, "A"},      {0x5C, "\\"},     {0x81, "\u00FC"},  // ü
      {0xE1, "\u00DF"},                                      // ß
      {0xC9, "\u2554"}, {0xCD, "\u2550"}, {0xBB, "\u2557"}, {0xBA, "\u2551"}, {0xC8, "\u255A"},
      {0xBC, "\u255D"}, {0xDA, "\u250C"}, {0xC4, "\u2500"}, {0xBF, "\u2510"}, {0xB3, "\u2502"},
      {0xC0, "\u2514"}, {0xD9, "\u2518"}, {0x00, " "},      {0x01, "\u263A"}, {0x0D, "\u266A"},
      {0x1B, "\u2190"}, {0x7F, "\u2302"}, {0x9E, "\u20A7"}, {0xFF, "\u00A0"},
  };
  for (const Case& c : cases) {
    std::string out;
    // The string is built with a length of one, so that byte 0x00 arrives as a byte and not as an
    // empty text.
    AppendCp437AsUtf8(out, std::string(1, static_cast<char>(c.byte)));
    EXPECT_EQ(out, c.utf8) << "byte " << int{c.byte};
  }
}

TEST(Cp437Test, EveryByteButNulHasItsOwnGlyph) {
  std::set<char32_t> seen;
  // Starts at 1 because NUL shows as a space and would collide with 0x20. A repeated glyph makes
  // insert return false in `second`.
  for (int byte = 1; byte < 256; ++byte) {
    EXPECT_TRUE(seen.insert(Cp437ToUnicode(static_cast<unsigned char>(byte))).second)
        << "byte " << byte;
  }
}

TEST(Cp437Test, TextKeepsItsByteOrder) {
  std::string out = "x";
  AppendCp437AsUtf8(out, "F\x81r DOS");
  EXPECT_EQ(out, "xF\xC3\xBCr DOS");
}

TEST(Cp437Test, CharactersBackToTheirBytes) {
  const struct {
    char32_t character;
    int byte;
  } cases[] = {
      {U'A', 0x41},
      {U'\t', 0x09},
      {U'\0', 0x00},
      {U'\x7F', 0x7F},
      {U'\u00E4', 0x84},  // ä
      {U'\u00DF', 0xE1},  // ß
      {U'\u00BD', 0xAB},  // ½
      {U'\u2550', 0xCD},  // ═
      {U'\u00C7', 0x80},
      {U'\u00A0', 0xFF},
      {U'\u25A0', 0xFE},
      {U'\u03B1', 0xE0},
      {U'\u20A7', 0x9E},
      // Missing from the code page: the euro sign, the dash, German quotes,
      // an emoji, o with double acute, a C1 control.
      {U'\u20AC', -1},
      {U'\u2013', -1},
      {U'\u201E', -1},
      {U'\u201C', -1},
      {U'\U0001F600', -1},
      {U'\u0151', -1},
      {U'\u0080', -1},
      // Glyphs the screen shows for control bytes are no characters of it.
      {U'\u00A7', -1},
      {U'\u263A', -1},
      {U'\u2192', -1},
      {U'\u266A', -1},
      {U'\u2302', -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(UnicodeToCp437(c.character), c.byte) << "U+" << std::hex << int(c.character);
  }
}

TEST(Cp437Test, EveryHighByteComesBackFromItsCharacter) {
  // Starts at 0x80 because the glyphs of control bytes are refused on the way back.
  for (int byte = 0x80; byte < 0x100; ++byte) {
    EXPECT_EQ(UnicodeToCp437(Cp437ToUnicode(static_cast<unsigned char>(byte))), byte);
  }
}

}  // namespace
}  // namespace zvsw
