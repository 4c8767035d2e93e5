#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "console/posix/terminal_console.h"
#include "console/terminal_output.h"
#include "support/read_available.h"

namespace zvsw {
namespace {

// Colours kept and changed, text cut at the last column, a cursor outside
// the screen, new lines on the last row, a second clearing.
template <typename Screen>
void DrawEveryCase(Screen& screen) {
  screen.ClearScreen();
  screen.SetColour(14, 1);
  screen.SetCursor(1, 2);
  screen.WriteText("\xc9\xcd\xbb");
  screen.NewLine();
  screen.SetColour(14, 1);
  screen.WriteText("F\x81r");
  screen.SetCursor(3, 78);
  screen.SetColour(12, 0);
  screen.WriteText("abcdef");
  screen.WriteText("gh");
  screen.SetCursor(30, 90);
  screen.NewLine();
  screen.NewLine();
  screen.SetColour(7, 0);
  screen.ClearScreen();
  screen.WriteText("");
}

// A console whose output is a file or a pipe writes the same bytes on every
// platform: these, and the terminal console's to a pipe.
TEST(TerminalOutputTest, SameBytesAsTheTerminalConsoleWritesToAPipe) {
  int output[2];
  ASSERT_EQ(pipe(output), 0);
  const int no_input = open("/dev/null", O_RDONLY);
  ASSERT_GE(no_input, 0);
  {
    TerminalConsole console(no_input, output[1]);
    DrawEveryCase(console);
  }
  close(no_input);
  close(output[1]);
  const std::string from_console = testing::ReadAvailable(output[0]);
  close(output[0]);

  TerminalOutput bytes;
  DrawEveryCase(bytes);
  bytes.ResetColours();
  EXPECT_EQ(bytes.pending(), from_console);
  // The text was cut at the last column.
  EXPECT_NE(from_console.find("abc\x1b[25;80H"), std::string::npos) << from_console;
}

}  // namespace
}  // namespace zvsw
