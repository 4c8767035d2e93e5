// A configuration line in the character set of the header, code page 437.
// Editors of today save UTF-8; the header is read by a compiler of the DOS
// world and what it shows ends up on code page 437 screens. Each line is
// judged on its own, as the reader streams and a file edited in two editors
// mixes both: a line that is valid UTF-8 and holds a byte above 0x7F is
// UTF-8; any other line, code page 437 with its umlauts among them (whose
// bytes do not form UTF-8), stays as it is.
#pragma once

#include <string>
#include <string_view>

namespace zvsw {

class CodePageLine {
 public:
  // The line in code page 437: the line itself, or its characters as their
  // code page 437 bytes (UnicodeToCp437), held here until the next call.
  // Raises TextError (kBadCharacter) at the first character that the code
  // page lacks, with its column.
  std::string_view Of(std::string_view line);

 private:
  std::string text_;
};

}  // namespace zvsw
