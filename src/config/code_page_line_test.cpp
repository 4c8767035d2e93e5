/*
 * Pins down how a configuration line is taken to code page 437 and how its length there is
 * counted. Tables of byte strings go through one converter per test: first the lines that come
 * back, converted or unchanged, then those that raise an error, with the column and the character
 * sequence it reports. The last test ties CodePageLength to Of(), since the two must agree on each
 * line that converts. Non-ASCII input is spelled as byte escapes, so the cases do not depend on
 * how an editor saves the source.
 */
#include "config/code_page_line.h"

#include <gtest/gtest.h>

#include <string>

#include "config/text_error.h"

namespace zvsw {
namespace {

using namespace std::string_literals;

// A line that fails to decode comes back whole, even when its start could be converted: ToCodePage
// gives nothing, and Of() then returns its argument before it looks at a missing character. So
// "\xE2\x82\xAC \xFF" raises no error, although the code page lacks U+20AC.
TEST(CodePageLine, EachLineByItsOwnBytes) {
  const struct {
    const char* name;
    // A std::string, so that a case can hold a NUL: with the s suffix the literal keeps its full
    // length instead of ending at the first NUL.
    std::string line;
    std::string cp437;
  } cases[] = {
      {"ASCII stays", "Pseudo Zorvik,Die Mailbox", "Pseudo Zorvik,Die Mailbox"},
      {"empty", "", ""},
      {"controls and NUL stay", "a\0\t\x7f"s, "a\0\t\x7f"s},
      {"UTF-8 umlauts", "Pseudo Zorvik,Die Mailbox am Flu\xC3\x9F",
       "Pseudo Zorvik,Die Mailbox am Flu\xE1"},
      {"two-, three-byte forms", "\xC3\xA4 \xC2\xBD \xE2\x95\x90 \xC2\xA0", "\x84 \xAB \xCD \xFF"},
      {"code page 437 umlauts are no UTF-8", "Flu\xE1 \x84\x94\x81", "Flu\xE1 \x84\x94\x81"},
      {"a stray continuation byte", "ab\x9F", "ab\x9F"},
      {"a form cut short at the end", "\xC3\xA4\xC3", "\xC3\xA4\xC3"},
      {"an overlong form", "\xC0\xAF", "\xC0\xAF"},
      {"a surrogate", "\xED\xA0\x80", "\xED\xA0\x80"},
      {"above U+10FFFF", "\xF4\x90\x80\x80", "\xF4\x90\x80\x80"},
      {"invalid after a character the code page lacks", "\xE2\x82\xAC \xFF", "\xE2\x82\xAC \xFF"},
      // The one way a code page 437 line is misread: it happens to be UTF-8.
      {"\xC3\x84 as code page 437 bytes", "\xC3\x84", "\x8E"},
      // Letters with a combining mark, as macOS writes them, become the
      // code page's letter.
      {"u U+0308", "Pseudo M\x75\xCC\x88ller", "Pseudo M\x81ller"},
      {"e U+0301, A U+030A, n U+0303", "e\xCC\x81 A\xCC\x8A n\xCC\x83", "\x82 \x8F \xA4"},
      {"decomposed beside precomposed", "\xC3\xBC u\xCC\x88", "\x81 \x81"},
      {"a mark at the end of the line", "xa\xCC\x88", "x\x84"},
      {"the angstrom sign", "\xE2\x84\xAB", "\x8F"},
  };
  // Shared by all cases, so text left over from an earlier conversion would show up in a later
  // one.
  CodePageLine convert;
  for (const auto& c : cases) EXPECT_EQ(convert.Of(c.line), c.cp437) << c.name;
}

// In the third case "Pseudo " takes columns 1 to 7, the three umlauts 8 to 10, the comma 11 and
// the blank 12, which puts U+201E at 13; counted in bytes it would be 16.
TEST(CodePageLine, ACharacterTheCodePageLacksFailsWithItsColumn) {
  const struct {
    std::string line;
    std::size_t column;
    char32_t character;
  } cases[] = {
      {"ClkCol \xE2\x82\xAC", 8, U'\u20AC'},
      {"\xE2\x80\x93", 1, U'\u2013'},
      // Columns count characters, not bytes; the first missing one counts.
      {"Pseudo \xC3\xA4\xC3\xB6\xC3\xBC, \xE2\x80\x9E"
       "a\xE2\x80\x9C",
       13, U'\u201E'},
      {"x\xF0\x9F\x98\x80y\xC5\x91", 2, U'\U0001F600'},
      {"a\xC2\xA7", 2, U'\u00A7'},
  };
  CodePageLine convert;
  for (const auto& c : cases) {
    try {
      convert.Of(c.line);
      // Reached only when Of() returns, which fails the case.
      ADD_FAILURE() << c.line;
    } catch (const TextError& error) {
      EXPECT_EQ(error.code(), kBadCharacter);
      EXPECT_EQ(error.kind(), TextError::Kind::kNotInCodePage);
      EXPECT_EQ(error.column(), c.column) << c.line;
      EXPECT_EQ(error.character(), c.character) << c.line;
    }
  }
}

// The column is that of the base character, yet marks before it count too: in "u U+0308 o U+030B"
// the o is the third character.
TEST(CodePageLine, ALetterWithMarksTheCodePageLacksFailsAsAWhole) {
  const struct {
    const char* name;
    std::string line;
    std::size_t column;
    std::u32string characters;
  } cases[] = {
      {"q U+0308", "Pseudo q\xCC\x88x", 8, U"q\u0308"},
      {"two marks", "u\xCC\x88\xCC\x81", 1, U"u\u0308\u0301"},
      {"a mark on a letter that has it already", "\xC3\xBC\xCC\x88", 1, U"\u00FC\u0308"},
      {"a mark at the start of the line", "\xCC\x88u", 1, U"\u0308"},
      {"a mark on a blank", "a \xCC\x88", 2, U" \u0308"},
      {"o U+030B after u U+0308", "u\xCC\x88o\xCC\x8B", 3, U"o\u030B"},
      {"the first of two", "o\xCC\x8B\xE2\x82\xAC", 1, U"o\u030B"},
  };
  CodePageLine convert;
  for (const auto& c : cases) {
    try {
      convert.Of(c.line);
      ADD_FAILURE() << c.name;
    } catch (const TextError& error) {
      EXPECT_EQ(error.kind(), TextError::Kind::kNotInCodePage) << c.name;
      EXPECT_EQ(error.column(), c.column) << c.name;
      EXPECT_TRUE(error.characters() == c.characters) << c.name;
      EXPECT_FALSE(error.cut()) << c.name;
    }
  }
  // A letter with more marks than are kept.
  std::string many = "x";
  // One letter and 20 marks make a sequence of 21 characters.
  for (int i = 0; i < 20; ++i) many += "\xCC\x88";
  try {
    convert.Of(many);
    ADD_FAILURE();
  } catch (const TextError& error) {
    EXPECT_EQ(error.characters().size(), TextError::kMaxCharacters);
    EXPECT_TRUE(error.cut());
  }
}

TEST(CodePageLine, LengthInCodePage437) {
  const struct {
    const char* name;
    std::string line;
    std::size_t length;
    bool converts;  // Of() makes a line of that length
  } cases[] = {
      {"ASCII", "ClkCol 14,1", 11, true},
      {"code page 437", "Flu\xE1 \x84", 6, true},
      {"UTF-8", "Flu\xC3\x9F \xE2\x95\x90", 6, true},
      {"letters with a mark",
       "u\xCC\x88"
       "e\xCC\x81",
       2, true},
      {"not UTF-8: its bytes", "\xC3\xA4\x84", 3, true},
      {"characters the code page lacks, one each", "\xE2\x82\xAC\xF0\x9F\x98\x80", 2, false},
      {"a letter with marks the code page lacks, one each", "q\xCC\x88\xCC\x81", 3, false},
  };
  CodePageLine convert;
  for (const auto& c : cases) {
    EXPECT_EQ(CodePageLength(c.line), c.length) << c.name;
    // For the other cases Of() raises TextError, so only their length can be checked.
    if (c.converts) {
      EXPECT_EQ(convert.Of(c.line).size(), c.length) << c.name;
    }
  }
}

}  // namespace
}  // namespace zvsw
