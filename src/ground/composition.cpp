#include "ground/composition.h"

#include <array>

#include "ground/cp437.h"

namespace zvsw {
namespace {

// Every character of code page 437 that Unicode decomposes canonically into
// a letter and one mark (UnicodeData.txt): the letter, the mark and the
// character.
struct Composition {
  char32_t base;
  char32_t mark;
  char32_t composed;
};
constexpr std::array<Composition, 31> kCompositions = {{
    {U'C', 0x0327, 0x00C7}, {U'u', 0x0308, 0x00FC}, {U'e', 0x0301, 0x00E9}, {U'a', 0x0302, 0x00E2},
    {U'a', 0x0308, 0x00E4}, {U'a', 0x0300, 0x00E0}, {U'a', 0x030A, 0x00E5}, {U'c', 0x0327, 0x00E7},
    {U'e', 0x0302, 0x00EA}, {U'e', 0x0308, 0x00EB}, {U'e', 0x0300, 0x00E8}, {U'i', 0x0308, 0x00EF},
    {U'i', 0x0302, 0x00EE}, {U'i', 0x0300, 0x00EC}, {U'A', 0x0308, 0x00C4}, {U'A', 0x030A, 0x00C5},
    {U'E', 0x0301, 0x00C9}, {U'o', 0x0302, 0x00F4}, {U'o', 0x0308, 0x00F6}, {U'o', 0x0300, 0x00F2},
    {U'u', 0x0302, 0x00FB}, {U'u', 0x0300, 0x00F9}, {U'y', 0x0308, 0x00FF}, {U'O', 0x0308, 0x00D6},
    {U'U', 0x0308, 0x00DC}, {U'a', 0x0301, 0x00E1}, {U'i', 0x0301, 0x00ED}, {U'o', 0x0301, 0x00F3},
    {U'u', 0x0301, 0x00FA}, {U'n', 0x0303, 0x00F1}, {U'N', 0x0303, 0x00D1},
}};

// Characters that Unicode decomposes canonically into one other character
// that code page 437 has; composition never gives them back.
struct Singleton {
  char32_t character;
  char32_t equal;
};
constexpr std::array<Singleton, 8> kSingletons = {{
    {0x037E, U';'},    // Greek question mark
    {0x0387, 0x00B7},  // Greek ano teleia: middle dot
    {0x1FEF, U'`'},    // Greek varia
    {0x2126, 0x03A9},  // ohm sign: omega
    {0x212A, U'K'},    // kelvin sign
    {0x212B, 0x00C5},  // angstrom sign: A with ring
    {0x0340, 0x0300},  // combining grave tone mark: grave accent
    {0x0341, 0x0301},  // combining acute tone mark: acute accent
}};

char32_t Canonical(char32_t character) {
  for (const Singleton& singleton : kSingletons) {
    if (singleton.character == character) return singleton.equal;
  }
  return character;
}

}  // namespace

bool IsCombiningMark(char32_t character) {
  return (character >= 0x0300 && character <= 0x036F) ||
         (character >= 0x1AB0 && character <= 0x1AFF) ||
         (character >= 0x1DC0 && character <= 0x1DFF) ||
         (character >= 0x20D0 && character <= 0x20FF) ||
         (character >= 0xFE20 && character <= 0xFE2F);
}

int ComposedCp437(char32_t base, std::u32string_view marks) {
  if (marks.empty()) {
    const int byte = UnicodeToCp437(base);
    return byte >= 0 ? byte : UnicodeToCp437(Canonical(base));
  }
  if (marks.size() > 1) return -1;
  const char32_t mark = Canonical(marks.front());
  for (const Composition& composition : kCompositions) {
    if (composition.base == base && composition.mark == mark) {
      return UnicodeToCp437(composition.composed);
    }
  }
  return -1;
}

}  // namespace zvsw
