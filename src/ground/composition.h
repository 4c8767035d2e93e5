// Letters written with combining marks, as some editors and the file names
// of macOS write them ("u" followed by U+0308 for "ü"), and the code page
// 437 characters they stand for: Unicode's canonical composition (NFC) of
// such a sequence, where it lands in the code page.
#pragma once

#include <string_view>

namespace zvsw {

// Whether a character is a combining mark that belongs to the character in
// front of it: the blocks of combining diacritical marks (U+0300-U+036F,
// U+1AB0-U+1AFF, U+1DC0-U+1DFF, U+20D0-U+20FF, U+FE20-U+FE2F).
bool IsCombiningMark(char32_t character);

// The code page 437 byte of `base` followed by the combining marks `marks`
// (none, or any number), or -1 when the sequence is canonically equal to no
// single character of the code page. Without marks it is the byte of the
// character itself, or of the one it is canonically equal to (the angstrom
// sign U+212B is "Å", the ohm sign U+2126 "Ω"). With one mark it is the
// code page's precomposed letter ("u" U+0308 is "ü", 0x81; "A" U+030A "Å",
// 0x8F). Every such letter of the code page takes exactly one mark, so a
// sequence of two or more marks never lands in it.
int ComposedCp437(char32_t base, std::u32string_view marks);

}  // namespace zvsw
