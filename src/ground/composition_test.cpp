#include "ground/composition.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

#include "ground/cp437.h"

namespace zvsw {
namespace {

// The canonical decomposition of every byte 0x80 to 0xFF of code page 437
// whose character has one, as Unicode's UnicodeData.txt gives it: a letter
// and one mark. The other bytes' characters have none.
struct Decomposition {
  int byte;
  char32_t base;
  char32_t mark;
};
constexpr Decomposition kDecompositions[] = {
    {0x80, U'C', 0x0327},  // Ç
    {0x81, U'u', 0x0308},  // ü
    {0x82, U'e', 0x0301},  // é
    {0x83, U'a', 0x0302},  // â
    {0x84, U'a', 0x0308},  // ä
    {0x85, U'a', 0x0300},  // à
    {0x86, U'a', 0x030A},  // å
    {0x87, U'c', 0x0327},  // ç
    {0x88, U'e', 0x0302},  // ê
    {0x89, U'e', 0x0308},  // ë
    {0x8A, U'e', 0x0300},  // è
    {0x8B, U'i', 0x0308},  // ï
    {0x8C, U'i', 0x0302},  // î
    {0x8D, U'i', 0x0300},  // ì
    {0x8E, U'A', 0x0308},  // Ä
    {0x8F, U'A', 0x030A},  // Å
    {0x90, U'E', 0x0301},  // É
    {0x93, U'o', 0x0302},  // ô
    {0x94, U'o', 0x0308},  // ö
    {0x95, U'o', 0x0300},  // ò
    {0x96, U'u', 0x0302},  // û
    {0x97, U'u', 0x0300},  // ù
    {0x98, U'y', 0x0308},  // ÿ
    {0x99, U'O', 0x0308},  // Ö
    {0x9A, U'U', 0x0308},  // Ü
    {0xA0, U'a', 0x0301},  // á
    {0xA1, U'i', 0x0301},  // í
    {0xA2, U'o', 0x0301},  // ó
    {0xA3, U'u', 0x0301},  // ú
    {0xA4, U'n', 0x0303},  // ñ
    {0xA5, U'N', 0x0303},  // Ñ
};

TEST(Composition, EveryLetterWithEveryMarkLandsWhereUnicodeSays) {
  std::map<std::pair<char32_t, char32_t>, int> expected;
  for (const Decomposition& d : kDecompositions) {
    expected[{d.base, d.mark}] = d.byte;
    // The tone marks U+0340 and U+0341 are canonically the grave and acute.
    if (d.mark == 0x0300) expected[{d.base, 0x0340}] = d.byte;
    if (d.mark == 0x0301) expected[{d.base, 0x0341}] = d.byte;
  }
  // Each byte's decomposition gives the byte back, and nothing else gives
  // any byte: all letters with all marks of the block U+0300 to U+036F.
  for (char32_t base = 0; base < 0x80; ++base) {
    for (char32_t mark = 0x0300; mark <= 0x036F; ++mark) {
      const auto found = expected.find({base, mark});
      const int want = found == expected.end() ? -1 : found->second;
      EXPECT_EQ(ComposedCp437(base, std::u32string(1, mark)), want)
          << "U+" << std::hex << int(base) << " U+" << int(mark);
    }
  }
  // Composed or not, the letter is one byte of the code page.
  for (const Decomposition& d : kDecompositions) {
    EXPECT_EQ(UnicodeToCp437(Cp437ToUnicode(static_cast<unsigned char>(d.byte))), d.byte);
  }
}

TEST(Composition, SequencesAndSingleCharacters) {
  const struct {
    const char* name;
    std::u32string sequence;
    int byte;
  } cases[] = {
      {"a character of the code page", U"\u00FC", 0x81},
      {"ASCII", U"u", 'u'},
      {"a character the code page lacks", U"\u0151", -1},
      {"a letter with a mark the code page lacks", U"q\u0308", -1},
      {"o with double acute, decomposed", U"o\u030B", -1},
      {"two marks: u with diaeresis and acute", U"u\u0308\u0301", -1},
      {"the same mark twice", U"a\u0308\u0308", -1},
      {"a precomposed letter and one more mark", U"\u00FC\u0301", -1},
      {"a mark after a character the code page lacks", U"\u0151\u0308", -1},
      {"a mark alone", U"\u0308", -1},
      {"acute tone mark, canonically the acute accent", U"e\u0341", 0x82},
      {"grave tone mark, canonically the grave accent", U"a\u0340", 0x85},
      {"angstrom sign", U"\u212B", 0x8F},
      {"ohm sign", U"\u2126", 0xEA},
      {"kelvin sign", U"\u212A", 'K'},
      {"Greek question mark", U"\u037E", ';'},
      {"Greek ano teleia", U"\u0387", 0xFA},
      {"Greek varia", U"\u1FEF", '`'},
      {"angstrom sign with a mark", U"\u212B\u0301", -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ComposedCp437(c.sequence.front(), std::u32string_view(c.sequence).substr(1)), c.byte)
        << c.name;
  }
}

TEST(Composition, MarksAreTheCombiningBlocks) {
  for (char32_t c : {0x0300, 0x0308, 0x036F, 0x1AB0, 0x1DC0, 0x20D0, 0x20FF, 0xFE20, 0xFE2F}) {
    EXPECT_TRUE(IsCombiningMark(c)) << std::hex << int(c);
  }
  for (char32_t c : {0x02FF, 0x0370, 0x00A8, 0x00B4, 0x1AAF, 0x20CF, 0xFE1F, 0xFE30, 0x0041}) {
    EXPECT_FALSE(IsCombiningMark(c)) << std::hex << int(c);
  }
}

}  // namespace
}  // namespace zvsw
