/*
 * Checks the code page 437 conversion in three ways: single glyphs against a table, the UTF-8
 * encoder by itself, and a whole string through both.
 */
#include "console/cp437.h"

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
    // The counted constructor keeps byte 0x00 as a string of length one; taken as a C string it
    // would be empty and append nothing.
    AppendCp437AsUtf8(out, std::string(1, static_cast<char>(c.byte)));
    EXPECT_EQ(out, c.utf8) << "byte " << int{c.byte};
  }
}

TEST(Cp437Test, EveryByteButNulHasItsOwnGlyph) {
  std::set<char32_t> seen;
  // Starts at 1 because 0x00 shows the same blank as 0x20; 0xFF can stay in, since its U+00A0 is a
  // different character.
  for (int byte = 1; byte < 256; ++byte) {
    EXPECT_TRUE(seen.insert(Cp437ToUnicode(static_cast<unsigned char>(byte))).second)
        << "byte " << byte;
  }
}

TEST(Cp437Test, Utf8FormsOfEveryLength) {
  std::string out;
  AppendUtf8(out, U'A');
  AppendUtf8(out, U'\u00FC');
  AppendUtf8(out, U'\u2554');
  AppendUtf8(out, U'\U0001F600');
  EXPECT_EQ(out, "A\xC3\xBC\xE2\x95\x94\xF0\x9F\x98\x80");
}

TEST(Cp437Test, TextKeepsItsByteOrder) {
  // The "x" shows that text already in the string survives.
  std::string out = "x";
  AppendCp437AsUtf8(out, "F\x81r DOS");
  EXPECT_EQ(out, "xF\xC3\xBCr DOS");
}

}  // namespace
}  // namespace zvsw
