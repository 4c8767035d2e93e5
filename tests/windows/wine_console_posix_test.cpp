// The console tests of the Windows build (the panels read back from the
// console buffer, key events and Ctrl+Break with the tool as a child on the
// console) run inside wine, which gives a program a console only when it
// runs in a pseudo-terminal: here they get one. Their report, with wine's
// own messages (its errors, unless WINEDEBUG says otherwise), goes to a file
// that is shown when they fail, together with the terminal's screen.
#include <gtest/gtest.h>

#include <optional>

#include "support/scratch_dir.h"
#include "terminal/pty_session.h"
#include "windows/wine_programs.h"

namespace zvsw::testing {
namespace {

TEST(WineConsoleTest, ConsoleTestsPassInsideWine) {
  ScratchDir dir;
  SessionOptions options;
  options.program = "/bin/sh";
  options.arguments = {"-c", "WINEDEBUG=${WINEDEBUG:-err+all} exec \"$0\" \"$1\" >report.txt 2>&1",
                       WineCommand(), WindowsConsoleTests()};
  options.working_directory = dir.path();
  PtySession session(options);
  const std::optional<ProcessEnd> end = session.WaitForExit(milliseconds(600000));
  const auto report = [&] {
    return "report:\n" + dir.Read("report.txt") + "\nthe screen:\n" + session.ScreenText();
  };
  ASSERT_TRUE(end) << "still running; " << report();
  EXPECT_EQ(end->exit_status, 0) << report();
}

}  // namespace
}  // namespace zvsw::testing
