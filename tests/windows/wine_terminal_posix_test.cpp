// zvsw.exe under wine in an 80x25 pseudo-terminal: wine's console host turns
// the console buffer into terminal output, which the terminal harness reads
// back cell by cell. zvsw.exe passes the scenarios of every build
// (terminal/tool_in_terminal_test.cpp): the screens, keys and exit statuses
// of the POSIX build.
#include <algorithm>
#include <filesystem>
#include <string>

#include "terminal/pty_session.h"
#include "terminal/screen_expectations.h"
#include "terminal/tool_in_terminal.h"
#include "windows/wine_programs.h"

namespace zvsw::testing {
namespace {

// Wine's console host draws the console's default attribute, light grey (7)
// on black (0), in the terminal's own default colours; every other pair as
// palette colours.
Screen AsWineDrawsIt(Screen screen) {
  for (auto& row : screen) {
    for (GoldenCell& cell : row) {
      if (cell.foreground == 7 && cell.background == 0) {
        cell.foreground = kDefaultColour;
        cell.background = kDefaultColour;
      }
    }
  }
  return screen;
}

// The directory as Windows names it: wine's drive Z: is the root.
std::string WindowsName(const std::filesystem::path& path) {
  std::string name = "Z:" + path.string();
  std::replace(name.begin(), name.end(), '/', '\\');
  return name;
}

const TerminalTool kWindowsTool = {
    .name = "Wine",
    .options =
        [] {
          SessionOptions options;
          options.program = WineCommand();
          options.arguments = {WindowsTool()};
          return options;
        },
    .key = "\x1b[15~",  // F5
    // Wine starts slowly, the first time in a new prefix above all, and its
    // console host draws the console's cells on the terminal in its own time.
    .timeout = milliseconds(60000),
    .still_waiting = milliseconds(500),
    .as_shown = AsWineDrawsIt,
    .directory_name = WindowsName,
    .owns_terminal = false,
    .cursor_after_completed_run = kCursorAfterCompletionPanel,
};

INSTANTIATE_TEST_SUITE_P(Scenarios, ToolInTerminalTest, ::testing::Values(kWindowsTool), ToolName);

}  // namespace
}  // namespace zvsw::testing
