/*
 * Checks the sequence builders against literal SGR numbers for all 128 colour pairs, and against
 * two cursor positions. The expected colours are written out, so a wrong entry in the builder's
 * table shows as a mismatch.
 */
#include "console/terminal_sequences.h"

#include <gtest/gtest.h>

namespace zvsw {
namespace {

TEST(TerminalSequencesTest, EveryPaletteForegroundAndBackground) {
  // Palette order black, blue, green, cyan, red, magenta, brown, grey.
  const int foreground_sgr[16] = {30, 34, 32, 36, 31, 35, 33, 37, 90, 94, 92, 96, 91, 95, 93, 97};
  const int background_sgr[8] = {40, 44, 42, 46, 41, 45, 43, 47};
  for (int fg = 0; fg < 16; ++fg) {
    for (int bg = 0; bg < 8; ++bg) {
      EXPECT_EQ(ColourSequence({fg, bg}), "\x1b[0;" + std::to_string(foreground_sgr[fg]) + ";" +
                                              std::to_string(background_sgr[bg]) + "m")
          << fg << " on " << bg;
    }
  }
}

TEST(TerminalSequencesTest, CursorPositionIsRowThenColumn) {
  EXPECT_EQ(CursorSequence(1, 1), "\x1b[1;1H");
  // Unequal numbers tell row from column; 1;1 would pass even if they were swapped.
  EXPECT_EQ(CursorSequence(19, 80), "\x1b[19;80H");
}

}  // namespace
}  // namespace zvsw
