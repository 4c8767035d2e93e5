#include "console/terminal_output.h"

#include <gtest/gtest.h>

#include <string>

namespace zvsw {
namespace {

TEST(TerminalOutputTest, TextStopsAtTheLastColumnAndTheCursorStaysOnTheScreen) {
  TerminalOutput output;
  output.SetCursor(3, 78);
  output.SetColour(12, 0);
  output.WriteText("abcdef");
  output.WriteText("gh");
  output.SetColour(12, 0);
  output.SetCursor(30, 90);
  output.NewLine();
  output.WriteText("\xc9");
  output.ResetColours();
  EXPECT_EQ(output.pending(),
            "\x1b[3;78H\x1b[0;91;40m"
            "abc"
            "\x1b[25;80H\x1b[25;1H"
            "\xe2\x95\x94"
            "\x1b[0m");
}

// On a terminal of 20x60 the rows and columns beyond its edges are left
// out; the cursor is sent again where the text comes back into view.
TEST(TerminalOutputTest, SmallerTerminalLeavesOutWhatItCannotShow) {
  TerminalOutput output;
  output.SetTerminalSize(20, 60);
  output.SetCursor(2, 58);
  output.WriteText("abcdef");
  output.NewLine();
  output.WriteText("x");
  output.SetCursor(21, 1);
  output.WriteText("hidden");
  output.NewLine();
  output.SetCursor(4, 59);
  output.WriteText("yz");
  output.WriteText("!");
  output.SetCursor(5, 1);
  EXPECT_EQ(output.pending(),
            "\x1b[2;58H\x1b[0;37;40mabc"
            "\x1b[3;1Hx"
            "\x1b[4;59Hyz"
            "\x1b[5;1H");

  // Drawn again whole: what is pending is dropped, the cursor shown as near
  // to its cell as the terminal allows.
  ScreenGrid grid;
  grid.Clear();
  grid.SetCursor(1, 59);
  grid.SetColour({14, 1});
  grid.Put('A');
  grid.Put('B');
  grid.Put('C');
  grid.SetCursor(22, 70);
  output.DrawScreen(grid, {7, 0});
  EXPECT_EQ(output.pending(), "\x1b[0;37;40m\x1b[2J\x1b[1;59H\x1b[0;93;44mAB\x1b[20;60H");
  output.ClearPending();
  output.SetCursor(1, 1);
  output.WriteText("q");
  EXPECT_EQ(output.pending(), "\x1b[1;1Hq");
}

}  // namespace
}  // namespace zvsw
