#include "config/space_character.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zvsw {
namespace {

TEST(SpaceAt, BlanksTabsAndTheSpacesOfUnicode) {
  const struct {
    std::string bytes;
    std::size_t length;
    char32_t character;
  } cases[] = {
      {" x", 1, U' '},
      {"\tx", 1, U'\t'},
      {"\xFF"
       "ClkCol",
       1, U'\u00A0'},  // code page 437
      {"\xC2\xA0x", 2, U'\u00A0'},
      {"\xE2\x80\x80", 3, U'\u2000'},
      {"\xE2\x80\x83x", 3, U'\u2003'},
      {"\xE2\x80\x8A", 3, U'\u200A'},
      {"\xE2\x80\x8B", 3, U'\u200B'},
      {"\xE2\x80\xAF", 3, U'\u202F'},
      {"\xE3\x80\x80", 3, U'\u3000'},
      {"\xEF\xBB\xBF"
       "Col1",
       3, U'\uFEFF'},
  };
  for (const auto& c : cases) {
    char32_t character = 0;
    EXPECT_EQ(SpaceAt(c.bytes, character), c.length) << c.bytes;
    EXPECT_EQ(character, c.character) << c.bytes;
  }
}

TEST(SpaceAt, NothingElse) {
  for (const std::string& bytes : std::vector<std::string>{
           "", "x", "\n", "\r", std::string(1, '\0'),
           std::string("\xC2"),          // cut short
           std::string("\xC2\xA1"),      // ¡
           std::string("\xE2\x80\x8C"),  // zero-width non-joiner: no space
           std::string("\xE2\x80\x93"),  // en dash
           std::string("\xE2\x80\xA8"),  // line separator
           std::string("\xE3\x80\x81"),  // ideographic comma
           std::string("\xEF\xBB\xBE"),  // no character
           std::string("\xE0\x80\xA0"),  // a blank in too many bytes
           std::string("\x84nderung"),   // ä of code page 437
           std::string("\xA0"),          // á of code page 437
       }) {
    char32_t character = U'?';
    EXPECT_EQ(SpaceAt(bytes, character), 0u) << bytes;
    EXPECT_EQ(character, U'?') << bytes;
  }
}

}  // namespace
}  // namespace zvsw
