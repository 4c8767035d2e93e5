/*
 * Builds control sequences as plain strings and sends nothing; the numbers go in unchecked, so a
 * negative colour would index outside the table.
 */
#include "console/terminal_sequences.h"

namespace zvsw {
namespace {

// Terminal colour number of palette colours 0-7.
constexpr int kTerminalColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

}  // namespace

std::string ColourSequence(TextAttribute colour) {
  // Palette colour 12: 12 % 8 = 4, the table gives 1, and 90 + 1 = 91.
  const int foreground =
      (colour.foreground >= 8 ? 90 : 30) + kTerminalColour[colour.foreground % 8];
  const int background = 40 + kTerminalColour[colour.background % 8];
  return "\x1b[0;" + std::to_string(foreground) + ";" + std::to_string(background) + "m";
}

std::string CursorSequence(int row, int column) {
  return "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H";
}

}  // namespace zvsw
