// The characters a user takes for a blank without seeing the difference: a
// tab, a no-break space typed with AltGr+Space or copied from a web page, the
// other spaces of Unicode, and the byte-order mark that joining two files
// saved with one leaves inside the text. Only the blank (0x20) parts a
// keyword from its value; these tell why a line did not do as meant.
#pragma once

#include <cstddef>
#include <string_view>

namespace zvsw {

// The length of the blank, tab or other space at the front of `bytes`, and
// through `character` which one it is; 0 when there is none. A line may be
// UTF-8 or code page 437: the UTF-8 forms of U+00A0, U+2000 to U+200B,
// U+202F, U+3000 and U+FEFF count, and so does the byte 0xFF, the no-break
// space of code page 437 (given as U+00A0), which UTF-8 never holds.
std::size_t SpaceAt(std::string_view bytes, char32_t& character);

}  // namespace zvsw
