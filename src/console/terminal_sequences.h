// The control sequences (ECMA-48 / ANSI) the terminal console sends.
#pragma once

#include <string>

#include "console/text_console.h"

namespace zvsw {

// Resets every attribute, then selects the colours. The palette numbers count
// blue 1, green 2, red 4 while the terminal's count red 1, green 2, blue 4;
// bright foregrounds 8-15 use SGR 90-97, never bold.
std::string ColourSequence(TextAttribute colour);

// Moves the cursor to row 1-25, column 1-80.
std::string CursorSequence(int row, int column);

inline constexpr char kEraseScreenSequence[] = "\x1b[2J";
inline constexpr char kDefaultAttributesSequence[] = "\x1b[0m";

}  // namespace zvsw
