/*
 * Checks the UTF-8 encoder, the decoder, the search for high bytes and the test of whole texts.
 * Expected bytes are written as hex escapes, so the results do not depend on how the source is
 * encoded.
 */
#include "ground/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace zvsw {
namespace {

TEST(Utf8, FormsOfEveryLength) {
  std::string out;
  AppendUtf8(out, U'A');
  AppendUtf8(out, U'\u00FC');
  AppendUtf8(out, U'\u2554');
  AppendUtf8(out, U'\U0001F600');
  EXPECT_EQ(out, "A\xC3\xBC\xE2\x95\x94\xF0\x9F\x98\x80");
}

TEST(Utf8, DecodesOnlyValidUtf8) {
  // The accepted rows sit on the borders between lengths, the refused ones just past them: E0 9F
  // BF would be U+07FF in three bytes, F0 8F BF BF would be U+FFFF in four, and ED BF BF is the
  // surrogate U+DFFF.
  const struct {
    std::string bytes;
    std::size_t length;
    char32_t character;
  } cases[] = {
      {"A", 1, U'A'},
      {"\xC2\x80", 2, U'\u0080'},
      {"\xDF\xBF", 2, U'\u07FF'},
      {"\xE0\xA0\x80", 3, U'\u0800'},
      {"\xEF\xBF\xBF", 3, U'\uFFFF'},
      {"\xF0\x90\x80\x80", 4, U'\U00010000'},
      {"\xF4\x8F\xBF\xBF", 4, U'\U0010FFFF'},
      {"", 0, 0},
      {"\x80", 0, 0},
      {"\xC1\xBF", 0, 0},
      {"\xE0\x9F\xBF", 0, 0},
      {"\xF0\x8F\xBF\xBF", 0, 0},
      {"\xED\xBF\xBF", 0, 0},
      {"\xF8\x88\x80\x80\x80", 0, 0},
      {"\xE2\x82", 0, 0},
      {"\xE2\x82x", 0, 0},
  };
  for (const auto& c : cases) {
    char32_t character = 0;
    EXPECT_EQ(DecodeUtf8Character(c.bytes, character), c.length) << c.bytes;
    // After a refusal the character is unspecified, so it is compared only for valid forms.
    if (c.length > 0) {
      EXPECT_EQ(character, c.character) << c.bytes;
    }
  }
}

// A high byte is found at every place of texts of every length around the
// eight bytes taken at a time.
TEST(Utf8, HighByteAtEveryPlace) {
  // Sizes up to 17 cover texts below one word, whole multiples of eight, and a last word that
  // overlaps.
  for (std::size_t size = 0; size <= 17; ++size) {
    std::string text(size, 'a');
    EXPECT_FALSE(HasHighByte(text)) << size;
    for (std::size_t at = 0; at < size; ++at) {
      text[at] = '\x80';
      EXPECT_TRUE(HasHighByte(text)) << size << " " << at;
      text[at] = 'a';
    }
  }
}

TEST(Utf8, WholeTextsOfValidUtf8) {
  EXPECT_TRUE(IsUtf8(""));
  EXPECT_TRUE(IsUtf8("Pseudo M\xC3\xBCller \xE2\x82\xAC"));
  EXPECT_FALSE(IsUtf8("Pseudo M\xFCller"));  // Windows-1252
  EXPECT_FALSE(IsUtf8("ok \xE2\x82"));       // cut short at the end
}

}  // namespace
}  // namespace zvsw
