#include "config/code_page_line.h"

#include <gtest/gtest.h>

#include <string>

#include "config/text_error.h"

namespace zvsw {
namespace {

using namespace std::string_literals;

TEST(CodePageLine, EachLineByItsOwnBytes) {
  const struct {
    const char* name;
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
  };
  CodePageLine convert;
  for (const auto& c : cases) EXPECT_EQ(convert.Of(c.line), c.cp437) << c.name;
}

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
      ADD_FAILURE() << c.line;
    } catch (const TextError& error) {
      EXPECT_EQ(error.code(), kBadCharacter);
      EXPECT_EQ(error.kind(), TextError::Kind::kNotInCodePage);
      EXPECT_EQ(error.column(), c.column) << c.line;
      EXPECT_EQ(error.character(), c.character) << c.line;
    }
  }
}

}  // namespace
}  // namespace zvsw
