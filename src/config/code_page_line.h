// A configuration line in the character set of the header, code page 437.
// Editors of today save UTF-8; the header is read by a compiler of the DOS
// world and what it shows ends up on code page 437 screens. Each line is
// judged on its own, as the reader streams and a file edited in two editors
// mixes both: a line that is valid UTF-8 and holds a byte above 0x7F is
// UTF-8; any other line, code page 437 with its umlauts among them (whose
// bytes do not form UTF-8), stays as it is.
//
// A UTF-8 line is taken a character at a time, each with the combining marks
// that follow it ("u" U+0308, as macOS writes "ü"): such a sequence becomes
// the one code page 437 character it stands for (ComposedCp437).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zvsw {

class CodePageLine {
 public:
  // The line in code page 437: the line itself, or its characters as their
  // code page 437 bytes, held here until the next call. Raises TextError
  // (kBadCharacter) at the first character, or character with marks, that
  // the code page lacks, with its column and the whole sequence.
  std::string_view Of(std::string_view line);

 private:
  std::string text_;
};

// The length of the line in code page 437: the number of bytes Of() makes
// of it, for a line that is not UTF-8 its own length. A character, or a
// character with marks, that the code page lacks counts one for each
// character of it. This is the length the line limit counts, so that one
// text meets it alike in every form it is saved in.
std::size_t CodePageLength(std::string_view line);

}  // namespace zvsw
